#pragma once
// The "Style" page of the text menu: face and point size, background,
// delimiters, alignment and the hyperlink style of the links.
#include "modeldlg/propertysheet.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class CColorComboBox;
class CFontComboBox;
class CVeltranoDoc;

struct TextMenuStyleValues
{
    CString face = "Arial";
    int points = 10;
    COLORREF backColor = 0xFFFFFF;
    COLORREF parentBackColor = 0xFFFFFF;
    BOOL inheritBackColor = TRUE;
    CString start = "[";
    CString end = "]";
    int delimitersInLink = 0;
    int alignment = 1;      // 0 left, 1 centre, 2 right: the list's own order
    CString linkStyle;      // empty: "None"
};

class CWebTextMenuPage2 : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int kSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

    CWebTextMenuPage2(const TextMenuStyleValues& values, CVeltranoDoc* doc, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;
    void OnEditStyles();
    // "None", then the document's hyperlink styles; selects the current name.
    void FillLinkStyles();

    TextMenuStyleValues m_values;

    QComboBox* AlignCombo() const { return m_align; }
    QComboBox* SizeCombo() const { return m_size; }
    QComboBox* LinkStyleCombo() const { return m_linkStyle; }
    QLineEdit* StartEdit() const { return m_start; }
    QLineEdit* EndEdit() const { return m_end; }
    QCheckBox* InLinkCheck() const { return m_inLink; }
    CColorComboBox* BackCombo() const { return m_back; }

protected:
    virtual int RunStyleSheet(class CHyperLinkStyleSheetDlg& dialog);

private:
    CVeltranoDoc* m_pDocument;
    CFontComboBox* m_face;
    QComboBox* m_size;
    CColorComboBox* m_back;
    QLineEdit* m_start;
    QLineEdit* m_end;
    QCheckBox* m_inLink;
    QComboBox* m_align;
    QComboBox* m_linkStyle;
};
