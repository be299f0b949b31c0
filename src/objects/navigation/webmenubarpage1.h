#pragma once
// The "General" page of the "Menu Bar Properties" sheet: the item tree under
// the root "Menu Bar Main", edited with Add, Edit, Remove, Insert Split, the
// four move buttons and drag and drop, and the layout choice.
#include <QTreeWidget>
#include <functional>

#include "modeldlg/propertysheet.h"
#include "objects/navigation/menubaritem.h"

class QComboBox;
class QPushButton;
class CAddMenuItemDlg;

// A tree node other than the root: it carries its own item's texts (never
// sub-items: the node's children are its submenu).
class CMenuNode : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;
    explicit CMenuNode(const CMenuBarItem& item);
    CMenuBarItem m_item;
};

// The tree: a node dropped on another node moves there by the page's rule.
class CMenuTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CMenuTree(QWidget* parent = nullptr);
    std::function<void(QTreeWidgetItem* dragged, QTreeWidgetItem* target)> onDrop;

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTreeWidgetItem* m_dragged = nullptr;
};

class CWebMenuBarPage1 : public CPropertyPage
{
    Q_OBJECT
public:
    explicit CWebMenuBarPage1(QWidget* parent = nullptr);

    void OnInitPage() override;
    void OnApply() override;

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnInsertSplit();
    void OnMoveUp();
    void OnMoveDown();
    void OnMoveLeft();     // "<<"
    void OnMoveRight();    // ">>"
    // Releasing a dragged node over target: it becomes target's first child
    // when target is its parent, else target's last child.
    void DropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

    // Moves item under newParent after `after` (null: first). Null when
    // either is missing, newParent lies in item's subtree or the move would
    // nest the submenus deeper than a file may hold (the user is told); the
    // item itself when it is its own new parent; else the moved node, selected.
    QTreeWidgetItem* MoveNode(QTreeWidgetItem* item, QTreeWidgetItem* newParent, QTreeWidgetItem* after,
                              bool drop);
    // "Item" + the smallest n from 1 that no node has as its text.
    CString ProposedText() const;
    void UpdateButtons();

    CMenuTree* Tree() const { return m_tree; }
    QTreeWidgetItem* Root() const { return m_root; }
    QPushButton* Button(const char* id) const;

    CMenuBarItemArray m_items;   // in: filled by the owner; after OnApply: the tree
    int m_nOrientation = -1;
    CString m_strBasePath;

protected:
    // Runs the item dialog; tests answer it.
    virtual int RunItemDialog(CAddMenuItemDlg& dialog);

private:
    void AddNodes(QTreeWidgetItem* parent, const CMenuBarItemArray& items);
    void CollectItems(const QTreeWidgetItem* parent, CMenuBarItemArray& items) const;
    QTreeWidgetItem* Selected() const;
    QTreeWidgetItem* AppendNode(QTreeWidgetItem* parent, const CMenuBarItem& item);
    // True when node (with its submenus; null for a new item) may lie under
    // parent within CMenuBarItem::kMaxDepth; otherwise tells the user.
    bool FitsUnder(const QTreeWidgetItem* parent, const QTreeWidgetItem* node);

    CMenuTree* m_tree;
    QTreeWidgetItem* m_root = nullptr;
    QComboBox* m_layout;
};
