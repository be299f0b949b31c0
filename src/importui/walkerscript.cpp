// The element walker that PageLoader runs in the loaded page (see walkerscript.h).
#include "importui/walkerscript.h"

namespace htmlimport {

// Runs as one function whose return value is the JSON string. Each element enters the index before
// its children come up in document order, so p is smaller than the element's own number; the root
// gets -1. getBoundingClientRect counts from the viewport, so the scroll offset is added: left
// 10.4 at scrollX 100 gives 110. Sizes come from offsetWidth and offsetHeight, with the box as
// fallback for elements lacking them, such as SVG. Tags in noText get no h. ah exists only for an
// image directly inside an A, and is '' when that has no href. The text must not contain the raw
// string's closing sequence.
const char* const kWalkerScript = R"JS(
(function () {
  var noText = { HTML: 1, HEAD: 1, BODY: 1, META: 1, TITLE: 1, TABLE: 1, TR: 1, A: 1, SCRIPT: 1, STYLE: 1,
                 FORM: 1, INPUT: 1, BUTTON: 1, SELECT: 1, OPTION: 1, OPTGROUP: 1, TEXTAREA: 1, IMG: 1,
                 LINK: 1, BASE: 1, NOSCRIPT: 1 };
  var all = document.getElementsByTagName('*');
  var index = new Map();
  var elements = [];
  var sx = window.scrollX, sy = window.scrollY;
  for (var i = 0; i < all.length; ++i) {
    var el = all[i];
    index.set(el, i);
    var tag = el.tagName.toUpperCase();
    var box = el.getBoundingClientRect();
    var w = typeof el.offsetWidth === 'number' ? el.offsetWidth : box.width;
    var h = typeof el.offsetHeight === 'number' ? el.offsetHeight : box.height;
    var item = { t: tag, p: el.parentElement && index.has(el.parentElement) ? index.get(el.parentElement) : -1,
                 r: [Math.round(box.left + sx), Math.round(box.top + sy), Math.round(w), Math.round(h)], a: {} };
    for (var k = 0; k < el.attributes.length; ++k)
      item.a[el.attributes[k].name.toLowerCase()] = el.attributes[k].value;
    if (!noText[tag])
      item.h = el.innerHTML;
    if (tag === 'INPUT') {
      item.v = el.value; item.c = el.checked; item.s = el.size;
    } else if (tag === 'BUTTON' || tag === 'TEXTAREA') {
      item.v = el.value;
      if (tag === 'BUTTON')
        item.x = el.innerText;
    } else if (tag === 'SELECT') {
      item.s = el.size; item.m = el.multiple;
      item.o = Array.prototype.map.call(el.options, function (o) { return [o.text, o.value, o.selected]; });
    } else if (tag === 'IMG') {
      item.src = el.src;
      if (el.parentElement && el.parentElement.tagName.toUpperCase() === 'A')
        item.ah = el.parentElement.getAttribute('href') || '';
    }
    elements.push(item);
  }
  var body = document.body;
  return JSON.stringify({
    url: document.URL,
    title: document.title,
    colors: { link: document.linkColor, vlink: document.vlinkColor, alink: document.alinkColor,
              bg: document.bgColor, fg: document.fgColor },
    background: body ? (body.getAttribute('background') || '') : '',
    bodyStyle: body ? (body.getAttribute('style') || '') : '',
    elements: elements
  });
})();
)JS";

} // namespace htmlimport
