#pragma once
// The "General" page of the bookmark's sheet: the anchor name. The sheet's
// OK button is enabled only while the name is not empty.
#include <QWidget>

#include "platform/cstring.h"

class QLineEdit;
class QPushButton;

class CWebBookmarkDlg : public QWidget
{
    Q_OBJECT
public:
    CWebBookmarkDlg(const CString& name, QPushButton* okButton, QWidget* parent = nullptr);
    CString Name() const;

private:
    void UpdateOk();

    QLineEdit* m_name;
    QPushButton* m_ok;
};
