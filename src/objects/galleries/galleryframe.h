#pragma once
// CGalleryFrame: one photo-gallery frame style, a folder of eight pictures
// (four corners, four edges) in the "gallery" support folder. The frame is
// drawn around a rectangle on the canvas and in the style page's sample, or
// composed into the framed thumbnails written at publish time.
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "render/imageholder.h"

class QPainter;
class CRasterImage;

class CGalleryFrame
{
public:
    // The pieces in the order they are loaded.
    enum Piece { Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, PieceCount };

    CGalleryFrame() = default;
    virtual ~CGalleryFrame();
    CGalleryFrame(const CGalleryFrame&) = delete;
    CGalleryFrame& operator=(const CGalleryFrame&) = delete;

    // The name of the style that means a plain border, not a folder.
    static constexpr const char* kDefaultStyle = "Default";
    // The "gallery" support folder.
    static CString StyleFolder();
    // The piece's file in the style's folder, trying "gif", "jpg" and "png"
    // in turn; empty when none exists. A style name that is not a bare
    // folder name (it comes from page files) finds nothing.
    static CString GetPiecePath(const CString& style, const CString& pieceName);
    static const char* PieceName(int piece);

    // True when all eight pieces loaded. The sizes of the pieces read before
    // a failure stay set.
    BOOL Load(const CString& style);
    void Free();
    // Becomes a copy of other's pieces and sizes (Compose changes the edge
    // pieces, so each thumbnail composes with a fresh copy).
    void CopyFrom(const CGalleryFrame& other);
    BOOL IsLoaded() const { return m_bLoaded; }

    // The frame inside rect, each piece stretched into its place.
    void Draw(QPainter& dc, const CRect& rect);
    // The pieces pasted into a w x h picture; edges are resampled (and stay
    // so), corners keep their own sizes.
    void Compose(CRasterImage& picture, int w, int h);

    int LeftWidth() const { return m_nLeft; }
    int TopHeight() const { return m_nTop; }
    int RightWidth() const { return m_nRight; }
    int BottomHeight() const { return m_nBottom; }
    CImageHolder& GetPiece(int piece) { return m_pieces[piece]; }

private:
    BOOL m_bLoaded = FALSE;
    CImageHolder m_pieces[PieceCount];
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
};

// Copies source into target with its top-left corner at (x, y), pixels
// outside the target dropped. A source with alpha gives an opaque alpha
// channel to a target without one and writes its own alpha values.
void PastePiece(const CRasterImage& source, CRasterImage& target, int x, int y);
