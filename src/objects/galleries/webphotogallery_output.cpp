// The photo gallery's page: the table of linked pictures, the copies of
// the pictures and the framed PNG thumbnails.
#include <algorithm>

#include "model/utils.h"
#include "objects/galleries/webphotogallery.h"
#include "output/outputfiles.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"

namespace {

// A text inside a single-quoted script string.
CString ScriptText(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == '\\' || ch == '\'')
            out += '\\';
        if (ch == '\r' || ch == '\n')
            continue;
        out += ch;
    }
    return out;
}

} // namespace

CString CWebPhotoGallery::ThumbnailName(const CString& entry) const
{
    const CString prefix = m_strPrefix.IsEmpty() ? CString("tn_") : m_strPrefix;
    const CString file = paths::FileName(gallery::EntryPath(entry));
    const CString name = prefix + paths::RemoveExtension(file) + ".png";
    // Prefix and path come from the page file: the name never leaves the folder.
    return paths::BareFileName(name);
}

CSize CWebPhotoGallery::ImageSize(int index, const Borders& b, int captionHeight, const CSize* known) const
{
    const int count = m_pictures.GetSize();
    const int cols = std::min(m_nColumns, count);
    if (cols < 1 || index < 0 || index >= count)
        return {0, 0};
    const int rows = gallery::RowCount(count, cols);
    const CRect r = GetNormalizedRect();
    const int cellWidth = (r.Width() - cols * (b.left + b.right + 2 * m_nPadding) - m_nSpacing * (cols + 1)) / cols;
    const int cellHeight = std::max(
        0, (r.Height() - rows * (b.top + b.bottom + 2 * m_nPadding + captionHeight) - m_nSpacing * (rows + 1)) / rows);
    CSize size(cellWidth, cellHeight);
    if (m_bKeepAspect && cellHeight > 0) {
        const CSize natural = known ? *known : gallery::NaturalSize(gallery::EntryPath(m_pictures[index]));
        if (natural.cx > 0 && natural.cy > 0)
            size = gallery::FitIntoCell(natural, cellWidth, cellHeight);
    }
    if (!IsPlainStyle()) {
        size.cx += b.left + b.right;
        size.cy += b.top + b.bottom;
    }
    return size;
}

CSize CWebPhotoGallery::GetImageSize(int index) { return ImageSize(index, LoadBorders(), CaptionHeight()); }

CString CWebPhotoGallery::PictureHtml(int i, int cellWidth, int cellHeight, int captionHeight, CSize shown) const
{
    const CString& entry = m_pictures[i];
    const CString file = gallery::EntryFile(entry);
    const CString title = gallery::EntryTitle(entry);
    const bool plain = IsPlainStyle();
    CString html = "<td align=\"left\" valign=\"top\" width=\"" + IntToString(cellWidth) + "\" height=\""
                   + IntToString(cellHeight) + "\">";
    html += "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr><td align=\"";
    html += gallery::HorzWord(m_nPictureAlign);
    html += "\" valign=\"";
    html += gallery::VertWord(m_nVertAlign);
    html += "\" width=\"" + IntToString(cellWidth);
    if (m_bCaptionAtBottom)
        html += "\" height=\"" + IntToString(cellHeight);
    html += "\"><a href=\"";
    html += m_nTargetMode == 2 ? CString("#") : gallery::Attr(file);
    html += "\"";
    if (m_nTargetMode == 1)
        html += " target=\"_blank\"";
    if (m_nTargetMode == 2) {
        const CSize natural = gallery::NaturalSize(gallery::EntryPath(entry));
        CString open = "window.open('" + ScriptText(file) + "', '" + "','width=" + IntToString(natural.cx + 20)
                       + ",height=" + IntToString(natural.cy + 20);
        if (!m_strHtmlInside.IsEmpty())
            open += "," + ScriptText(m_strHtmlInside);
        open += "'); return false;";
        html += " onClick=\"" + gallery::Attr(open) + "\"";
    }
    if (m_nTargetMode == 3)
        html += " target=\"" + gallery::Attr(m_strWindowName) + "\"";
    html += "><img border=\"";
    html += plain ? IntToString(m_nFrameWidth) : CString("0");
    html += "\" alt=\"" + gallery::Attr(title) + "\" title=\"" + gallery::Attr(title) + "\" src=\"";
    html += gallery::Attr(m_bGenerateThumbs ? ThumbnailName(entry) : file);
    html += "\" width=\"" + IntToString(shown.cx) + "\" height=\"" + IntToString(shown.cy) + "\"";
    if (plain)
        html += " style=\"border-color:" + gallery::HexColor(m_crFrame) + ";\"";
    html += "></a></td></tr>";
    if (m_bCaptions) {
        gallery::CaptionRow row;
        row.alignment = m_nCaptionAlign;
        row.atBottom = m_bCaptionAtBottom;
        row.cellHeight = cellHeight;
        row.captionHeight = captionHeight;
        row.pictureHeight = shown.cy;
        row.color = m_crCaption;
        row.points = m_nCaptionSize;
        row.font = m_font;
        row.title = title;
        html += gallery::CaptionRowHtml(row);
    }
    html += "</table>\r\n</td>\r\n";
    return html;
}

