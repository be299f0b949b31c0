// Samples of the layer (holding an inline frame), the inline frame and the
// marquee.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/containers/webinlineframe.h"
#include "objects/containers/weblayer.h"
#include "objects/text/webmarquee.h"

REGISTER_KIND_SAMPLE(CWebLayer, 300, 160, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* layer = ctx.Add(new CWebLayer(r));
    // The quotes inside the title would end an HTML attribute early if they were written there
    // unescaped.
    layer->SetTitle("A \"quoted\" title");
    layer->SetOpacity(80);
    layer->SetInheritBackColor(FALSE);
    layer->SetBackColor(RGB(0xFF, 0xEE, 0xCC));
    layer->SetGrid(0, 8, 8);
    // The frame is placed in the same coordinates as the layer, so its corners are offset from r.
    // It is 200 by 100 and lies wholly inside the 300 by 160 layer, with 80 left free on the right
    // and 30 below.
    auto* inner = ctx.Add(new CWebInlineFrame(CRect(r.left + 20, r.top + 30, r.left + 220, r.top + 130)));
    InlineFrameValues v = inner->GetValues();
    v.source = "about:blank";
    v.showBorder = FALSE;
    inner->SetValues(v);
    // The nesting is recorded by id on both sides: the layer lists the frame as a child and the
    // frame names the layer as its parent. Keep the two calls together, or the two records
    // disagree.
    layer->AddChild(inner->GetId());
    inner->SetParentId(layer->GetId());
    return layer;
});

// Without its border the frame's box is exactly its rectangle.
REGISTER_KIND_SAMPLE(CWebInlineFrame, 240, 120, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* frame = ctx.Add(new CWebInlineFrame(r));
    // Starting from the object's current values means that fields not assigned here keep what the
    // constructor gave them.
    InlineFrameValues v = frame->GetValues();
    v.frameName = "side";
    v.source = "about:blank";
    v.scrolling = 1;
    v.showBorder = FALSE;
    v.fallbackText = "No frames here";
    frame->SetValues(v);
    return frame;
});

REGISTER_KIND_SAMPLE(CWebMarquee, 260, 40, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* marquee = ctx.Add(new CWebMarquee(r));
    MarqueeValues v = marquee->GetValues();
    // The angle brackets have to be escaped in HTML, or a browser would take the word for a tag.
    v.text = "News <today>";
    v.direction = 1;
    v.behavior = 2;
    v.loop = 3;
    v.scrollDelay = 120;
    v.textColor = RGB(0x20, 0x30, 0x90);
    v.backColor = RGB(0xFF, 0xFF, 0xE0);
    v.font.weight = 700;
    v.pointSize = 14;
    marquee->SetValues(v);
    return marquee;
});
