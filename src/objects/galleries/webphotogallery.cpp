/*
 * Draws the photo gallery on the canvas, fits its rectangle to the grid, and stores, copies and
 * exchanges its settings. Draw reloads stale pictures and frame pieces first, then passes the
 * borders and a frame callback to the grid drawing. Layout depends on the style: the plain one has
 * m_nFrameWidth on each side, a frame style takes its borders from its pieces. SetRect reads them
 * from m_frame once the holders are built, and from a temporary frame before that. On loading,
 * Serialize must run before SerializeEmbeddedFile, which walks the picture list.
 */
#include "objects/galleries/webphotogallery.h"

#include <QPainter>
#include <algorithm>

#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CWebPhotoGallery, CWebBase, 0)

CWebPhotoGallery::CWebPhotoGallery() : CWebGalleryBase(1) { m_nVertAlign = 0; }

CWebPhotoGallery::CWebPhotoGallery(const CRect& rect) : CWebGalleryBase(rect, 1) { m_nVertAlign = 0; }

CWebPhotoGallery::~CWebPhotoGallery() = default;

CString CWebPhotoGallery::GetTypeName() const { return "PhotoGallery"; }

BOOL CWebPhotoGallery::UsesPng() const { return IsPlainStyle() ? FALSE : TRUE; }

BOOL CWebPhotoGallery::IsPlainStyle() const { return m_strFrameStyle == CGalleryFrame::kDefaultStyle; }

void CWebPhotoGallery::Serialize(CArchive& ar)
{
    // The stream has no field names, so the base part comes first and a field must sit at the same
    // place in the storing and the loading branch.
    CWebGalleryBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << CString() << CString() << m_nTargetMode << 0;
        ar << m_bGenerateThumbs << m_strPrefix << m_strWindowName;
        ar << m_nThumbWidth << m_nThumbHeight << m_strFrameStyle << static_cast<DWORD>(m_crFrame) << m_nFrameWidth
           << m_bCaptionAtBottom;
        return;
    }
    CString reserved;
    int unused = 0;
    ar >> reserved >> reserved >> m_nTargetMode >> unused;
    // Storing writes every block, loading takes only those the file's version has. A version 850
    // file gives the thumbnail settings but no sizes or frame, which keep the values the object
    // already holds.
    const int version = GetFileVersion();
    if (version >= 800) {
        ar >> m_bGenerateThumbs >> m_strPrefix >> m_strWindowName;
        // A prefix naming a folder would send thumbnails out of the output
        // folder or over the pictures themselves.
        if (!gallery::IsBarePrefix(m_strPrefix))
            m_strPrefix = gallery::kDefaultPrefix;
    }
    if (version >= 900) {
        DWORD frame = 0;
        ar >> m_nThumbWidth >> m_nThumbHeight >> m_strFrameStyle >> frame >> m_nFrameWidth >> m_bCaptionAtBottom;
        m_crFrame = frame;
        // -1 stays legal because SetRect takes it as no fixed size.
        m_nThumbWidth = gallery::Within(m_nThumbWidth, -1, gallery::kMaxThumbSide);
        m_nThumbHeight = gallery::Within(m_nThumbHeight, -1, gallery::kMaxThumbSide);
        m_nFrameWidth = gallery::Within(m_nFrameWidth, 0, gallery::kMaxGap);
    }
    // The pictures and the frame are loaded again on the next drawing.
    RecordRead();
    m_frame.Free();
}

// --------------------------------------------------------------- pictures

void CWebPhotoGallery::SetFrameStyle(const CString& style)
{
    m_strFrameStyle = style;
    // Freed before the test, so a change to the plain style leaves no pieces of the old one
    // behind.
    m_frame.Free();
    if (!IsPlainStyle())
        m_frame.Load(style);
}

void CWebPhotoGallery::SetDefaultFont(const CString& face, int points)
{
    m_font.face = face;
    m_nCaptionSize = points;
    UpdateFont();
    UpdateAllViews();
}

CWebPhotoGallery::Borders CWebPhotoGallery::CanvasBorders() const
{
    if (IsPlainStyle())
        return {m_nFrameWidth, m_nFrameWidth, m_nFrameWidth, m_nFrameWidth};
    // A style that failed part-way keeps the sizes of the pieces it read.
    return {m_frame.LeftWidth(), m_frame.TopHeight(), m_frame.RightWidth(), m_frame.BottomHeight()};
}

