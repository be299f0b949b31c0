#pragma once
// The property sheets of the text kinds: a sheet window with pages and OK
// and Cancel, the text object's "General" page and the transparency dialog.
#include <QDialog>
#include <QWidget>

#include "platform/cstring.h"
#include "platform/wintypes.h"

class QTabWidget;
class QPushButton;
class QLineEdit;
class QCheckBox;
class CColorComboBox;

// Pages as tabs, OK and Cancel, no Apply.
class CTextObjectSheet : public QDialog
{
    Q_OBJECT
public:
    explicit CTextObjectSheet(const QString& title, QWidget* parent = nullptr);
    void AddPage(QWidget* page, const QString& title);
    QPushButton* OkButton() const { return m_ok; }
    QTabWidget* Tabs() const { return m_tabs; }

private:
    QTabWidget* m_tabs;
    QPushButton* m_ok;
};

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

class CWebTextDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CWebTextDlg(const TextBackgroundValues& values, QWidget* parent = nullptr);
    TextBackgroundValues Values() const;
    // Opens the transparency dialog (button 502).
    void OnAdvanced();

private:
    void UpdateControls();

    TextBackgroundValues m_values;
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
