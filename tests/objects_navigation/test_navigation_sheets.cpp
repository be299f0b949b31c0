// The navigation kinds' sheets driven offscreen: the menu bar's item tree
// and style page, the item dialogs and the go menu's entry list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "controls/colorcombobox.h"
#include "controls/historycombobox.h"
#include "navigation_env.h"
#include "objects/navigation/linkitemdlg.h"
#include "objects/navigation/webgomenudlg.h"
#include "objects/navigation/webmenubarpage1.h"
#include "objects/navigation/webmenubarpage2.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

CMenuBarItem Item(const char* text)
{
    CMenuBarItem item;
    item.m_strText = text;
    item.m_strDescription = text;
    return item;
}

// The tree's labels, depth-first, children in brackets: "a[b c] d".
QString Shape(const QTreeWidgetItem* parent)
{
    // The parent's own label is left out, so the shape of the root begins with the top-level
    // items, and a leaf yields an empty string.
    QStringList parts;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* child = parent->child(i);
        parts << child->text(0) + (child->childCount() ? "[" + Shape(child) + "]" : QString());
    }
    return parts.join(' ');
}

// The General page with its item dialog answered by a script.
class ScriptedPage1 : public CWebMenuBarPage1
{
public:
    std::function<int(CAddMenuItemDlg&)> answer;

    // Accepts every item dialog as it opens, counting them in dialogs.
    void AcceptEveryDialog(int& dialogs)
    {
        // The counter is captured by reference and must outlive the page's use of answer. A count
        // of 0 later proves that a refusal came before any dialog opened.
        answer = [&dialogs](CAddMenuItemDlg& dialog) {
            ++dialogs;
            dialog.accept();
            return dialog.result();
        };
    }

protected:
    // Takes the place of showing the dialog: InitDialog is called by hand to fill the controls,
    // then the script acts on them. Without a script the dialog counts as cancelled.
    int RunItemDialog(CAddMenuItemDlg& dialog) override
    {
        dialog.InitDialog();
        return answer ? answer(dialog) : QDialog::Rejected;
    }
};

class MenuTreePage : public testing::Test
{
protected:
    MenuTreePage()
    {
        // Builds "a[b c] d". Children go in before the parent is added to the page, since the
        // array keeps its own copy, and OnInitPage comes last because it makes the tree from
        // m_items.
        CMenuBarItem a = Item("a");
        a.m_subItems.Add(Item("b"));
        a.m_subItems.Add(Item("c"));
        page.m_items.Add(a);
        page.m_items.Add(Item("d"));
        page.m_nOrientation = 0;
        page.OnInitPage();
    }
    QTreeWidgetItem* Node(const char* text)
    {
        const QList<QTreeWidgetItem*> found = page.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    void Select(const char* text)
    {
        QTreeWidgetItem* node = Node(text);
        page.Tree()->setCurrentItem(node);
        node->setSelected(true);
    }
    QString Tree() const { return Shape(page.Root()); }
    ScriptedPage1 page;
};

} // namespace

TEST_F(MenuTreePage, ShowsTheItemsAndHandsBackTheTree)
{
    EXPECT_EQ(page.Root()->text(0), "Menu Bar Main");
    EXPECT_EQ(Tree(), "a[b c] d");
    EXPECT_TRUE(Node("b")->parent()->isExpanded());
    page.Tree()->collapseItem(page.Root());
    EXPECT_TRUE(page.Root()->isExpanded()) << "the root cannot be collapsed";
    EXPECT_EQ(page.Button("id_1243")->toolTip(), "Make the selected item the child of its preceding sibling");
    // Edits live in the tree alone until OnApply writes them back to m_items, so the checks on
    // m_items come after it.
    page.OnApply();
    ASSERT_EQ(page.m_items.GetSize(), 2);
    EXPECT_EQ(page.m_items[0].m_subItems.GetSize(), 2);
    EXPECT_EQ(page.m_items[0].m_subItems[1].m_strText, "c");
}

