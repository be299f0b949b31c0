// Samples of the generated graphics: a gradient banner with its own text,
// a linked, outlined star shape and a heart logo with hatch and texture fills.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/graphics/webbanner.h"
#include "objects/graphics/weblogo.h"
#include "objects/graphics/webshape.h"

REGISTER_KIND_SAMPLE(CWebBanner, 234, 60, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* banner = ctx.Add(new CWebBanner(r));
    // Turned off together with setting a text, so that the banner's words come from the sample and
    // not from the title that BuildEveryKind gives the page.
    banner->SetUsePageTitle(0);
    banner->SetText("Spring sale");
    banner->SetTextColor(RGB(255, 255, 255));
    banner->SetBackgroundKind(1);
    banner->SetGradientStyle(9);
    banner->SetSecondColor(RGB(0, 0, 128));
    banner->SetBannerHorzAlign(0);
    banner->SetHorzOffset(6);
    return banner;
});

REGISTER_KIND_SAMPLE(CWebShape, 90, 80, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* shape = ctx.Add(new CWebShape(r));
    shape->SetKind(21);
    shape->SetStarVariant(1);
    shape->SetFillColor(RGB(255, 200, 0));
    shape->SetLineWidth(2);
    shape->SetLineColor(RGB(128, 0, 0));
    shape->SetAltText("a star");
    shape->SetLinkUrl("offers.html");
    return shape;
});

REGISTER_KIND_SAMPLE(CWebLogo, 240, 90, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* logo = ctx.Add(new CWebLogo(r));
    // Changing a copy of the current values leaves the settings not named here as the constructor
    // made them; nothing reaches the logo until SetValues.
    LogoValues v = logo->GetValues();
    v.text = "Fresh & <new>";
    v.shape = 2;
    v.italic = TRUE;
    v.shapeShadowX = 4;
    v.shapeShadowY = 4;
    // The fill is initialised by position, so a change in the order of its members would silently
    // alter this line and the next. A hatch leaves the file name empty, while the texture names a
    // file and leaves both colours 0.
    v.fills[CWebLogo::Background] = {LogoHatch, RGB(255, 200, 0), RGB(255, 255, 255), 1, 44, ""};
    v.fills[CWebLogo::Text] = {LogoTexture, 0, 0, 1, 48, "wood.png"};
    logo->SetValues(v);
    return logo;
}, [](const CWebBase*) {
    kindsamples::Layout layout;
    layout.noBox = "the logo's img carries no id; test_objects_logo finds it by its picture in a browser engine";
    // With no id to look for, the generated picture's file name is what shows the logo is on the
    // page. It is read from the object when the test asks.
    return layout;
}, [](const CWebBase* obj) { return static_cast<const CWebLogo*>(obj)->GetGeneratedFile(); });
