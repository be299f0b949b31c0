#pragma once
// CWebLightBox: a grid of pictures that, on the page, open in an overlay
// viewer. Each picture links to itself, marked for the lightbox script
// (rel="lightbox", or rel="lightbox[id]" for a set); publishing copies the
// pictures and writes the viewer's scripts, pictures and style sheet.
#include <vector>

#include "model/webbase.h"
#include "objects/galleries/gallerycommon.h"
#include "objects/galleries/galleryvalues.h"
#include "platform/collections.h"
#include "render/imageholder.h"

class CWebLightBox : public CWebBase
{
    DECLARE_SERIAL(CWebLightBox)
public:
    CWebLightBox();
    explicit CWebLightBox(const CRect& rect);
    ~CWebLightBox() override;

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetHeadCode() override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    void LoadThumbnails();
    void UpdateFont();
    // The size at which picture index is shown in the page (no border added).
    CSize GetThumbnailRect(int index) const;
    // Writes the viewer script resource into the folder with its image
    // folder markers removed; a missing resource writes nothing and
    // succeeds.
    static BOOL WriteLightboxScript(const CString& name, const CString& type, const CString& folder,
                                    CString* error = nullptr);
    // The "lightbox.css" text.
    static CString StyleSheet();

    GalleryValues GetValues() const;
    // The sheet's OK: takes the values, applies the rectangle again,
    // redraws, marks the document modified and takes a snapshot.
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
    int GetPictureVertAlign() const { return m_nPictureVertAlign; }
    void SetPictureVertAlign(int a) { m_nPictureVertAlign = a; }
    COLORREF GetCaptionColor() const { return m_crCaption; }
    void SetCaptionColor(COLORREF c) { m_crCaption = c; }
    int GetPictureAlign() const { return m_nPictureAlign; }
    void SetPictureAlign(int a) { m_nPictureAlign = a; }
    COLORREF GetBorderColor() const { return m_crBorder; }
    void SetBorderColor(COLORREF c) { m_crBorder = c; }
    int GetBorderWidth() const { return m_nBorderWidth; }
    void SetBorderWidth(int w) { m_nBorderWidth = w; }
    const GalleryFont& GetFont() const { return m_font; }
    void SetFont(const GalleryFont& font) { m_font = font; UpdateFont(); }
    int GetGridWidth() const { return m_nGridWidth; }
    int GetGridHeight() const { return m_nGridHeight; }

    // The support files written beside the page, in the order they are written.
    static const char* const kSupportFiles[12];

private:
    int CaptionHeight() const;

    std::vector<CImageHolder> m_holders;   // canvas pictures, not stored
    BOOL m_bHoldersBuilt = FALSE;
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
    int m_nPictureVertAlign = 0;
    COLORREF m_crCaption = 0;
    int m_nPictureAlign = 1;
    COLORREF m_crBorder = 0;
    int m_nBorderWidth = 0;
    int m_nGridWidth = -1;                 // not stored
    int m_nGridHeight = -1;                // not stored
};
