// Samples of the media kinds: an ActiveX control with parameters, a Flash
// movie and the four player and plug-in objects, each with values other
// than its defaults; an OLE object with a stored item.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/media/webactivex.h"
#include "objects/media/webflash.h"
#include "objects/media/webole.h"
#include "objects/media/webplayers.h"

REGISTER_KIND_SAMPLE(CWebActiveX, 160, 90, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* ax = ctx.Add(new CWebActiveX(r));
    ax->SetClassId("6BF52A52-394A-11D3-B153-00C04F79FAA6");
    CMapStringToString p;
    // The quotes are part of the value and need escaping wherever it is written between quotes in
    // HTML.
    p.SetAt("URL", "song \"live\".mp3");
    p.SetAt("autoStart", "False");
    ax->SetParameters(p);
    return ax;
});

REGISTER_KIND_SAMPLE(CWebFlash, 200, 120, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* flash = ctx.Add(new CWebFlash(r));
    // A fresh Values is filled here instead of a copy of the object's own, so fields left out take
    // the defaults of the struct. The player samples below work in the same way.
    CWebFlash::Values v;
    v.movie = CString("/media/intro.swf");
    v.version = "9,0,28,0";
    v.quality = "Best";
    v.scale = "ShowAll";
    v.windowMode = "transparent";
    // Play is off while loop and menu are on, so a mix-up between these flags would show.
    v.play = 0;
    v.loop = 1;
    v.menu = 1;
    flash->SetValues(v);
    return flash;
});

REGISTER_KIND_SAMPLE(CWebPlugin, 180, 60, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* plugin = ctx.Add(new CWebPlugin(r));
    CWebPlugin::Values v;
    v.file = "/media/manual.pdf";
    // Each parameter is one string with a bar between its two parts.
    v.parameters.Add("toolbar|0");
    v.parameters.Add("zoom|75");
    v.autostart = 1;
    v.loop = 1;
    v.pluginsPage = "https://example.com/reader";
    plugin->SetValues(v);
    return plugin;
});

REGISTER_KIND_SAMPLE(CWebQuickTime, 160, 136, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* qt = ctx.Add(new CWebQuickTime(r));
    CWebQuickTime::Values v;
    v.file = "/media/trailer.mov";
    v.autoplay = 1;
    v.cache = 0;
    v.loop = 1;
    v.volume = 128;
    // The controller and the cache are off while autoplay and loop are on, so both settings of a
    // flag occur in one object.
    v.controller = 0;
    qt->SetValues(v);
    return qt;
});

REGISTER_KIND_SAMPLE(CWebRealPlayer, 176, 132, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* real = ctx.Add(new CWebRealPlayer(r));
    CWebRealPlayer::Values v;
    v.file = "/media/show.rm";
    v.autostart = 1;
    v.controls = "ControlPanel";
    v.loop = 1;
    v.console = "one";
    real->SetValues(v);
    return real;
});

REGISTER_KIND_SAMPLE(CWebWinMedia, 150, 45, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* wm = ctx.Add(new CWebWinMedia(r));
    CWebWinMedia::Values v;
    v.file = "/media/theme.mid";
    v.autostart = 0;
    v.hidden = 0;
    v.loop = 1;
    wm->SetValues(v);
    return wm;
});

// An OLE object as a page file brings it: an item with native data and a
// bitmap presentation, on a background colour of its own.
REGISTER_KIND_SAMPLE(CWebOle, 160, 90, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* ole = ctx.Add(new CWebOle(r));
    QImage picture(40, 20, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled, and the presentation made from it
    // below would differ from run to run.
    picture.fill(QColor(30, 90, 200));
    compoundfile::Entry storage;
    // The root entry is a storage that holds the two streams as children, one with the picture to
    // show and one with the native data.
    storage.isStorage = true;
    compoundfile::Entry pres;
    pres.name = COleClientItem::PresentationStreamName();
    // The extent has the same 2 to 1 proportions as the 40 by 20 picture and is repeated in
    // SetExtent below; change the two together.
    pres.data = oleitem::MakeBitmapPresentation(picture, CSize(2540, 1270));
    compoundfile::Entry native;
    native.name = "CONTENTS";
    // Five bytes of data without a terminating zero.
    native.data = {'c', 'h', 'a', 'r', 't'};
    // The entries are copied into the list, so their names and data must be complete before this
    // line; later changes to pres or native would not reach the storage.
    storage.children = {pres, native};
    auto item = std::make_unique<COleClientItemEx>();
    item->SetStorage(storage);
    // Ownership passes to the object and item is null afterwards, so the storage has to be set
    // before this call.
    ole->SetItem(std::move(item));
    ole->SetExtent(CSize(2540, 1270));
    ole->ApplyProperties(RGB(250, 240, 200), FALSE);
    return ole;
});
