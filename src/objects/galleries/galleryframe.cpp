/*
 * Finds, loads and applies the eight pieces of a picture frame. Load must succeed before Draw or
 * Compose does anything; both return at once while m_bLoaded is unset. Draw stretches the pieces
 * while painting and leaves them alone, whereas Compose resizes the stored edge pieces themselves
 * before pasting them into a picture. The four border sizes taken from the edge pieces place
 * everything in both.
 */
#include "objects/galleries/galleryframe.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/image/rasterimage.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

namespace {

// Indexed by Piece, so the order must follow that enum. The names are also the file names looked
// for in a style's folder.
constexpr const char* kPieceNames[CGalleryFrame::PieceCount] = {"left",        "topleft", "top",       "topright",
                                                                "right",       "bottomright", "bottom", "bottomleft"};

} // namespace

CGalleryFrame::~CGalleryFrame() { Free(); }

// The index is not checked; it must be from 0 to PieceCount - 1.
const char* CGalleryFrame::PieceName(int piece) { return kPieceNames[piece]; }

CString CGalleryFrame::StyleFolder()
{
    return paths::FromDiskPath(userfolders::ProgramDataFolder()) + "/gallery";
}

CString CGalleryFrame::GetPiecePath(const CString& style, const CString& pieceName)
{
    // A style that changes when reduced to its bare file name contains a path, so it is turned
    // away before any path is built from it.
    if (style.IsEmpty() || paths::BareFileName(style) != style)
        return CString();
    const CString stem = paths::Join(paths::Join(StyleFolder(), style), pieceName);
    // The order decides between duplicates: a gif is used even when a png of the same piece
    // exists.
    for (const char* ext : {"gif", "jpg", "png"}) {
        const CString path = stem + "." + ext;
        if (PathExists(path, FALSE))
            return path;
    }
    return CString();
}

BOOL CGalleryFrame::Load(const CString& style)
{
    // Clears the earlier style first, so a failed load cannot leave it marked as loaded.
    Free();
    for (int i = 0; i < PieceCount; ++i) {
        CImageHolder& holder = m_pieces[i];
        if (!holder.Load(GetPiecePath(style, kPieceNames[i])) || !holder.IsValid())
            return FALSE;
        const CSize size = holder.GetSize();
        // Only edge pieces set the border sizes, and only by their thickness: a left piece of 12 x
        // 40 gives a left border of 12, and its 40 is not used. Corner sizes are not recorded.
        if (i == Left)
            m_nLeft = size.cx;
        else if (i == Top)
            m_nTop = size.cy;
        else if (i == Right)
            m_nRight = size.cx;
        else if (i == Bottom)
            m_nBottom = size.cy;
    }
    m_bLoaded = TRUE;
    return TRUE;
}

void CGalleryFrame::Free()
{
    for (CImageHolder& holder : m_pieces)
        holder.Clear();
    m_bLoaded = FALSE;
    m_nLeft = m_nTop = m_nRight = m_nBottom = 0;
}

void CGalleryFrame::CopyFrom(const CGalleryFrame& other)
{
    for (int i = 0; i < PieceCount; ++i)
        m_pieces[i] = other.m_pieces[i];
    // The flag is copied as well, so a copy of a frame that failed to load draws nothing either.
    m_bLoaded = other.m_bLoaded;
    m_nLeft = other.m_nLeft;
    m_nTop = other.m_nTop;
    m_nRight = other.m_nRight;
    m_nBottom = other.m_nBottom;
}

