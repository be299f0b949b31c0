/*
 * Adds a border, a vertical alignment and an optional fixed thumbnail size to the shared picture
 * grid. Once a thumbnail side is set, SetRect works out the size the grid needs and uses it as the
 * rectangle's minimum, and Draw keeps the grid to that size. The computed size is neither stored
 * nor copied, so it stays -1 until SetRect has run with a thumbnail side set. Sheet values go to
 * the shared fields first, then to the lightbox's own, and end in another SetRect.
 */
#include "objects/galleries/weblightbox.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/archive.h"

// Names CWebBase as the parent because CWebGalleryBase has no serial declaration of its own.
IMPLEMENT_SERIAL(CWebLightBox, CWebBase, 0)

CWebLightBox::CWebLightBox() : CWebGalleryBase(0) {}

CWebLightBox::CWebLightBox(const CRect& rect) : CWebGalleryBase(rect, 0) {}

CWebLightBox::~CWebLightBox() = default;

CString CWebLightBox::GetTypeName() const { return "LightBox"; }

void CWebLightBox::Serialize(CArchive& ar)
{
    CWebGalleryBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nThumbWidth << m_nThumbHeight << static_cast<DWORD>(m_crBorder) << m_nBorderWidth
           << m_bCaptionAtBottom << m_nPictureVertAlign;
        return;
    }
    DWORD border = 0;
    ar >> m_nThumbWidth >> m_nThumbHeight >> border >> m_nBorderWidth >> m_bCaptionAtBottom >> m_nPictureVertAlign;
    m_crBorder = border;
    // The range starts at -1 because that value marks a side as not set.
    m_nThumbWidth = gallery::Within(m_nThumbWidth, -1, gallery::kMaxThumbSide);
    m_nThumbHeight = gallery::Within(m_nThumbHeight, -1, gallery::kMaxThumbSide);
    m_nBorderWidth = gallery::Within(m_nBorderWidth, 0, gallery::kMaxGap);
    // Must come before RecordRead, which derives the font height from this size: a stored 5
    // becomes 10, a 6 stays.
    if (m_nCaptionSize < 6)
        m_nCaptionSize = 10;
    RecordRead();
}

// ---------------------------------------------------------------- drawing

void CWebLightBox::Draw(QPainter* painter)
{
    if (!painter)
        return;
    CRect r = GetNormalizedRect();
    const QFont font = gallery::CaptionQFont(m_font, m_nCaptionSize);
    if (m_pictures.IsEmpty()) {
        gallery::DrawEmptyText(*painter, r, font);
        return;
    }
    if (HoldersStale())
        LoadThumbnails();
    // A rectangle larger than the grid keeps its size, and the grid is drawn from its top left
    // corner.
    if (m_nThumbWidth != -1 || m_nThumbHeight != -1) {
        if (m_nGridWidth != -1)
            r.right = r.left + m_nGridWidth;
        if (m_nGridHeight != -1)
            r.bottom = r.top + m_nGridHeight;
    }
    gallery::GridDrawing grid = GridFor(r, font, m_nPictureVertAlign);
    const int b = m_nBorderWidth;
    grid.left = grid.top = grid.right = grid.bottom = b;
    grid.drawFrame = gallery::SolidBorder(b, m_crBorder);
    gallery::DrawGrid(*painter, grid, m_holders, m_pictures);
}

// --------------------------------------------------------------- geometry

void CWebLightBox::SetRect(const CRect& rect, CPageViewInterface* view)
{
    int minWidth = 10;
    int minHeight = 10;
    if (m_nThumbWidth != -1 || m_nThumbHeight != -1) {
        const int count = m_pictures.GetSize();
        // At least one column is assumed, so an empty list never passes zero columns to RowCount.
        const int cols = std::max(1, std::min(m_nColumns, count));
        const int rows = gallery::RowCount(count, cols);
        const int b = m_nBorderWidth;
        // With 3 columns, thumbnails 100 wide, border 1, padding 2 and spacing 3, the width is 3 *
        // (100 + 6) + 4 * 3 = 330.
        m_nGridWidth = gallery::Saturate(int64_t{cols} * (m_nThumbWidth + 2 * (b + m_nPadding))
                                         + (int64_t{cols} + 1) * m_nSpacing);
        m_nGridHeight = gallery::Saturate(int64_t{rows} * (int64_t{m_nThumbHeight} + 2 * (b + m_nPadding) + CaptionHeight())
                                          + (int64_t{rows} + 1) * m_nSpacing);
        minWidth = m_nGridWidth;
        minHeight = m_nGridHeight;
    }
    CRect r = rect;
    // The rectangle may be reversed, so the edge with the larger coordinate moves: left 100 and
    // right 95 with a minimum of 10 give left 105.
    if (std::abs(r.right - r.left) < minWidth) {
        if (r.right >= r.left)
            r.right = r.left + minWidth;
        else
            r.left = r.right + minWidth;
    }
    if (std::abs(r.bottom - r.top) < minHeight) {
        if (r.bottom >= r.top)
            r.bottom = r.top + minHeight;
        else
            r.top = r.bottom + minHeight;
    }
    CWebBase::SetRect(r, view);
}

CSize CWebLightBox::GetThumbnailRect(int index) const
{
    CSize size;
    // The border counts twice in each direction, once per side.
    if (!FittedSize(index, 2 * m_nBorderWidth, 2 * m_nBorderWidth, CaptionHeight(), size))
        return {0, 0};
    return size;
}

// ----------------------------------------------------------------- copies

CWebBase* CWebLightBox::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebLightBox(m_rcPosition);
    // Brings over the shared fields; the lightbox's own follow before the document sees the copy.
    CopyGridTo(*copy);
    copy->m_nPictureVertAlign = m_nPictureVertAlign;
    copy->m_crBorder = m_crBorder;
    copy->m_nBorderWidth = m_nBorderWidth;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

// ----------------------------------------------------------------- values

GalleryValues CWebLightBox::GetValues() const
{
    GalleryValues v;
    GridValuesTo(v);
    v.vertAlign = m_nPictureVertAlign;
    v.frameColor = m_crBorder;
    v.frameWidth = m_nBorderWidth;
    return v;
}

void CWebLightBox::ApplyValues(const GalleryValues& v)
{
    TakeGridValues(v);
    m_nPictureVertAlign = v.vertAlign;
    m_crBorder = v.frameColor;
    m_nBorderWidth = v.frameWidth;
    // Must come last, because SetRect reads the border width and the grid fields.
    ValuesApplied();
}
