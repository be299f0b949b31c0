/*
 * Holds one decoded picture, loads it from a local file or a web address, and draws it plain,
 * stretched, clipped or tiled. A web address is first turned into a local file by webpictures, and
 * local files go through a process-wide cache of decoded pictures guarded by a mutex. Stretched
 * and tiled drawing follow one of two routes, chosen by IsGdiPlusInUse: the picture as it stands,
 * or a bitmap with alpha built on first use. That bitmap and the tile are derived from m_picture,
 * so code that replaces the picture has to call DropCachedBitmap as well.
 */
#include "render/imageholder.h"

#include <QFile>
#include <QPainter>
#include <list>
#include <mutex>
#include <sys/stat.h>

#include "platform/cp1252.h"
#include "platform/paintscope.h"
#include "platform/paths.h"
#include "render/httpget.h"
#include "render/webpictures.h"

namespace {

// Looks anywhere in the text, not just at its start, so it accepts more than
// httpget::IsHttpAddress does.
bool containsHttpUrl(const CString& path)
{
    CString lower = path;
    lower.MakeLower();
    return lower.Find("http://") >= 0 || lower.Find("https://") >= 0;
}

void drawScaled(QPainter& dc, const QRect& target, const QImage& image)
{
    dc.save();
    dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
    dc.drawImage(target, image);
    dc.restore();
}

QRect toQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Pictures decoded from local files, kept for the next object that loads the
// same file unchanged: undo, redo and reopening remake every image object,
// and a page shows the same few pictures many times. An entry counts only
// while the file's identity, size and change times are the ones it was
// decoded from; the oldest entries go when the cache passes its budget.
class DecodedPictures
{
public:
    static DecodedPictures& Instance()
    {
        static DecodedPictures cache;
        return cache;
    }

    bool Find(const std::string& path, const struct stat& info, ImageFormat format, CRasterImage& picture)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->path != path || it->format != format)
                continue;
            // The file changed since it was decoded. The size is subtracted before erase, which
            // invalidates the iterator, and the caller then decodes the file again.
            if (!SameFile(it->info, info)) {
                m_bytes -= it->bytes;
                m_entries.erase(it);
                return false;
            }
            // Moves the entry to the front without copying it; the iterator stays valid, so it can
            // still be read on the next line.
            m_entries.splice(m_entries.begin(), m_entries, it);
            picture = it->picture;
            return true;
        }
        return false;
    }

    void Store(const std::string& path, const struct stat& info, ImageFormat format, const CRasterImage& picture)
    {
        const size_t bytes = static_cast<size_t>(picture.GetEffWidth()) * static_cast<size_t>(picture.GetHeight());
        // One picture may take at most an eighth of the budget, 4 MiB: 1000 rows of 3000 bytes are
        // kept, 1200 rows of 3600 are not. This also means the trimming below cannot reach the
        // entry just added.
        if (bytes > kBudget / 8)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_front({path, info, format, picture, bytes});
        m_bytes += bytes;
        while (m_bytes > kBudget && !m_entries.empty()) {
            m_bytes -= m_entries.back().bytes;
            m_entries.pop_back();
        }
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
        m_bytes = 0;
    }

private:
    static constexpr size_t kBudget = 32u * 1024 * 1024;

    static bool SameFile(const struct stat& a, const struct stat& b)
    {
        // The inode differs when a file was replaced by renaming another over it, and the change
        // time moves even when a tool sets the modification time back.
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
               a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    }

    struct Entry
    {
        std::string path;
        struct stat info;
        ImageFormat format;
        CRasterImage picture;
        size_t bytes;
    };
    // Guards both the list and the byte count, which must change together.
    std::mutex m_mutex;
    std::list<Entry> m_entries;   // most recently used first
    size_t m_bytes = 0;
};