TEST_F(MenuTreePage, MoveButtonsAndTheirStates)
{
    // Left puts a node right after its former parent, as in "a[b] c d"; right makes it the last
    // child of the sibling before it, as in "a[b c d]"; up and down trade places among siblings. A
    // node moves with its children, as "d a[b c]" shows.
    struct Case
    {
        const char* select;
        void (CWebMenuBarPage1::*move)();
        const char* after;
    } cases[] = {
        {"c", &CWebMenuBarPage1::OnMoveUp, "a[c b] d"},
        {"b", &CWebMenuBarPage1::OnMoveDown, "a[c b] d"},
        {"a", &CWebMenuBarPage1::OnMoveDown, "d a[b c]"},
        {"c", &CWebMenuBarPage1::OnMoveLeft, "a[b] c d"},
        {"d", &CWebMenuBarPage1::OnMoveRight, "a[b c d]"},
        {"c", &CWebMenuBarPage1::OnMoveRight, "a[b[c]] d"},
        {"a", &CWebMenuBarPage1::OnMoveUp, "a[b c] d"},      // already first
        {"b", &CWebMenuBarPage1::OnMoveLeft, "a[c] b d"},
    };
    for (const Case& c : cases) {
        // No case calls OnApply, so m_items still holds "a[b c] d" and each case starts from that
        // tree again.
        page.OnInitPage();
        Select(c.select);
        (page.*c.move)();
        EXPECT_EQ(Tree(), c.after) << c.select;
        EXPECT_EQ(page.Tree()->currentItem()->text(0), c.select) << "the moved node stays selected";
    }

    page.OnInitPage();
    Select("b");
    // b is a first child: it cannot go up and has no sibling before it to go under, but it can go
    // down or left. d is the last top-level item, so for it the reverse holds.
    EXPECT_FALSE(page.Button("id_1240")->isEnabled());
    EXPECT_TRUE(page.Button("id_1241")->isEnabled());
    EXPECT_TRUE(page.Button("id_1242")->isEnabled());
    EXPECT_FALSE(page.Button("id_1243")->isEnabled());
    Select("d");
    EXPECT_TRUE(page.Button("id_1240")->isEnabled());
    EXPECT_FALSE(page.Button("id_1241")->isEnabled());
    EXPECT_FALSE(page.Button("id_1242")->isEnabled()) << "its parent is the root";
    EXPECT_TRUE(page.Button("id_1243")->isEnabled());
    Select("Menu Bar Main");
    for (const char* id : {"id_1240", "id_1241", "id_1242", "id_1243"})
        EXPECT_FALSE(page.Button(id)->isEnabled()) << id;
}

TEST_F(MenuTreePage, DragAndDrop)
{
    // The first node is dragged onto the second. Each drop works on the tree left by the one
    // before: c dropped on its own parent goes to the front, d then goes under b, and a is already
    // first under the root, so the last drop changes nothing.
    page.DropNode(Node("a"), Node("b"));
    EXPECT_EQ(Tree(), "a[b c] d") << "never into its own subtree";
    page.DropNode(Node("c"), Node("a"));
    EXPECT_EQ(Tree(), "a[c b] d") << "onto its parent: the first child";
    page.DropNode(Node("d"), Node("b"));
    EXPECT_EQ(Tree(), "a[c b[d]]");
    page.DropNode(Node("a"), page.Root());
    EXPECT_EQ(Tree(), "a[c b[d]]");
}

