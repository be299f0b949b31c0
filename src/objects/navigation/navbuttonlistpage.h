#pragma once
// The "General" page of the navigation bar and the text menu: the list of
// buttons (name, address, and hidden target, picture name and alternate
// text), their order, and the layout. The text menu's page has no spacing
// and, after a removal, selects the row before the removed one.
#include "modeldlg/propertysheet.h"
#include "platform/collections.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class CAddButtonDlg;

class CNavButtonListPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum Columns { ColName, ColUrl, ColTarget, ColFile, ColAlt, ColCount };

    explicit CNavButtonListPage(bool textMenu, QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnMove(int step);
    void OnSpacingStep(int step);

    // In: the values shown; after OnApply: the result.
    CStringArray m_buttons;
    int m_nSpacing = 4;
    int m_nOrientation = 1;
    CString m_strBasePath;

    QTreeWidget* List() const { return m_list; }
    QLineEdit* SpacingEdit() const { return m_spacing; }
    QComboBox* OrientationCombo() const { return m_orientation; }

protected:
    // Runs the add or edit dialog; tests answer it instead.
    virtual int RunButtonDialog(CAddButtonDlg& dialog);

private:
    int SelectedRow() const;
    void SelectRow(int row);

    bool m_textMenu;
    QTreeWidget* m_list;
    QLineEdit* m_spacing = nullptr;
    QComboBox* m_orientation;
};
