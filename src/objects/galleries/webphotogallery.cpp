#include "objects/galleries/webphotogallery.h"

#include <QPainter>
#include <algorithm>

#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CWebPhotoGallery, CWebBase, 0)

CWebPhotoGallery::CWebPhotoGallery() { m_nVertAlign = 0; UpdateFont(); }

CWebPhotoGallery::CWebPhotoGallery(const CRect& rect) : CWebBase(rect)
{
    m_nVertAlign = 0;
    UpdateFont();
}

CWebPhotoGallery::~CWebPhotoGallery() = default;

CString CWebPhotoGallery::GetTypeName() const { return "PhotoGallery"; }

BOOL CWebPhotoGallery::UsesPng() const { return IsPlainStyle() ? FALSE : TRUE; }

BOOL CWebPhotoGallery::IsPlainStyle() const { return m_strFrameStyle == CGalleryFrame::kDefaultStyle; }

void CWebPhotoGallery::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nColumns << m_bKeepAspect << m_bCaptions << static_cast<DWORD>(m_crCaption) << m_font.face
           << m_font.height << m_font.weight << m_font.underline << m_font.italic << m_nCaptionAlign << m_nCaptionSize
           << m_nPadding << m_nSpacing << m_nPictureAlign;
        SerializeStringArray(ar, m_pictures);
        ar << CString() << CString() << m_nTargetMode << 0;
        ar << m_bGenerateThumbs << m_strPrefix << m_strWindowName;
        ar << m_nThumbWidth << m_nThumbHeight << m_strFrameStyle << static_cast<DWORD>(m_crFrame) << m_nFrameWidth
           << m_bCaptionAtBottom;
        return;
    }
    DWORD caption = 0;
    ar >> m_nColumns >> m_bKeepAspect >> m_bCaptions >> caption >> m_font.face >> m_font.height >> m_font.weight >>
        m_font.underline >> m_font.italic >> m_nCaptionAlign >> m_nCaptionSize >> m_nPadding >> m_nSpacing >>
        m_nPictureAlign;
    m_crCaption = caption;
    SerializeStringArray(ar, m_pictures);
    CString reserved;
    int unused = 0;
    ar >> reserved >> reserved >> m_nTargetMode >> unused;
    const int version = GetFileVersion();
    if (version >= 800)
        ar >> m_bGenerateThumbs >> m_strPrefix >> m_strWindowName;
    if (version >= 900) {
        DWORD frame = 0;
        ar >> m_nThumbWidth >> m_nThumbHeight >> m_strFrameStyle >> frame >> m_nFrameWidth >> m_bCaptionAtBottom;
        m_crFrame = frame;
    }
    UpdateFont();
    // The pictures and the frame are loaded again on the next drawing.
    m_bHoldersBuilt = FALSE;
    m_holders.clear();
    m_frame.Free();
}

// --------------------------------------------------------------- pictures

void CWebPhotoGallery::LoadThumbnails()
{
    m_bHoldersBuilt = TRUE;
    m_holders.clear();
    m_holders.resize(static_cast<size_t>(m_pictures.GetSize()));
    for (int i = 0; i < m_pictures.GetSize(); ++i)
        m_holders[static_cast<size_t>(i)].Load(gallery::EntryPath(m_pictures[i]));
}

void CWebPhotoGallery::AddPicture(const CString& path, const CString& title)
{
    m_pictures.Add(path + "|" + title);
    m_bHoldersBuilt = FALSE;
}

void CWebPhotoGallery::SetFrameStyle(const CString& style)
{
    m_strFrameStyle = style;
    m_frame.Free();
    if (!IsPlainStyle())
        m_frame.Load(style);
}

void CWebPhotoGallery::UpdateFont() { m_font.height = PointsToLogicalHeight(m_nCaptionSize); }

void CWebPhotoGallery::SetDefaultFont(const CString& face, int points)
{
    m_font.face = face;
    m_nCaptionSize = points;
    UpdateFont();
    UpdateAllViews();
}

int CWebPhotoGallery::CaptionHeight() const { return gallery::CaptionHeight(m_font, m_nCaptionSize, m_bCaptions); }

CWebPhotoGallery::Borders CWebPhotoGallery::CanvasBorders() const
{
    if (IsPlainStyle())
        return {m_nFrameWidth, m_nFrameWidth, m_nFrameWidth, m_nFrameWidth};
    // A style that failed part-way keeps the sizes of the pieces it read.
    return {m_frame.LeftWidth(), m_frame.TopHeight(), m_frame.RightWidth(), m_frame.BottomHeight()};
}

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
    if (!m_bHoldersBuilt || m_holders.size() != static_cast<size_t>(m_pictures.GetSize())) {
        LoadThumbnails();
        SetFrameStyle(m_strFrameStyle);
    }
    gallery::GridDrawing grid;
    grid.area = r;
    grid.cols = m_nColumns;
    const Borders b = CanvasBorders();
    grid.left = b.left;
    grid.top = b.top;
    grid.right = b.right;
    grid.bottom = b.bottom;
    grid.padding = m_nPadding;
    grid.spacing = m_nSpacing;
    grid.captionHeight = CaptionHeight();
    grid.keepAspect = m_bKeepAspect;
    grid.horzAlign = m_nPictureAlign;
    grid.vertAlign = m_nVertAlign;
    grid.captions = m_bCaptions;
    grid.captionAtBottom = m_bCaptionAtBottom;
    grid.captionAlign = m_nCaptionAlign;
    grid.captionColor = m_crCaption;
    grid.captionFont = font;
    if (IsPlainStyle()) {
        const int w = m_nFrameWidth;
        const QColor color(GetRValue(m_crFrame), GetGValue(m_crFrame), GetBValue(m_crFrame));
        if (w > 0)
            grid.drawFrame = [w, color](QPainter& p, const CRect& pic) {
                // The border lies outside the picture, w pixels wide.
                p.fillRect(QRect(pic.left - w, pic.top - w, pic.Width() + 2 * w, w), color);
                p.fillRect(QRect(pic.left - w, pic.bottom, pic.Width() + 2 * w, w), color);
                p.fillRect(QRect(pic.left - w, pic.top, w, pic.Height()), color);
                p.fillRect(QRect(pic.right, pic.top, w, pic.Height()), color);
            };
    } else {
        grid.drawFrame = [this, b](QPainter& p, const CRect& pic) {
            m_frame.Draw(p, CRect(pic.left - b.left, pic.top - b.top, pic.right + b.right, pic.bottom + b.bottom));
        };
    }
    gallery::DrawGrid(*painter, grid, m_holders, m_pictures);
}