TEST_F(MenuTreePage, AddEditRemoveAndSplit)
{
    // The numbers in use are looked for in the whole tree and without regard to case: Item1 and
    // item2 under a lead to Item3 for a child of d.
    Node("b")->setText(0, "Item1");
    Node("c")->setText(0, "item2");
    CString proposed;
    page.answer = [&](CAddMenuItemDlg& dialog) {
        proposed = dialog.m_strText;
        EXPECT_EQ(dialog.UrlCombo()->currentText(), "http://") << "a new item starts with http://";
        dialog.UrlCombo()->setEditText("x.html");
        dialog.TargetCombo()->setEditText("_top");
        dialog.accept();
        return dialog.result();
    };
    Select("d");
    page.OnAdd();
    EXPECT_EQ(proposed, "Item3");
    EXPECT_EQ(Tree(), "a[Item1 item2] d[Item3]");
    auto* added = static_cast<CMenuNode*>(Node("Item3"));
    EXPECT_EQ(added->m_item.m_strURL, "x.html");
    EXPECT_EQ(added->m_item.m_strTarget, "_top");
    EXPECT_EQ(added->m_item.m_strDescription, "Item3");

    page.answer = [](CAddMenuItemDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Menu Item");
        EXPECT_EQ(dialog.TextEdit()->text(), "Item3");
        EXPECT_EQ(dialog.UrlCombo()->currentText(), "x.html");
        dialog.TextEdit()->setText("Renamed");
        dialog.accept();
        return dialog.result();
    };
    Select("Item3");
    page.OnEdit();
    EXPECT_EQ(Tree(), "a[Item1 item2] d[Renamed]");
    EXPECT_EQ(static_cast<CMenuNode*>(Node("Renamed"))->m_item.m_strURL, "x.html");

    // With nothing selected the separator goes to the end of the top level; once it is selected,
    // the second one goes under it.
    page.Tree()->clearSelection();
    page.OnInsertSplit();
    Select("----------");
    page.OnInsertSplit();   // a separator may hold children
    EXPECT_EQ(Tree(), "a[Item1 item2] d[Renamed] ----------[----------]");
    // Removing a takes its children along, while removing the root has no effect.
    Select("a");
    page.OnRemove();
    Select("Menu Bar Main");
    page.OnRemove();
    EXPECT_EQ(Tree(), "d[Renamed] ----------[----------]");
    page.OnApply();
    ASSERT_EQ(page.m_items.GetSize(), 2);
    EXPECT_TRUE(page.m_items[1].IsSeparator());
    EXPECT_EQ(page.m_items[1].m_subItems.GetSize(), 1);
}

namespace {

class TellingUi : public CShellUi
{
public:
    // Registers itself for as long as it lives, so a message is recorded and answered with Ok
    // instead of opening a box. The destructor leaves no UI set, not the one that was there
    // before.
    TellingUi() { SetShellUi(this); }
    ~TellingUi() override { SetShellUi(nullptr); }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    QStringList messages;
};

} // namespace

// The tree never nests deeper than a file may hold: adding under the deepest
// item, indenting or dropping a subtree too far down is refused, the user is
// told, and the tree stays as it was; one level less is allowed.
TEST(MenuTreeDepth, TheTreeKeepsToTheDepthAFileMayHold)
{
    // "p", then the chain c0 .. c200 whose last item lies at the deepest depth.
    CMenuBarItem chain = Item(qPrintable(QString("c%1").arg(CMenuBarItem::kMaxDepth)));
    // Built from the deepest item up, because an item is copied when it is added: a child given to
    // it later would not reach the copy. With kMaxDepth at 200 the loop wraps c200 in c199 and so
    // on up to c0, so c0 lies at depth 0 and c200 at depth 200.
    for (int depth = CMenuBarItem::kMaxDepth - 1; depth >= 0; --depth) {
        CMenuBarItem parent = Item(qPrintable(QString("c%1").arg(depth)));
        parent.m_subItems.Add(chain);
        chain = parent;
    }
    ScriptedPage1 page;
    page.m_items.Add(Item("p"));
    page.m_items.Add(chain);
    page.m_nOrientation = 0;
    page.OnInitPage();
    TellingUi ui;
    int dialogs = 0;
    page.AcceptEveryDialog(dialogs);
    // Looks the node up each time it is needed, since moves change the tree. The match is exact,
    // or "c1" would also find c10 and c100.
    auto node = [&](const QString& text) {
        return page.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    auto select = [&](const QString& text) {
        page.Tree()->setCurrentItem(node(text));
        node(text)->setSelected(true);
    };
    const QString deepest = QString("c%1").arg(CMenuBarItem::kMaxDepth);
    const QString before = Shape(page.Root());

    // Each action would put an item at depth 201: a child of c200, or c200 itself when c0 goes
    // under p. Shape and message count are checked after each one, so a refusal may leave nothing
    // behind for the next.
    struct Refusal
    {
        const char* what;
        std::function<void()> act;
    } refusals[] = {
        {"add under the deepest", [&] { select(deepest); page.OnAdd(); }},
        {"split under the deepest", [&] { select(deepest); page.OnInsertSplit(); }},
        {"indent the chain under p", [&] { select("c0"); page.OnMoveRight(); }},
        {"drop p under the deepest", [&] { page.DropNode(node("p"), node(deepest)); }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        ui.messages.clear();
        r.act();
        EXPECT_EQ(Shape(page.Root()), before);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0], CMenuBarItem::kTooDeepText);
    }
    EXPECT_EQ(dialogs, 0) << "refused before the item dialog opens";

    ui.messages.clear();
    // p under c199 lies at depth 200, and so does the separator added beside it. That no message
    // comes shows that the limit itself is still allowed.
    const QString oneUp = QString("c%1").arg(CMenuBarItem::kMaxDepth - 1);
    page.DropNode(node("p"), node(oneUp));
    EXPECT_EQ(node("p")->parent(), node(oneUp));
    select(oneUp);
    page.OnInsertSplit();
    EXPECT_TRUE(ui.messages.isEmpty());
    page.OnApply();
    CMenuBarItemArray items = page.m_items;
    // Follows first children only. p has left the top level, so the walk starts at c0 and takes
    // one step for each level down to depth 200.
    int depth = 0;
    for (const CMenuBarItemArray* level = &items; !level->IsEmpty() && !(*level)[0].m_subItems.IsEmpty();
         level = &(*level)[0].m_subItems)
        ++depth;
    EXPECT_EQ(depth, CMenuBarItem::kMaxDepth);
}

