// Samples of the script kinds: a ready-made script with values other than
// its entry's defaults.
#include "kindsamples.h"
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
