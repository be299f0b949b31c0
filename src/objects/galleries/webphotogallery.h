#pragma once
// CWebPhotoGallery: a grid of pictures with optional captions and frames.
// The canvas draws every picture fitted into its cell; the page gets a
// table of linked pictures (the full pictures, or framed PNG thumbnails
// written at publish time), each linking to itself in the same, a new, a
// popup or a named window.
#include <memory>
#include <vector>

#include "model/webbase.h"
#include "objects/galleries/gallerycommon.h"
#include "objects/galleries/galleryframe.h"
#include "objects/galleries/galleryvalues.h"
#include "platform/collections.h"
#include "render/imageholder.h"

class CWebPhotoGallery : public CWebBase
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
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // Rebuilds the canvas pictures from the list.
    void LoadThumbnails();
    // The caption font follows the caption size.
    void UpdateFont();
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
    // The thumbnail's file name for an entry: prefix, file name without its
    // extension, ".png"; always a bare name.
    CString ThumbnailName(const CString& entry) const;

    GalleryValues GetValues() const;
    // The sheet's OK: takes the values (rebuilding pictures and frame when
    // they changed), applies the rectangle again, redraws, marks the
    // document modified and takes a snapshot.
    void ApplyValues(const GalleryValues& values);

    const CStringArray& GetPictures() const { return m_pictures; }
    void SetPictures(const CStringArray& pictures) { m_pictures = pictures; m_bHoldersBuilt = FALSE; }
    void AddPicture(const CString& path, const CString& title = CString());
    int GetColumns() const { return m_nColumns; }
    void SetColumns(int n) { m_nColumns = n; }
    int GetKeepAspect() const { return m_bKeepAspect; }
    void SetKeepAspect(int k) { m_bKeepAspect = k; }
    int GetCellPadding() const { return m_nPadding; }
    void SetCellPadding(int n) { m_nPadding = n; }
    int GetCellSpacing() const { return m_nSpacing; }
    void SetCellSpacing(int n) { m_nSpacing = n; }
    int GetThumbWidth() const { return m_nThumbWidth; }
    int GetThumbHeight() const { return m_nThumbHeight; }
    void SetThumbSize(int w, int h) { m_nThumbWidth = w; m_nThumbHeight = h; }
    int GetCaptions() const { return m_bCaptions; }
    void SetCaptions(int on) { m_bCaptions = on; }
    int GetCaptionAlign() const { return m_nCaptionAlign; }
    void SetCaptionAlign(int a) { m_nCaptionAlign = a; }
    int GetCaptionSize() const { return m_nCaptionSize; }
    void SetCaptionSize(int points) { m_nCaptionSize = points; UpdateFont(); }
    int GetCaptionAtBottom() const { return m_bCaptionAtBottom; }
    void SetCaptionAtBottom(int on) { m_bCaptionAtBottom = on; }
    int GetTargetMode() const { return m_nTargetMode; }
    void SetTargetMode(int mode) { m_nTargetMode = mode; }
    const CString& GetWindowName() const { return m_strWindowName; }
    void SetWindowName(const CString& name) { m_strWindowName = name; }
    COLORREF GetCaptionColor() const { return m_crCaption; }
    void SetCaptionColor(COLORREF c) { m_crCaption = c; }
    int GetPictureAlign() const { return m_nPictureAlign; }
    void SetPictureAlign(int a) { m_nPictureAlign = a; }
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
    const GalleryFont& GetFont() const { return m_font; }
    void SetFont(const GalleryFont& font) { m_font = font; UpdateFont(); }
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
    int CaptionHeight() const;
    CString PictureHtml(int index, int cellWidth, int cellHeight, int captionHeight, CSize shown) const;

    BOOL m_bHoldersBuilt = FALSE;          // not stored
    GalleryFont m_font;
    CGalleryFrame m_frame;
    std::vector<CImageHolder> m_holders;   // canvas pictures, not stored
    CStringArray m_pictures;
    int m_nColumns = 3;
    int m_bKeepAspect = 1;
    int m_nPadding = 0;
    int m_nSpacing = 3;
    int m_nThumbWidth = -1;
    int m_nThumbHeight = -1;
    int m_bCaptions = 0;
    int m_nCaptionAlign = 1;
    int m_nCaptionSize = 10;
    int m_bCaptionAtBottom = 1;
    int m_nTargetMode = 0;
    CString m_strWindowName;
    COLORREF m_crCaption = 0;
    int m_nPictureAlign = 1;
    int m_bGenerateThumbs = 0;
    CString m_strPrefix = "tn_";
    CString m_strFrameStyle = "Default";
    COLORREF m_crFrame = 0;
    int m_nFrameWidth = 0;
};
