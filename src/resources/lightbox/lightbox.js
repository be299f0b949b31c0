// Lightbox viewer for Veltrano pages.
//
// Every link marked rel="lightbox" opens its picture over a dimmed page;
// links marked rel="lightbox[name]" form a set that the viewer steps
// through with Previous and Next. Close, the overlay, Escape, "x" or "c"
// close the viewer; the arrow keys, "p" and "n" step through a set.
//
// The viewer's pictures are looked for in {IMAGEPATH}: the loading
// picture and the close label ({IMAGEPATH}lb_loading.gif, lb_closelabel.gif).
// The page loads prototype.js and scriptaculous's effects first; when the
// effects are there the overlay fades in, otherwise it simply appears.

var LightboxOptions = {
    fileLoadingImage: '{IMAGEPATH}lb_loading.gif',
    fileBottomNavCloseImage: '{IMAGEPATH}lb_closelabel.gif',
    overlayOpacity: 0.6,
    borderSize: 10
};

var Lightbox = {
    imageArray: [],
    activeImage: 0,
    built: false,

    element: function (id) {
        return document.getElementById(id);
    },

    make: function (tag, id, parent) {
        var node = document.createElement(tag);
        if (id)
            node.id = id;
        if (parent)
            parent.appendChild(node);
        return node;
    },

    // The viewer's elements, made once, hidden until a link is clicked.
    build: function () {
        if (this.built)
            return;
        this.built = true;
        var body = document.getElementsByTagName('body')[0];
        var overlay = this.make('div', 'overlay', body);
        overlay.style.display = 'none';
        var box = this.make('div', 'lightbox', body);
        box.style.display = 'none';
        var outer = this.make('div', 'outerImageContainer', box);
        var container = this.make('div', 'imageContainer', outer);
        var image = this.make('img', 'lightboxImage', container);
        image.alt = '';
        var hoverNav = this.make('div', 'hoverNav', container);
        var prev = this.make('a', 'prevLink', hoverNav);
        prev.href = '#';
        var next = this.make('a', 'nextLink', hoverNav);
        next.href = '#';
        var loading = this.make('div', 'loading', container);
        var loadingLink = this.make('a', 'loadingLink', loading);
        loadingLink.href = '#';
        var loadingImage = this.make('img', null, loadingLink);
        loadingImage.src = LightboxOptions.fileLoadingImage;
        loadingImage.alt = '';
        var dataContainer = this.make('div', 'imageDataContainer', box);
        dataContainer.className = 'clearfix';
        var data = this.make('div', 'imageData', dataContainer);
        var details = this.make('div', 'imageDetails', data);
        this.make('span', 'caption', details);
        this.make('span', 'numberDisplay', details);
        var bottomNav = this.make('div', 'bottomNav', data);
        var close = this.make('a', 'bottomNavClose', bottomNav);
        close.href = '#';
        var closeImage = this.make('img', null, close);
        closeImage.src = LightboxOptions.fileBottomNavCloseImage;
        closeImage.alt = 'Close';

        var self = this;
        var stop = function (event, action) {
            event.preventDefault();
            action();
        };
        overlay.addEventListener('click', function (e) { stop(e, function () { self.end(); }); });
        box.addEventListener('click', function (e) {
            if (e.target === box)
                stop(e, function () { self.end(); });
        });
        loadingLink.addEventListener('click', function (e) { stop(e, function () { self.end(); }); });
        close.addEventListener('click', function (e) { stop(e, function () { self.end(); }); });
        prev.addEventListener('click', function (e) { stop(e, function () { self.previous(); }); });
        next.addEventListener('click', function (e) { stop(e, function () { self.next(); }); });
    },

    // The link that was clicked, or null when the click was not on one of ours.
    linkOf: function (node) {
        while (node && node.nodeType === 1) {
            if (node.tagName && node.tagName.toLowerCase() === 'a') {
                var rel = String(node.getAttribute('rel') || '');
                return rel.toLowerCase().indexOf('lightbox') === 0 ? node : null;
            }
            node = node.parentNode;
        }
        return null;
    },

    pageSize: function () {
        var doc = document.documentElement;
        var body = document.body;
        var height = Math.max(doc.scrollHeight, body.scrollHeight, window.innerHeight || 0);
        var width = Math.max(doc.scrollWidth, body.scrollWidth, window.innerWidth || 0);
        return { width: width, height: height };
    },

    start: function (link) {
        this.build();
        var overlay = this.element('overlay');
        overlay.style.height = this.pageSize().height + 'px';
        overlay.style.display = 'block';
        if (window.Effect && Effect.Appear) {
            overlay.style.opacity = 0;
            this.fadeIn = new Effect.Appear(overlay, { duration: 0.2, from: 0.0, to: LightboxOptions.overlayOpacity });
        } else {
            overlay.style.opacity = LightboxOptions.overlayOpacity;
        }

        this.imageArray = [];
        var rel = link.getAttribute('rel');
        var index = 0;
        if (rel === 'lightbox') {
            this.imageArray.push([link.getAttribute('href'), link.getAttribute('title') || '']);
        } else {
            var links = document.getElementsByTagName('a');
            for (var i = 0; i < links.length; i++) {
                var a = links[i];
                if (a.getAttribute('rel') !== rel || !a.getAttribute('href'))
                    continue;
                var href = a.getAttribute('href');
                var seen = false;
                for (var j = 0; j < this.imageArray.length; j++)
                    if (this.imageArray[j][0] === href)
                        seen = true;
                if (!seen)
                    this.imageArray.push([href, a.getAttribute('title') || '']);
            }
            for (var k = 0; k < this.imageArray.length; k++)
                if (this.imageArray[k][0] === link.getAttribute('href'))
                    index = k;
        }

        var box = this.element('lightbox');
        var scrollTop = window.pageYOffset || document.documentElement.scrollTop || 0;
        box.style.top = (scrollTop + (window.innerHeight || 600) / 15) + 'px';
        box.style.display = 'block';
        this.changeImage(index);
    },

    changeImage: function (index) {
        this.activeImage = index;
        this.element('loading').style.display = 'block';
        this.element('lightboxImage').style.display = 'none';
        this.element('hoverNav').style.display = 'none';
        this.element('prevLink').style.display = 'none';
        this.element('nextLink').style.display = 'none';
        this.element('imageDataContainer').style.display = 'none';
        this.element('numberDisplay').style.display = 'none';

        var self = this;
        var preload = new Image();
        preload.onload = function () {
            if (self.activeImage !== index)
                return;
            self.element('lightboxImage').src = self.imageArray[index][0];
            self.resize(preload.width, preload.height);
        };
        preload.onerror = preload.onload;
        preload.src = this.imageArray[index][0];
    },

    resize: function (width, height) {
        var border = LightboxOptions.borderSize;
        var outer = this.element('outerImageContainer');
        outer.style.width = (width + border * 2) + 'px';
        outer.style.height = (height + border * 2) + 'px';
        this.element('imageDataContainer').style.width = (width + border * 2) + 'px';
        this.element('hoverNav').style.height = (height + border * 2) + 'px';
        this.showImage();
    },

    showImage: function () {
        this.element('loading').style.display = 'none';
        this.element('lightboxImage').style.display = 'block';
        var title = this.imageArray[this.activeImage][1];
        var caption = this.element('caption');
        caption.textContent = title;
        caption.style.display = title ? '' : 'none';
        var number = this.element('numberDisplay');
        if (this.imageArray.length > 1) {
            number.textContent = 'Image ' + (this.activeImage + 1) + ' of ' + this.imageArray.length;
            number.style.display = '';
        }
        this.element('imageDataContainer').style.display = 'block';
        this.element('hoverNav').style.display = 'block';
        if (this.activeImage > 0)
            this.element('prevLink').style.display = 'block';
        if (this.activeImage < this.imageArray.length - 1)
            this.element('nextLink').style.display = 'block';
        this.element('overlay').style.height = this.pageSize().height + 'px';
    },

    previous: function () {
        if (this.activeImage > 0)
            this.changeImage(this.activeImage - 1);
    },

    next: function () {
        if (this.activeImage < this.imageArray.length - 1)
            this.changeImage(this.activeImage + 1);
    },

    isOpen: function () {
        var box = this.element('lightbox');
        return box !== null && box.style.display !== 'none';
    },

    end: function () {
        // A fade-in still running would show the overlay again after this.
        if (this.fadeIn) {
            this.fadeIn.cancel();
            this.fadeIn = null;
        }
        this.element('lightbox').style.display = 'none';
        this.element('overlay').style.display = 'none';
    },

    keyDown: function (event) {
        if (!this.isOpen())
            return;
        var key = event.key ? event.key.toLowerCase() : '';
        if (key === 'escape' || key === 'x' || key === 'c')
            this.end();
        else if (key === 'arrowleft' || key === 'p')
            this.previous();
        else if (key === 'arrowright' || key === 'n')
            this.next();
    }
};

document.addEventListener('click', function (event) {
    var link = Lightbox.linkOf(event.target);
    if (!link)
        return;
    event.preventDefault();
    Lightbox.start(link);
});
document.addEventListener('keydown', function (event) { Lightbox.keyDown(event); });
window.addEventListener('load', function () { Lightbox.build(); });