// A menu at its item limit takes no new item or separator: the user is told
// before the item dialog opens, and the menu saves as one that opens again.
TEST(MenuTreeDepth, ANewItemStopsAtTheItemLimit)
{
    ScriptedPage1 page;
    // One short of the limit: the first separator fills the last place, then an item and another
    // separator are refused, which makes the two messages. Separators count as items.
    page.m_items.SetSize(CMenuBarItem::kMaxItems - 1);
    for (int i = 0; i < page.m_items.GetSize(); ++i)
        page.m_items[i] = Item(qPrintable(QString("i%1").arg(i)));
    page.OnInitPage();
    TellingUi ui;
    int dialogs = 0;
    page.AcceptEveryDialog(dialogs);
    page.OnInsertSplit();
    EXPECT_TRUE(ui.messages.isEmpty()) << "the last item allowed";
    page.OnAdd();
    page.OnInsertSplit();
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[0], CMenuBarItem::kTooManyText);
    EXPECT_EQ(dialogs, 0);
    page.OnApply();
    EXPECT_EQ(page.m_items.GetSize(), CMenuBarItem::kMaxItems);
}

TEST(MenuItemDialog, LinkTypeSwapsTheScheme)
{
    struct Case
    {
        const char* url;
        int type;
        const char* after;
    } cases[] = {
        {"http://", 4, "mailto:"},
        {"page.html", 3, "http://page.html"},
        {"mailto:me@x.org", 0, "file://me@x.org"},
        {"ftp://host/f", 3, "http://host/f"},
    };
    for (const Case& c : cases) {
        CAddMenuItemDlg dialog;
        dialog.m_strURL = c.url;
        dialog.InitDialog();
        dialog.LinkTypeCombo()->setCurrentIndex(c.type);
        dialog.OnLinkTypeChange();
        EXPECT_EQ(dialog.UrlCombo()->currentText(), c.after) << c.url;
    }
    CAddMenuItemDlg opened;
    opened.m_strURL = "mailto:a@b";
    opened.InitDialog();
    EXPECT_EQ(opened.LinkTypeCombo()->currentText(), "mailto:");
    EXPECT_EQ(opened.windowTitle(), "Add Menu Item");
}