// Uses a local frame, so the borders are known before the first drawing and m_frame stays as it
// is. Each call for a frame style loads the pieces again, so a loop should ask once and keep the
// result.
CWebPhotoGallery::Borders CWebPhotoGallery::LoadBorders() const
{
    if (IsPlainStyle())
        return {m_nFrameWidth, m_nFrameWidth, m_nFrameWidth, m_nFrameWidth};
    CGalleryFrame frame;
    frame.Load(m_strFrameStyle);
    return {frame.LeftWidth(), frame.TopHeight(), frame.RightWidth(), frame.BottomHeight()};
}

// ---------------------------------------------------------------- drawing

void CWebPhotoGallery::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect r = GetNormalizedRect();
    const QFont font = gallery::CaptionQFont(m_font, m_nCaptionSize);
    if (m_pictures.IsEmpty()) {
        gallery::DrawEmptyText(*painter, r, font);
        return;
    }
    // Pictures and frame are refreshed together; handing the current style back to SetFrameStyle
    // reloads its pieces. CanvasBorders has to come after this, or it would measure a freed frame.
    if (HoldersStale()) {
        LoadThumbnails();
        SetFrameStyle(m_strFrameStyle);
    }
    gallery::GridDrawing grid = GridFor(r, font, m_nVertAlign);
    const Borders b = CanvasBorders();
    grid.left = b.left;
    grid.top = b.top;
    grid.right = b.right;
    grid.bottom = b.bottom;
    if (IsPlainStyle()) {
        grid.drawFrame = gallery::SolidBorder(m_nFrameWidth, m_crFrame);
    } else {
        // The frame lies around the picture: one from 10,10 to 110,90 with borders of 5 is framed
        // from 5,5 to 115,95.
        grid.drawFrame = [this, b](QPainter& p, const CRect& pic) {
            m_frame.Draw(p, CRect(pic.left - b.left, pic.top - b.top, pic.right + b.right, pic.bottom + b.bottom));
        };
    }
    gallery::DrawGrid(*painter, grid, m_holders, m_pictures);
}

// --------------------------------------------------------------- geometry

void CWebPhotoGallery::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // An inverted rectangle leaves the current one in place.
    if (rect.right < rect.left || rect.bottom < rect.top)
        return;
    // With a fixed thumbnail size the grid decides the extent, and only the left and top of rect
    // count.
    if (m_nThumbWidth != -1 || m_nThumbHeight != -1) {
        FitToThumbnailSize(rect, view);
        return;
    }
    const int count = m_pictures.GetSize();
    // Two pictures in a four-column gallery take two columns; an empty gallery still counts as
    // one, so cols is never 0.
    const int cols = std::max(1, std::min(m_nColumns, count));
    const int rows = gallery::RowCount(count, cols);
    const Borders b = m_bHoldersBuilt ? CanvasBorders() : LoadBorders();
    // The least width leaves nothing for the pictures themselves: 3 columns with side borders of
    // 5, padding 2 and spacing 4 need 3 * 14 + 4 * 4 = 58. Spacing also runs along both outer
    // edges, hence cols + 1. The products are 64-bit and Saturate brings the sum back to int.
    const int minWidth =
        gallery::Saturate(int64_t{cols} * (b.left + b.right + 2 * m_nPadding) + (int64_t{cols} + 1) * m_nSpacing);
    const int minHeight = gallery::Saturate(int64_t{rows} * (int64_t{b.top} + b.bottom + 2 * m_nPadding + CaptionHeight())
                                            + (int64_t{rows} + 1) * m_nSpacing);
    CRect r = rect;
    r.right = std::max(r.right, r.left + minWidth);
    r.bottom = std::max(r.bottom, r.top + minHeight);
    CWebBase::SetRect(r, view);
}

