#pragma once
// "Insert ActiveX Control". Controls cannot be hosted on this system, so the
// user types the class id; the object keeps it, draws its placeholder and
// writes its HTML. OK is enabled only for a well-formed class id.
#include <QDialog>

#include "platform/cstring.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CInsertActiveXDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CInsertActiveXDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    // The class id in registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    // in upper case; empty when the text is not a class id.
    static CString NormalizeClassId(const QString& text);

    // After OK: the class id in registry form.
    CString m_strClassId;

private:
    void UpdateOk();

    QLineEdit* m_classId;
    QLabel* m_path;
    QPushButton* m_ok;
};
