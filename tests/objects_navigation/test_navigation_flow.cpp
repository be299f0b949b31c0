// What a user does with the navigation kinds on a real canvas: insert a
// menu bar, build a two-level tree in its sheet, undo and redo, save,
// reopen and publish; insert a go menu and fill it through its sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "controls/historycombobox.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "navigation_env.h"
#include "objects/navigation/linkitemdlg.h"
#include "objects/navigation/webgomenu.h"
#include "objects/navigation/webgomenudlg.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webmenubarpage1.h"
#include "objects/navigation/navbuttonlistpage.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/navigation/webnavigationbarpage2.h"
#include "objects/navigation/webtextmenu.h"
#include "objects/navigation/webtextmenupage2.h"
#include "output/publishcommand.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"

using namespace nav_test;

namespace {

// Answers every modal dialog with the script set for its kind.
class AnsweringUi : public CShellUi
{
public:
    // Stands in for the modal loop: the script works on the dialog's controls, accepts it and
    // returns its result. The title is noted first, so a dialog without a script leaves a trace
    // too, and Rejected then makes it act as cancelled. A sheet's script may click a button that
    // opens an item dialog, which brings a nested call here.
    int Exec(QDialog* dialog) override
    {
        titles << dialog->windowTitle();
        if (auto* sheet = qobject_cast<CPropertySheet*>(dialog))
            return sheetAnswer ? sheetAnswer(sheet) : QDialog::Rejected;
        if (auto* item = qobject_cast<CAddGoMenuItemDlg*>(dialog))
            return itemAnswer ? itemAnswer(item) : QDialog::Rejected;
        return QDialog::Rejected;
    }
    std::function<int(CPropertySheet*)> sheetAnswer;
    std::function<int(CAddGoMenuItemDlg*)> itemAnswer;
    QStringList titles;
};

class NavigationFlow : public testing::Test
{
protected:
    NavigationFlow()
    {
        // Canvas settings and tool state outlive a single test, so both go back to their start
        // before the view exists; otherwise a test would begin with what an earlier one left.
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(600, 400);
        view->show();
        view->OnInitialUpdate();
        SetShellUi(&ui);
    }
    ~NavigationFlow() override
    {
        // The shell was given a plain pointer to the ui member, so it is cleared before that
        // member goes. The view is then dropped while its document still exists.
        SetShellUi(nullptr);
        view.reset();
        CDrawTool::ResetState();
    }
    // Relies on a new object going to the tail of the list. If the document already holds objects
    // and nothing was inserted, the older tail comes back instead of null, so callers check the
    // kind as well as the pointer.
    CWebBase* Insert(int command)
    {
        view->OnToolCommand(command);
        return doc.GetObjectCount() ? doc.GetObjects().GetTail() : nullptr;
    }
    void DoubleClick(const CWebBase* obj)
    {
        // The view's own mapping turns page into client coordinates; 3 pixels in from the corner
        // lands the click inside the object. The call returns only after the sheet it opens has
        // been answered, so callers may check the results right away.
        const CRect client = view->PageToClient(obj->GetNormalizedRect());
        view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 3, client.top + 3));
    }

    AnsweringUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

// Clicks a page's button as the user would.
void Click(QWidget* page, const char* id)
{
    auto* button = page->findChild<QPushButton*>(id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// A null text stands for the root. Current item and selection are separate states of a tree
// widget, so both are set. Labels should be unique, as the first match is taken.
void SelectNode(CWebMenuBarPage1* page, const char* text)
{
    QTreeWidgetItem* node =
        text ? page->Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0) : page->Root();
    ASSERT_NE(node, nullptr) << text;
    page->Tree()->setCurrentItem(node);
    node->setSelected(true);
}

} // namespace