// Decodes a local file, or takes the picture decoded from it before.
bool LoadLocalPicture(const CString& disk, ImageFormat format, CRasterImage& picture)
{
    const std::string name = QFile::encodeName(paths::ToDiskPath(disk)).toStdString();
    struct stat before {};
    // Taken before the file is read, so that a change during decoding shows up afterwards. When
    // stat fails or the path is no regular file, the cache is passed over but loading is still
    // tried.
    const bool known = ::stat(name.c_str(), &before) == 0 && S_ISREG(before.st_mode);
    if (known && DecodedPictures::Instance().Find(name, before, format, picture))
        return true;
    if (!picture.Load(disk, format))
        return false;
    // Kept only when the file did not change while it was read.
    struct stat after {};
    // The entry is stored with the earlier data. A change that shows only in the inode or change
    // time is not tested here, but the next Find compares those and rejects the entry.
    if (known && ::stat(name.c_str(), &after) == 0 && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec &&
        after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_size == before.st_size)
        DecodedPictures::Instance().Store(name, before, format, picture);
    return true;
}

} // namespace

void CImageHolder::ForgetDecodedPictures() { DecodedPictures::Instance().Clear(); }

// The cached bitmap and tile are not copied; the new holder builds its own when it first needs
// them.
CImageHolder::CImageHolder(const CImageHolder& other) : m_picture(other.m_picture), m_localFile(other.m_localFile) {}

CImageHolder& CImageHolder::operator=(const CImageHolder& other)
{
    if (this != &other) {
        // Without this the holder would go on drawing the bitmap made from its former picture.
        DropCachedBitmap();
        m_picture = other.m_picture;
        m_localFile = other.m_localFile;
    }
    return *this;
}

void CImageHolder::Clear()
{
    DropCachedBitmap();
    m_picture.Destroy();
}

// The three go together: the tile may be made from m_cachedDrawable, and m_cached is what tells
// the drawing methods that m_cachedDrawable is ready.
void CImageHolder::DropCachedBitmap()
{
    m_cached.reset();
    m_cachedDrawable = QImage();
    m_tile = QImage();
}

bool CImageHolder::IsBeingFetched(const CString& path)
{
    const CString address = WebAddress(path);
    return !address.IsEmpty() && webpictures::IsFetching(address);
}

ImageFormat CImageHolder::FormatForPath(const CString& path)
{
    CString ext(FindFileExtension(path.c_str()));
    ext.MakeLower();
    ext.Remove('.');
    if (ext == "png")
        return ImageFormat::Png;
    if (ext == "jpg")
        return ImageFormat::Jpeg;
    if (ext == "gif")
        return ImageFormat::Gif;
    if (ext == "bmp")
        return ImageFormat::Bmp;
    // Reached by extensions not listed above, "jpeg" among them.
    return ImageFormat::Unknown; // the picture's own bytes decide
}

BOOL CImageHolder::Load(const CString& path)
{
    m_localFile.Empty();
    // An empty path leaves the current picture and its cached bitmap in place.
    if (path.IsEmpty())
        return FALSE;
    DropCachedBitmap();

    if (!containsHttpUrl(path)) {
        const CString disk = paths::FromDiskPath(paths::ToDiskPath(path));
        return LoadLocalPicture(disk, FormatForPath(path), m_picture) ? TRUE : FALSE;
    }
    const CString address = WebAddress(path);
    CString local;
    // While the thread must not wait (painting, a sheet), the picture is
    // fetched in the background and the views repaint when it is there.
    // Elsewhere the wait is for that same download, so an address costs one
    // connection.
    const webpictures::State state =
        CPaintScope::Active() ? webpictures::Request(address, &local) : webpictures::Fetch(address, &local);
    // The second call gets the path of the downloaded file and so takes the local branch above. In
    // the other states the old picture is dropped, so it is not shown for the new address.
    if (state == webpictures::State::Ready)
        return Load(local);
    m_picture.Destroy();
    return FALSE;
}

CString CImageHolder::WebAddress(const CString& path)
{
    if (!containsHttpUrl(path))
        return CString();
    CString address = path;
    // Load, IsBeingFetched and FetchPictures all take the address from here, so they ask
    // webpictures about the same spelling.
    address.Replace('\\', '/');
    return address;
}

