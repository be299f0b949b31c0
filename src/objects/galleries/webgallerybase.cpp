/*
 * Keeps a list of "path|title" strings with the pictures loaded from them, and lays them out as a
 * grid for the canvas and as HTML table cells. Changing a path or adding a picture only marks the
 * loaded pictures stale; new sheet values with a different list reload them at once. The size
 * calculations use no more columns than there are pictures, so an empty list yields no grid. The
 * HTML pieces must be joined in the order open, image, close, because each leaves a tag for the
 * next to finish. A derived class reads its own fields after the shared record and then calls
 * RecordRead.
 */
#include "objects/galleries/webgallerybase.h"

#include <QPainter>
#include <algorithm>

#include "model/utils.h"
#include "model/veltranodoc.h"
#include "platform/archive.h"
#include "platform/archivelimits.h"

// The member defaults are already in place here, so the font height follows the default caption
// size of 10 from the start.
CWebGalleryBase::CWebGalleryBase(int captionAtBottom) : m_bCaptionAtBottom(captionAtBottom) { UpdateFont(); }

CWebGalleryBase::CWebGalleryBase(const CRect& rect, int captionAtBottom)
    : CWebBase(rect), m_bCaptionAtBottom(captionAtBottom)
{
    UpdateFont();
}

// ----------------------------------------------------------------- record

void CWebGalleryBase::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        // The order must match the read below field for field. Thumbnail size and caption position
        // are not part of this shared head, so a derived class that needs them stores them itself.
        ar << m_nColumns << m_bKeepAspect << m_bCaptions << static_cast<DWORD>(m_crCaption) << m_font.face
           << m_font.height << m_font.weight << m_font.underline << m_font.italic << m_nCaptionAlign << m_nCaptionSize
           << m_nPadding << m_nSpacing << m_nPictureAlign;
        SerializeStringArray(ar, m_pictures);
        return;
    }
    DWORD caption = 0;
    // Reading leaves the font height as stored and the loaded pictures untouched. RecordRead
    // corrects both once the derived class has read the rest.
    ar >> m_nColumns >> m_bKeepAspect >> m_bCaptions >> caption >> m_font.face >> m_font.height >> m_font.weight >>
        m_font.underline >> m_font.italic >> m_nCaptionAlign >> m_nCaptionSize >> m_nPadding >> m_nSpacing >>
        m_nPictureAlign;
    m_crCaption = caption;
    // Far outside the sheets' ranges the grid's sums would overflow.
    m_nColumns = gallery::Within(m_nColumns, 0, gallery::kMaxColumns);
    m_nPadding = gallery::Within(m_nPadding, 0, gallery::kMaxGap);
    m_nSpacing = gallery::Within(m_nSpacing, 0, gallery::kMaxGap);
    m_nCaptionSize = gallery::Within(m_nCaptionSize, 0, gallery::kMaxCaptionPoints);
    SerializeStringArray(ar, m_pictures, gallery::kMaxPictures, gallery::kTooManyPicturesText);
}

void CWebGalleryBase::RecordRead()
{
    // Replaces the stored font height with one worked out from the caption size, which may have
    // been clamped or corrected since it was read.
    UpdateFont();
    m_bHoldersBuilt = FALSE;
    m_holders.clear();
}

// --------------------------------------------------------------- pictures

void CWebGalleryBase::UpdateFont() { m_font.height = PointsToLogicalHeight(m_nCaptionSize); }

int CWebGalleryBase::CaptionHeight() const { return gallery::CaptionHeight(m_font, m_nCaptionSize, m_bCaptions); }

void CWebGalleryBase::LoadThumbnails()
{
    // Holder i belongs to picture i, so the vector is emptied and sized to the list before
    // loading. The flag is set even if the list is empty, so an empty gallery does not count as
    // stale.
    m_bHoldersBuilt = TRUE;
    m_holders.clear();
    m_holders.resize(static_cast<size_t>(m_pictures.GetSize()));
    for (int i = 0; i < m_pictures.GetSize(); ++i)
        m_holders[static_cast<size_t>(i)].Load(gallery::EntryPath(m_pictures[i]));
}

bool CWebGalleryBase::HoldersStale() const
{
    // The flag catches edits that keep the number of entries, such as a changed path; the size
    // comparison catches a list whose length changed without the flag being cleared.
    return !m_bHoldersBuilt || m_holders.size() != static_cast<size_t>(m_pictures.GetSize());
}

void CWebGalleryBase::AddPicture(const CString& path, const CString& title)
{
    m_pictures.Add(path + "|" + title);
    m_bHoldersBuilt = FALSE;
}

