#pragma once
// Page Properties, "General": title, default font and size, page size, the
// published file's extension, centring and the character set.
#include "modeldlg/propertysheet.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class CFontComboBox;
class CHistoryComboBox;
class CNumberEdit;

class CSetupPage1 : public CPropertyPage
{
    Q_OBJECT
public:
    // The sizes the "Size:" list offers, in points.
    static const int kFontSizes[18];

    explicit CSetupPage1(QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    CString m_strTitle;
    CString m_strFontName = "Arial";
    int m_nFontSize = 10;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CString m_strExtension;
    BOOL m_bCenter = FALSE;
    CString m_strCharset;

private:
    QLineEdit* m_title;
    CFontComboBox* m_font;
    QComboBox* m_size;
    CNumberEdit* m_width;
    CNumberEdit* m_height;
    QComboBox* m_extension;
    QCheckBox* m_center;
    CHistoryComboBox* m_charset;
};
