// Every page the program saves opens again: a list at each count limit
// saves and reads back, one entry more is refused with the limit's sentence,
// and the lists whose entries cost only their bytes take far more than the
// old limit of 10,000. Two pages this program saved before its limits were
// set where the cost starts open and save back, in the document and in vtool.
// Every command that grows a counted list, taken as the user takes it,
// stops at the limit the reader keeps.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "acceptingui.h"
#include "integration_env.h"
#include "model/event.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/forms/webcombobox.h"
#include "objects/galleries/webphotogallery.h"
#include "objects/images/webimage.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/navigation/webtextmenu.h"
#include "objects/scripts/webfilepublisher.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "platform/archivelimits.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"

using namespace integration;

namespace {

CStringArray Strings(int n, const char* stem)
{
    CStringArray a;
    a.SetSize(n);
    for (int i = 0; i < n; ++i)
        a[i] = CString::Formatted("%s%d", stem, i);
    return a;
}

struct ListCase
{
    const char* list;
    int limit;            // the most entries; 0: no count limit
    const char* tooMany;  // the sentence beyond the limit
    std::function<CWebBase*(int)> make;
    std::function<int(const CWebBase&)> count;
};

const std::vector<ListCase>& Cases()
{
    static const std::vector<ListCase> cases = {
        {"effects", static_cast<int>(kMaxEffects), kTooManyEffectsText,
         [](int n) {
             auto* image = new CWebImage(CRect(0, 0, 20, 20));
             for (int i = 0; i < n; ++i)
                 image->ApplyEffect(CEffect(2), TRUE);
             return image;
         },
         [](const CWebBase& o) { return static_cast<const CWebImage&>(o).GetEffects().GetSize(); }},
        {"navigation bar buttons", static_cast<int>(kMaxButtons), kTooManyButtonsText,
         [](int n) {
             auto* bar = new CWebNavigationBar(CRect(0, 0, 100, 30));
             bar->SetButtons(Strings(n, "Button|page.html|||"));
             return bar;
         },
         [](const CWebBase& o) { return static_cast<const CWebNavigationBar&>(o).GetButtons().GetSize(); }},
        {"text menu links", static_cast<int>(kMaxButtons), kTooManyLinksText,
         [](int n) {
             auto* menu = new CWebTextMenu(CRect(0, 0, 400, 30));
             menu->SetButtons(Strings(n, "Link|page.html|||"));
             return menu;
         },
         [](const CWebBase& o) { return static_cast<const CWebTextMenu&>(o).GetButtons().GetSize(); }},
        {"table cells", kMaxTableCells, kTooManyCellsText,
         [](int n) {
             // 200 x 200 at the limit; one column of n rows otherwise.
             auto* table = new CWebTable(CRect(0, 0, 2000, 2000));
             table->SetLayout(n % 200 ? 1 : n / 200, n % 200 ? n : 200, 0, 0, 0);
             return table;
         },
         [](const CWebBase& o) {
             const auto& t = static_cast<const CWebTable&>(o);
             return t.GetColumns() * t.GetRows();
         }},
        {"menu bar items", kMaxMenuItems, kTooManyMenuItemsText,
         [](int n) {
             auto* bar = new CWebMenuBar(CRect(0, 0, 100, 30));
             CMenuBarItemArray items;
             items.SetSize(n);
             for (int i = 0; i < n; ++i)
                 items[i].m_strText = CString::Formatted("Item%d", i);
             bar->SetItems(items);
             return bar;
         },
         [](const CWebBase& o) { return static_cast<const CWebMenuBar&>(o).GetItems().GetSize(); }},
        {"gallery pictures", kMaxGalleryPictures, kTooManyGalleryPicturesText,
         [](int n) {
             auto* gallery = new CWebPhotoGallery(CRect(0, 0, 100, 100));
             gallery->SetPictures(Strings(n, "/pictures/p.jpg|"));
             return gallery;
         },
         [](const CWebBase& o) { return static_cast<const CWebPhotoGallery&>(o).GetPictures().GetSize(); }},
        {"file publisher files", 0, nullptr,
         [](int n) {
             auto* publisher = new CWebFilePublisher(CRect(0, 0, 100, 100));
             publisher->SetFiles(Strings(n, "/files/f"));
             return publisher;
         },
         [](const CWebBase& o) { return static_cast<const CWebFilePublisher&>(o).GetFiles().GetSize(); }},
        {"drop-down options", 0, nullptr,
         [](int n) {
             auto* combo = new CWebCombobox(CRect(0, 0, 100, 20));
             combo->SetItems(Strings(n, "Option|v|No"));
             return combo;
         },
         [](const CWebBase& o) { return static_cast<const CWebCombobox&>(o).GetItems().GetSize(); }},
    };
    return cases;
}

// Saves a page of the one object and opens it again; the object read or null.
CWebBase* SaveAndReopen(CWebBase* object, CVeltranoDoc& reopened, const QString& folder)
{
    CVeltranoDoc doc;
    doc.AddObject(object);
    const CString path = paths::FromDiskPath(folder + "/page.wzq");
    EXPECT_TRUE(doc.SaveToFile(path)) << doc.GetLastError().str();
    if (!reopened.OnOpenDocument(path))
        return nullptr;
    return reopened.GetObjectCount() == 1 ? reopened.GetObjects().GetHead() : nullptr;
}

} // namespace

