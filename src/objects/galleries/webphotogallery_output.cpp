// The photo gallery's page: the table of linked pictures, the copies of
// the pictures and the framed PNG thumbnails.
#include <optional>

#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/galleries/webphotogallery.h"
#include "output/outputfiles.h"
#include "platform/image/picturelimit.h"
#include "platform/image/rasterimage.h"
#include "platform/outputnames.h"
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

CString CWebPhotoGallery::ThumbnailPrefix() const
{
    if (m_strPrefix.IsEmpty() || !gallery::IsBarePrefix(m_strPrefix))
        return gallery::kDefaultPrefix;
    return m_strPrefix;
}

namespace {

// The thumbnail's name: prefix and file name without its extension, a bare
// name whatever the page file held, then ".png", within the file system's limit.
CString ThumbnailFileName(const CString& prefix, const CString& entry)
{
    const CString stem = paths::BareFileName(prefix + paths::RemoveExtension(paths::FileName(gallery::EntryPath(entry))));
    return paths::FitFileName(stem + ".png");
}

} // namespace

CString CWebPhotoGallery::ThumbnailName(const CString& entry) const
{
    return ThumbnailFileName(ThumbnailPrefix(), entry);
}

BOOL CWebPhotoGallery::GeneratesThumbnails() const { return m_bGenerateThumbs || !IsPlainStyle(); }

CString CWebPhotoGallery::ThumbnailLook(int index, const Borders& b, int captionHeight) const
{
    // The cell the picture is fitted into (a natural size of 0 x 0 leaves
    // the cell itself), the fitting and the frame decide the thumbnail.
    const CSize none(0, 0);
    CSize cell;
    FittedSize(index, b.left + b.right, b.top + b.bottom, captionHeight, cell, &none);
    return gallery::EntryPath(m_pictures[index]) + "\n" + (IsPlainStyle() ? CString() : m_strFrameStyle) + "\n"
         + CString::Formatted("%dx%d %d", cell.cx, cell.cy, m_bKeepAspect ? 1 : 0);
}

std::vector<CString> CWebPhotoGallery::ThumbnailNames()
{
    // Alone (outside a generate) the gallery's own files still keep apart.
    COutputNames::Run run;
    // The pictures keep their own names: a generate claims every picture of
    // the page before any object, and alone the gallery claims its own.
    for (const CString& entry : m_pictures) {
        const CString path = gallery::EntryPath(entry);
        if (!path.IsEmpty() && !paths::IsWebAddress(path))
            outputnames::CopyName(path);
    }
    // A name is shared only by thumbnails drawn alike from one picture; any
    // other file that holds it leaves the thumbnail the next free name.
    const Borders borders = LoadBorders();
    const int captionHeight = CaptionHeight();
    const CString prefix = ThumbnailPrefix();
    std::vector<CString> names;
    names.reserve(static_cast<size_t>(m_pictures.GetSize()));
    for (int i = 0; i < m_pictures.GetSize(); ++i) {
        const std::string look = "thumbnail:" + ThumbnailLook(i, borders, captionHeight).str();
        names.push_back(COutputNames::Claim(ThumbnailFileName(prefix, m_pictures[i]), look));
    }
    return names;
}

CSize CWebPhotoGallery::ImageSize(int index, const Borders& b, int captionHeight, const CSize* known) const
{
    CSize size;
    if (!FittedSize(index, b.left + b.right, b.top + b.bottom, captionHeight, size, known))
        return {0, 0};
    if (!IsPlainStyle()) {
        size.cx += b.left + b.right;
        size.cy += b.top + b.bottom;
    }
    return size;
}

CSize CWebPhotoGallery::GetImageSize(int index) { return ImageSize(index, LoadBorders(), CaptionHeight()); }

CString CWebPhotoGallery::PictureHtml(int i, int cellWidth, int cellHeight, int captionHeight, CSize shown,
                                      const CString& thumbnail) const
{
    const CString& entry = m_pictures[i];
    const CString file = gallery::EntryFile(entry);
    const CString title = gallery::EntryTitle(entry);
    const bool plain = IsPlainStyle();
    CString html = CellOpenHtml(cellWidth, cellHeight, m_nVertAlign);
    html += m_nTargetMode == 2 ? CString("#") : RichHtml::EscapeAddress(file);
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
        // '&' is escaped too: the browser hands the script back as written.
        html += " onClick=\"" + RichHtml::EscapeScriptAttribute(open) + "\"";
    }
    if (m_nTargetMode == 3)
        html += " target=\"" + gallery::Attr(m_strWindowName) + "\"";
    const CString src = RichHtml::EscapeAddress(m_bGenerateThumbs ? outputnames::Address(thumbnail) : file);
    html += ImageTagHtml(plain ? IntToString(m_nFrameWidth) : CString("0"), title, src, shown,
                         plain ? &m_crFrame : nullptr);
    html += CellCloseHtml(cellHeight, captionHeight, shown.cy, title);
    return html;
}

CString CWebPhotoGallery::GetHTML(BOOL bare, BOOL)
{
    if (m_strPrefix.IsEmpty())
        m_strPrefix = gallery::kDefaultPrefix;
    if (!IsPlainStyle())
        m_bGenerateThumbs = 1;
    COutputNames::Run names;
    const std::vector<CString> thumbnails = m_bGenerateThumbs ? ThumbnailNames() : std::vector<CString>();
    CString html = CString::Formatted("<table width=\"100%%\" border=\"%d\" cellpadding=\"%d\" cellspacing=\"%d\" id=\"%s\">\r\n",
                                      0, m_nPadding, m_nSpacing, gallery::Attr(m_strName).c_str());
    // The frame's borders are read once, and only when there is a picture.
    std::optional<Borders> borders;
    html += GridRowsHtml([&](int i, int cellWidth, int cellHeight, int captionHeight) {
        if (!borders)
            borders = LoadBorders();
        return PictureHtml(i, cellWidth, cellHeight, captionHeight, ImageSize(i, *borders, captionHeight),
                           m_bGenerateThumbs ? thumbnails[static_cast<size_t>(i)] : CString());
    });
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
    if (!picturelimit::Fits(width, height)) {
        if (error)
            *error = picturelimit::TooLargeMessage("a thumbnail", width, height);
        return false;
    }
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
    if (!HasPublishableGrid())
        return TRUE;
    if (m_strPrefix.IsEmpty())
        m_strPrefix = gallery::kDefaultPrefix;
    COutputNames::Run names;
    const std::vector<CString> thumbnails = m_bGenerateThumbs ? ThumbnailNames() : std::vector<CString>();
    // Every picture is tried, so one missing file costs only its own copy;
    // the generator reports the failure.
    BOOL ok = TRUE;
    const Borders borders = LoadBorders();
    const int captionHeight = CaptionHeight();
    CGalleryFrame frame;
    if (m_bGenerateThumbs && !IsPlainStyle())
        frame.Load(m_strFrameStyle);
    for (int i = 0; i < m_pictures.GetSize(); ++i) {
        const CString& entry = m_pictures[i];
        const CString path = gallery::EntryPath(entry);
        if (!gallery::CopyPicture(path, folder))
            ok = FALSE;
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
        const CString target = paths::Join(folder, thumbnails[static_cast<size_t>(i)]);
        if (!ComposeThumbnail(photo, &frame, target, size.cx, size.cy, nullptr))
            ok = FALSE;
    }
    return ok;
}
