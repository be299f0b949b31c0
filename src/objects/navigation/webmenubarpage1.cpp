/*
 * Edits a menu as a tree: the item array becomes nodes under a fixed root, the user rearranges
 * them, and applying the page rebuilds the array from them. In between, the tree holds the working
 * state, with parentage and child order standing for the menu's structure. The move buttons and
 * drag and drop all end in MoveNode, while new items and splitters go through AppendNode;
 * FitsUnder checks the limits for both paths. OnInitPage must run before the editing handlers,
 * since it makes the root they work from.
 */
#include "objects/navigation/webmenubarpage1.h"

#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

#include "objects/navigation/linkitemdlg.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

QIcon NodeIcon(bool root)
{
    QPixmap pixmap(16, 16);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (root) {
        p.fillRect(1, 3, 14, 10, QColor(0x97, 0xBE, 0xF4));
        p.setPen(QColor(0x30, 0x50, 0x90));
        // With a one-pixel pen, drawRect covers one pixel more than the given size each way: 13 by
        // 9 outlines exactly the 14 by 10 area filled above.
        p.drawRect(1, 3, 13, 9);
        p.fillRect(3, 6, 10, 1, QColor(0x30, 0x50, 0x90));
    } else {
        p.fillRect(3, 5, 10, 6, QColor(0xF0, 0xF0, 0xF0));
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawRect(3, 5, 9, 5);
        p.fillRect(5, 7, 6, 1, QColor(0x40, 0x40, 0x40));
    }
    return QIcon(pixmap);
}

bool IsInSubtree(const QTreeWidgetItem* node, const QTreeWidgetItem* top)
{
    // The walk starts at the node itself, so a node counts as part of its own subtree.
    for (const QTreeWidgetItem* n = node; n; n = n->parent())
        if (n == top)
            return true;
    return false;
}

// How far below the root the node lies: 0 for a top-level item.
int DepthOf(const QTreeWidgetItem* node)
{
    // Starting at -1 gives the root -1 and its children 0. FitsUnder relies on the -1 when the new
    // parent is the root.
    int depth = -1;
    for (const QTreeWidgetItem* n = node->parent(); n; n = n->parent())
        ++depth;
    return depth;
}

// How many levels of submenus lie below the node: 0 for a leaf.
int LevelsBelow(const QTreeWidgetItem* node)
{
    int levels = 0;
    for (int i = 0; i < node->childCount(); ++i)
        levels = std::max(levels, 1 + LevelsBelow(node->child(i)));
    return levels;
}

// One picture shared by every item's node: a menu may hold thousands.
// Made once and kept for the program's life.
const QIcon& ItemIcon()
{
    // The icon is made on first use, when the application object exists, and is never deleted. A
    // static object would be destroyed at exit, possibly after the application object that pixmaps
    // need.
    static const QIcon* icon = new QIcon(NodeIcon(false));
    return *icon;
}

} // namespace

CMenuNode::CMenuNode(const CMenuBarItem& item) : QTreeWidgetItem(kType)
{
    // The texts are copied one by one to leave the sub-items out; copying the whole item would
    // duplicate each submenu again at every level above it.
    m_item.m_strText = item.m_strText;
    m_item.m_strURL = item.m_strURL;
    m_item.m_strTarget = item.m_strTarget;
    m_item.m_strDescription = item.m_strDescription;
    // The row shows a converted copy, while m_item keeps the text that is stored. Whoever changes
    // one must change the other, as OnEdit does.
    setText(0, displayText(item.m_strText));
    setIcon(0, ItemIcon());
}

// ------------------------------------------------------------------ tree

CMenuTree::CMenuTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

void CMenuTree::startDrag(Qt::DropActions actions)
{
    // dragMoveEvent moves the current item along with the pointer, so the dragged node has to be
    // noted before the drag begins.
    m_dragged = currentItem();
    // The root stays where it is.
    if (!m_dragged || !m_dragged->parent())
        return;
    // The base call returns only when the drag is over, after any drop has been handled. Clearing
    // the pointer then keeps it from outliving its node.
    QTreeWidget::startDrag(actions);
    m_dragged = nullptr;
}