std::vector<CImageHolder::MissingPicture> CImageHolder::FetchPictures(const std::vector<CString>& paths)
{
    std::vector<CString> addresses;
    for (const CString& path : paths) {
        const CString address = WebAddress(path);
        // Only what Load would download: other addresses never reach the network.
        if (httpget::IsHttpAddress(address) && !httpget::FileNameFromUrl(address).IsEmpty())
            addresses.push_back(address);
    }
    // The transfers run side by side, so a page of silent servers waits
    // about one limit in all; a little more lets those running end with
    // their own reason. Servers that keep answering are waited for.
    const std::chrono::milliseconds silence(httpget::DefaultLimits().totalTimeoutMs + 1000);
    // With the default limits silence is 15000 + 1000 = 16000 ms.
    return webpictures::FetchAll(addresses, silence);
}

CSize CImageHolder::GetSize(QPainter*) const
{
    if (!m_picture.IsValid())
        return CSize(0, 0);
    return CSize(static_cast<int>(m_picture.GetWidth()), static_cast<int>(m_picture.GetHeight()));
}

BOOL CImageHolder::IsValid() const
{
    return m_picture.IsValid() ? TRUE : FALSE;
}

void CImageHolder::Draw(QPainter& dc, const CRect& rect) const
{
    if (!m_picture.IsValid())
        return;
    // Drawn at its own size; only the rectangle's top left corner is used.
    dc.drawImage(QPoint(rect.left, rect.top), m_picture.ToQImage());
}

void CImageHolder::DrawClipped(QPainter& dc, const CRect& dest, const CRect& clip)
{
    dc.save();
    // Intersecting keeps a clip the caller has already set, and restore() brings it back
    // afterwards.
    dc.setClipRect(toQRect(clip), Qt::IntersectClip);
    DrawStretched(dc, dest);
    dc.restore();
}

bool CImageHolder::buildCache()
{
    if (!m_picture.IsValid())
        return false;
    const int w = static_cast<int>(m_picture.GetWidth());
    const int h = static_cast<int>(m_picture.GetHeight());
    auto cache = std::make_unique<CGdiPlusBitmap>(w, h, PixelFormat32bppARGB);
    if (!cache->IsValid())
        return false;
    // The colours as a screen bitmap has them: opaque.
    QImage colours = m_picture.ToQImage().convertToFormat(QImage::Format_ARGB32);
    // The colours are copied before the steps below alter the picture. Alpha is forced to 255 here
    // and lowered later only where the picture has an alpha channel.
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(cache->Image().scanLine(y));
        for (int x = 0; x < w; ++x)
            dst[x] = src[x] | 0xFF000000u;
    }

    // The transparent colour becomes alpha 0 in the picture itself, for good.
    if (m_picture.GetBpp() < 24)
        m_picture.IncreaseBpp(24);
    // The depth is tested again, so a picture that could not be raised to 24 bits skips the colour
    // key and keeps its opaque pixels.
    if (m_picture.GetBpp() >= 24 && m_picture.IsTransparent()) {
        const RGBQUAD key = m_picture.GetTransColor();
        if (!m_picture.AlphaIsValid())
            m_picture.AlphaCreate();
        for (long y = 0; y < h; ++y) {
            for (long x = 0; x < w; ++x) {
                const RGBQUAD c = m_picture.GetPixelColor(x, y);
                // Only an exact match of the three channels counts; a near shade stays visible.
                if (c.rgbRed == key.rgbRed && c.rgbGreen == key.rgbGreen && c.rgbBlue == key.rgbBlue)
                    m_picture.AlphaSet(x, y, 0);
            }
        }
    }
    // Replaces the top byte and keeps the colour: 0xFF336699 with alpha 0x80 becomes 0x80336699.
    // The cast to ARGB comes before the shift, since shifting 0x80 by 24 bits does not fit a
    // signed int.
    if (m_picture.AlphaIsValid()) {
        cache->LockBits();
        cache->BeginAccess();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                cache->SetPixel(x, y, (cache->GetPixel(x, y) & 0x00FFFFFFu) | (ARGB(m_picture.AlphaGet(x, y)) << 24));
        cache->EndAccess();
        cache->UnlockBits();
    }
    m_cachedDrawable = cache->Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Set last, because the drawing methods take a non-null m_cached to mean the build succeeded.
    // After a failure it stays null and the next draw tries again.
    m_cached = std::move(cache);
    return true;
}

