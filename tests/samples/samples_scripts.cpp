// Samples of the script kinds: a ready-made script with values other than
// its entry's defaults, a Java applet with a code base, parameters and a
// message, and a file publisher with two files to carry along.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/scripts/webfilepublisher.h"
#include "objects/scripts/webjava.h"
#include "objects/scripts/webjavascript.h"

REGISTER_KIND_SAMPLE(
    CWebJavaScript, 200, 40,
    [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
        auto* script = ctx.Add(new CWebJavaScript(r));
        script->SetSnippetName("Blinking Text");
        CStringArray settings;
        settings.Add("Text|edit|%blinktext%|Sample blink");
        settings.Add("Color|color|%blinkcolor%|#008000");
        settings.Add("Speed|edit|%blinkspeed%|250");
        script->SetSettings(settings);
        return script;
    },
    nullptr, [](const CWebBase*) { return CString("Sample blink"); });

REGISTER_KIND_SAMPLE(CWebJava, 180, 120, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* java = ctx.Add(new CWebJava(r));
    CWebJava::Values v;
    v.file = ctx.MakeFile("Clock.class", "applet");
    v.codeBase = "./";
    v.message = "Your browser does not run <b>Java</b>.";
    v.parameters.Add("zone|UTC \"+1\"");
    v.parameters.Add("face");
    java->SetValues(v);
    return java;
});

REGISTER_KIND_SAMPLE(
    CWebFilePublisher, 32, 32,
    [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
        auto* pub = ctx.Add(new CWebFilePublisher(r));
        CStringArray files;
        files.Add(ctx.MakeFile("extra.js", "var extra = 1;"));
        files.Add(ctx.MakeFile("readme.txt", "read me"));
        pub->SetFiles(files);
        return pub;
    },
    [](const CWebBase*) {
        kindsamples::Layout layout;
        layout.noBox = "the file publisher writes no HTML, only files beside the page";
        return layout;
    },
    // Nothing of the object is in the page text; its files are checked by
    // the kind's own publish test.
    [](const CWebBase*) { return CString(); });