void CMenuTree::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidgetItem* over = itemAt(event->position().toPoint());
    if (over && m_dragged && over != m_dragged) {
        // NoUpdate marks the row under the pointer as current without selecting it, so the dragged
        // node stays selected.
        setCurrentItem(over, 0, QItemSelectionModel::NoUpdate);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void CMenuTree::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* over = itemAt(event->position().toPoint());
    // The move is made here, by the page's rule, not by the view's default.
    event->setDropAction(Qt::IgnoreAction);
    // The drop is accepted, but with no move action. Otherwise the view would remove the source
    // row after the drag, and with it the node MoveNode has just placed.
    event->accept();
    if (over && m_dragged && over != m_dragged && onDrop)
        onDrop(m_dragged, over);
}

// ------------------------------------------------------------------ page

CWebMenuBarPage1::CWebMenuBarPage1(QWidget* parent)
    : CPropertyPage(tr("General"), parent), m_tree(new CMenuTree(this)), m_layout(new QComboBox(this))
{
    setObjectName("id_228");
    m_tree->setObjectName("id_345");
    m_layout->setObjectName("id_322");
    // The row number is used directly as m_nOrientation, so this order fixes its values: 0 is
    // horizontal and 1 vertical.
    m_layout->addItems({tr("Horizontal"), tr("Vertical")});
    m_tree->onDrop = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target) { DropNode(dragged, target); };

    struct ButtonDef
    {
        const char* id;
        const char* caption;
        const char* tip;
        void (CWebMenuBarPage1::*slot)();
    };
    // UpdateButtons finds the move buttons by these ids, so an id changed here must be changed
    // there too. The rows also set the order of the buttons from top to bottom.
    const ButtonDef buttonDefs[] = {
        {"id_1239", "&Add...", "Add a new item to the menu", &CWebMenuBarPage1::OnAdd},
        {"id_124", "&Edit...", "Modify the properties of the selected item", &CWebMenuBarPage1::OnEdit},
        {"id_1347", "&Remove", "Remove the selected item", &CWebMenuBarPage1::OnRemove},
        {"id_347", "Insert &Split", "Add a splitter/divider to the menu", &CWebMenuBarPage1::OnInsertSplit},
        {"id_1240", "Move &Up", "Move the item up amongst its siblings", &CWebMenuBarPage1::OnMoveUp},
        {"id_1241", "Move &Down", "Move the item down amongst its siblings", &CWebMenuBarPage1::OnMoveDown},
        {"id_1242", "<<", "Make the selected item a sibling of its parent", &CWebMenuBarPage1::OnMoveLeft},
        {"id_1243", ">>", "Make the selected item the child of its preceding sibling", &CWebMenuBarPage1::OnMoveRight},
    };
    auto* buttons = new QVBoxLayout;
    for (const ButtonDef& def : buttonDefs) {
        auto* button = new QPushButton(QString::fromLatin1(def.caption), this);
        button->setObjectName(def.id);
        button->setToolTip(QString::fromLatin1(def.tip));
        connect(button, &QPushButton::clicked, this, def.slot);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    // The root cannot be collapsed.
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (item == m_root)
            m_tree->expandItem(item);
    });
    // activated is sent only for a choice made by the user, so setting the index in OnInitPage
    // does not mark the page as modified.
    connect(m_layout, &QComboBox::activated, this, [this] { SetModified(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_tree, 0, 0, 1, 2);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(new QLabel(tr("Tip: You can use drag and drop to re-arrange menu items."), this), 1, 0, 1, 3);
    grid->addWidget(new QLabel(tr("&Layout:"), this), 2, 0);
    grid->addWidget(m_layout, 2, 1);
}

QPushButton* CWebMenuBarPage1::Button(const char* id) const { return findChild<QPushButton*>(id); }

void CWebMenuBarPage1::AddNodes(QTreeWidgetItem* parent, const CMenuBarItemArray& items)
{
    // The nodes are made apart from the tree and joined to their parent in
    // one insertion: a node inserted into the shown tree one at a time costs
    // the view work for every node already there.
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(items.GetSize());
    for (const CMenuBarItem& item : items) {
        auto* node = new CMenuNode(item);
        // The recursion fills a node before that node joins its parent, so each submenu is
        // complete when it is inserted. The parent then owns its nodes.
        AddNodes(node, item.m_subItems);
        nodes << node;
    }
    parent->addChildren(nodes);
}

void CWebMenuBarPage1::OnInitPage()
{
    // Clearing deletes the old root with all its nodes, so m_root must be replaced before it is
    // used again.
    m_tree->clear();
    m_root = new QTreeWidgetItem({tr("Menu Bar Main")});
    m_root->setIcon(0, NodeIcon(true));
    AddNodes(m_root, m_items);
    m_tree->addTopLevelItem(m_root);
    // Every menu shows its items.
    m_tree->expandAll();
    m_layout->setCurrentIndex(m_nOrientation);
    UpdateButtons();
}

QTreeWidgetItem* CWebMenuBarPage1::Selected() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    // During a drag the current item may be unselected, and such an item must not count. OnAdd and
    // OnInsertSplit take null as the root; the other handlers do nothing.
    return item && item->isSelected() ? item : nullptr;
}