void CWebGalleryBase::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    // The canvas pictures are loaded again only when a path changed.
    for (CString& entry : m_pictures) {
        // The visitor gets a copy of the path alone and may rewrite it; the entry is put together
        // again only if it did.
        CString path = gallery::EntryPath(entry);
        const CString before = path;
        visit(path);
        if (path != before) {
            // The title is taken from the old entry before the assignment replaces it, so only the
            // path part changes.
            entry = path + "|" + gallery::EntryTitle(entry);
            m_bHoldersBuilt = FALSE;
        }
    }
}

// --------------------------------------------------------------- geometry

gallery::GridDrawing CWebGalleryBase::GridFor(const CRect& area, const QFont& captionFont, int vertAlign) const
{
    // Border widths and the frame switch are not set here; the derived class fills them in before
    // drawing.
    gallery::GridDrawing grid;
    grid.area = area;
    grid.cols = m_nColumns;
    grid.padding = m_nPadding;
    grid.spacing = m_nSpacing;
    grid.captionHeight = CaptionHeight();
    grid.keepAspect = m_bKeepAspect;
    grid.horzAlign = m_nPictureAlign;
    grid.vertAlign = vertAlign;
    grid.captions = m_bCaptions;
    grid.captionAtBottom = m_bCaptionAtBottom;
    grid.captionAlign = m_nCaptionAlign;
    grid.captionColor = m_crCaption;
    grid.captionFont = captionFont;
    return grid;
}

bool CWebGalleryBase::FittedSize(int index, int borderWidth, int borderHeight, int captionHeight, CSize& size,
                                 const CSize* known) const
{
    const int count = m_pictures.GetSize();
    // Fewer pictures than columns means fewer, wider cells: 2 pictures with 3 columns are laid out
    // in 2. An empty list or zero columns gives 0 and leaves before any division.
    const int cols = std::min(m_nColumns, count);
    if (cols < 1 || index < 0 || index >= count)
        return false;
    const int rows = gallery::RowCount(count, cols);
    const CRect r = GetNormalizedRect();
    // Spacing runs between the cells and along both outer edges, hence cols + 1 gaps. With a width
    // of 320, 3 columns, spacing 3 and no border or padding, a cell is (320 - 12) / 3 = 102 wide.
    // The 64-bit sums keep large settings from overflowing before Saturate.
    const int cellWidth = gallery::Saturate(
        (int64_t{r.Width()} - int64_t{cols} * (borderWidth + 2 * m_nPadding) - int64_t{m_nSpacing} * (cols + 1)) / cols);
    // Each row also gives up its caption height. A rectangle too low for its rows gives 0 instead
    // of a negative height.
    const int cellHeight = gallery::Saturate(std::max<int64_t>(
        0, (int64_t{r.Height()} - int64_t{rows} * (int64_t{borderHeight} + 2 * m_nPadding + captionHeight)
            - int64_t{m_nSpacing} * (int64_t{rows} + 1))
               / rows));
    size = CSize(cellWidth, cellHeight);
    // Without a fit, because the aspect is not kept, the height is 0 or the natural size is
    // unknown, the result is the whole cell.
    if (m_bKeepAspect && cellHeight > 0) {
        const CSize natural = known ? *known : gallery::NaturalSize(gallery::EntryPath(m_pictures[index]));
        if (natural.cx > 0 && natural.cy > 0)
            size = gallery::FitIntoCell(natural, cellWidth, cellHeight);
    }
    return true;
}

bool CWebGalleryBase::HasPublishableGrid() const
{
    const int count = m_pictures.GetSize();
    const int cols = std::min(m_nColumns, count);
    if (cols < 1)
        return false;
    const int rows = gallery::RowCount(count, cols);
    const CRect rect = GetNormalizedRect();
    // Only spacing is deducted, not padding, borders or captions. With 2 rows and spacing 3, a
    // height of 10 gives (10 - 9) / 2 = 0 and no grid, while 11 gives 1.
    return (int64_t{rect.Height()} - int64_t{m_nSpacing} * (int64_t{rows} + 1)) / rows > 0;
}

// ----------------------------------------------------------------- copies

void CWebGalleryBase::CopyGridTo(CWebGalleryBase& copy) const
{
    // The loaded pictures are not copied; a newly made copy starts with its flag unset and loads
    // its own when first needed.
    CopyBaseTo(copy);
    copy.m_pictures = m_pictures;
    copy.m_nColumns = m_nColumns;
    copy.m_bKeepAspect = m_bKeepAspect;
    copy.m_nPadding = m_nPadding;
    copy.m_nSpacing = m_nSpacing;
    copy.m_nThumbWidth = m_nThumbWidth;
    copy.m_nThumbHeight = m_nThumbHeight;
    copy.m_bCaptions = m_bCaptions;
    copy.m_nCaptionAlign = m_nCaptionAlign;
    copy.m_nCaptionSize = m_nCaptionSize;
    copy.m_bCaptionAtBottom = m_bCaptionAtBottom;
    copy.m_crCaption = m_crCaption;
    copy.m_nPictureAlign = m_nPictureAlign;
    copy.m_font = m_font;
    copy.UpdateFont();
}

