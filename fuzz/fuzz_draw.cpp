// A page opened from outside bytes and drawn as its active page view draws
// it: every object with its outline and, all of them selected, its
// handles; first from the page's top left corner, then scrolled to each
// object as a user scrolling to it would see it, and clicked there: its
// middle, its corners and its handles hit-tested.
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "canvas/veltranoview.h"
#include "fuzzenv.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Scrolling to every object of a page of thousands would make one input
// take minutes; the first ones show what a kind's drawing does.
constexpr int kScrolledObjects = 24;

void DrawAt(CVeltranoView& view, QImage& image, const CPoint& scroll)
{
    QPainter painter(&image);
    painter.translate(-scroll.x, -scroll.y);
    view.DrawPage(&painter, CRect(scroll.x, scroll.y, scroll.x + kWidth, scroll.y + kHeight), false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record;
    if (!fuzzenv::PageRecord(data, size, record))
        return 0;
    CVeltranoDoc doc;
    if (!doc.LoadFromBytes(record))
        return 0;
    CVeltranoView view(&doc);
    view.OnActivateView(true);
    view.SelectAll();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    DrawAt(view, image, CPoint(0, 0));
    int scrolled = 0;
    for (const auto& obj : doc.GetObjects()) {
        if (scrolled++ == kScrolledObjects)
            break;
        CRect r = obj->GetRect();
        r.NormalizeRect();
        DrawAt(view, image, CPoint(std::max(0, r.left - 8), std::max(0, r.top - 8)));
        for (const CPoint& p : {r.CenterPoint(), r.TopLeft(), r.BottomRight(), CPoint(r.right - 1, r.top)})
            obj->HitTest(p, &view, TRUE);
        for (int handle = 1; handle <= obj->GetHandleCount(); ++handle)
            obj->HitTest(obj->GetHandlePoint(handle), &view, TRUE);
    }
    return 0;
}
