#pragma once
// CWebPhotoGallery: a grid of pictures with optional captions and frames.
// The canvas draws every picture fitted into its cell; the page gets a
// table of linked pictures (the full pictures, or framed PNG thumbnails
// written at publish time), each linking to itself in the same, a new, a
// popup or a named window.
#include <vector>

#include "objects/galleries/galleryframe.h"
#include "objects/galleries/webgallerybase.h"

class CWebPhotoGallery : public CWebGalleryBase
{
    DECLARE_SERIAL(CWebPhotoGallery)
public:
    CWebPhotoGallery();
    explicit CWebPhotoGallery(const CRect& rect);
    ~CWebPhotoGallery() override;

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    BOOL UsesPng() const override;

    // The page's default font for a new gallery.
    void SetDefaultFont(const CString& face, int points);
    // The size at which picture index is shown in the page and written as a
    // thumbnail: fitted into its cell, plus the style's borders for a frame
    // style.
    CSize GetImageSize(int index);
    // Writes one thumbnail PNG of width x height (frame included); false
    // when the source cannot be read or the file cannot be written.
    BOOL WriteThumbnail(const CString& source, const CString& target, int width, int height, CString* error = nullptr);
    void FitToThumbnailSize(const CRect& rect, CPageViewInterface* view);
    // The thumbnail's file name for an entry on its own: prefix, file name
    // without its extension, ".png"; always a bare name, the stem shortened
    // to fit the file system.
    CString ThumbnailName(const CString& entry) const;
    // The names the page gives this gallery's thumbnails, one per picture:
    // ThumbnailName, unless a picture of the page has that name or another
    // gallery (or picture of this one) before it on the page draws another
    // thumbnail under it; then the name takes "_2", "_3", ... before ".png".
    std::vector<CString> ThumbnailNames();
    // The prefix used: the given one, or "tn_" when it is empty or holds a
    // folder separator.
    CString ThumbnailPrefix() const;
    // Thumbnails are written: asked for, or implied by a frame style.
    BOOL GeneratesThumbnails() const;

    GalleryValues GetValues() const;
    // The sheet's OK: takes the values (rebuilding pictures and frame when
    // they changed), applies the rectangle again, redraws, marks the
    // document modified and takes a snapshot.
    void ApplyValues(const GalleryValues& values);

    int GetTargetMode() const { return m_nTargetMode; }
    void SetTargetMode(int mode) { m_nTargetMode = mode; }
    const CString& GetWindowName() const { return m_strWindowName; }
    void SetWindowName(const CString& name) { m_strWindowName = name; }
    int GetGenerateThumbs() const { return m_bGenerateThumbs; }
    void SetGenerateThumbs(int on) { m_bGenerateThumbs = on; }
    const CString& GetPrefix() const { return m_strPrefix; }
    void SetPrefix(const CString& prefix) { m_strPrefix = prefix; }
    const CString& GetFrameStyle() const { return m_strFrameStyle; }
    // Takes the style and loads its pieces for the canvas.
    void SetFrameStyle(const CString& style);
    COLORREF GetFrameColor() const { return m_crFrame; }
    void SetFrameColor(COLORREF c) { m_crFrame = c; }
    int GetFrameWidth() const { return m_nFrameWidth; }
    void SetFrameWidth(int w) { m_nFrameWidth = w; }
    CGalleryFrame& GetFrame() { return m_frame; }
    const std::vector<CImageHolder>& GetHolders() const { return m_holders; }

private:
    struct Borders { int left = 0, top = 0, right = 0, bottom = 0; };
    BOOL IsPlainStyle() const;
    // The borders of the style, from a frame loaded for this computation.
    Borders LoadBorders() const;
    Borders CanvasBorders() const;
    // known: the picture's natural size when the caller has already read it.
    CSize ImageSize(int index, const Borders& borders, int captionHeight, const CSize* known = nullptr) const;
    CString PictureHtml(int index, int cellWidth, int cellHeight, int captionHeight, CSize shown,
                        const CString& thumbnail) const;
    // What decides how picture index's thumbnail looks: its path, the frame
    // style, the cell it is fitted into and whether it keeps its proportions.
    CString ThumbnailLook(int index, const Borders& borders, int captionHeight) const;

    CGalleryFrame m_frame;
    int m_nTargetMode = 0;
    CString m_strWindowName;
    int m_bGenerateThumbs = 0;
    CString m_strPrefix = "tn_";
    CString m_strFrameStyle = "Default";
    COLORREF m_crFrame = 0;
    int m_nFrameWidth = 0;
};
