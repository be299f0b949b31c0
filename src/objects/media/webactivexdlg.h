#pragma once
// "ActiveX Properties": the typed class id and the parameters as a
// name/value table (the control itself cannot be asked for its properties).
#include <QDialog>

#include "platform/collections.h"
#include "platform/cstring.h"

class QLineEdit;
class CNameValueList;

class CWebActiveXDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CWebActiveXDlg(QWidget* parent = nullptr);

    void SetValues(const CString& classId, const CMapStringToString& parameters);
    // The class id without braces.
    CString GetClassId() const;
    CMapStringToString GetParameters() const;

    QLineEdit* ClassIdEdit() const { return m_classId; }
    CNameValueList* ParameterList() const { return m_list; }

private:
    QLineEdit* m_classId;
    CNameValueList* m_list;
};