TEST_F(NavigationFlow, MenuBarTreeUndoSaveReopenPublish)
{
    CPageSettings settings = doc.GetSettings();
    settings.m_strDefaultFont = "Verdana";
    settings.m_nDefaultFontSize = 9;
    // Must come before Insert, because the bar takes the page's default font when it is inserted.
    doc.SetSettings(settings);
    auto* bar = static_cast<CWebMenuBar*>(Insert(5032));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsKindOf(RUNTIME_CLASS(CWebMenuBar)));
    EXPECT_EQ(bar->GetName(), "MenuBar1");
    EXPECT_EQ(bar->GetNormalFont().face, "Verdana") << "the page's default font";
    EXPECT_EQ(bar->GetFontSize(), 9);
    // Counted after the insertion, so the later + 1 stands for the sheet alone: three added items
    // make one undo step.
    const int undoBefore = doc.GetUndoCount();

    // Add "File" with the child "Open", then "Help", through the General page.
    QStringList itemTexts = {"File", "Open", "Help"};
    QStringList itemUrls = {"", "open.html", "help.html"};
    ui.itemAnswer = [&](CAddGoMenuItemDlg* dialog) {
        dialog->TextEdit()->setText(itemTexts.takeFirst());
        const QString url = itemUrls.takeFirst();
        if (!url.isEmpty())
            dialog->UrlCombo()->setEditText(url);
        dialog->accept();
        return dialog->result();
    };
    ui.sheetAnswer = [&](CPropertySheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), "Menu Bar Properties");
        EXPECT_EQ(sheet->GetPageCount(), 2);
        auto* general = static_cast<CWebMenuBarPage1*>(sheet->GetPage(0));
        // A new item becomes the child of the selected node, so the selection is set before each
        // click: the root gives File, File gives Open, the root again gives Help.
        SelectNode(general, nullptr);
        Click(general, "id_1239");
        SelectNode(general, "File");
        Click(general, "id_1239");
        SelectNode(general, nullptr);
        Click(general, "id_1239");
        sheet->accept();
        return sheet->result();
    };
    DoubleClick(bar);
    EXPECT_TRUE(ui.titles.contains("Add Menu Item"));
    ASSERT_EQ(bar->GetItems().GetSize(), 2);
    EXPECT_EQ(bar->GetItems()[0].m_strText, "File");
    EXPECT_EQ(bar->GetItems()[0].m_strURL, "http://") << "a new item starts with the http: prefix";
    ASSERT_EQ(bar->GetItems()[0].m_subItems.GetSize(), 1);
    EXPECT_EQ(bar->GetItems()[0].m_subItems[0].m_strURL, "open.html");
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);
    EXPECT_GE(bar->GetRect().Width(), bar->LayoutItems().Width()) << "the bar grew to its items";

    view->OnEditUndo();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    EXPECT_TRUE(static_cast<CWebMenuBar*>(doc.GetObjects().GetHead())->GetItems().IsEmpty());
    view->OnEditRedo();
    // Fetched again from the document after undo and redo, rather than counting on the earlier
    // pointer being the object now in the list.
    bar = static_cast<CWebMenuBar*>(doc.GetObjects().GetHead());
    ASSERT_EQ(bar->GetItems().GetSize(), 2);

    const QString folder = TempFolder();
    CVeltranoDoc::SetDocumentsFolder(paths::FromDiskPath(folder));
    const CString file = paths::FromDiskPath(folder) + "menu.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebMenuBar*>(reopened.GetObjects().GetHead());
    EXPECT_TRUE(loaded->GetItems()[0] == bar->GetItems()[0]);
    EXPECT_EQ(loaded->GetNormalFont().face, "Verdana");

    // Publishing from the reopened document, not the edited one, makes the page prove the file as
    // well: what was lost in saving would be missing here.
    const PublishFolder out = WritePublishFolder(reopened, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty());
    const QByteArray page = ReadFile(paths::ToDiskPath(out.pagePath));
    EXPECT_TRUE(page.contains("<script type=\"text/javascript\" src=\"./jscookmenu.js\"></script>\r\n"));
    EXPECT_TRUE(page.contains("\t[null, 'File', null, '_self', 'File',\r\n"
                              "\t\t[null, 'Open', 'open.html', '_self', 'Open']\r\n\t],\r\n"));
    EXPECT_TRUE(page.contains(".MenuBarMenuBar1Menu,.MenuBarMenuBar1SubMenuTable"));
    // Drop-downs open above the other objects: the bar's block stands 2000 higher.
    const QRegularExpression raised("<div id=\"wz_MenuBar1\" [^>]*z-index:20\\d\\d\"");
    // The pattern cannot run past the end of the bar's opening tag, so another object's z-index
    // does not satisfy it. 20 followed by two digits accepts 2000 to 2099.
    EXPECT_TRUE(QString::fromLatin1(page).contains(raised));
    EXPECT_FALSE(ReadFile(paths::ToDiskPath(paths::Join(out.folder, "jscookmenu.js"))).isEmpty());
}

