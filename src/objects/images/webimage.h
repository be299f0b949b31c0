#pragma once
// CWebImage: one picture file placed on the page. On the canvas it draws the
// picture inside its rectangle (or a placeholder text); in the page it is an
// img element, optionally inside a link, that positions itself. Its picture
// file is copied next to the page, or, once image effects were applied,
// written as a generated PNG file of the changed picture. It is also the
// base of the image button and the image map.
#include "model/event.h"
#include "model/webbase.h"
#include "platform/cstring.h"
#include "render/imageholder.h"

// What the "General" page of the image sheet edits.
struct ImageGeneralValues
{
    CString file;
    int stretch = 1;
    CString alt;
    int border = 0;
    COLORREF borderColor = 0;
};

class CWebImage : public CWebBase
{
    DECLARE_SERIAL(CWebImage)
public:
    CWebImage();
    explicit CWebImage(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    int GetTypeCode() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    int HitTest(CPoint point, CPageViewInterface* view, BOOL handles) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void EditObjectHTML() override;
    BOOL IsDivWrapped() const override;
    void ResetGeneratedFile() override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    BOOL UsesPng() const override;
    void GetGeneratedFileNames(CStringArray& names) const override;
    void AdoptGeneratedFileNames(const CStringArray& names) override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    virtual void ReleaseImage();
    virtual CRect GetImageRect() const;

    // Sets a new picture file (ignored when it equals the current one,
    // ignoring case), loads it, fits the rectangle to it and then keeps
    // sizeMode as the stretch flag.
    void SetImageFile(const CString& path, int sizeMode);
    // Gives the rectangle the picture's own size plus twice the border.
    void RestoreOriginalSize();
    // Only while the stretch flag is 0 and a picture is loaded.
    void FitToImageSize();
    // Applies one effect to the loaded picture; with record the effect is
    // appended to the list, which is replayed whenever the picture is loaded.
    void ApplyEffect(const CEffect& effect, BOOL record);
    // The picture step of Draw: the picture in the rectangle less the border.
    void DrawImage(QPainter& painter, const CRect& rect);

    // What the sheet's OK writes back (the Link and Events pages included);
    // then fits, redraws, marks the document modified and takes a snapshot.
    void ApplyProperties(const ImageGeneralValues& general, const CString& linkUrl, const CString& linkTarget,
                         const CEventArray& events);
    ImageGeneralValues GetGeneralValues() const;

    // --- fields (the importer sets them directly) ---
    const CString& GetImageFile() const { return m_strImageFile; }
    void SetImageFileDirect(const CString& path) { m_strImageFile = path; }
    int GetStretch() const { return m_nStretch; }
    void SetStretch(int stretch) { m_nStretch = stretch; }
    int GetBorderWidth() const { return m_nBorderWidth; }
    void SetBorderWidth(int width) { m_nBorderWidth = width; }
    const CString& GetAltText() const { return m_strAltText; }
    void SetAltText(const CString& text) { m_strAltText = text; }
    const CString& GetLinkUrl() const { return m_strLinkUrl; }
    void SetLinkUrl(const CString& url) { m_strLinkUrl = url; }
    const CString& GetLinkTarget() const { return m_strLinkTarget; }
    void SetLinkTarget(const CString& target) { m_strLinkTarget = target; }
    COLORREF GetBorderColor() const { return m_crBorderColor; }
    void SetBorderColor(COLORREF color) { m_crBorderColor = color; }
    const CString& GetLinkAttributes() const { return m_strLinkAttributes; }
    void SetLinkAttributes(const CString& attributes) { m_strLinkAttributes = attributes; }
    const CString& GetGeneratedPngName() const { return m_strPngName; }
    const CEffectArray& GetEffects() const { return m_effects; }
    CSize GetNaturalSize() const { return {m_nNaturalWidth, m_nNaturalHeight}; }
    void SetNaturalSize(CSize size) { m_nNaturalWidth = size.cx; m_nNaturalHeight = size.cy; }
    CImageHolder& GetPicture() { return m_picture; }
    int GetLastHandleHit() const { return m_nLastHit; }

protected:
    // Ctrl held: the bottom-right handle resizes freely.
    virtual bool IsFreeResize() const;
    // Loads the picture file and replays the effect list; false when the
    // picture could not be loaded.
    bool LoadPicture();
    // Copies the fields an image button keeps from an image.
    void CopyImageFieldsTo(CWebImage& other) const;
    // The generated PNG's name, made on first need (needs the document).
    const CString& EnsurePngName();
    // The src of the img: the generated PNG, the web address, or the name.
    CString GetSourceName();
    // The object's view, else the document's first page view.
    CPageViewInterface* ViewForResize() const;
    // The natural size is learnt by drawing; a page generated before the
    // image was ever drawn learns it here, from the picture (after effects).
    void LearnNaturalSize();
    // The border width as sizes and drawing add it up: any int may be typed
    // or read, so it is kept within the page's coordinates, where no sum
    // with a position leaves int. A border that wide covers the picture
    // either way; the page is still written with the width as set.
    int BorderForSizes() const;
    // The width and height the page gives the picture: the rectangle less
    // the border, or the natural size when the picture is not stretched
    // and fits.
    CSize SizeInPage() const;

    CImageHolder m_picture;          // with the effects applied; not stored
    int m_nLastHit = 0;              // not stored
    int m_nNaturalWidth = 0;
    int m_nNaturalHeight = 0;
    int m_nStretch = 1;              // 0 original size, 1 fit to the rectangle
    int m_nBorderWidth = 0;
    CString m_strImageFile;          // a path, or a web address with "http://"
    CString m_strAltText;
    CString m_strLinkUrl;
    CString m_strLinkTarget;
    COLORREF m_crBorderColor = 0;    // 0: no colour written
    CEffectArray m_effects;
    CString m_strLinkAttributes;
    CString m_strPngName;
};

// A picture path or address that is used unchanged instead of copied.
bool IsWebPicture(const CString& path);
// Copies a picture into the output folder under its bare name, replacing
// what is there; a web address is left alone and counts as done. False for
// an empty path, a name that is not safe, or a failed copy.
bool ExportPictureFile(const CString& path, const CString& folder);
// The name the page refers to a picture by: the address unchanged, else
// the part after the last separator.
CString PictureReference(const CString& path);