TEST(MenuItemDialog, BrowsedFilesBecomeRelativeAndProjectsBecomePages)
{
    // The address is made relative to the folder of the page given second, so /site/ is dropped
    // here. A project file's ending becomes .html, as the link must lead to the published page.
    EXPECT_EQ(CAddGoMenuItemDlg::BrowsedAddress("/site/sub/other.wzq", "/site/page.wzq"), "sub/other.html");
    EXPECT_EQ(CAddGoMenuItemDlg::BrowsedAddress("/x/a.html", ""), "/x/a.html") << "no page path: the full path";
}

TEST(MenuStylePage, ThemeAndTransparencyEnableTheControls)
{
    MenuBarStyle style;
    style.theme = "Classic";
    style.transparentBack = 1;
    CWebMenuBarPage2 page(style);
    auto* theme = page.findChild<QComboBox*>("id_350");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->itemText(0), "Default");
    EXPECT_GE(theme->findText("Classic"), 1);
    EXPECT_GE(theme->findText("Midnight"), 1);
    EXPECT_EQ(theme->currentText(), "Classic");
    auto* text = page.findChild<CColorComboBox*>("id_147");
    auto* back = page.findChild<CColorComboBox*>("id_149");
    auto* note = page.findChild<QLabel*>("id_361");
    EXPECT_FALSE(text->isEnabled());
    EXPECT_TRUE(theme->isEnabled());
    // isHidden is asked and not isVisible, because the page itself is never shown, and isVisible
    // would then be false for its children whatever their own state.
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(page.findChild<QComboBox*>("id_153")->isHidden());

    theme->setCurrentIndex(0);
    page.OnThemeChange();
    EXPECT_TRUE(text->isEnabled());
    // The background colour depends on two things: a theme switches it off, and so does
    // transparency, so it stays off here until the transparency box is cleared.
    EXPECT_FALSE(back->isEnabled()) << "transparent background";
    EXPECT_FALSE(page.findChild<QLineEdit*>("id_572")->isEnabled());
    EXPECT_TRUE(page.findChild<QLineEdit*>("id_573")->isEnabled());
    EXPECT_TRUE(note->isHidden());
    page.findChild<QCheckBox*>("id_574")->setChecked(false);
    EXPECT_TRUE(back->isEnabled());

    page.findChild<QCheckBox*>("id_143")->setChecked(true);
    page.findChild<QComboBox*>("id_392")->setCurrentIndex(2);
    page.OnApply();
    EXPECT_EQ(page.m_style.theme, "Default");
    EXPECT_EQ(page.m_style.normalFont.weight, 700);
    EXPECT_EQ(page.m_style.transparentBack, 0);
    EXPECT_EQ(page.m_style.effect, 2);
}

TEST(MenuStylePage, AMissingThemeIsFoundByItsBeginningOrFallsBack)
{
    MenuBarStyle style;
    style.theme = "Mid";
    CWebMenuBarPage2 page(style);
    EXPECT_EQ(page.findChild<QComboBox*>("id_350")->currentText(), "Midnight");
    style.theme = "Gone";
    CWebMenuBarPage2 other(style);
    EXPECT_EQ(other.findChild<QComboBox*>("id_350")->currentText(), "Default");
}

namespace {

class ScriptedGoPage : public CWebGoMenuDlg
{
public:
    using CWebGoMenuDlg::CWebGoMenuDlg;
    std::function<int(CAddGoMenuItemDlg&)> answer;

protected:
    int RunItemDialog(CAddGoMenuItemDlg& dialog) override
    {
        dialog.InitDialog();
        return answer ? answer(dialog) : QDialog::Rejected;
    }
};

void SelectRow(CWebGoMenuDlg& page, int row)
{
    page.List()->setCurrentItem(page.List()->topLevelItem(row));
    page.List()->topLevelItem(row)->setSelected(true);
}

} // namespace

