// Tiled and positioned background pictures (forms, layers, tables, cells,
// fields). Only the part of the object that the painter can show is tiled:
// a huge object costs what its visible part costs.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/paintedpart.h"
#include "model/webbase.h"

namespace {

// Loads the picture when the source has none yet; a picture fetched from a
// web address is remembered by its local copy from then on.
void EnsureLoaded(CPictureSource& picture, CString& path)
{
    if (picture.HasPicture() || !picture.Load(path))
        return;
    const CString local = picture.GetLocalFile();
    if (!local.IsEmpty())
        path = local;
}

int ToInt(double v)
{
    return static_cast<int>(std::clamp(v, double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

} // namespace

CRect PaintedPart(QPainter* painter, const CRect& r)
{
    if (!painter || !painter->isActive() || !painter->device())
        return r;
    // The painter's window is the device's area before the world transform.
    // The paint engine's own clip (the exposed part of a widget) is not used:
    // a widget paints through its window's backing store, and that clip lies
    // in the backing store's coordinates, not in the widget's.
    bool invertible = false;
    const QTransform toLogical = painter->worldTransform().inverted(&invertible);
    if (!invertible)
        return CRect(r.left, r.top, r.left, r.top);
    QRectF bounds = toLogical.mapRect(QRectF(painter->window()));
    if (painter->hasClipping())
        bounds &= painter->clipBoundingRect();
    if (bounds.isEmpty())
        return CRect(r.left, r.top, r.left, r.top);
    const CRect visible(ToInt(std::floor(bounds.left())), ToInt(std::floor(bounds.top())),
                        ToInt(std::ceil(bounds.right())), ToInt(std::ceil(bounds.bottom())));
    return r & visible;
}

bool IsNearPart(const CRect& r, const CRect& seen, int64_t margin)
{
    const int64_t m = margin;
    const int64_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const int64_t top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    return left < seen.right + m && right > seen.left - m && top < seen.bottom + m && bottom > seen.top - m;
}

namespace {

// The first multiple of step from origin at or before v.
int64_t AlignDown(int64_t v, int64_t origin, int64_t step)
{
    int64_t d = (v - origin) % step;
    if (d < 0)
        d += step;
    return v - d;
}

// A position stepped back by whole tiles until it is at or before limit.
int StepBackTo(int start, int limit, int step)
{
    if (start <= limit)
        return start;
    return static_cast<int>(int64_t{start} - (int64_t{start} - limit + step - 1) / step * step);
}

} // namespace

void CPictureSource::DrawTiled(QPainter* painter, CPoint origin, const CRect& clip)
{
    const int w = GetWidth(), h = GetHeight();
    if (w <= 0 || h <= 0 || clip.IsRectEmpty())
        return;
    // Only the tiles that meet the clip, row by row, left to right.
    for (int64_t y = AlignDown(clip.top, origin.y, h); y < clip.bottom; y += h) {
        for (int64_t x = AlignDown(clip.left, origin.x, w); x < clip.right; x += w) {
            const CRect tile(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w),
                             static_cast<int>(y + h));
            DrawClipped(painter, tile, tile & clip);
        }
    }
}

// The painter draws in page coordinates (a view's painter carries the scroll
// offset in its transform), so the clip stays in page coordinates too; the
// map flag, which asked for client coordinates where the clip did not follow
// the painter's transform, changes nothing here.
void CWebBase::DrawTiledImage(QPainter* painter, const CRect& area, CPictureSource& picture,
                              CString& path, BOOL /*map*/)
{
    EnsureLoaded(picture, path);
    if (!picture.HasPicture())
        return;
    if (picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return;
    const CRect clip = PaintedPart(painter, area);
    if (!clip.IsRectEmpty())
        picture.DrawTiled(painter, CPoint(area.left, area.top), clip);
}

void CWebBase::DrawBackgroundImage(QPainter* painter, const CRect& area, CPictureSource& picture,
                                   CString& path, BOOL /*map*/)
{
    EnsureLoaded(picture, path);
    if (!picture.HasPicture())
        return;
    const int w = picture.GetWidth(), h = picture.GetHeight();
    if (w <= 0 || h <= 0)
        return;

    const int repeat = m_nBackRepeat;
    const bool oneRow = repeat == 1 || repeat == 3;
    const bool oneColumn = repeat == 2 || repeat == 3;
    int startX = area.left;
    if (m_nBackPosX == 1)
        startX = area.left + area.Width() / 2 - w / 2;
    else if (m_nBackPosX == 2)
        startX = area.right - w;
    if ((m_nBackPosX == 1 || m_nBackPosX == 2) && !oneColumn)
        startX = StepBackTo(startX, area.left, w);   // so tiling covers the whole area

    int startY = area.top;
    if (m_nBackPosY == 1)
        startY = area.top + area.Height() / 2 - h / 2;
    else if (m_nBackPosY == 2)
        startY = area.bottom - h;
    if ((m_nBackPosY == 1 || m_nBackPosY == 2) && !oneRow)
        startY = StepBackTo(startY, area.top, h);

    // The band the repeat mode lets tiles into: one row, one column, one
    // tile, or the whole area.
    CRect band = area;
    if (oneRow)
        band = band & CRect(area.left, startY, area.right,
                            static_cast<int>(std::min<int64_t>(int64_t{startY} + h, area.bottom)));
    if (oneColumn)
        band = band & CRect(startX, area.top,
                            static_cast<int>(std::min<int64_t>(int64_t{startX} + w, area.right)), area.bottom);
    if (startX >= area.right || startY >= area.bottom)
        return;   // the first tile starts outside the area
    const CRect clip = PaintedPart(painter, band);
    if (!clip.IsRectEmpty())
        picture.DrawTiled(painter, CPoint(startX, startY), clip);
}
