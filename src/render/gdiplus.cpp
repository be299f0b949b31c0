/*
 * Provides a pixel buffer, a start-up state and two blits on top of QImage and QPainter. Fast
 * pixel access runs in the order LockBits, BeginAccess, reads and writes, EndAccess, UnlockBits;
 * GetPixel and SetPixel also work without it, looking up the row at each call. The shared
 * CGdiPlusLoader counts living CGdiHelper objects, and its started state ends when that count
 * falls to zero. The blits consult neither that state nor g_gdiPlusInUse.
 */
#include "render/gdiplus.h"

#include <QPainter>
#include <atomic>

#include "platform/image/picturelimit.h"

namespace {
// Atomic, so one thread may change it while another reads it.
std::atomic<bool> g_gdiPlusInUse{true};
} // namespace

void SetGdiPlusInUse(bool inUse)
{
    g_gdiPlusInUse = inUse;
}

bool IsGdiPlusInUse()
{
    return g_gdiPlusInUse;
}

// ---- CGdiPlusBitmap ----

CGdiPlusBitmap::CGdiPlusBitmap(int width, int height, PixelFormat format) : m_format(format)
{
    if (width <= 0 || height <= 0)
        return;
    // Past the picture limit the bitmap stays null, as when memory runs out.
    if (format == PixelFormat32bppARGB)
        m_image = picturelimit::Make(width, height, QImage::Format_ARGB32);
    else if (format == PixelFormat24bppRGB)
        m_image = picturelimit::Make(width, height, QImage::Format_BGR888);
    if (!m_image.isNull())
        m_image.fill(0);
}

CGdiPlusBitmap::~CGdiPlusBitmap()
{
    if (m_locked)
        UnlockBits();
}

void CGdiPlusBitmap::LockBits()
{
    if (m_image.isNull())
        return;
    m_locked = true;
}

// Access ends together with the lock, so a cached pointer never outlives it.
void CGdiPlusBitmap::UnlockBits()
{
    EndAccess();
    m_locked = false;
}

// Does nothing unless LockBits came first. The cached pointer belongs to the present buffer: a
// copy of Image() taken before EndAccess would share that buffer and change with later SetPixel
// calls.
void CGdiPlusBitmap::BeginAccess()
{
    if (!m_locked)
        return;
    m_scan0 = m_image.bits(); // detaches once here, not per pixel
    m_stride = m_image.bytesPerLine();
}

void CGdiPlusBitmap::EndAccess()
{
    m_scan0 = nullptr;
}

const BYTE* CGdiPlusBitmap::pixelAddress(int x, int y) const
{
    if (m_image.isNull() || x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return nullptr;
    // Both formats store blue, green, red in that order, so only the pixel size differs.
    const int bytes = m_format == PixelFormat32bppARGB ? 4 : 3;
    const BYTE* row = m_scan0 ? m_scan0 + y * m_stride : m_image.constScanLine(y);
    return row + x * bytes;
}

ARGB CGdiPlusBitmap::GetPixel(int x, int y) const
{
    const BYTE* p = pixelAddress(x, y);
    if (!p)
        return 0;
    // Bytes 0x10, 0x20, 0x30, 0xFF in memory give 0xFF302010.
    if (m_format == PixelFormat32bppARGB)
        return (ARGB(p[3]) << 24) | (ARGB(p[2]) << 16) | (ARGB(p[1]) << 8) | p[0];
    return (ARGB(p[2]) << 16) | (ARGB(p[1]) << 8) | p[0];
}

void CGdiPlusBitmap::SetPixel(int x, int y, ARGB value)
{
    // Used only as the range test. Its pointer may lead into a buffer shared with other QImage
    // copies, whereas scanLine below detaches before the write.
    if (!pixelAddress(x, y))
        return;
    const int bytes = m_format == PixelFormat32bppARGB ? 4 : 3;
    BYTE* p = (m_scan0 ? m_scan0 + y * m_stride : m_image.scanLine(y)) + x * bytes;
    p[0] = static_cast<BYTE>(value);
    p[1] = static_cast<BYTE>(value >> 8);
    p[2] = static_cast<BYTE>(value >> 16);
    if (bytes == 4)
        p[3] = static_cast<BYTE>(value >> 24);
}

// ---- CGdiPlusLoader ----

CGdiPlusLoader::~CGdiPlusLoader()
{
    Shutdown();
}

CGdiPlusLoader& CGdiPlusLoader::Instance()
{
    static CGdiPlusLoader loader;
    return loader;
}

// Repeated calls change nothing. No user is registered, so the state lasts until Shutdown or the
// last ReleaseUser.
BOOL CGdiPlusLoader::Startup()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_token == 0)
        m_token = 1; // QPainter needs no start; the token records the state
    return TRUE;
}