TEST(CountLimits, AListAtItsLimitOpensAgainAndOneMoreIsRefused)
{
    for (const ListCase& c : Cases()) {
        SCOPED_TRACE(c.list);
        const int at = c.limit ? c.limit : 100000;
        {
            CVeltranoDoc reopened;
            const CWebBase* read = SaveAndReopen(c.make(at), reopened, NewFolder("limits"));
            ASSERT_NE(read, nullptr) << reopened.GetLastError().str();
            EXPECT_EQ(c.count(*read), at);
        }
        if (!c.limit)
            continue;
        CVeltranoDoc reopened;
        EXPECT_EQ(SaveAndReopen(c.make(at + 1), reopened, NewFolder("limits")), nullptr);
        EXPECT_EQ(reopened.GetLastError(), c.tooMany);
    }
}

// The pages: an image of 102 effects (clicked one by one) and a file
// publisher of 10,001 files.
TEST(CountLimits, PagesSavedBeforeTheLimitsOpenAndSaveBack)
{
    struct Page
    {
        const char* file;
        const char* className;
        int count;
        std::function<int(const CWebBase&)> entries;
    };
    const Page pages[] = {
        {"limits-effects-102.wzq", "CWebImage", 102,
         [](const CWebBase& o) { return static_cast<const CWebImage&>(o).GetEffects().GetSize(); }},
        {"limits-publisher-10001.wzq", "CWebFilePublisher", 10001,
         [](const CWebBase& o) { return static_cast<const CWebFilePublisher&>(o).GetFiles().GetSize(); }},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.file);
        const QString source = QStringLiteral(VELTRANO_TEST_DATA "/hostile/") + p.file;
        CVeltranoDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(paths::FromDiskPath(source))) << doc.GetLastError().str();
        const CWebBase* found = nullptr;
        for (const auto& obj : doc.GetObjects())
            if (obj->GetRuntimeClass() == CRuntimeClass::FromName(p.className))
                found = obj.get();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(p.entries(*found), p.count);

        const QString folder = NewFolder("before-limits");
        const CString saved = paths::FromDiskPath(folder + "/saved.wzq");
        ASSERT_TRUE(doc.SaveToFile(saved)) << doc.GetLastError().str();
        CVeltranoDoc again;
        ASSERT_TRUE(again.OnOpenDocument(saved)) << again.GetLastError().str();
        EXPECT_EQ(again.SaveToBytes(), doc.SaveToBytes());

        // vtool reads and writes it the same way.
        QProcess vtool;
        vtool.start(QStringLiteral(VTOOL_PATH), {QStringLiteral("resave"), source, folder + "/vtool.wzq"});
        ASSERT_TRUE(vtool.waitForFinished(120000));
        EXPECT_EQ(vtool.exitCode(), 0) << vtool.readAllStandardError().toStdString();
        CVeltranoDoc resaved;
        ASSERT_TRUE(resaved.OnOpenDocument(paths::FromDiskPath(folder + "/vtool.wzq"))) << resaved.GetLastError().str();
        EXPECT_EQ(resaved.SaveToBytes(), doc.SaveToBytes());
    }
}

