// Tiled and positioned background pictures (layers, table cells).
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

} // namespace

void CWebBase::DrawTiledImage(QPainter* painter, const CRect& area, CPictureSource& picture,
                              CString& path, BOOL map)
{
    EnsureLoaded(picture, path);
    // Top-level objects under a mapped painter clip in client coordinates.
    const bool toClient = map && m_pView && m_nParentId == -1;
    const CRect clip = toClient ? m_pView->PageToClient(area) : area;
    if (!picture.HasPicture())
        return;
    const int w = picture.GetWidth(), h = picture.GetHeight();
    if (w <= 0 || h <= 0)
        return;   // a zero-sized picture would never leave the loop
    for (int y = area.top; y < area.bottom; y += h) {
        for (int x = area.left; x < area.right; x += w) {
            const CRect tile(x, y, x + w, y + h);
            CRect tileClip = toClient ? m_pView->PageToClient(tile) : tile;
            tileClip.right = std::min(tileClip.right, clip.right);
            tileClip.bottom = std::min(tileClip.bottom, clip.bottom);
            picture.DrawClipped(painter, tile, tileClip);
        }
    }
}

void CWebBase::DrawBackgroundImage(QPainter* painter, const CRect& area, CPictureSource& picture,
                                   CString& path, BOOL map)
{
    EnsureLoaded(picture, path);
    const bool toClient = map && m_pView && m_nParentId == -1;
    const CRect clip = toClient ? m_pView->PageToClient(area) : area;
    if (!picture.HasPicture())
        return;
    const int w = picture.GetWidth(), h = picture.GetHeight();
    if (w <= 0 || h <= 0)
        return;

    const int repeat = m_nBackRepeat;
    int startX = area.left;
    if (m_nBackPosX == 1)
        startX = area.left + area.Width() / 2 - w / 2;
    else if (m_nBackPosX == 2)
        startX = area.right - w;
    if ((m_nBackPosX == 1 || m_nBackPosX == 2) && repeat != 2 && repeat != 3)
        while (startX > area.left)
            startX -= w;

    int startY = area.top;
    if (m_nBackPosY == 1)
        startY = area.top + area.Height() / 2 - h / 2;
    else if (m_nBackPosY == 2)
        startY = area.bottom - h;
    if ((m_nBackPosY == 1 || m_nBackPosY == 2) && repeat != 1 && repeat != 3)
        while (startY > area.top)
            startY -= h;

    for (int y = startY; y < area.bottom; y += h) {
        const bool firstRow = y == startY;
        if (!firstRow && (repeat == 1 || repeat == 3))
            break;
        for (int x = startX; x < area.right; x += w) {
            const bool firstColumn = x == startX;
            if (!firstColumn && (repeat == 2 || repeat == 3))
                break;
            const CRect tile(x, y, x + w, y + h);
            CRect tileClip = toClient ? m_pView->PageToClient(tile) : tile;
            tileClip.left = std::max(tileClip.left, clip.left);
            tileClip.top = std::max(tileClip.top, clip.top);
            tileClip.right = std::min(tileClip.right, clip.right);
            tileClip.bottom = std::min(tileClip.bottom, clip.bottom);
            picture.DrawClipped(painter, tile, tileClip);
        }
    }
}
