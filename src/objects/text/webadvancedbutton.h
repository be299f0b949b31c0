#pragma once
// CWebAdvancedButton: an HTML button whose caption is formatted text. It is
// a text object drawn as a push button (raised edge or custom border); in
// the page it is a button element of type button, submit or reset, with an
// optional onClick action from a fixed list.
#include "objects/text/webtext.h"

// What the two pages of the button's sheet edit.
struct AdvancedButtonValues
{
    int buttonType = 0;      // 0 button, 1 submit, 2 reset, 3 button with an onClick action
    CString fieldName;
    CString value;
    int action = 0;          // 0 go to, 1 open in a new window, 2 close, 3 reload, 4 back, 5 forward, 6 script
    CString actionArgument;
    BOOL inherit = TRUE;
    COLORREF ownColor = 0;
    COLORREF parentColor = 0;
    CString picture;
    COLORREF borderColor = 0;
    int borderSize = 1;
    BOOL customBorder = FALSE;

    bool operator==(const AdvancedButtonValues&) const = default;
};

class CWebAdvancedButton : public CWebText
{
    DECLARE_SERIAL(CWebAdvancedButton)
public:
    CWebAdvancedButton();
    explicit CWebAdvancedButton(const CRect& rect);

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    int GetTypeCode() const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    COLORREF GetParentBackColor() const override;
    CString GetBackColorCSS() const override { return CString(); }
    CString GetBackImage() const override { return CString(); }
    BOOL IsDivWrapped() const override { return TRUE; }
    void ResetGeneratedFile() override {}
    void GetGeneratedFileNames(CStringArray&) const override {}
    CRect EditorRect(int textHeight) const override;

    AdvancedButtonValues GetValues() const;
    // What OK writes back; nothing happens when nothing differs.
    void ApplyValues(const AdvancedButtonValues& values);

private:
    // The face inside the frame, where the caption is drawn.
    CRect FaceRect() const;
    // The border width as the face and the caption are laid out with it:
    // any int may be typed or read, so it is kept within the page's
    // coordinates; the page is still written with the width as set.
    int BorderInset() const;
    // How far the caption of naturalHeight (inset included) moves down in a
    // face of faceHeight for the vertical alignment.
    int CaptionShift(int faceHeight, int naturalHeight) const;

    int m_nButtonType = 0;
    CString m_strFieldName;
    CString m_strValue;
    int m_nAction = 0;
    CString m_strActionArgument;
    COLORREF m_crBorderColor = 0;
    int m_nBorderSize = 1;
    BOOL m_bCustomBorder = FALSE;
};
