#pragma once
// The picture of a page object: loaded from a file or a web address,
// drawn at its natural size, stretched, or stretched and clipped. Stretched
// drawing goes, when alpha drawing is in use, through a 32-bit copy made
// once per picture, in which the picture's transparent colour is fully
// transparent.
#include <QImage>
#include <memory>
#include <vector>

#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/image/rasterimage.h"
#include "platform/wintypes.h"
#include "render/gdiplus.h"
#include "render/webpictures.h"

class QPainter;

// The picture repeated whole until each side is at least 64 pixels, ready to
// fill an area in one go: a tiny picture filled tile by tile costs a draw per
// pixel. Null for a null picture.
QImage RepeatedTile(const QImage& picture);

class CImageHolder
{
public:
    CImageHolder() = default;
    virtual ~CImageHolder() = default;
    // Copies share nothing: the copy builds its own cached bitmap.
    CImageHolder(const CImageHolder& other);
    CImageHolder& operator=(const CImageHolder& other);

    void Clear();
    // FALSE for an empty path (the picture stays), a failed load or a failed
    // download (the picture is then empty). A web address is downloaded on a
    // worker thread, once while the program runs. Inside a CPaintScope (or a
    // CNoWaitScope) it does not wait: FALSE until the download has arrived (IsBeingFetched),
    // and for good after it failed; elsewhere Load waits for the download.
    BOOL Load(const CString& path);
    CSize GetSize(QPainter* dc = nullptr) const;
    BOOL IsValid() const;

    void Draw(QPainter& dc, const CRect& rect) const;
    // Draws stretched into `dest`, clipped to `clip` as well as to whatever
    // clipping the painter had, which is restored afterwards.
    void DrawClipped(QPainter& dc, const CRect& dest, const CRect& clip);
    void DrawStretched(QPainter& dc, const CRect& rect);
    // Draws the picture at its natural size repeated in rows and columns, one
    // tile with its top-left corner at origin, over clip only, in one fill
    // from a tile prepared once (the picture repeated to at least 64 x 64
    // pixels, so a tiny picture does not cost a blit per pixel).
    void DrawTiled(QPainter& dc, CPoint origin, const CRect& clip);

    // The picture becomes a copy of the bitmap's colours (alpha is dropped,
    // as from a screen bitmap).
    BOOL CreateFromBitmap(const QImage& bitmap);
    BOOL GetLocalFile(CString& path) const;
    void DropCachedBitmap();

    // Local pictures decoded once are kept for later loads of the same,
    // unchanged file; this empties that cache.
    static void ForgetDecodedPictures();

    // True while the picture of this web address is being downloaded.
    static bool IsBeingFetched(const CString& path);

    // The web address Load downloads for a path ('\\' read as '/'); empty for
    // a local path.
    static CString WebAddress(const CString& path);

    using MissingPicture = webpictures::Missing;
    // Fetches the web pictures among the paths side by side, so that Load
    // later finds them there, until all have ended or no server has sent
    // anything for one time limit; gives those that did not arrive. Local
    // paths are skipped.
    static std::vector<MissingPicture> FetchPictures(const std::vector<CString>& paths);

    // The format a local path is loaded with, from its extension.
    static ImageFormat FormatForPath(const CString& path);

    CRasterImage& GetImage() { return m_picture; }
    const CRasterImage& GetImage() const { return m_picture; }
    const CGdiPlusBitmap* GetCachedBitmap() const { return m_cached.get(); }

private:
    bool buildCache();
    // The picture as DrawStretched draws it, at its natural size.
    QImage drawableImage();

    CRasterImage m_picture;
    CString m_localFile;
    std::unique_ptr<CGdiPlusBitmap> m_cached;
    QImage m_cachedDrawable; // the cache premultiplied once, for drawing
    QImage m_tile;           // the picture repeated for DrawTiled
    bool m_tileWithAlpha = false; // m_tile was made from the alpha cache
};