void CWebMenuBarPage1::UpdateButtons()
{
    QTreeWidgetItem* s = Selected();
    // No selection is treated like the root, which turns all four move buttons off. It also guards
    // the parent pointer, which is null just in that case and is used below only after !isRoot.
    const bool isRoot = !s || s == m_root;
    QTreeWidgetItem* parent = isRoot ? nullptr : s->parent();
    const int index = parent ? parent->indexOfChild(s) : -1;
    Button("id_1240")->setEnabled(!isRoot && index > 0);
    // Of three siblings the last has index 2, and 2 < 2 fails, so it cannot move down.
    Button("id_1241")->setEnabled(!isRoot && index < parent->childCount() - 1);
    Button("id_1242")->setEnabled(!isRoot && parent != m_root);
    Button("id_1243")->setEnabled(!isRoot && index > 0);
}

CString CWebMenuBarPage1::ProposedText() const
{
    // One pass over the tree into a set, so a menu of many items proposes
    // its next name in linear time.
    QSet<QString> texts;
    // Case is folded on both sides, so "item1" also blocks "Item1". With Item1 and item3 in the
    // tree the proposal is Item2.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        texts.insert((*it)->text(0).toCaseFolded());
    for (int n = 1;; ++n) {
        const QString text = QStringLiteral("Item%1").arg(n);
        if (!texts.contains(text.toCaseFolded()))
            return fromQString(text);
    }
}

int CWebMenuBarPage1::RunItemDialog(CAddMenuItemDlg& dialog) { return dialog.DoModal(); }

bool CWebMenuBarPage1::FitsUnder(const QTreeWidgetItem* parent, const QTreeWidgetItem* node)
{
    // A new item must also leave the menu within its count, or the page
    // would save and never open again.
    if (!node) {
        // Moving a node leaves the count unchanged, so only a new item is counted. The loop stops
        // one row past the limit, which is the root plus a full menu, and so never walks further
        // than the answer needs.
        int items = 0;
        for (QTreeWidgetItemIterator it(m_root); *it && items <= CMenuBarItem::kMaxItems; ++it)
            ++items;
        // The iterator counts the menu bar's own row too.
        if (items - 1 >= CMenuBarItem::kMaxItems) {
            ShellUi().Message(this, QMessageBox::Warning, tr("Menu Bar Properties"),
                              QString::fromLatin1(CMenuBarItem::kTooManyText), QMessageBox::Ok);
            return false;
        }
    }
    // Gives the depth of the lowest node after the change. Putting a node with one submenu level
    // under a top-level item gives 0 + 1 + 1 = 2; a new item under the root gives -1 + 1 + 0 = 0.
    const int deepest = DepthOf(parent) + 1 + (node ? LevelsBelow(node) : 0);
    if (deepest <= CMenuBarItem::kMaxDepth)
        return true;
    ShellUi().Message(this, QMessageBox::Warning, tr("Menu Bar Properties"),
                      QString::fromLatin1(CMenuBarItem::kTooDeepText), QMessageBox::Ok);
    return false;
}

