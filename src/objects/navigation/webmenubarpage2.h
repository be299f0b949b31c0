#pragma once
// The "Style" page of the "Menu Bar Properties" sheet: the theme, the fonts
// and colours of normal and highlighted items, their background pictures or
// transparency, and the submenu effect. A theme folder brings its own look,
// so every control but the theme list is disabled while one is chosen.
#include "modeldlg/propertysheet.h"
#include "objects/navigation/webmenubar.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CColorComboBox;
class CFontComboBox;

class CWebMenuBarPage2 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebMenuBarPage2(const MenuBarStyle& style, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    void OnThemeChange();
    void OnBrowse(bool hover);
    // The names the theme list offers after "Default": every folder directly
    // under the support data's "menubar" folder, without the part from its
    // last dot on.
    static QStringList ThemeFolders();
    // Applies the enabling rules of the chosen theme and the transparency boxes.
    void UpdateEnabling();

    MenuBarStyle m_style;    // in: what the page shows; after OnApply: the result

private:
    void ShowFields();
    CString SelectedTheme() const;

    CColorComboBox* m_text;
    CColorComboBox* m_back;
    CColorComboBox* m_hoverText;
    CColorComboBox* m_hoverBack;
    QComboBox* m_size;
    QLabel* m_sizeLabel;
    CFontComboBox* m_font;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_hoverBold;
    QCheckBox* m_hoverItalic;
    QCheckBox* m_hoverUnderline;
    QLabel* m_themeLabel;
    QComboBox* m_theme;
    QLineEdit* m_image;
    QLineEdit* m_hoverImage;
    QPushButton* m_browse;
    QPushButton* m_hoverBrowse;
    QCheckBox* m_transparent;
    QCheckBox* m_hoverTransparent;
    QComboBox* m_effect;
    QLabel* m_note;
};