TEST_F(NavigationFlow, GoMenuEntriesThroughTheSheet)
{
    auto* menu = static_cast<CWebGoMenu*>(Insert(5036));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsKindOf(RUNTIME_CLASS(CWebGoMenu)));
    EXPECT_EQ(menu->GetName(), "GoMenu1");
    ui.itemAnswer = [](CAddGoMenuItemDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add Go Menu Item");
        // Only the address is entered, so the text stays the proposed URL1. The target stays empty
        // too, which leaves the closing bar in "URL1|news.html|".
        dialog->UrlCombo()->setEditText("news.html");
        dialog->accept();
        return dialog->result();
    };
    ui.sheetAnswer = [](CPropertySheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), "Go Menu Properties");
        Click(sheet->GetPage(0), "id_1239");
        sheet->accept();
        return sheet->result();
    };
    const int undoBefore = doc.GetUndoCount();
    DoubleClick(menu);
    ASSERT_EQ(menu->GetEntries().GetSize(), 1);
    EXPECT_EQ(menu->GetEntries()[0], "URL1|news.html|");
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);
    EXPECT_TRUE(doc.HasGoMenu());
    EXPECT_GE(menu->GetRect().Height(), CWebGoMenu::kMinHeight);
    view->OnEditUndo();
    EXPECT_TRUE(static_cast<CWebGoMenu*>(doc.GetObjects().GetHead())->GetEntries().IsEmpty());
}