// The caller must hold m_lock. ReleaseUser cannot call Shutdown instead, because std::mutex is not
// recursive and would be locked twice.
void CGdiPlusLoader::shutdownLocked()
{
    m_token = 0;
}

void CGdiPlusLoader::Shutdown()
{
    std::lock_guard<std::mutex> guard(m_lock);
    shutdownLocked();
}

void CGdiPlusLoader::AddUser()
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_users;
}

void CGdiPlusLoader::ReleaseUser()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_users <= 0)
        return; // an unmatched release must not drive the count negative
    // The last release also ends a start made through StartGdiPlus. A later AddUser does not start
    // it again; that takes another Startup.
    if (--m_users == 0)
        shutdownLocked();
}

bool CGdiPlusLoader::IsStarted() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_token != 0;
}

int CGdiPlusLoader::GetUserCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_users;
}

BOOL StartGdiPlus()
{
    return CGdiPlusLoader::Instance().Startup();
}

// ---- CGdiHelper ----

CGdiHelper::CGdiHelper()
{
    CGdiPlusLoader::Instance().AddUser();
}

CGdiHelper::~CGdiHelper()
{
    CGdiPlusLoader::Instance().ReleaseUser();
}

namespace {

// The source rectangle is not clipped but must lie wholly inside the picture: with a width of 100,
// sx 60 and sw 50 are refused because they reach 110.
bool blitArgumentsValid(int width, int height, const QImage& source, int sx, int sy, int sw, int sh)
{
    return width > 0 && height > 0 && sw > 0 && sh > 0 && !source.isNull() && sx >= 0 && sy >= 0 &&
           sx + sw <= source.width() && sy + sh <= source.height();
}

} // namespace

int CGdiHelper::AlphaBlend(QPainter& dest, int x, int y, int width, int height, const QImage& source, int sx,
                           int sy, int sw, int sh, BLENDFUNCTION blend) const
{
    if (blend.BlendOp != AC_SRC_OVER || !blitArgumentsValid(width, height, source, sx, sy, sw, sh))
        return 0;
    QImage part = source.copy(sx, sy, sw, sh);
    // Without AC_SRC_ALPHA the source counts as opaque.
    part = (blend.AlphaFormat & AC_SRC_ALPHA) ? part.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                               : part.convertToFormat(QImage::Format_RGB32);
    dest.save();
    // This replaces the painter's own opacity, which restore brings back; a constant alpha of 128
    // gives about 0.5.
    dest.setOpacity(blend.SourceConstantAlpha / 255.0);
    dest.drawImage(QRect(x, y, width, height), part);
    dest.restore();
    return 1;
}

int CGdiHelper::TransparentBlt(QPainter& dest, int x, int y, int width, int height, const QImage& source, int sx,
                               int sy, int sw, int sh, COLORREF transparent) const
{
    if (!blitArgumentsValid(width, height, source, sx, sy, sw, sh))
        return 0;
    QImage part = source.copy(sx, sy, sw, sh).convertToFormat(QImage::Format_ARGB32);
    // COLORREF has red in its low byte and QRgb in bits 16-23, so the key is rebuilt channel by
    // channel: 0x000000FF becomes 0xFFFF0000.
    const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
    for (int row = 0; row < part.height(); ++row) {
        auto* p = reinterpret_cast<QRgb*>(part.scanLine(row));
        // Alpha is forced to 255 for the comparison only, so a match depends on colour alone and
        // the other pixels keep their own alpha.
        for (int col = 0; col < part.width(); ++col)
            if ((p[col] | 0xFF000000u) == key)
                p[col] = 0;
    }
    dest.save();
    // Smooth scaling would mix the cleared pixels with their neighbours and leave half-transparent
    // edges.
    dest.setRenderHint(QPainter::SmoothPixmapTransform, false);
    dest.drawImage(QRect(x, y, width, height), part);
    dest.restore();
    return 1;
}