void CGalleryFrame::Draw(QPainter& dc, const CRect& rc)
{
    if (!m_bLoaded)
        return;
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    const int L = m_nLeft, T = m_nTop, R = m_nRight, B = m_nBottom;
    // Corners take their size from the adjoining edges, whatever their own. In a rectangle of 200
    // x 150 with borders of 10, the left piece covers 0,10 to 10,140 and the top piece 10,0 to
    // 190,10.
    m_pieces[Left].DrawStretched(dc, CRect(l, t + T, l + L, b - B));
    m_pieces[TopLeft].DrawStretched(dc, CRect(l, t, l + L, t + T));
    m_pieces[Top].DrawStretched(dc, CRect(l + L, t, r - R, t + T));
    m_pieces[TopRight].DrawStretched(dc, CRect(r - R, t, r, t + T));
    m_pieces[Right].DrawStretched(dc, CRect(r - R, t + T, r, b - B));
    m_pieces[BottomRight].DrawStretched(dc, CRect(r - R, b - B, r, b));
    m_pieces[Bottom].DrawStretched(dc, CRect(l + L, b - B, r - R, b));
    m_pieces[BottomLeft].DrawStretched(dc, CRect(l, b - B, l + L, b));
}

void CGalleryFrame::Compose(CRasterImage& picture, int w, int h)
{
    if (!m_bLoaded)
        return;
    const int L = m_nLeft, T = m_nTop, R = m_nRight, B = m_nBottom;
    // A resample to an empty size is refused and leaves the piece as it was.
    auto resampled = [](CImageHolder& holder, int pw, int ph) -> const CRasterImage& {
        CRasterImage& image = holder.GetImage();
        // A piece that already has the right size is left untouched, so composing again at the
        // same size resamples nothing.
        if (pw > 0 && ph > 0 && (image.GetWidth() != pw || image.GetHeight() != ph)) {
            image.Resample(pw, ph, ResampleMode::Nearest);
            holder.DropCachedBitmap();
        }
        return image;
    };
    // For a 200 x 150 picture with borders of 10, the left edge becomes 10 x 130 and goes to 0,10.
    // Later pieces cover earlier ones: a top-left corner wider than the left border is partly
    // overlaid by the top edge.
    PastePiece(resampled(m_pieces[Left], L, h - B - T), picture, 0, T);
    PastePiece(m_pieces[TopLeft].GetImage(), picture, 0, 0);
    PastePiece(resampled(m_pieces[Top], w - R - L, T), picture, L, 0);
    PastePiece(m_pieces[TopRight].GetImage(), picture, w - R, 0);
    PastePiece(resampled(m_pieces[Right], R, h - B - T), picture, w - R, T);
    PastePiece(m_pieces[BottomRight].GetImage(), picture, w - R, h - B);
    PastePiece(resampled(m_pieces[Bottom], w - R - L, B), picture, L, h - B);
    PastePiece(m_pieces[BottomLeft].GetImage(), picture, 0, h - B);
}

void PastePiece(const CRasterImage& source, CRasterImage& target, int x, int y)
{
    if (!source.IsValid() || !target.IsValid())
        return;
    const bool alpha = source.AlphaIsValid();
    if (alpha && !target.AlphaIsValid())
        target.AlphaCreate();
    // Clips to the target. A source 20 wide placed at x = -5 covers target columns 0 to 14, read
    // from source column 5 onward.
    const long x0 = std::max<long>(0, x), x1 = std::min<long>(target.GetWidth(), x + source.GetWidth());
    const long y0 = std::max<long>(0, y), y1 = std::min<long>(target.GetHeight(), y + source.GetHeight());
    if (x0 >= x1 || y0 >= y1)
        return;
    const int bpp = target.GetBpp();
    // Lower depths take the slower path even when equal, since the same bytes there need not mean
    // the same colour.
    if (source.GetBpp() == bpp && bpp >= 24) {
        // Same layout: whole runs of bytes (colour and, at 32 bits, alpha).
        const size_t n = static_cast<size_t>(bpp / 8);
        for (long ty = y0; ty < y1; ++ty)
            std::memcpy(target.GetBits(ty) + n * static_cast<size_t>(x0),
                        source.GetBits(ty - y) + n * static_cast<size_t>(x0 - x), n * static_cast<size_t>(x1 - x0));
        return;
    }
    // Goes through colour values, which lets source and target differ in depth. The last argument
    // has alpha written only when the source has it.
    for (long ty = y0; ty < y1; ++ty)
        for (long tx = x0; tx < x1; ++tx)
            target.SetPixelColor(tx, ty, source.GetPixelColor(tx - x, ty - y), alpha);
}
