#pragma once
// CWebGalleryBase: what the photo gallery and the lightbox keep alike: the
// picture list and its canvas pictures, the grid, the captions and their
// font, the head of their records, the sheet values they share and the
// pieces of the table cell each picture gets on the page.
#include <functional>
#include <vector>

#include "model/webbase.h"
#include "objects/galleries/gallerycommon.h"
#include "objects/galleries/galleryvalues.h"
#include "platform/collections.h"
#include "render/imageholder.h"

class CWebGalleryBase : public CWebBase
{
public:
    void Serialize(CArchive& ar) override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // Rebuilds the canvas pictures from the list.
    void LoadThumbnails();
    // The caption font follows the caption size.
    void UpdateFont();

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
    COLORREF GetCaptionColor() const { return m_crCaption; }
    void SetCaptionColor(COLORREF c) { m_crCaption = c; }
    int GetPictureAlign() const { return m_nPictureAlign; }
    void SetPictureAlign(int a) { m_nPictureAlign = a; }
    const GalleryFont& GetFont() const { return m_font; }
    void SetFont(const GalleryFont& font) { m_font = font; UpdateFont(); }

protected:
    // captionAtBottom: where a new gallery of the kind puts its captions.
    explicit CWebGalleryBase(int captionAtBottom);
    CWebGalleryBase(const CRect& rect, int captionAtBottom);

    int CaptionHeight() const;
    // After a record is read: the font again, the pictures on the next drawing.
    void RecordRead();
    // True when the canvas pictures no longer match the list.
    bool HoldersStale() const;
    // The grid drawing with the fields both kinds share filled in.
    gallery::GridDrawing GridFor(const CRect& area, const QFont& captionFont, int vertAlign) const;
    // The picture fitted into its cell when borders of borderWidth x
    // borderHeight pixels surround it; false for an index outside the list.
    // known: the picture's natural size when the caller has already read it.
    bool FittedSize(int index, int borderWidth, int borderHeight, int captionHeight, CSize& size,
                    const CSize* known = nullptr) const;
    // False when the grid has no room for pictures, so nothing is published.
    bool HasPublishableGrid() const;

    void CopyGridTo(CWebGalleryBase& copy) const;
    // The shared fields to and from the sheet values; taking them reloads
    // the pictures when the list changed.
    void GridValuesTo(GalleryValues& v) const;
    void TakeGridValues(const GalleryValues& v);
    // The end of the sheet's OK: applies the rectangle again, redraws, marks
    // the document modified and takes a snapshot.
    void ValuesApplied();

    // The page's table rows: cell(i, cellWidth, cellHeight, captionHeight)
    // writes picture i's cell.
    CString GridRowsHtml(const std::function<CString(int, int, int, int)>& cell) const;
    // A picture cell up to the link's address: `<td ...><table ...><tr><td ...><a href="`.
    CString CellOpenHtml(int cellWidth, int cellHeight, int vertAlign) const;
    // The picture itself; styled with the border colour when borderColor is set.
    static CString ImageTagHtml(const CString& border, const CString& title, const CString& src, CSize shown,
                                const COLORREF* borderColor);
    // The end of the picture cell, with the caption row when captions are shown.
    CString CellCloseHtml(int cellHeight, int captionHeight, int pictureHeight, const CString& title) const;

    std::vector<CImageHolder> m_holders;   // canvas pictures, not stored
    BOOL m_bHoldersBuilt = FALSE;          // not stored
    GalleryFont m_font;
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
    int m_bCaptionAtBottom = 0;
    COLORREF m_crCaption = 0;
    int m_nPictureAlign = 1;
};
