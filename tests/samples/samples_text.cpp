// Samples of the text kinds: custom HTML, script, text (also published as a
// picture), advanced button and bookmark.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/text/webadvancedbutton.h"
#include "objects/text/webbookmark.h"
#include "objects/text/webhtml.h"
#include "objects/text/webscript.h"
#include "objects/text/webtext.h"

namespace {

// Holds the opening tag only, so each use must add its own closing </font>. It is a CString
// because two plain literals cannot be joined with +. Being defined above the registrations, it is
// constructed before them.
const CString kFont = "<font style=\"font-size:16px\" color=\"#000000\" face=\"Arial\">";

} // namespace

REGISTER_KIND_SAMPLE(CWebHtml, 200, 60, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* html = ctx.Add(new CWebHtml(r));
    html->SetCustomHtml("<p style=\"margin:0\">Custom <b>HTML</b> &amp; more</p>");
    return html;
});

REGISTER_KIND_SAMPLE(CWebScript, 60, 30, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* script = ctx.Add(new CWebScript(r));
    script->SetLanguage(CWebScript::JavaScript);
    // Counts its own runs on the window object. The first run finds the counter undefined, takes 0
    // and stores 1; a second run stores 2, so a script that runs twice on one page shows up.
    script->SetCode("window.sampleScriptRuns = (window.sampleScriptRuns || 0) + 1;");
    return script;
});

REGISTER_KIND_SAMPLE(CWebText, 200, 20, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* text = ctx.Add(new CWebText(r));
    text->SetHTML(kFont + "A block of <b>text</b> with <i>style</i></font>");
    // The text must stop inheriting its background for the colour on the next line to be its own.
    text->SetInheritBackColor(FALSE);
    text->SetBackColor(RGB(0xFF, 0xEE, 0xCC));
    text->SetBackgroundImage(ctx.MakePicture("sample-texture.png", 8, 8));
    text->SetLocked(TRUE);
    return text;
});

REGISTER_KIND_SAMPLE(CWebAdvancedButton, 120, 30, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* button = ctx.Add(new CWebAdvancedButton(r));
    // kFont leaves its tag open, hence the closing tag after the label.
    button->SetHTML(kFont + "Press</font>");
    button->SetBackgroundImage(ctx.MakePicture("sample-face.gif", 4, 4));
    return button;
});

REGISTER_KIND_SAMPLE(CWebBookmark, 18, 18, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* bookmark = ctx.Add(new CWebBookmark(r));
    // The anchor name is the bookmark's only content set here, and it is what links to this spot
    // would refer to.
    bookmark->SetAnchorName("sample-middle");
    return bookmark;
});