// Insert a navigation bar and a text menu, edit their buttons in the pages,
// undo, save, reopen and publish.
TEST_F(NavigationFlow, NavigationBarAndTextMenuThroughTheirSheets)
{
    auto* bar = static_cast<CWebNavigationBar*>(Insert(5028));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsKindOf(RUNTIME_CLASS(CWebNavigationBar)));
    // Four buttons 30 high with a gap of 4 after each but the last: 4 * 34 - 4 = 132.
    EXPECT_GE(bar->GetRect().Height(), 4 * 34 - 4) << "the bar is at least its buttons' size";

    // Edit the first button and add one; choose a hover style in the Style page.
    QStringList names = {"Start", "Shop"};
    // Answers first the edit, then the add, taking "Start" and "Shop" in turn. EXPECT is used
    // since gtest's ASSERT cannot stand in a function that returns a value. The quotes in the
    // alternate text are there for the escaping check on the published page.
    ui.itemAnswer = [&](CAddGoMenuItemDlg* dialog) {
        auto* button = qobject_cast<CAddButtonDlg*>(dialog);
        EXPECT_NE(button, nullptr);
        dialog->TextEdit()->setText(names.takeFirst());
        dialog->UrlCombo()->setEditText("shop.html");
        button->AltEdit()->setText("The \"shop\"");
        dialog->accept();
        return dialog->result();
    };
    ui.sheetAnswer = [&](CPropertySheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), "Navigation Bar Properties");
        auto* general = static_cast<CNavButtonListPage*>(sheet->GetPage(0));
        general->List()->setCurrentItem(general->List()->topLevelItem(0));
        general->List()->topLevelItem(0)->setSelected(true);
        // The picture name is put into the row before the edit, so that the later check on button
        // 0 shows whether editing leaves that field alone.
        general->List()->topLevelItem(0)->setText(CNavButtonListPage::ColFile, "wz04242.gif");
        Click(general, "id_124");
        Click(general, "id_1239");
        general->OrientationCombo()->setCurrentIndex(0);
        general->SpacingEdit()->setText("40");   // typed beyond the steppers' range
        auto* style = static_cast<CWebNavigationBarPage2*>(sheet->GetPage(1));
        EXPECT_GE(style->HoverList()->count(), 9) << "the built-in style and the navbar folder's pictures";
        const int blue = style->HoverList()->findText("blue_hover.gif");
        EXPECT_GT(blue, 0);
        style->HoverList()->setCurrentIndex(blue);
        style->OnHoverStyleChange();
        sheet->accept();
        return sheet->result();
    };
    const int undoBefore = doc.GetUndoCount();
    DoubleClick(bar);
    EXPECT_TRUE(ui.titles.contains("Edit Button"));
    EXPECT_TRUE(ui.titles.contains("Add Button"));
    ASSERT_EQ(bar->GetButtons().GetSize(), 5);
    EXPECT_EQ(bar->GetButtons()[0], "Start|shop.html||wz04242.gif|The \"shop\"") << "editing keeps the picture name";
    EXPECT_EQ(bar->GetButtons()[4], "Shop|shop.html|||The \"shop\"");
    EXPECT_EQ(bar->GetSpacing(), 40);
    EXPECT_EQ(bar->GetOrientation(), 0);
    EXPECT_TRUE(bar->GetHoverStylePath().Find("blue_hover.gif") >= 0);
    // Buttons are 124 wide and the typed gap is 40, so five of them take 5 * 164 - 40 = 780;
    // orientation 0 puts them side by side, which leaves the height at one button's 30.
    EXPECT_EQ(bar->GetRect().Width(), 5 * 164 - 40) << "the sheet fits the bar to its buttons";
    EXPECT_EQ(bar->GetRect().Height(), 30);
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);
    EXPECT_TRUE(doc.HasSwapImageNavigationBar());

    view->OnEditUndo();
    auto* undone = static_cast<CWebNavigationBar*>(doc.GetObjects().GetHead());
    EXPECT_EQ(undone->GetButtons().GetSize(), 4);
    view->OnEditRedo();
    bar = static_cast<CWebNavigationBar*>(doc.GetObjects().GetHead());
    ASSERT_EQ(bar->GetButtons().GetSize(), 5);

    // The text menu takes the page's default font; its sheet removes an item.
    CPageSettings settings = doc.GetSettings();
    settings.m_strDefaultFont = "Verdana";
    settings.m_nDefaultFontSize = 9;
    doc.SetSettings(settings);
    auto* menu = static_cast<CWebTextMenu*>(Insert(5044));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsKindOf(RUNTIME_CLASS(CWebTextMenu)));
    EXPECT_EQ(menu->GetFont().face, "Verdana");
    EXPECT_EQ(menu->GetPointSize(), 9);
    ui.sheetAnswer = [&](CPropertySheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), "Text Menu Properties");
        auto* general = static_cast<CNavButtonListPage*>(sheet->GetPage(0));
        // The list page class is shared with the navigation bar, but for a text menu it has no
        // spacing field, so code using SpacingEdit must expect null.
        EXPECT_EQ(general->SpacingEdit(), nullptr);
        general->List()->setCurrentItem(general->List()->topLevelItem(2));
        general->List()->topLevelItem(2)->setSelected(true);
        Click(general, "id_1347");
        EXPECT_EQ(general->List()->currentItem()->text(0), "Link 2") << "the row before the removed one";
        auto* style = static_cast<CWebTextMenuPage2*>(sheet->GetPage(1));
        style->AlignCombo()->setCurrentIndex(2);
        // With start and end text both empty, the published links have only the non-breaking space
        // between them, which the check on Link 1 and Link 2 below spells out.
        style->StartEdit()->setText("");
        style->EndEdit()->setText("");
        sheet->accept();
        return sheet->result();
    };
    DoubleClick(menu);
    ASSERT_EQ(menu->GetButtons().GetSize(), 3);
    EXPECT_EQ(menu->GetHorzAlign(), 2) << "the menu stores what its list shows";

    const QString folder = TempFolder();
    CVeltranoDoc::SetDocumentsFolder(paths::FromDiskPath(folder));
    const CString file = paths::FromDiskPath(folder) + "nav.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 2);
    // The bar was inserted first, so it is the head and the text menu the tail; both casts rely on
    // that order.
    auto* loadedBar = static_cast<CWebNavigationBar*>(reopened.GetObjects().GetHead());
    auto* loadedMenu = static_cast<CWebTextMenu*>(reopened.GetObjects().GetTail());
    EXPECT_TRUE(CompareStringArrays(loadedBar->GetButtons(), bar->GetButtons()));
    EXPECT_EQ(loadedMenu->GetHorzAlign(), 2);

    const PublishFolder out = WritePublishFolder(reopened, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty());
    const QByteArray page = ReadFile(paths::ToDiskPath(out.pagePath));
    EXPECT_TRUE(page.contains("function SwapImage()"));
    EXPECT_TRUE(page.contains("alt=\"The &quot;shop&quot;\" title=\"The &quot;shop&quot;\""));
    EXPECT_TRUE(page.contains("<a href=\"\">Link 1</a>&nbsp;<a href=\"\">Link 2</a>"));
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(paths::Join(out.folder, "wz04242.gif"))));
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(paths::Join(out.folder, "wz04242_over.gif"))));
}
