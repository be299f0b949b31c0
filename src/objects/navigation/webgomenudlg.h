#pragma once
// The "General" page of the "Go Menu Properties" sheet: the entries (text,
// address, hidden target) with Add, Edit, Remove, Move Up and Move Down, the
// button caption, the do-not-use-button box and the initial text.
#include "modeldlg/propertysheet.h"
#include "objects/navigation/webgomenu.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class CAddGoMenuItemDlg;

class CWebGoMenuDlg : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebGoMenuDlg(const GoMenuValues& values, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    void OnNoButton();

    // The text Add proposes: "URL" + the smallest n from 1 that no row has.
    CString ProposedText() const;
    // The rows as entries, in list order.
    CStringArray Rows() const;

    QTreeWidget* List() const { return m_list; }

    GoMenuValues m_values;    // in: what the page shows; after OnApply: the result
    CString m_strBasePath;

protected:
    // Runs the item dialog; tests answer it.
    virtual int RunItemDialog(CAddGoMenuItemDlg& dialog);

private:
    void FillList();
    void UpdateButtonState();
    void MoveSelected(int delta);

    QTreeWidget* m_list;
    CStringArray m_listed;      // the entries the rows were filled from
    bool m_listEdited = false;  // rows added, changed, removed or moved since
    QLabel* m_buttonLabel;
    QLineEdit* m_buttonText;
    QCheckBox* m_noButton;
    QLineEdit* m_initialText;
};
