#pragma once
// "Insert Symbol": a font and one character of the code table in that font.
#include <QDialog>

#include "platform/cstring.h"

class QPushButton;
class CFontComboBox;
class CSymbolListBox;

class CInsertSymbolDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CInsertSymbolDlg(QWidget* parent = nullptr);

    // Selects the caller's font, runs the dialog; after OK the font name and
    // the character hold the choice.
    int DoModal();
    void accept() override;
    // Selects the first font beginning with name (DoModal does it with
    // m_strFontName); for callers that run the dialog themselves.
    void SelectFont(const QString& name);

    CFontComboBox* FontCombo() const { return m_fonts; }
    CSymbolListBox* Grid() const { return m_grid; }

    CString m_strFontName;
    unsigned char m_chCharacter = 0;

private:
    void OnFontChange();

    CFontComboBox* m_fonts;
    CSymbolListBox* m_grid;
    QPushButton* m_insert;
};