CString CWebPhotoGallery::GetHTML(BOOL bare, BOOL)
{
    if (m_strPrefix.IsEmpty())
        m_strPrefix = "tn_";
    if (!IsPlainStyle())
        m_bGenerateThumbs = 1;
    const int count = m_pictures.GetSize();
    CString html = CString::Formatted("<table width=\"100%%\" border=\"%d\" cellpadding=\"%d\" cellspacing=\"%d\" id=\"%s\">\r\n",
                                      0, m_nPadding, m_nSpacing, gallery::Attr(m_strName).c_str());
    const int cols = std::min(m_nColumns, count);
    if (cols >= 1) {
        const int rows = gallery::RowCount(count, cols);
        const int captionHeight = CaptionHeight();
        const CRect r = GetNormalizedRect();
        const int cellWidth = (r.Width() - m_nSpacing * (cols + 1)) / cols;
        const int cellHeight = std::max(0, (r.Height() - m_nSpacing * (rows + 1) - rows * captionHeight) / rows);
        const Borders borders = LoadBorders();
        for (int i = 0; i < count; ++i) {
            if (i % cols == 0)
                html += "<tr>\r\n";
            html += PictureHtml(i, cellWidth, cellHeight, captionHeight, ImageSize(i, borders, captionHeight));
            if (i % cols == cols - 1 || i == count - 1)
                html += "</tr>\r\n";
        }
    }
    html += "</table>\r\n";
    if (bare)
        return html;
    return m_strHtmlBefore + html + m_strHtmlAfter;
}

// ------------------------------------------------------------------ files

namespace {

// The picture as a 24-bit image; false when it cannot be read.
bool LoadSource(const CString& path, CRasterImage& out, CString* error)
{
    // A local file is decoded straight into the picture; a web address
    // goes through the holder, which downloads it.
    bool loaded = false;
    if (!paths::IsWebAddress(path)) {
        loaded = !path.IsEmpty() && out.Load(paths::FromDiskPath(paths::ToDiskPath(path)),
                                             CImageHolder::FormatForPath(path));
    } else {
        CImageHolder holder;
        loaded = holder.Load(path) && holder.IsValid();
        if (loaded)
            out = holder.GetImage();
    }
    if (!loaded || !out.IsValid()) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    if (out.GetBpp() == 32)
        out.AlphaDelete();
    else if (out.GetBpp() != 24)
        out.IncreaseBpp(24);
    return true;
}

bool ComposeThumbnail(CRasterImage& photo, const CGalleryFrame* loaded, const CString& target, int width, int height,
                      CString* error)
{
    CGalleryFrame frame;
    if (loaded)
        frame.CopyFrom(*loaded);
    const int l = frame.LeftWidth(), t = frame.TopHeight(), r = frame.RightWidth(), b = frame.BottomHeight();
    photo.Resample(width - l - r, height - t - b, ResampleMode::Nearest);
    CRasterImage thumb;
    if (!thumb.Create(width, height, 24)) {
        if (error)
            *error = CString::Formatted("a thumbnail of %d x %d pixels cannot be made", width, height);
        return false;
    }
    frame.Compose(thumb, width, height);
    PastePiece(photo, thumb, l, t);
    if (!thumb.Save(target, ImageFormat::Png, WriteMode::Regenerable)) {
        if (error)
            *error = thumb.GetLastError();
        return false;
    }
    return true;
}

} // namespace

BOOL CWebPhotoGallery::WriteThumbnail(const CString& source, const CString& target, int width, int height,
                                      CString* error)
{
    CRasterImage photo;
    if (!LoadSource(source, photo, error))
        return FALSE;
    CGalleryFrame frame;
    if (!IsPlainStyle())
        frame.Load(m_strFrameStyle);
    return ComposeThumbnail(photo, &frame, target, width, height, error) ? TRUE : FALSE;
}

BOOL CWebPhotoGallery::ExportFiles(const CString& folder)
{
    const int count = m_pictures.GetSize();
    const int cols = std::min(m_nColumns, count);
    if (cols < 1)
        return TRUE;
    const int rows = gallery::RowCount(count, cols);
    const CRect rect = GetNormalizedRect();
    if ((rect.Height() - m_nSpacing * (rows + 1)) / rows <= 0)
        return TRUE;
    if (m_strPrefix.IsEmpty())
        m_strPrefix = "tn_";
    // Every picture is tried, so one missing file costs only its own copy;
    // the generator reports the failure.
    BOOL ok = TRUE;
    const Borders borders = LoadBorders();
    const int captionHeight = CaptionHeight();
    CGalleryFrame frame;
    if (m_bGenerateThumbs && !IsPlainStyle())
        frame.Load(m_strFrameStyle);
    for (int i = 0; i < count; ++i) {
        const CString& entry = m_pictures[i];
        const CString path = gallery::EntryPath(entry);
        if (!paths::IsWebAddress(path)) {
            const CString name = paths::BareFileName(path);
            if (name.IsEmpty() || !CopyFileOverwriting(path, paths::Join(folder, name)))
                ok = FALSE;
        }
        if (!m_bGenerateThumbs)
            continue;
        // One decode serves both the displayed size and the thumbnail.
        CRasterImage photo;
        if (!LoadSource(path, photo, nullptr)) {
            ok = FALSE;
            continue;
        }
        const CSize natural(static_cast<int>(photo.GetWidth()), static_cast<int>(photo.GetHeight()));
        const CSize size = ImageSize(i, borders, captionHeight, &natural);
        if (!ComposeThumbnail(photo, &frame, paths::Join(folder, ThumbnailName(entry)), size.cx, size.cy, nullptr))
            ok = FALSE;
    }
    return ok;
}
