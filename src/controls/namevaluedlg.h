#pragma once
// The small name/value dialog that edits one row of a list (hidden fields of
// a form, parameters of applets and plug-ins), and the list with Add, Edit
// and Delete buttons that uses it. Neither checks what is typed.
#include <QDialog>
#include <QWidget>
#include <functional>

#include "controls/listcolumnfit.h"
#include "platform/collections.h"
#include "platform/cstring.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CAddHiddenFieldDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAddHiddenFieldDlg(QWidget* parent = nullptr);

    // Shows the members in the controls; a non-empty caption becomes the title.
    void ShowValues();
    // Takes the members from the controls (what OK does).
    void TakeValues();
    void accept() override;

    CString m_name;
    CString m_value;
    CString m_caption;

private:
    QLineEdit* m_nameEdit;
    QLineEdit* m_valueEdit;
};

// Rows of name and value, each kept as "name|value" by the caller.
class CNameValueList : public QWidget
{
    Q_OBJECT
public:
    // addCaption and editCaption title the dialog ("Add Hidden Field", ...).
    CNameValueList(const QString& addCaption, const QString& editCaption, QWidget* parent = nullptr);

    // Entries "name|value"; the part after the first '|' is the value. A '|'
    // typed into a row is stored as "&#124;" and shown as '|'.
    void SetEntries(const CStringArray& entries);
    CStringArray GetEntries() const;

    void OnAdd();
    void OnEdit();
    void OnDelete();

    QTreeWidget* List() const { return m_list; }
    const CListColumnFit& ColumnFit() const { return m_fit; }
    // Runs the dialog; tests answer it instead. Returns QDialog's result.
    std::function<int(CAddHiddenFieldDlg&)> runDialog;

signals:
    void changed();

private:
    void SetRow(QTreeWidgetItem* item, const CString& name, const CString& value);

    QString m_addCaption;
    QString m_editCaption;
    QTreeWidget* m_list;
    CListColumnFit m_fit;
    CStringArray m_listed;   // the entries the rows were filled from
    bool m_edited = false;   // rows added, changed or removed since
};
