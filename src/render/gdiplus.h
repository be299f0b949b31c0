#pragma once
// The 32-bit bitmap, start-up guard and blit helpers that alpha-aware
// drawing uses. Drawing itself is QPainter's; these classes keep the
// object model the page objects were written against: a bitmap with direct
// pixel access, one process-wide start-up with a user count, and the
// alpha-blend and transparent blits.
#include <QImage>
#include <memory>
#include <mutex>

#include "platform/wintypes.h"

class QPainter;

using ARGB = DWORD; // alpha 24-31, red 16-23, green 8-15, blue 0-7
using PixelFormat = int;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;

// Whether page objects draw stretched pictures through the cached 32-bit
// bitmap. The application sets it at start-up from its settings.
void SetGdiPlusInUse(bool inUse);
bool IsGdiPlusInUse();

class CGdiPlusBitmap
{
public:
    // A bitmap of its own memory; 32-bit ARGB or 24-bit RGB (bytes blue,
    // green, red). Any other format gives a bitmap with no pixels.
    CGdiPlusBitmap(int width, int height, PixelFormat format);
    ~CGdiPlusBitmap();
    CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
    CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;

    bool IsValid() const { return !m_image.isNull(); }
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    PixelFormat GetPixelFormat() const { return m_format; }

    void LockBits();
    void UnlockBits();
    bool IsLocked() const { return m_locked; }
    void BeginAccess();
    void EndAccess();

    // ARGB of a pixel; a 24-bit pixel has alpha 0. Out of range or no
    // bitmap gives 0.
    ARGB GetPixel(int x, int y) const;
    // A 24-bit pixel keeps blue, green and red only.
    void SetPixel(int x, int y, ARGB value);

    // The pixels as a Qt image (32-bit: ARGB32, not premultiplied).
    const QImage& Image() const { return m_image; }
    QImage& Image() { return m_image; }

private:
    const BYTE* pixelAddress(int x, int y) const;

    QImage m_image;
    PixelFormat m_format = 0;
    bool m_locked = false;
    BYTE* m_scan0 = nullptr; // cached while pixels are accessed
    qsizetype m_stride = 0;
};

// The process-wide start-up guard: started once, kept running while users
// are registered.
class CGdiPlusLoader
{
public:
    CGdiPlusLoader() = default;
    ~CGdiPlusLoader();
    CGdiPlusLoader(const CGdiPlusLoader&) = delete;
    CGdiPlusLoader& operator=(const CGdiPlusLoader&) = delete;

    BOOL Startup();
    void Shutdown();
    void AddUser();
    void ReleaseUser();
    bool IsStarted() const;
    int GetUserCount() const;

    static CGdiPlusLoader& Instance();

private:
    void shutdownLocked();

    mutable std::mutex m_lock;
    unsigned long m_token = 0; // 0: not started
    int m_users = 0;
};

// Starts the shared instance; the application calls it once at start-up.
BOOL StartGdiPlus();

// Blending parameters of CGdiHelper::AlphaBlend.
struct BLENDFUNCTION
{
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;

// Registers a user of the shared start-up for its lifetime and offers the
// two blits. Sources are pictures; destinations painters.
class CGdiHelper
{
public:
    CGdiHelper();
    virtual ~CGdiHelper();
    CGdiHelper(const CGdiHelper&) = delete;
    CGdiHelper& operator=(const CGdiHelper&) = delete;

    // Blends the source rectangle into the destination rectangle, scaled;
    // with AC_SRC_ALPHA the source's own alpha (premultiplied) counts too.
    // 0 on bad arguments.
    int AlphaBlend(QPainter& dest, int x, int y, int width, int height, const QImage& source, int sx, int sy,
                   int sw, int sh, BLENDFUNCTION blend) const;
    // Copies the source rectangle, scaled, leaving out the pixels of the
    // transparent colour. 0 on bad arguments.
    int TransparentBlt(QPainter& dest, int x, int y, int width, int height, const QImage& source, int sx, int sy,
                       int sw, int sh, COLORREF transparent) const;
};
