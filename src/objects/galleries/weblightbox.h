#pragma once
// CWebLightBox: a grid of pictures that, on the page, open in an overlay
// viewer. Each picture links to itself, marked for the lightbox script
// (rel="lightbox", or rel="lightbox[id]" for a set); publishing copies the
// pictures and writes the viewer's scripts, pictures and style sheet.
#include "objects/galleries/webgallerybase.h"

class CWebLightBox : public CWebGalleryBase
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
    void GetSupportFileNames(CStringArray& names) const override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    CString GetHeadCode() override;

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

    int GetPictureVertAlign() const { return m_nPictureVertAlign; }
    void SetPictureVertAlign(int a) { m_nPictureVertAlign = a; }
    COLORREF GetBorderColor() const { return m_crBorder; }
    void SetBorderColor(COLORREF c) { m_crBorder = c; }
    int GetBorderWidth() const { return m_nBorderWidth; }
    void SetBorderWidth(int w) { m_nBorderWidth = w; }
    int GetGridWidth() const { return m_nGridWidth; }
    int GetGridHeight() const { return m_nGridHeight; }

    // The support files written beside the page, in the order they are written.
    static const char* const kSupportFiles[12];

private:
    int m_nPictureVertAlign = 0;
    COLORREF m_crBorder = 0;
    int m_nBorderWidth = 0;
    int m_nGridWidth = -1;                 // not stored
    int m_nGridHeight = -1;                // not stored
};