QTreeWidgetItem* CWebMenuBarPage1::AppendNode(QTreeWidgetItem* parent, const CMenuBarItem& item)
{
    // No limit is checked here, so callers must ask FitsUnder first. The selection stays as it
    // was, and adding again puts the next item beside this one.
    auto* node = new CMenuNode(item);
    parent->addChild(node);
    parent->setExpanded(true);
    SetModified();
    UpdateButtons();
    return node;
}

void CWebMenuBarPage1::OnAdd()
{
    QTreeWidgetItem* parent = Selected() ? Selected() : m_root;
    // Asked before the dialog opens, so the user does not fill it in for an item that cannot be
    // added.
    if (!FitsUnder(parent, nullptr))
        return;
    CAddMenuItemDlg dialog(this);
    dialog.m_strText = ProposedText();
    dialog.m_strBasePath = m_strBasePath;
    if (RunItemDialog(dialog) != QDialog::Accepted)
        return;
    CMenuBarItem item;
    item.m_strText = dialog.m_strText;
    item.m_strDescription = dialog.m_strText;
    item.m_strURL = dialog.m_strURL;
    item.m_strTarget = dialog.m_strTarget;
    AppendNode(parent, item);
}

void CWebMenuBarPage1::OnEdit()
{
    // The cast rejects both a missing selection and the root, which is a plain tree item.
    auto* node = dynamic_cast<CMenuNode*>(Selected());
    if (!node)
        return;
    CAddMenuItemDlg dialog(this);
    dialog.m_bAdd = FALSE;
    // The dialog starts from the description, but its answer is stored as both text and
    // description, so an accepted edit makes the two equal.
    dialog.m_strText = node->m_item.m_strDescription;
    dialog.m_strURL = node->m_item.m_strURL;
    dialog.m_strTarget = node->m_item.m_strTarget;
    dialog.m_strBasePath = m_strBasePath;
    if (RunItemDialog(dialog) != QDialog::Accepted)
        return;
    node->setText(0, displayText(dialog.m_strText));
    node->m_item.m_strText = dialog.m_strText;
    node->m_item.m_strDescription = dialog.m_strText;
    node->m_item.m_strURL = dialog.m_strURL;
    node->m_item.m_strTarget = dialog.m_strTarget;
    SetModified();
}

void CWebMenuBarPage1::OnRemove()
{
    QTreeWidgetItem* s = Selected();
    if (!s || s == m_root)
        return;
    // Deleting a tree item also takes it out of its parent and deletes its whole submenu.
    delete s;
    SetModified();
    UpdateButtons();
}

void CWebMenuBarPage1::OnInsertSplit()
{
    CMenuBarItem split;
    // A splitter is an ordinary item marked by its text alone, so it counts towards the item and
    // depth limits like the others.
    split.m_strText = CMenuBarItem::kSeparatorText;
    QTreeWidgetItem* parent = Selected() ? Selected() : m_root;
    if (FitsUnder(parent, nullptr))
        AppendNode(parent, split);
}

QTreeWidgetItem* CWebMenuBarPage1::MoveNode(QTreeWidgetItem* item, QTreeWidgetItem* newParent,
                                            QTreeWidgetItem* after, bool drop)
{
    if (!item || !newParent)
        return nullptr;
    if (item == newParent)
        return item;
    // Prevents a node from ending up below itself. It also stops the root, since every node lies
    // below it, so oldParent is not null from here on.
    if (IsInSubtree(newParent, item))
        return nullptr;
    QTreeWidgetItem* oldParent = item->parent();
    // Reordering under the same parent cannot change the depth, so only a change of parent is
    // checked.
    if (newParent != oldParent && !FitsUnder(newParent, item))
        return nullptr;
    if (drop && newParent == oldParent)
        after = nullptr;
    // Taken out first, so the position counts among the remaining siblings.
    oldParent->takeChild(oldParent->indexOfChild(item));
    // Among A, B and C, moving B after C first leaves A and C; C then has index 1, so B goes in at
    // 2 and the order is A, C, B.
    const int at = after ? newParent->indexOfChild(after) + 1 : 0;
    newParent->insertChild(at, item);
    newParent->setExpanded(true);
    // Taking a node out of the tree loses its expanded state and its selection, so both are set
    // again.
    item->setExpanded(true);
    m_tree->setCurrentItem(item);
    item->setSelected(true);
    SetModified();
    UpdateButtons();
    return item;
}