void CImageHolder::DrawStretched(QPainter& dc, const CRect& rect)
{
    if (!IsGdiPlusInUse()) {
        if (m_picture.IsValid())
            drawScaled(dc, toQRect(rect), m_picture.ToQImage());
        return;
    }
    if (!m_cached && !buildCache())
        return;
    dc.save();
    dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
    dc.setRenderHint(QPainter::Antialiasing, false);
    // Lets the alpha worked out in buildCache blend with what is already painted, whatever mode
    // the caller had set.
    dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
    dc.drawImage(toQRect(rect), m_cachedDrawable);
    dc.restore();
}

QImage CImageHolder::drawableImage()
{
    if (!IsGdiPlusInUse())
        return m_picture.IsValid() ? m_picture.ToQImage() : QImage();
    if (!m_cached && !buildCache())
        return QImage();
    return m_cachedDrawable;
}

QImage RepeatedTile(const QImage& picture)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return QImage();
    // Whole pictures only, so the repeat keeps the picture's own period.
    constexpr int kMinSide = 64;
    // Rounds up to whole pictures. A 10 x 100 picture gives across = 73 / 10 = 7 and down = 163 /
    // 100 = 1, so the tile is 70 x 100.
    const int across = (kMinSide + picture.width() - 1) / picture.width();
    const int down = (kMinSide + picture.height() - 1) / picture.height();
    QImage tile = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (across <= 1 && down <= 1)
        return tile;
    QImage repeated(picture.width() * across, picture.height() * down, QImage::Format_ARGB32_Premultiplied);
    if (repeated.isNull())
        return QImage();
    QPainter fill(&repeated);
    // The new image's memory is uninitialised, so its pixels must be overwritten; blending would
    // mix transparent parts with leftover values.
    fill.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x)
            fill.drawImage(QPoint(x * picture.width(), y * picture.height()), tile);
    fill.end();
    return repeated;
}

void CImageHolder::DrawTiled(QPainter& dc, CPoint origin, const CRect& clip)
{
    if (!m_picture.IsValid() || clip.IsRectEmpty())
        return;
    const bool withAlpha = IsGdiPlusInUse();
    // The tile depends on the drawing route as well as the picture, so it is made again when
    // IsGdiPlusInUse changes its answer.
    if (m_tile.isNull() || m_tileWithAlpha != withAlpha) {
        const QImage tile = RepeatedTile(drawableImage());
        if (tile.isNull())
            return;
        m_tile = tile;
        m_tileWithAlpha = withAlpha;
    }
    dc.save();
    dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Ties the pattern to origin rather than to the clip: with a picture 10 wide and origin.x = 3,
    // copies start at -7, 3, 13 and so on, and repainting a smaller clip still lines up.
    dc.setBrushOrigin(QPointF(origin.x, origin.y));
    dc.fillRect(toQRect(clip), QBrush(m_tile));
    dc.restore();
}

BOOL CImageHolder::CreateFromBitmap(const QImage& bitmap)
{
    // Done before the null test, so a null bitmap leaves the holder without a picture.
    Clear();
    if (bitmap.isNull())
        return FALSE;
    // RGB32 carries no alpha, so the stored picture starts out opaque.
    return m_picture.CreateFromQImage(bitmap.convertToFormat(QImage::Format_RGB32)) ? TRUE : FALSE;
}

BOOL CImageHolder::GetLocalFile(CString& path) const
{
    if (m_localFile.IsEmpty())
        return FALSE;
    path = m_localFile;
    return TRUE;
}