TEST(GoMenuPage, EntriesAreAddedEditedAndMoved)
{
    GoMenuValues values;
    values.entries.Add("URL1|a.html|_top");
    // The gap between URL1 and URL3 is what makes the page propose URL2. This entry has two fields
    // and no closing bar, which lets the later check tell an entry kept as it was from one written
    // anew, since the added one gets a bar before its empty target.
    values.entries.Add("URL3|c.html");
    ScriptedGoPage page(values);
    EXPECT_TRUE(page.List()->isColumnHidden(2));
    EXPECT_EQ(page.ProposedText(), "URL2");
    page.answer = [](CAddGoMenuItemDlg& dialog) {
        EXPECT_EQ(dialog.TextEdit()->text(), "URL2");
        dialog.UrlCombo()->setEditText("b.html");
        dialog.accept();
        return dialog.result();
    };
    page.OnAdd();
    SelectRow(page, 2);
    page.OnMoveDown();   // already last
    page.OnMoveUp();
    // The row stays the current one when the selection is cleared, so the next call shows that
    // moving goes by the selection, not by the current row.
    page.List()->clearSelection();
    page.OnMoveUp();     // nothing selected
    page.OnApply();
    ASSERT_EQ(page.m_values.entries.GetSize(), 3);
    EXPECT_EQ(page.m_values.entries[0], "URL1|a.html|_top");
    EXPECT_EQ(page.m_values.entries[1], "URL2|b.html|");
    EXPECT_EQ(page.m_values.entries[2], "URL3|c.html") << "an entry moved but not edited keeps its bytes";

    page.answer = [](CAddGoMenuItemDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Go Menu Item");
        EXPECT_EQ(dialog.TargetCombo()->currentText(), "_top");
        dialog.TargetCombo()->setEditText("_blank");
        dialog.accept();
        return dialog.result();
    };
    SelectRow(page, 0);
    page.OnEdit();
    SelectRow(page, 1);
    page.OnRemove();
    page.OnApply();
    ASSERT_EQ(page.m_values.entries.GetSize(), 2);
    EXPECT_EQ(page.m_values.entries[0], "URL1|a.html|_blank");
}

// A '|' typed into an entry's text or address stays in its field: stored
// as "&#124;", which the page's option shows and submits as '|', and shown
// as '|' when the page opens again.
TEST(GoMenuPage, BarsTypedIntoAnEntryStayInTheirFields)
{
    GoMenuValues values;
    values.entries.Add("Old &#124; kept|old.html|_top");
    ScriptedGoPage page(values);
    EXPECT_EQ(page.List()->topLevelItem(0)->text(0), "Old | kept");
    page.answer = [](CAddGoMenuItemDlg& dialog) {
        dialog.TextEdit()->setText("A | B");
        dialog.UrlCombo()->setEditText("find.php?q=a|b");
        dialog.accept();
        return dialog.result();
    };
    page.OnAdd();
    page.OnApply();
    ASSERT_EQ(page.m_values.entries.GetSize(), 2);
    EXPECT_EQ(page.m_values.entries[0], "Old &#124; kept|old.html|_top");
    EXPECT_EQ(page.m_values.entries[1], "A &#124; B|find.php?q=a&#124;b|");
    // Fields are counted from 1. Stored as typed, "A | B|find.php?q=a|b|" would split at the wrong
    // bars and give find.php?q=a as the third field, so an empty one proves the escaping.
    EXPECT_EQ(CWebGoMenu::Field(page.m_values.entries[1], 3), "") << "the target stays empty";
}

TEST(GoMenuPage, TheButtonFieldFollowsTheCheckBox)
{
    GoMenuValues values;
    values.useButton = 0;
    CWebGoMenuDlg page(values);
    // The box works the other way round from the value: checked means no button, so useButton 0
    // checks it. click() toggles the box and raises its signals, so the caption field follows
    // without a further call.
    auto* noButton = page.findChild<QCheckBox*>("id_402");
    auto* caption = page.findChild<QLineEdit*>("id_1205");
    EXPECT_TRUE(noButton->isChecked());
    EXPECT_FALSE(caption->isEnabled());
    noButton->click();
    EXPECT_TRUE(caption->isEnabled());
    caption->setText("Jump");
    page.OnApply();
    EXPECT_EQ(page.m_values.useButton, 1);
    EXPECT_EQ(page.m_values.buttonText, "Jump");
}
