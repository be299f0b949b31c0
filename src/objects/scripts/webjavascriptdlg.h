#pragma once
// The chooser of the ready-made script object: the library's entries, the
// chosen entry's code and credit, and its parameters, each edited by its
// type (text, colour, font, one of a list, a picture file).
#include <QDialog>
#include <vector>

#include "objects/scripts/scriptlibrary.h"
#include "platform/collections.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class CColorComboBox;
class CFontComboBox;

class CWebJavaScriptDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CWebJavaScriptDlg(QWidget* parent = nullptr);

    void SetEntries(const std::vector<scriptlibrary::Entry>& entries);
    // Selects the entry of that name (ignoring case) and shows the values set
    // for its parameters; the others show their defaults.
    void SetValues(const CString& snippet, const CStringArray& settings);

    // The chosen entry's name; "" when none is chosen.
    CString GetSnippetName() const;
    // 1 for entries meant for a positioned block, else 0.
    int GetDivFlag() const;
    // One "name|type|token|value" string per parameter of the chosen entry.
    CStringArray GetSettings() const;

    // For tests and the layout: the controls.
    QListWidget* EntryList() const { return m_entries; }
    QTreeWidget* ParamList() const { return m_params; }
    QLineEdit* TextEdit() const { return m_text; }
    CColorComboBox* ColorBox() const { return m_color; }
    QComboBox* ChoiceBox() const { return m_choice; }
    CFontComboBox* FontBox() const { return m_font; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPlainTextEdit* CodeView() const { return m_code; }
    QLineEdit* CreditField() const { return m_credit; }
    QLabel* NoConfigNote() const { return m_note; }
    // Which editor shows the selected parameter's value.
    QWidget* CurrentEditor() const;

    // The "..." button: a picture file for an image parameter.
    void OnBrowse();

private:
    void OnEntryChanged();
    void OnParamChanged();
    void SetCurrentValue(const CString& value);
    const scriptlibrary::Entry* Current() const;

    std::vector<scriptlibrary::Entry> m_list;
    std::vector<CString> m_values;       // per parameter of the chosen entry
    CString m_setSnippet;
    CStringArray m_setSettings;
    bool m_filling = false;

    QListWidget* m_entries = nullptr;
    QPlainTextEdit* m_code = nullptr;
    QTreeWidget* m_params = nullptr;
    QStackedWidget* m_editors = nullptr;
    QLineEdit* m_text = nullptr;
    CColorComboBox* m_color = nullptr;
    QComboBox* m_choice = nullptr;
    CFontComboBox* m_font = nullptr;
    QWidget* m_pictureRow = nullptr;
    QLineEdit* m_picture = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_valueLabel = nullptr;
    QLineEdit* m_credit = nullptr;
    QLabel* m_note = nullptr;
};
