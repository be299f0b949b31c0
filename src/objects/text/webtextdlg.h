#pragma once
// The text object's "General" page, the transparency dialog and the picture
// choice that the text kinds' pages share.
#include <QDialog>

#include "modeldlg/valuespage.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class QPushButton;
class QLineEdit;
class QCheckBox;
class CColorComboBox;

// Asks for a web picture; "" on Cancel.
CString ChooseWebPicture(QWidget* parent, const CString& current);

// What the "General" page of the text object edits.
struct TextBackgroundValues
{
    BOOL inherit = TRUE;
    COLORREF parentColor = 0xFFFFFF;
    COLORREF ownColor = 0xFFFFFF;
    COLORREF transparentColor = 0xFFFFFF;
    CString picture;
    BOOL publishAsImage = FALSE;
};

class CWebTextDlg : public CValuesPage<TextBackgroundValues>
{
    Q_OBJECT
public:
    // The controls show values at once; the sheet shows m_values again when it opens.
    explicit CWebTextDlg(const TextBackgroundValues& values, QWidget* parent = nullptr);

    // What the page holds now.
    TextBackgroundValues Values() const override;
    // Opens the transparency dialog (button 502).
    void OnAdvanced();

private:
    void ShowValues(const TextBackgroundValues& values) override;
    void UpdateControls();

    TextBackgroundValues m_work;     // the colours as chosen on the page
    CColorComboBox* m_color;
    QLineEdit* m_picture;
    QCheckBox* m_publish;
    QPushButton* m_advanced;
};

// Dialog 311: the colour that becomes transparent in the GIF.
class CConvertImageSettingsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CConvertImageSettingsDlg(COLORREF color, QWidget* parent = nullptr);
    COLORREF Color() const { return m_color; }

private:
    COLORREF m_color;
};