namespace {

void Click(QDialog* dialog, const char* id)
{
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Number fields and choices of a dialog by their object names.
void SetFields(QDialog* dialog, const std::vector<std::pair<const char*, int>>& fields)
{
    for (const auto& [name, value] : fields) {
        if (auto* number = dialog->findChild<QSpinBox*>(QString::fromLatin1(name)))
            number->setValue(value);
        else if (auto* choice = dialog->findChild<QRadioButton*>(QString::fromLatin1(name)))
            choice->setChecked(value != 0);
        else
            ADD_FAILURE() << "no field " << name;
    }
}

// A page in a real view, as the user edits it.
struct EditedPage
{
    EditedPage()
    {
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(700, 500);
        view->OnInitialUpdate();
    }
    ~EditedPage()
    {
        view.reset();
        CDrawTool::ResetState();
    }
    template <class T>
    T* Add(T* obj)
    {
        doc.AddObject(obj);
        obj->SetView(view.get());
        return obj;
    }
    // The sheet of the page's one object: a click on the button of the id,
    // then OK (the dialog the button opens gets its OK too).
    void RunSheet(CWebBase* obj, const char* button)
    {
        ui.inside = [button](QDialog* dialog) {
            if (auto* sheet = qobject_cast<CPropertySheet*>(dialog))
                Click(sheet, button);
        };
        view->Select(obj);
        view->OnEditProperties();
        ui.inside = nullptr;
    }
    // A command of the Table menu on the one table, its current cell given;
    // its dialog gets the number fields and choices given, then OK.
    void TableCommand(CWebBase* obj, int command, int column, int row, std::vector<std::pair<const char*, int>> fields)
    {
        ui.inside = [fields](QDialog* dialog) { SetFields(dialog, fields); };
        auto* table = static_cast<CWebTable*>(obj);
        view->Select(table);
        table->SetCurrentCell(column, row, FALSE);
        view->OnCommand(command);
        ui.inside = nullptr;
    }
    // A tool of the Insert menu; its dialog gets the number fields given.
    void Insert(int tool, std::vector<std::pair<const char*, int>> fields)
    {
        ui.inside = [fields](QDialog* dialog) { SetFields(dialog, fields); };
        view->OnToolCommand(tool);
        ui.inside = nullptr;
    }

    AcceptingUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

// The page's one object of the class, or null.
CWebBase* Find(const CVeltranoDoc& doc, const char* className)
{
    CWebBase* found = nullptr;
    for (const auto& obj : doc.GetObjects())
        if (obj->GetRuntimeClass() == CRuntimeClass::FromName(className)) {
            if (found)
                return nullptr;
            found = obj.get();
        }
    return found;
}

int Cells(const CWebBase& o)
{
    const auto& t = static_cast<const CWebTable&>(o);
    return t.GetColumns() * t.GetRows();
}

int ButtonCount(const CWebBase& o) { return static_cast<const CWebNavigationBar&>(o).GetButtons().GetSize(); }

// Every item of a menu bar, submenus included.
int MenuItems(const CMenuBarItemArray& items)
{
    int n = items.GetSize();
    for (const CMenuBarItem& item : items)
        n += MenuItems(item.m_subItems);
    return n;
}

// Entries as the sheet leaves them, each with its picture name.
CStringArray ButtonEntries(int n)
{
    CStringArray a;
    for (int i = 0; i < n; ++i)
        a.Add(CString::Formatted("Link%d|page%d.html||nav%d.gif|", i, i, i));
    return a;
}

CMenuBarItemArray MenuEntries(int n)
{
    // Ten menus of submenu items; the names keep clear of the "ItemN" the
    // Add dialog proposes.
    CMenuBarItemArray menus;
    menus.SetSize(10);
    for (int i = 0; i < 10; ++i)
        menus[i].m_strText = CString::Formatted("Menu%d", i);
    for (int i = 10; i < n; ++i) {
        CMenuBarItem item;
        item.m_strText = CString::Formatted("Entry%d", i);
        menus[i % 10].m_subItems.Add(item);
    }
    return menus;
}

// One way the program grows a list: setUp puts the page one step below the
// limit (or leaves it empty where the way makes the object), take goes one
// step, to the limit or, with beyond, past it.
struct Way
{
    const char* name;
    const char* className;   // the object whose list grows
    int limit;
    const char* tooMany;
    std::function<void(EditedPage&)> setUp;
    std::function<void(EditedPage&, bool beyond)> take;
    std::function<int(const CWebBase&)> count;
};

// 200 x 200 cells make the cell limit.
static_assert(200 * 200 == kMaxTableCells);

// Insert Rows or Columns of one row or column on a table one short of 200
// x 200 cells.
Way InsertRowsOrColumns(const char* name, bool rows)
{
    return {name, "CWebTable", kMaxTableCells, kTooManyCellsText,
            [rows](EditedPage& p) {
                p.Add(new CWebTable(CRect(0, 0, 4000, 4000)))->SetLayout(rows ? 200 : 199, rows ? 199 : 200, 1, 0, 1);
            },
            [rows](EditedPage& p, bool) {
                p.TableCommand(Find(p.doc, "CWebTable"), cmd::InsertRowsCols, 3, 5,
                               {{rows ? "rows" : "columns", 1}, {"count", 1}});
            },
            Cells};
}

const std::vector<Way>& Ways()
{
    static const std::vector<Way> ways = {
        {"Image Tools", "CWebImage", static_cast<int>(kMaxEffects), kTooManyEffectsText,
         [](EditedPage& p) {
             auto* image = p.Add(new CWebImage(CRect(0, 0, 20, 20)));
             for (DWORD i = 1; i < kMaxEffects; ++i)
                 image->ApplyEffect(CEffect(2), TRUE);
         },
         [](EditedPage& p, bool) {
             p.view->Select(Find(p.doc, "CWebImage"));
             p.view->OnCommand(cmd::MoreBrightness);
         },
         [](const CWebBase& o) { return static_cast<const CWebImage&>(o).GetEffects().GetSize(); }},
        {"navigation bar: Add", "CWebNavigationBar", static_cast<int>(kMaxButtons), kTooManyButtonsText,
         [](EditedPage& p) {
             auto* bar = p.Add(new CWebNavigationBar(CRect(0, 0, 100, 30)));
             bar->SetButtons(ButtonEntries(kMaxButtons - 1));
             // Sized to its buttons, as a bar read from a file.
             bar->SetStylePath(bar->GetStylePath());
             bar->RecalcSize();
         },
         [](EditedPage& p, bool) {
             p.RunSheet(Find(p.doc, "CWebNavigationBar"), "id_1239");
         },
         ButtonCount},
        {"text menu: Add", "CWebTextMenu", static_cast<int>(kMaxButtons), kTooManyLinksText,
         [](EditedPage& p) {
             auto* menu = p.Add(new CWebTextMenu(CRect(0, 0, 400, 30)));
             menu->SetButtons(ButtonEntries(kMaxButtons - 1));
         },
         [](EditedPage& p, bool) {
             p.RunSheet(Find(p.doc, "CWebTextMenu"), "id_1239");
         },
         ButtonCount},
        {"menu bar: Add", "CWebMenuBar", kMaxMenuItems, kTooManyMenuItemsText,
         [](EditedPage& p) { p.Add(new CWebMenuBar(CRect(0, 0, 400, 30)))->SetItems(MenuEntries(kMaxMenuItems - 1)); },
         [](EditedPage& p, bool) {
             p.RunSheet(Find(p.doc, "CWebMenuBar"), "id_1239");
         },
         [](const CWebBase& o) { return MenuItems(static_cast<const CWebMenuBar&>(o).GetItems()); }},
        {"menu bar: Insert Split", "CWebMenuBar", kMaxMenuItems, kTooManyMenuItemsText,
         [](EditedPage& p) { p.Add(new CWebMenuBar(CRect(0, 0, 400, 30)))->SetItems(MenuEntries(kMaxMenuItems - 1)); },
         [](EditedPage& p, bool) {
             p.RunSheet(Find(p.doc, "CWebMenuBar"), "id_347");
         },
         [](const CWebBase& o) { return MenuItems(static_cast<const CWebMenuBar&>(o).GetItems()); }},
        {"gallery: Add, three files at once", "CWebPhotoGallery", kMaxGalleryPictures, kTooManyGalleryPicturesText,
         [](EditedPage& p) {
             CStringArray pictures;
             for (int i = 3; i < kMaxGalleryPictures; ++i)
                 pictures.Add(CString::Formatted("/pictures/p%d.jpg|p%d", i, i));
             p.Add(new CWebPhotoGallery(CRect(0, 0, 300, 300)))->SetPictures(pictures);
             const QString folder = NewFolder("gallery-add");
             for (const char* name : {"a.png", "b.png", "c.png"})
                 p.ui.files << paths::ToDiskPath(SolidPicture(folder, name, 8, 8, RGB(0, 128, 0)));
         },
         [](EditedPage& p, bool) {
             p.RunSheet(Find(p.doc, "CWebPhotoGallery"), "id_1239");
         },
         [](const CWebBase& o) { return static_cast<const CWebPhotoGallery&>(o).GetPictures().GetSize(); }},
        InsertRowsOrColumns("table: Insert Rows", true),
        InsertRowsOrColumns("table: Insert Columns", false),
        // A cell of one column splits by a column more; merged cells first
        // give back their own columns and add none.
        {"table: Split Cells", "CWebTable", kMaxTableCells, kTooManyCellsText,
         [](EditedPage& p) { p.Add(new CWebTable(CRect(0, 0, 4000, 4000)))->SetLayout(199, 200, 1, 0, 1); },
         [](EditedPage& p, bool) { p.TableCommand(Find(p.doc, "CWebTable"), cmd::SplitCells, 3, 5, {}); },
         Cells},
        {"bulleted list: Insert Item", "CWebBullets", kMaxTableCells, kTooManyCellsText,
         [](EditedPage& p) {
             p.Add(new CWebBullets(CRect(0, 0, 300, 4000)))
                 ->SetupList(kMaxTableCells / 2 - 1, BulletDisc, "Arial", 3, 0, CString());
         },
         [](EditedPage& p, bool) {
             p.TableCommand(Find(p.doc, "CWebBullets"), 52976, 1, 0, {{"items", 1}});
         },
         Cells},
        {"Insert Table", "CWebTable", kMaxTableCells, kTooManyCellsText, [](EditedPage&) {},
         [](EditedPage& p, bool beyond) {
             p.Insert(5021, {{"columns", beyond ? 1 : 200}, {"rows", beyond ? kMaxTableCells + 1 : 200}});
         },
         Cells},
        {"Insert Bulleted List", "CWebBullets", kMaxTableCells, kTooManyCellsText, [](EditedPage&) {},
         [](EditedPage& p, bool beyond) {
             p.Insert(5042, {{"items", kMaxTableCells / 2 + (beyond ? 1 : 0)}});
         },
         Cells},
    };
    return ways;
}

// The one object of the way's class on doc, counted; -1 when it is missing.
int CountOn(const CVeltranoDoc& doc, const Way& way)
{
    const CWebBase* obj = Find(doc, way.className);
    return obj ? way.count(*obj) : -1;
}

} // namespace

namespace {

void ExpectStopsAtTheLimit(const Way& way)
{
    SCOPED_TRACE(way.name);
    EditedPage page;
    way.setUp(page);
    page.doc.TakeSnapshot();
    page.doc.SetModifiedFlag(FALSE);
    const int start = CountOn(page.doc, way);   // -1: the way makes the object
    way.take(page, false);
    EXPECT_TRUE(page.ui.messages.isEmpty()) << page.ui.messages.join('|').toStdString();
    ASSERT_EQ(CountOn(page.doc, way), way.limit);
    EXPECT_TRUE(page.doc.IsModified());

    const QString folder = NewFolder("ways");
    const CString file = paths::FromDiskPath(folder + "/page.wzq");
    ASSERT_TRUE(page.doc.SaveToFile(file)) << page.doc.GetLastError().str();
    {
        CVeltranoDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().str();
        EXPECT_EQ(CountOn(reopened, way), way.limit);
    }
    const CString kvt = paths::FromDiskPath(folder + "/page.kvt");
    ASSERT_TRUE(page.doc.SaveAsTemplate(kvt)) << page.doc.GetLastError().str();
    {
        CVeltranoDoc fromTemplate;
        ASSERT_TRUE(fromTemplate.LoadTemplate(kvt)) << fromTemplate.GetLastError().str();
        EXPECT_EQ(CountOn(fromTemplate, way), way.limit);
    }

    page.view->OnEditUndo();
    EXPECT_EQ(CountOn(page.doc, way), start) << "back before the step";
    page.view->OnEditRedo();
    EXPECT_TRUE(page.ui.messages.isEmpty()) << page.ui.messages.join('|').toStdString();
    ASSERT_EQ(CountOn(page.doc, way), way.limit) << "the step done again";

    page.doc.SetModifiedFlag(FALSE);
    const std::vector<uint8_t> before = page.doc.SaveToBytes();
    const int steps = page.doc.GetUndoCount();
    const int objects = page.doc.GetObjectCount();
    way.take(page, true);
    ASSERT_EQ(page.ui.messages.size(), 1);
    EXPECT_EQ(page.ui.messages[0], QString::fromLatin1(way.tooMany));
    EXPECT_TRUE(page.doc.SaveToBytes() == before) << "the page as it was";
    EXPECT_FALSE(page.doc.IsModified());
    EXPECT_EQ(page.doc.GetUndoCount(), steps);
    EXPECT_EQ(page.doc.GetObjectCount(), objects);

    // A copy of the object at its limit pastes.
    page.ui.messages.clear();
    page.view->Select(Find(page.doc, way.className));
    page.view->OnEditCopy();
    ASSERT_TRUE(page.view->OnEditPaste()) << page.ui.messages.join('|').toStdString();
    ASSERT_EQ(page.view->Selection().size(), 1u);
    EXPECT_EQ(way.count(*page.view->Selection().front()), way.limit);
}

} // namespace

// From one step below the limit, each way reaches it; the page opens again
// from its file and as a template, Undo and Redo go back and forth over the
// step, and a copy pastes. One more step is refused with the limit's
// sentence: the page is left as it was, not marked, with no undo step.
TEST(CountLimits, EveryWayToGrowAListStopsAtTheLimitTheReaderKeeps)
{
    for (const Way& way : Ways())
        ExpectStopsAtTheLimit(way);
}
