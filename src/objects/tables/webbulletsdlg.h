#pragma once
// The bulleted list's "General" page (dialog 301).
#include "modeldlg/propertysheet.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class CColorComboBox;
class CFontComboBox;

struct BulletsValues
{
    int style = 1;
    COLORREF color = 0;
    CString picture;
    int size = 12;
    CString face = "Arial";
    BOOL inherit = TRUE;
    COLORREF backColor = 0xFFFFFF;
    COLORREF parentColor = 0xFFFFFF;
    int padding = 0;
    int spacing = 0;
    int horz = 0;
    int vert = 0;

    bool operator==(const BulletsValues&) const = default;
};

class CWebBulletsDlg : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebBulletsDlg(const BulletsValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;

    // The face a style forces: Wingdings for 0 and 2, Symbol for 1; the
    // symbol faces become Arial for the other styles.
    static CString FaceForStyle(int style, const CString& face);
    // The sizes the size list offers, in order.
    static const std::vector<int>& Sizes();

    BulletsValues m_values;

private:
    void OnStyleChanged();
    void SelectFace(const CString& face);
    // Selects the size, adding it to the list when the list lacks it.
    void SelectSize(int size);

    BulletsValues m_work;
    QComboBox* m_style;
    QLabel* m_pictureLabel;
    QLineEdit* m_picture;
    QPushButton* m_browse;
    QComboBox* m_horz;
    QComboBox* m_vert;
    QLabel* m_fontLabel;
    CFontComboBox* m_font;
    CColorComboBox* m_color;
    CColorComboBox* m_background;
    QLabel* m_sizeLabel;
    QComboBox* m_size;
    QSpinBox* m_padding;
    QSpinBox* m_spacing;
};
