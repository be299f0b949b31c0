#pragma once
// "Add Browser": one browser's name and program. OK is enabled only while
// both are filled in.
#include <QDialog>

#include "platform/cstring.h"

class QLineEdit;
class QPushButton;

class CAddBrowserDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAddBrowserDlg(QWidget* parent = nullptr);

    // Preset before exec(); read after OK.
    void SetName(const CString& name);
    void SetCommand(const CString& command);
    // Empty keeps the caption "Add Browser".
    void SetTitle(const CString& title);
    CString GetName() const;
    CString GetCommand() const;

protected:
    // Asks for a program file starting at current; empty on Cancel.
    virtual QString ChooseProgram(const QString& current);

private:
    void OnBrowse();
    void UpdateOkButton();

    QLineEdit* m_name;
    QLineEdit* m_command;
    QPushButton* m_ok;
};
