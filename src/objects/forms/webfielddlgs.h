#pragma once
// The "General" pages of the form fields' sheets and the combo box's item
// dialog. Each page works on its own copy and leaves the result in
// m_values on the sheet's OK.
#include <QDialog>
#include <functional>

#include "controls/listcolumnfit.h"
#include "modeldlg/propertysheet.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webtextarea.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// "General" of check boxes (dialog 135), radio buttons (136) and push
// buttons (184): name, value and state.
class CWebButtonDlg : public CPropertyPage
{
    Q_OBJECT
public:
    CWebButtonDlg(int kind, const ButtonValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    ButtonValues Values() const;
    // A push-button type was chosen: a standard caption follows it.
    void OnStateClicked(int state);

    ButtonValues m_values;

private:
    void ShowValues(const ButtonValues& v);

    int m_kind;
    QLineEdit* m_name;
    QLineEdit* m_value;
    QButtonGroup* m_state;
};

class CWebFileUploadDlg : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebFileUploadDlg(const CString& name, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;

    CString m_name;

private:
    QLineEdit* m_edit;
};

class CWebEditboxDlg : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebEditboxDlg(const EditboxValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    EditboxValues Values() const;

    EditboxValues m_values;

private:
    void ShowValues(const EditboxValues& v);

    QLineEdit* m_name;
    QLineEdit* m_value;
    QSpinBox* m_maxLength;
    QComboBox* m_password;
};

class CWebTextAreaPage1 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebTextAreaPage1(const TextAreaValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    TextAreaValues Values() const;

    TextAreaValues m_values;

private:
    void ShowValues(const TextAreaValues& v);

    QLineEdit* m_name;
    QPlainTextEdit* m_value;
};

// One option of a combo box: its text, value and initial state.
class CAddItemDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAddItemDlg(QWidget* parent = nullptr);
    // Shows the members; with m_isNew cleared the title is "Edit Item".
    void ShowValues();
    void accept() override;

    int m_isNew = 1;
    CString m_text;
    CString m_value;
    int m_state = 0;

private:
    QLineEdit* m_textEdit;
    QLineEdit* m_valueEdit;
    QButtonGroup* m_stateGroup;
};

class CWebComboboxPage1 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebComboboxPage1(const ComboboxValues& values, QWidget* parent = nullptr);
    void OnInitPage() override;
    void OnApply() override;
    ComboboxValues Values() const;

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    QTreeWidget* List() const { return m_list; }
    const CListColumnFit& ColumnFit() const { return m_fit; }
    // Runs the item dialog; tests answer it instead.
    std::function<int(CAddItemDlg&)> runDialog;

    ComboboxValues m_values;

private:
    void ShowFields(const ComboboxValues& v);
    void ShowValues(const ComboboxValues& v);
    // A page used before it opened lists the options it was given first.
    void ShowListOnce();
    void SetRow(QTreeWidgetItem* item, const CString& text, const CString& value, const CString& state);
    void MoveSelected(int by);

    QLineEdit* m_name;
    QComboBox* m_type;
    QCheckBox* m_multiple;
    QTreeWidget* m_list;
    CListColumnFit m_fit;
    bool m_listShown = false;
};