// ----------------------------------------------------------------- values

void CWebGalleryBase::GridValuesTo(GalleryValues& v) const
{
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
    v.font = m_font;
}

void CWebGalleryBase::TakeGridValues(const GalleryValues& v)
{
    // Reloading reads picture files, so it is skipped when only layout or caption settings
    // changed.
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
    m_font = v.font;
    // Must follow both the size and the font assignments, since the height in the incoming font is
    // overwritten by the one for the new caption size.
    UpdateFont();
}

void CWebGalleryBase::ValuesApplied()
{
    CPageViewInterface* view = m_pView ? m_pView : (m_pDocument ? m_pDocument->GetFirstPageView() : nullptr);
    // The call is virtual, so a derived class can recompute its size from the new values. It
    // passes the object's own view, else the document's first, else null.
    SetRect(m_rcPosition, view);
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        // Comes last, after the fields, the rectangle and the modified flag have been updated.
        m_pDocument->TakeSnapshot();
    }
}

// ------------------------------------------------------------------- page

CString CWebGalleryBase::GridRowsHtml(const std::function<CString(int, int, int, int)>& cell) const
{
    const int count = m_pictures.GetSize();
    const int cols = std::min(m_nColumns, count);
    if (cols < 1)
        return CString();
    const int rows = gallery::RowCount(count, cols);
    const int captionHeight = CaptionHeight();
    const CRect r = GetNormalizedRect();
    // Borders and padding are not deducted, so this cell can be larger than the picture size from
    // FittedSize.
    const int cellWidth = gallery::Saturate((int64_t{r.Width()} - int64_t{m_nSpacing} * (cols + 1)) / cols);
    const int cellHeight = gallery::Saturate(std::max<int64_t>(
        0, (int64_t{r.Height()} - int64_t{m_nSpacing} * (int64_t{rows} + 1) - int64_t{rows} * captionHeight) / rows));
    CString html;
    for (int i = 0; i < count; ++i) {
        // Five pictures in 3 columns open rows at 0 and 3 and close them at 2 and 4; a short last
        // row gets no filler cells.
        if (i % cols == 0)
            html += "<tr>\r\n";
        html += cell(i, cellWidth, cellHeight, captionHeight);
        if (i % cols == cols - 1 || i == count - 1)
            html += "</tr>\r\n";
    }
    return html;
}

CString CWebGalleryBase::CellOpenHtml(int cellWidth, int cellHeight, int vertAlign) const
{
    CString html = "<td align=\"left\" valign=\"top\" width=\"" + IntToString(cellWidth) + "\" height=\""
                   + IntToString(cellHeight) + "\">";
    html += "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr><td align=\"";
    html += gallery::HorzWord(m_nPictureAlign);
    html += "\" valign=\"";
    html += gallery::VertWord(vertAlign);
    html += "\" width=\"" + IntToString(cellWidth);
    // The closing quote of the width comes with this text or, when captions are on top, with the
    // text after it.
    if (m_bCaptionAtBottom)
        html += "\" height=\"" + IntToString(cellHeight);
    // Ends inside the link's address; the caller adds the address, its closing quote and any
    // further attributes.
    html += "\"><a href=\"";
    return html;
}

CString CWebGalleryBase::ImageTagHtml(const CString& border, const CString& title, const CString& src, CSize shown,
                                      const COLORREF* borderColor)
{
    // Starts by closing the link's opening tag and leaves the image tag open. Titles are escaped
    // here, but src is inserted as it is, so the caller must pass it already escaped.
    CString html = "><img border=\"" + border + "\" alt=\"" + gallery::Attr(title) + "\" title=\""
                   + gallery::Attr(title) + "\" src=\"" + src + "\" width=\"" + IntToString(shown.cx)
                   + "\" height=\"" + IntToString(shown.cy) + "\"";
    if (borderColor)
        html += " style=\"border-color:" + gallery::HexColor(*borderColor) + ";\"";
    return html;
}

CString CWebGalleryBase::CellCloseHtml(int cellHeight, int captionHeight, int pictureHeight,
                                       const CString& title) const
{
    // The first character closes the image tag that ImageTagHtml left open.
    CString html = "></a></td></tr>";
    if (m_bCaptions) {
        gallery::CaptionRow row;
        row.alignment = m_nCaptionAlign;
        row.atBottom = m_bCaptionAtBottom;
        row.cellHeight = cellHeight;
        row.captionHeight = captionHeight;
        row.pictureHeight = pictureHeight;
        row.color = m_crCaption;
        row.points = m_nCaptionSize;
        row.font = m_font;
        row.title = title;
        html += gallery::CaptionRowHtml(row);
    }
    html += "</table>\r\n</td>\r\n";
    return html;
}
