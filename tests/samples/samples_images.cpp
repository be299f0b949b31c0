// Samples of the picture kinds: image (stretched and linked),
// image button, line and roll-over image.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "objects/images/webimagebutton.h"
#include "objects/images/webline.h"
#include "objects/images/webrollover.h"

REGISTER_KIND_SAMPLE(CWebImage, 100, 50, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* image = ctx.Add(new CWebImage(r));
    // A linked picture takes the rectangle as its CSS size, so a border would
    // stand outside it; the site layout test covers the bordered picture.
    image->SetImageFile(ctx.MakePicture("sample-photo.png", 40, 20), 1);
    image->SetRect(r, ctx.view);
    image->SetLinkUrl("next.html");
    image->SetLinkTarget("_self");
    image->SetAltText("a photo");
    return image;
});

REGISTER_KIND_SAMPLE(CWebImageButton, 64, 32, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* button = ctx.Add(new CWebImageButton(r));
    button->SetImageFile(ctx.MakePicture("sample-button.gif", 64, 32), 1);
    button->SetAltText("go");
    return button;
});

REGISTER_KIND_SAMPLE(
    CWebLine, 400, 4,
    [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
        auto* line = ctx.Add(new CWebLine(r));
        line->SetSolid(TRUE);
        line->SetColor(RGB(0x20, 0x40, 0x80));
        return line;
    },
    [](const CWebBase*) {
        kindsamples::Layout layout;
        layout.noBox = "the hr keeps the browser's default margin and border; its CSS box is checked by "
                       "the site layout test";
        return layout;
    });

REGISTER_KIND_SAMPLE(CWebRollOver, 80, 40, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* roll = ctx.Add(new CWebRollOver(r));
    roll->SetImageFile(ctx.MakePicture("sample-over1.png", 80, 40));
    roll->SetOverImage(ctx.MakePicture("sample-over2.png", 60, 30));
    roll->SetLinkUrl("other.html");
    return roll;
});
