#pragma once
// CWebNavigationBar: a row or column of equal linked button pictures. Each
// button is its text drawn over a style picture (a file of the "navbar"
// support folder or the built-in button); when the mouse-over look differs,
// a second picture per button is swapped in under the pointer, and a sound
// may play. The pictures are rendered into the site at every publish.
#include <QImage>

#include "model/webbase.h"
#include "platform/collections.h"
#include "platform/textmetrics.h"
#include "render/imageholder.h"

class QFont;

// The fields of the bar's font description that the record keeps.
struct NavBarFont
{
    CString face = "Arial";
    int height = -16;     // recomputed from the size choice
    int weight = 400;     // 700 is bold
    BYTE underline = 0;
    BYTE italic = 0;
    friend bool operator==(const NavBarFont&, const NavBarFont&) = default;
};

// What the Style page edits.
struct NavBarStyleValues
{
    NavBarFont font;
    int sizeChoice = 2;
    COLORREF textColor = 0;
    int alignment = 1;
    CString stylePath;
    CString hoverStylePath;
    COLORREF hoverColor = 0;
    CString soundPath;
};

class CWebNavigationBar : public CWebBase
{
    DECLARE_SERIAL(CWebNavigationBar)
public:
    static constexpr const char* kNotFound = "Selected button image not found!";
    static constexpr COLORREF kKeyColor = RGB(255, 0, 255);

    CWebNavigationBar();
    explicit CWebNavigationBar(const CRect& rect);

    void Serialize(CArchive& ar) override;
    // The sentence that refuses a record of more than kMaxButtons entries.
    virtual const char* TooManyButtonsText() const;
    CString GetTypeName() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void ResetGeneratedFile() override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    BOOL UsesPng() const override;
    void GetGeneratedFileNames(CStringArray& names) const override;
    void AdoptGeneratedFileNames(const CStringArray& names) override;
    DWORD GetPageNeeds() const override;
    void ForEachGeneratedPicture(const std::function<void(const CString&)>& visit) override;

    bool IsPngOutput() const;
    // The mouse-over look differs: other style picture (ignoring case) or
    // other text colour.
    bool HoverDiffers() const;
    void UpdateFont(const NavBarFont& font);
    BOOL LoadStyleImage();
    // Sets the rectangle to exactly the bar's size, keeping its left and top.
    void RecalcSize();
    // Bar size from the style picture's size; (0, 0) while it is not loaded.
    CSize GetBarSize() const;
    CRect GetButtonRect(int index) const;
    // One button picture as it is written into the site.
    QImage RenderButtonPicture(const CString& text, int width, int height, bool hover) const;
    bool RenderButtonImage(const CString& path, const CString& text, int width, int height, bool hover) const;

    // The built-in style picture (124 x 30, magenta is transparent).
    static QImage BuiltinStyle();
    // Loads a style picture (the built-in one for an empty path) the way the
    // canvas and the sheet draw it: the key colour of a GIF or bitmap style
    // is transparent, as in the published pictures. FALSE when it does not load.
    static BOOL LoadStyle(CImageHolder& holder, const CString& path);
    // A copy of the picture in which the key colour is transparent.
    static QImage KeyOut(const QImage& picture);
    // The support folder shipped with the program and the user's own one,
    // where style pictures carried by templates are unpacked.
    static CString ProgramStyleFolder();
    static CString UserStyleFolder();
    // "x.gif" -> "x_over.gif", the stem shortened to fit the file-name limit;
    // the part before the last '.' is the picture id.
    static CString OverName(const CString& picture);
    static CString PictureId(const CString& picture);
    static CString Field(const CString& entry, int n);

    NavBarStyleValues GetStyleValues() const;
    // The sheet's OK: the pages' values back into the bar, the bar fitted
    // to its buttons, modified mark and undo snapshot.
    void ApplyProperties(const CStringArray& buttons, int spacing, int orientation, const NavBarStyleValues& style);

    // --- values the pages edit ---
    const CStringArray& GetButtons() const { return m_buttons; }
    void SetButtons(const CStringArray& buttons) { m_buttons = buttons; }
    int GetSizeChoice() const { return m_nSizeChoice; }
    void SetSizeChoice(int size) { m_nSizeChoice = size; UpdateFont(m_font); }
    COLORREF GetTextColor() const { return m_crText; }
    void SetTextColor(COLORREF c) { m_crText = c; }
    COLORREF GetHoverColor() const { return m_crHover; }
    void SetHoverColor(COLORREF c) { m_crHover = c; }
    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(int o) { m_nOrientation = o; }
    int GetSpacing() const { return m_nSpacing; }
    void SetSpacing(int s) { m_nSpacing = s; }
    const CString& GetStylePath() const { return m_strStylePath; }
    void SetStylePath(const CString& p) { m_strStylePath = p; LoadStyleImage(); }
    const CString& GetHoverStylePath() const { return m_strHoverStylePath; }
    void SetHoverStylePath(const CString& p) { m_strHoverStylePath = p; }
    const CString& GetSoundPath() const { return m_strSoundPath; }
    void SetSoundPath(const CString& p) { m_strSoundPath = p; }
    const NavBarFont& GetFont() const { return m_font; }
    int GetTextOffsetX() const { return m_nTextOffsetX; }
    int GetTextOffsetY() const { return m_nTextOffsetY; }
    const CImageHolder& GetStyleImage() const { return m_styleImage; }
    bool IsStyleLoaded() const { return m_styleImage.IsValid() != FALSE; }

protected:
    // Gives every button a picture name fitting the output format.
    void SettlePictureNames();
    // The names the button's picture and its mouse-over picture are written
    // under in this generate: the stored ones, unless another file of the
    // page (another button's included) holds them.
    struct ButtonFiles
    {
        CString picture;
        CString over;
    };
    ButtonFiles OutputFiles(int index) const;
    void CopyBarTo(CWebNavigationBar& copy) const;
    QFont ButtonFont() const;
    void DrawButtonText(QPainter& p, const QRect& rect, const CString& text) const;
    void DrawButton(QPainter& p, const QRect& rect, const CString& text, bool hover) const;

    CImageHolder m_styleImage;
    NavBarFont m_font;
    CStringArray m_buttons;
    int m_nSizeChoice = 2;
    COLORREF m_crText = 0;
    int m_nOrientation = 1;
    int m_nSpacing = 4;
    CString m_strStylePath;
    int m_nTextOffsetX = 0;
    int m_nTextOffsetY = 0;
    COLORREF m_crHover = 0;
    CString m_strHoverStylePath;
    CString m_strSoundPath;
};
