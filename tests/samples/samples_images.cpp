// Samples of the picture kinds: image (stretched and linked),
// image button, line, roll-over image, image map and banner rotator.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/images/webimage.h"
#include "objects/images/webimagebutton.h"
#include "objects/images/webimagemap.h"
#include "objects/images/webline.h"
#include "objects/images/webrollover.h"
#include "objects/images/webrotatingimage.h"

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
    // The file has exactly the rectangle's size, so no scaling is involved here.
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
        // No box is given, so the 400 by 4 rectangle is not compared with what the browser lays
        // out.
        kindsamples::Layout layout;
        layout.noBox = "the hr keeps the browser's default margin and border; its CSS box is checked by "
                       "the site layout test";
        return layout;
    });

REGISTER_KIND_SAMPLE(CWebRollOver, 80, 40, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* roll = ctx.Add(new CWebRollOver(r));
    roll->SetImageFile(ctx.MakePicture("sample-over1.png", 80, 40));
    // The second picture is smaller than the first, 60 by 30 against 80 by 40, but has the same
    // proportions, so the two can be told apart by size as well as by file.
    roll->SetOverImage(ctx.MakePicture("sample-over2.png", 60, 30));
    roll->SetLinkUrl("other.html");
    return roll;
});

REGISTER_KIND_SAMPLE(CWebImageMap, 120, 60, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* map = ctx.Add(new CWebImageMap(r));
    map->SetImageFile(ctx.MakePicture("sample-map.png", 120, 60), 1);
    map->SetAltText("a map");
    // No kind is assigned, so this spot relies on the default that CHotSpot starts with. Around
    // (20, 30) with radius 15 it spans 5 to 35 across and 15 to 45 down.
    CHotSpot circle;
    circle.m_nX = 20;
    circle.m_nY = 30;
    circle.m_nRadius = 15;
    circle.m_strLink = "circle.html";
    CHotSpot rect;
    rect.m_nKind = CHotSpot::Rectangle;
    // Measured from the picture's corner and not from the page: the spot covers 45 to 75 across
    // and 5 to 55 down.
    rect.m_nX = 45;
    rect.m_nY = 5;
    rect.m_nWidth = 30;
    rect.m_nHeight = 50;
    rect.m_strLink = "rect.html";
    rect.m_strTarget = "_self";
    CHotSpot polygon;
    polygon.m_nKind = CHotSpot::Polygon;
    // The triangle spans 85 to 115 across, which leaves a gap of 10 after the rectangle. The three
    // spots do not overlap and all lie inside the 120 by 60 picture, so the order in which they
    // are added does not decide which link a point gets.
    polygon.m_points.Add(CPoint(85, 5));
    polygon.m_points.Add(CPoint(115, 5));
    polygon.m_points.Add(CPoint(100, 55));
    polygon.m_strLink = "polygon.html";
    polygon.m_strAltText = "a triangle";
    map->AddHotSpot(circle);
    map->AddHotSpot(rect);
    map->AddHotSpot(polygon);
    return map;
});

REGISTER_KIND_SAMPLE(CWebRotatingImage, 90, 30, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* rotator = ctx.Add(new CWebRotatingImage(r));
    rotator->AddImage(ctx.MakePicture("sample-ad1.png", 90, 30));
    rotator->AddImage(ctx.MakePicture("sample-ad2.gif", 90, 30));
    // Links are set by index, counted from 0, once both pictures have been added. The second is
    // given an empty target, so a link with a target and one without are both covered.
    rotator->SetLink(0, "first.html", "_blank");
    rotator->SetLink(1, "second.html", "");
    rotator->SetPause(3);
    return rotator;
});