void CWebMenuBarPage1::OnMoveUp()
{
    QTreeWidgetItem* s = Selected();
    if (!s || s == m_root)
        return;
    QTreeWidgetItem* parent = s->parent();
    const int index = parent->indexOfChild(s);
    if (index <= 0)
        return;
    // The node goes after the sibling two places up: from index 2 it follows child 0 and lands at
    // 1. From index 1 there is no such sibling, and null puts it first.
    MoveNode(s, parent, index >= 2 ? parent->child(index - 2) : nullptr, false);
}

void CWebMenuBarPage1::OnMoveDown()
{
    QTreeWidgetItem* s = Selected();
    if (!s || s == m_root)
        return;
    QTreeWidgetItem* parent = s->parent();
    const int index = parent->indexOfChild(s);
    if (index >= parent->childCount() - 1)
        return;
    MoveNode(s, parent, parent->child(index + 1), false);
}

void CWebMenuBarPage1::OnMoveLeft()
{
    QTreeWidgetItem* s = Selected();
    if (!s || s == m_root || s->parent() == m_root)
        return;
    QTreeWidgetItem* parent = s->parent();
    // The old parent serves as the position, so the node lands directly behind it, one level up.
    MoveNode(s, parent->parent(), parent, false);
}

void CWebMenuBarPage1::OnMoveRight()
{
    QTreeWidgetItem* s = Selected();
    if (!s || s == m_root)
        return;
    QTreeWidgetItem* parent = s->parent();
    const int index = parent->indexOfChild(s);
    if (index <= 0)
        return;
    QTreeWidgetItem* previous = parent->child(index - 1);
    // The node becomes the last child of the sibling before it. This adds a level, so MoveNode may
    // refuse it for depth.
    MoveNode(s, previous, previous->childCount() ? previous->child(previous->childCount() - 1) : nullptr, false);
}

void CWebMenuBarPage1::DropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    if (!dragged || !target || dragged == target || dragged == m_root)
        return;
    // A drop on the node's own parent is the way to bring it to the front of its siblings.
    if (target == dragged->parent()) {
        MoveNode(dragged, target, nullptr, true);
        return;
    }
    // The last child of the target; the node itself never counts as a position.
    QTreeWidgetItem* last = nullptr;
    for (int i = target->childCount() - 1; i >= 0 && !last; --i)
        if (target->child(i) != dragged)
            last = target->child(i);
    // A target inside the dragged node's own submenu is not caught above; MoveNode turns it down.
    MoveNode(dragged, target, last, true);
}

void CWebMenuBarPage1::CollectItems(const QTreeWidgetItem* parent, CMenuBarItemArray& items) const
{
    for (int i = 0; i < parent->childCount(); ++i) {
        const auto* node = dynamic_cast<const CMenuNode*>(parent->child(i));
        if (!node)
            continue;
        // The texts come from the node, but the submenu is rebuilt from the child nodes, whose
        // order becomes the order of the items.
        CMenuBarItem item = node->m_item;
        item.m_subItems.RemoveAll();
        CollectItems(node, item.m_subItems);
        items.Add(item);
    }
}

void CWebMenuBarPage1::OnApply()
{
    // The array is emptied first because CollectItems appends; otherwise applying twice would
    // double the menu.
    m_items.RemoveAll();
    if (m_root)
        CollectItems(m_root, m_items);
    m_nOrientation = m_layout->currentIndex();
}