void CWebPhotoGallery::FitToThumbnailSize(const CRect& rect, CPageViewInterface* view)
{
    const int count = m_pictures.GetSize();
    const int cols = std::max(1, std::min(m_nColumns, count));
    const int rows = gallery::RowCount(count, cols);
    const Borders b = m_bHoldersBuilt ? CanvasBorders() : LoadBorders();
    CRect r = rect;
    // As in SetRect, plus the thumbnail: with the same numbers and a width of 100, the right edge
    // lands 3 * 114 + 16 = 358 after the left.
    r.right = gallery::Saturate(int64_t{r.left} + int64_t{cols} * (m_nThumbWidth + 2 * m_nPadding + b.left + b.right)
                                + (int64_t{cols} + 1) * m_nSpacing);
    r.bottom = gallery::Saturate(
        int64_t{r.top} + int64_t{rows} * (int64_t{m_nThumbHeight} + 2 * m_nPadding + b.top + b.bottom + CaptionHeight())
        + (int64_t{rows} + 1) * m_nSpacing);
    CWebBase::SetRect(r, view);
}

// ----------------------------------------------------------------- copies

CWebBase* CWebPhotoGallery::Clone(CVeltranoDoc* doc) const
{
    // m_frame is not copied, only the style's name, from which the pieces can be loaded again.
    // With a null doc the copy is registered nowhere, and the caller holds the returned pointer.
    auto* copy = new CWebPhotoGallery(m_rcPosition);
    CopyGridTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
    copy->m_nTargetMode = m_nTargetMode;
    copy->m_strWindowName = m_strWindowName;
    copy->m_bGenerateThumbs = m_bGenerateThumbs;
    copy->m_strPrefix = m_strPrefix;
    copy->m_strFrameStyle = m_strFrameStyle;
    copy->m_crFrame = m_crFrame;
    copy->m_nFrameWidth = m_nFrameWidth;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

void CWebPhotoGallery::SerializeEmbeddedFile(CArchive& ar)
{
    // The gallery's own document is preferred, then the archive's; with neither, nothing is read
    // or written.
    CVeltranoDoc* doc = m_pDocument;
    if (!doc && ar.m_pDocument && ar.m_pDocument->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)))
        doc = static_cast<CVeltranoDoc*>(ar.m_pDocument);
    if (!doc)
        return;
    // One embedded record per picture, in list order; the record read
    // before gave the count. The titles stay.
    for (CString& entry : m_pictures) {
        if (ar.IsStoring()) {
            // Only the path is replaced: "a.jpg|Beach" unpacked to "b.jpg" becomes "b.jpg|Beach".
            // An empty result keeps the entry as it was.
            doc->WriteEmbeddedFile(ar, gallery::EntryPath(entry));
        } else if (const CString unpacked = doc->ReadEmbeddedFile(ar); !unpacked.IsEmpty()) {
            entry = unpacked + "|" + gallery::EntryTitle(entry);
        }
    }
    if (ar.IsLoading())
        m_bHoldersBuilt = FALSE;
}

// ----------------------------------------------------------------- values

GalleryValues CWebPhotoGallery::GetValues() const
{
    // Counterpart of ApplyValues: a setting added to one has to be added to the other, or the
    // sheet loses it.
    GalleryValues v;
    GridValuesTo(v);
    v.targetMode = m_nTargetMode;
    v.windowName = m_strWindowName;
    v.vertAlign = m_nVertAlign;
    v.generateThumbs = m_bGenerateThumbs;
    v.prefix = m_strPrefix;
    v.frameStyle = m_strFrameStyle;
    v.frameColor = m_crFrame;
    v.frameWidth = m_nFrameWidth;
    return v;
}

void CWebPhotoGallery::ApplyValues(const GalleryValues& v)
{
    TakeGridValues(v);
    // Compared while the member still holds the old style, so unchanged pieces are not loaded
    // again.
    if (v.frameStyle != m_strFrameStyle)
        SetFrameStyle(v.frameStyle);
    m_nTargetMode = v.targetMode;
    m_strWindowName = v.windowName;
    m_nVertAlign = v.vertAlign;
    m_bGenerateThumbs = v.generateThumbs;
    m_strPrefix = v.prefix;
    m_crFrame = v.frameColor;
    m_nFrameWidth = v.frameWidth;
    // Comes last because it applies the rectangle again, which depends on the style and frame
    // width set above.
    ValuesApplied();
}