// --------------------------------------------------------------- geometry

void CWebPhotoGallery::SetRect(const CRect& rect, CPageViewInterface* view)
{
    if (rect.right < rect.left || rect.bottom < rect.top)
        return;
    if (m_nThumbWidth != -1 || m_nThumbHeight != -1) {
        FitToThumbnailSize(rect, view);
        return;
    }
    const int count = m_pictures.GetSize();
    const int cols = std::max(1, std::min(m_nColumns, count));
    const int rows = gallery::RowCount(count, cols);
    const Borders b = m_bHoldersBuilt ? CanvasBorders() : LoadBorders();
    const int minWidth = cols * (b.left + b.right + 2 * m_nPadding) + (cols + 1) * m_nSpacing;
    const int minHeight = rows * (b.top + b.bottom + 2 * m_nPadding + CaptionHeight()) + (rows + 1) * m_nSpacing;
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
    r.right = r.left + cols * (m_nThumbWidth + 2 * m_nPadding + b.left + b.right) + (cols + 1) * m_nSpacing;
    r.bottom = r.top + rows * (m_nThumbHeight + 2 * m_nPadding + b.top + b.bottom + CaptionHeight())
               + (rows + 1) * m_nSpacing;
    CWebBase::SetRect(r, view);
}

// ----------------------------------------------------------------- copies

CWebBase* CWebPhotoGallery::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebPhotoGallery(m_rcPosition);
    CopyBaseTo(*copy);
    copy->m_bInheritBackColor = m_bInheritBackColor;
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
    copy->m_nTargetMode = m_nTargetMode;
    copy->m_strWindowName = m_strWindowName;
    copy->m_crCaption = m_crCaption;
    copy->m_nPictureAlign = m_nPictureAlign;
    copy->m_bGenerateThumbs = m_bGenerateThumbs;
    copy->m_strPrefix = m_strPrefix;
    copy->m_strFrameStyle = m_strFrameStyle;
    copy->m_crFrame = m_crFrame;
    copy->m_nFrameWidth = m_nFrameWidth;
    copy->m_font = m_font;
    copy->UpdateFont();
    if (doc)
        doc->AddObject(copy);
    return copy;
}

void CWebPhotoGallery::SerializeEmbeddedFile(CArchive& ar)
{
    CVeltranoDoc* doc = m_pDocument;
    if (!doc && ar.m_pDocument && ar.m_pDocument->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)))
        doc = static_cast<CVeltranoDoc*>(ar.m_pDocument);
    if (!doc)
        return;
    // One embedded record per picture, in list order; the record read
    // before gave the count. The titles stay.
    for (CString& entry : m_pictures) {
        if (ar.IsStoring()) {
            doc->WriteEmbeddedFile(ar, gallery::EntryPath(entry));
        } else if (const CString unpacked = doc->ReadEmbeddedFile(ar); !unpacked.IsEmpty()) {
            entry = unpacked + "|" + gallery::EntryTitle(entry);
        }
    }
    if (ar.IsLoading())
        m_bHoldersBuilt = FALSE;
}

void CWebPhotoGallery::ForEachImagePath(const std::function<void(CString&)>& visit)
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

GalleryValues CWebPhotoGallery::GetValues() const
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
    v.targetMode = m_nTargetMode;
    v.windowName = m_strWindowName;
    v.captionColor = m_crCaption;
    v.horzAlign = m_nPictureAlign;
    v.vertAlign = m_nVertAlign;
    v.generateThumbs = m_bGenerateThumbs;
    v.prefix = m_strPrefix;
    v.frameStyle = m_strFrameStyle;
    v.frameColor = m_crFrame;
    v.frameWidth = m_nFrameWidth;
    v.font = m_font;
    return v;
}

void CWebPhotoGallery::ApplyValues(const GalleryValues& v)
{
    if (!CompareStringArrays(v.pictures, m_pictures)) {
        m_pictures = v.pictures;
        LoadThumbnails();
    }
    if (v.frameStyle != m_strFrameStyle)
        SetFrameStyle(v.frameStyle);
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
    m_nTargetMode = v.targetMode;
    m_strWindowName = v.windowName;
    m_crCaption = v.captionColor;
    m_nPictureAlign = v.horzAlign;
    m_nVertAlign = v.vertAlign;
    m_bGenerateThumbs = v.generateThumbs;
    m_strPrefix = v.prefix;
    m_crFrame = v.frameColor;
    m_nFrameWidth = v.frameWidth;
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
