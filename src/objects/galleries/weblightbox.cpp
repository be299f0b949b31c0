#include "objects/galleries/weblightbox.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CWebLightBox, CWebBase, 0)

CWebLightBox::CWebLightBox() { UpdateFont(); }

CWebLightBox::CWebLightBox(const CRect& rect) : CWebBase(rect) { UpdateFont(); }

CWebLightBox::~CWebLightBox() = default;

CString CWebLightBox::GetTypeName() const { return "LightBox"; }

void CWebLightBox::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nColumns << m_bKeepAspect << m_bCaptions << static_cast<DWORD>(m_crCaption) << m_font.face
           << m_font.height << m_font.weight << m_font.underline << m_font.italic << m_nCaptionAlign << m_nCaptionSize
           << m_nPadding << m_nSpacing << m_nPictureAlign;
        SerializeStringArray(ar, m_pictures);
        ar << m_nThumbWidth << m_nThumbHeight << static_cast<DWORD>(m_crBorder) << m_nBorderWidth
           << m_bCaptionAtBottom << m_nPictureVertAlign;
        return;
    }
    DWORD caption = 0;
    ar >> m_nColumns >> m_bKeepAspect >> m_bCaptions >> caption >> m_font.face >> m_font.height >> m_font.weight >>
        m_font.underline >> m_font.italic >> m_nCaptionAlign >> m_nCaptionSize >> m_nPadding >> m_nSpacing >>
        m_nPictureAlign;
    m_crCaption = caption;
    SerializeStringArray(ar, m_pictures);
    DWORD border = 0;
    ar >> m_nThumbWidth >> m_nThumbHeight >> border >> m_nBorderWidth >> m_bCaptionAtBottom >> m_nPictureVertAlign;
    m_crBorder = border;
    if (m_nCaptionSize < 6)
        m_nCaptionSize = 10;
    UpdateFont();
    m_bHoldersBuilt = FALSE;
    m_holders.clear();
}

void CWebLightBox::UpdateFont() { m_font.height = PointsToLogicalHeight(m_nCaptionSize); }

int CWebLightBox::CaptionHeight() const { return gallery::CaptionHeight(m_font, m_nCaptionSize, m_bCaptions); }

void CWebLightBox::LoadThumbnails()
{
    m_bHoldersBuilt = TRUE;
    m_holders.clear();
    m_holders.resize(static_cast<size_t>(m_pictures.GetSize()));
    for (int i = 0; i < m_pictures.GetSize(); ++i)
        m_holders[static_cast<size_t>(i)].Load(gallery::EntryPath(m_pictures[i]));
}

void CWebLightBox::AddPicture(const CString& path, const CString& title)
{
    m_pictures.Add(path + "|" + title);
    m_bHoldersBuilt = FALSE;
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
    if (!m_bHoldersBuilt || m_holders.size() != static_cast<size_t>(m_pictures.GetSize()))
        LoadThumbnails();
    if (m_nThumbWidth != -1 || m_nThumbHeight != -1) {
        if (m_nGridWidth != -1)
            r.right = r.left + m_nGridWidth;
        if (m_nGridHeight != -1)
            r.bottom = r.top + m_nGridHeight;
    }
    gallery::GridDrawing grid;
    grid.area = r;
    grid.cols = m_nColumns;
    const int b = m_nBorderWidth;
    grid.left = grid.top = grid.right = grid.bottom = b;
    grid.padding = m_nPadding;
    grid.spacing = m_nSpacing;
    grid.captionHeight = CaptionHeight();
    grid.keepAspect = m_bKeepAspect;
    grid.horzAlign = m_nPictureAlign;
    grid.vertAlign = m_nPictureVertAlign;
    grid.captions = m_bCaptions;
    grid.captionAtBottom = m_bCaptionAtBottom;
    grid.captionAlign = m_nCaptionAlign;
    grid.captionColor = m_crCaption;
    grid.captionFont = font;
    if (b > 0) {
        const QColor color(GetRValue(m_crBorder), GetGValue(m_crBorder), GetBValue(m_crBorder));
        grid.drawFrame = [b, color](QPainter& p, const CRect& pic) {
            p.fillRect(QRect(pic.left - b, pic.top - b, pic.Width() + 2 * b, b), color);
            p.fillRect(QRect(pic.left - b, pic.bottom, pic.Width() + 2 * b, b), color);
            p.fillRect(QRect(pic.left - b, pic.top, b, pic.Height()), color);
            p.fillRect(QRect(pic.right, pic.top, b, pic.Height()), color);
        };
    }
    gallery::DrawGrid(*painter, grid, m_holders, m_pictures);
}

// --------------------------------------------------------------- geometry

