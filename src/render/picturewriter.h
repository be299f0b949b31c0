#pragma once
// The one way page objects write the pictures they render: a Qt image in,
// a GIF (8 bits per pixel through the octree palette and error diffusion,
// optionally with a transparent colour) or a 32-bit PNG with alpha out.
// Files are written beside the target and renamed, so a failed save never
// leaves half a picture under the target's name; they are not forced to
// disk, as a page's pictures can be made again.
#include <QImage>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class CRasterImage;

class CPictureWriter
{
public:
    enum class Transparency {
        None,     // no transparent colour
        ExactKey, // the pixels of exactly the key colour, through an entry of their own
        // Pixels with alpha below 128, and only they, share one extra
        // palette entry of the key colour, the transparent one; every other
        // pixel is reduced over the remaining entries, so no painted pixel
        // can turn transparent however near its colour is to the key.
        Uncovered
    };
    struct GifOptions
    {
        Transparency transparency = Transparency::None;
        COLORREF key = RGB(255, 0, 255);
    };

    // Pixels of an ARGB picture with alpha below 128 take the key colour when
    // a transparency is asked for; otherwise alpha is ignored. A picture past
    // the picture limit (platform/image/picturelimit.h) is refused, and a copy
    // that fails for memory ends the write with a message.
    bool SaveGif(const QImage& picture, const CString& path, const GifOptions& options);
    bool SaveGif(const QImage& picture, const CString& path) { return SaveGif(picture, path, GifOptions()); }
    bool SavePng(const QImage& picture, const CString& path);

    // The 8-bit picture SaveGif writes, without writing it.
    bool MakeGif(const QImage& picture, const GifOptions& options, CRasterImage& out);

    const CString& ErrorText() const { return m_error; }

private:
    bool fail(const CString& text);
    // False (with the reason) for a null picture or one past the picture limit.
    bool checkSize(const QImage& picture);
    bool makeUncoveredGif(const QImage& picture, COLORREF key, CRasterImage& out);
    CString m_error;
};