void CWebLightBox::SetRect(const CRect& rect, CPageViewInterface* view)
{
    int minWidth = 10;
    int minHeight = 10;
    if (m_nThumbWidth != -1 || m_nThumbHeight != -1) {
        const int count = m_pictures.GetSize();
        const int cols = std::max(1, std::min(m_nColumns, count));
        const int rows = gallery::RowCount(count, cols);
        const int b = m_nBorderWidth;
        m_nGridWidth = cols * (m_nThumbWidth + 2 * (b + m_nPadding)) + (cols + 1) * m_nSpacing;
        m_nGridHeight = rows * (m_nThumbHeight + 2 * (b + m_nPadding) + CaptionHeight()) + (rows + 1) * m_nSpacing;
        minWidth = m_nGridWidth;
        minHeight = m_nGridHeight;
    }
    CRect r = rect;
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
    const int count = m_pictures.GetSize();
    const int cols = std::min(m_nColumns, count);
    if (cols < 1 || index < 0 || index >= count)
        return {0, 0};
    const int rows = gallery::RowCount(count, cols);
    const CRect r = GetNormalizedRect();
    const int b = m_nBorderWidth;
    const int cellWidth = (r.Width() - cols * 2 * (b + m_nPadding) - m_nSpacing * (cols + 1)) / cols;
    const int cellHeight =
        std::max(0, (r.Height() - rows * (CaptionHeight() + 2 * (b + m_nPadding)) - m_nSpacing * (rows + 1)) / rows);
    if (m_bKeepAspect && cellHeight > 0) {
        const CSize natural = gallery::NaturalSize(gallery::EntryPath(m_pictures[index]));
        if (natural.cx > 0 && natural.cy > 0)
            return gallery::FitIntoCell(natural, cellWidth, cellHeight);
    }
    return {cellWidth, cellHeight};
}

// ----------------------------------------------------------------- copies

CWebBase* CWebLightBox::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebLightBox(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_pictures = m_pictures;
    copy->m_nColumns = m_nColumns;
    copy->m_bKeepAspect = m_bKeepAspect;
    copy->m_nPadding = m_nPadding;
    copy->m_nSpacing = m_nSpacing;
    copy->m_nThumbWidth = m_nThumbWidth;
    copy->m_nThumbHeight = m_nThumbHeight;
    copy->m_bCaptions = m_bCaptions;
    copy->m_nCaptionAlign = m_nCaptionAlign;
    copy->m_nCaptionSize = m_nCaptionSize;
    copy->m_bCaptionAtBottom = m_bCaptionAtBottom;
    copy->m_nPictureVertAlign = m_nPictureVertAlign;
    copy->m_crCaption = m_crCaption;
    copy->m_nPictureAlign = m_nPictureAlign;
    copy->m_crBorder = m_crBorder;
    copy->m_nBorderWidth = m_nBorderWidth;
    copy->m_font = m_font;
    copy->UpdateFont();
    if (doc)
        doc->AddObject(copy);
    return copy;
}

void CWebLightBox::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    for (CString& entry : m_pictures) {
        CString path = gallery::EntryPath(entry);
        const CString before = path;
        visit(path);
        if (path != before)
            entry = path + "|" + gallery::EntryTitle(entry);
    }
    m_bHoldersBuilt = FALSE;
}

// ----------------------------------------------------------------- values

GalleryValues CWebLightBox::GetValues() const
{
    GalleryValues v;
    v.pictures = m_pictures;
    v.columns = m_nColumns;
    v.keepAspect = m_bKeepAspect;
    v.padding = m_nPadding;
    v.spacing = m_nSpacing;
    v.thumbWidth = m_nThumbWidth;
    v.thumbHeight = m_nThumbHeight;
    v.captions = m_bCaptions;
    v.captionAlign = m_nCaptionAlign;
    v.captionSize = m_nCaptionSize;
    v.captionAtBottom = m_bCaptionAtBottom;
    v.captionColor = m_crCaption;
    v.horzAlign = m_nPictureAlign;
    v.vertAlign = m_nPictureVertAlign;
    v.frameColor = m_crBorder;
    v.frameWidth = m_nBorderWidth;
    v.font = m_font;
    return v;
}

void CWebLightBox::ApplyValues(const GalleryValues& v)
{
    if (!CompareStringArrays(v.pictures, m_pictures)) {
        m_pictures = v.pictures;
        LoadThumbnails();
    }
    m_nColumns = v.columns;
    m_bKeepAspect = v.keepAspect;
    m_nPadding = v.padding;
    m_nSpacing = v.spacing;
    m_nThumbWidth = v.thumbWidth;
    m_nThumbHeight = v.thumbHeight;
    m_bCaptions = v.captions;
    m_nCaptionAlign = v.captionAlign;
    m_nCaptionSize = v.captionSize;
    m_bCaptionAtBottom = v.captionAtBottom;
    m_crCaption = v.captionColor;
    m_nPictureAlign = v.horzAlign;
    m_nPictureVertAlign = v.vertAlign;
    m_crBorder = v.frameColor;
    m_nBorderWidth = v.frameWidth;
    m_font = v.font;
    UpdateFont();
    CPageViewInterface* view = m_pView ? m_pView : (m_pDocument ? m_pDocument->GetFirstPageView() : nullptr);
    SetRect(m_rcPosition, view);
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
}
