// The sheets that show a list a page holds, opened on a page read from its
// file: every entry is listed, shown with the letters its references stand
// for, each fitted column is as wide as its widest entry wherever that stands
// in the list, and OK writes back exactly what was read. And adding, editing
// and removing one row of a long list measures that row, not the list.
#include <gtest/gtest.h>

#include <QDialog>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "acceptingui.h"
#include "controls/namevaluedlg.h"
#include "integration_env.h"
#include "model/veltranodoc.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webfielddlgs.h"
#include "objects/forms/webform.h"
#include "objects/galleries/webphotogallery.h"
#include "objects/images/hotspot.h"
#include "objects/images/hotspotdlg.h"
#include "objects/images/hotspotspage.h"
#include "objects/images/webimagemap.h"
#include "objects/images/webrotatingimage.h"
#include "objects/images/webrotatingimagedlg.h"
#include "objects/navigation/webgomenu.h"
#include "objects/scripts/webjava.h"
#include "platform/cp1252.h"

using namespace integration;

namespace {

constexpr int kRows = 2500;   // more than the view's own measure samples
// Row 1250, far from both ends, so a measure that looks only at the first, last or visible rows
// misses it.
constexpr int kWideRow = kRows / 2;
const CString kWide = CString('W', 120);
// "Chůze": a letter Windows-1252 lacks, kept as its reference.
const CString kStoredLetter = "Ch&#367;ze";
// The same letter as in kStoredLetter: hexadecimal 16F is decimal 367.
const QString kShownLetter = QStringLiteral("Ch\u016Fze");

// One sheet to check: how to build the object behind it, where its list is found, and what that
// list must show. A new sheet is covered by adding an entry to kCases.
struct ListCase
{
    const char* name;
    std::function<CWebBase*(CVeltranoDoc&)> make;   // the object with its long list, on the page
    const char* listId;                               // the sheet's list
    int column;                                       // the column checked
    QString shownRow1;                                // row 1 in that column as shown
    bool fitted = true;                               // the sheet fits that column to its rows
};

// Entries whose row 1 holds a kept reference, row 2 lacks its last fields,
// the one in the middle is the widest; the rest are ordinary.
CStringArray Entries(const char* wide, const char* letter, const char* shortEntry, const char* pattern)
{
    // The special rows are tested before the pattern is applied. The index is passed twice because
    // the patterns hold two %d: row 7 of "Option %d|v%d|No" becomes "Option 7|v7|No".
    CStringArray entries;
    for (int i = 0; i < kRows; ++i)
        entries.Add(i == 1 ? CString(letter) : i == 2 ? CString(shortEntry) : i == kWideRow ? CString(wide)
                                                                                  : CString::Formatted(pattern, i, i));
    return entries;
}

const ListCase kCases[] = {
    {"drop-down options",
     [](CVeltranoDoc& doc) {
         auto* combo = new CWebCombobox(CRect(10, 10, 150, 30));
         // Reference 124 is the '|' character itself. It is stored as a reference because a bare
         // '|' separates the fields, and it must come back from the sheet in that form for the
         // bytes to match. The "short|val" row leaves out its third field.
         combo->SetItems(Entries(kWide + "|w|No", kStoredLetter + "|a&#124;b|Yes", "short|val", "Option %d|v%d|No"));
         doc.AddObject(combo);
         return combo;
     },
     "id_179", 0, kShownLetter},
    {"form hidden fields",
     [](CVeltranoDoc& doc) {
         auto* form = new CWebForm(CRect(10, 10, 400, 300));
         form->SetFormName("order");   // the sheet names a form without a name
         form->SetHiddenFields(Entries(kWide + "|w", kStoredLetter + "|a&#124;b", "lonely", "field%d|v%d"));
         doc.AddObject(form);
         return form;
     },
     "id_188", 0, kShownLetter},
    {"applet parameters",
     [](CVeltranoDoc& doc) {
         auto* java = new CWebJava(CRect(10, 10, 200, 120));
         // The parameters are replaced in a copy of the current values, so the applet's other
         // settings stay as constructed.
         CWebJava::Values v = java->GetValues();
         v.parameters = Entries(kWide + "|w", kStoredLetter + "|1", "lonely", "param%d|v%d");
         java->SetValues(v);
         doc.AddObject(java);
         return java;
     },
     "id_215", 0, kShownLetter},
    {"banner rotator pictures",
     [](CVeltranoDoc& doc) {
         auto* rotator = new CWebRotatingImage(CRect(10, 10, 100, 40));
         for (int i = 0; i < kRows; ++i)
             rotator->AddImage(i == kWideRow ? "/p/" + kWide + ".gif"
                                      : i == 1 ? "/p/" + kStoredLetter + ".gif" : CString::Formatted("/p/b%d.gif", i));
         // Only row 1 gets a link and target, so the list mixes pictures with and without one.
         rotator->SetLink(1, "http://example.com/", "_top");
         doc.AddObject(rotator);
         return rotator;
     },
     "id_287", 0, "/p/" + kShownLetter + ".gif"},
    {"go menu entries",
     [](CVeltranoDoc& doc) {
         auto* menu = new CWebGoMenu(CRect(10, 10, 190, 40));
         menu->SetEntries(Entries(kWide + "|w.html|_self", kStoredLetter + "|a&#124;b.html|", "bare", "Page %d|p%d.html|_self"));
         doc.AddObject(menu);
         return menu;
     },
     "id_179", 0, kShownLetter},
    {"image map hot spots",
     [](CVeltranoDoc& doc) {
         auto* map = new CWebImageMap(CRect(10, 10, 400, 300));
         for (int i = 0; i < kRows; ++i) {
             CHotSpot spot;
             spot.m_nKind = CHotSpot::Rectangle;
             // Wraps at 300 to keep the spots inside the 390 wide map: spot 301 starts at x = 1,
             // and the furthest right edge is 299 + 5 = 304.
             spot.m_nX = i % 300;
             spot.m_nWidth = spot.m_nHeight = 5;
             spot.m_strLink = i == kWideRow ? kWide : i == 1 ? kStoredLetter : CString::Formatted("s%d.html", i);
             map->HotSpots().Add(spot);
         }
         doc.AddObject(map);
         return map;
     },
     "id_470", 2, kShownLetter},
    {"photo gallery pictures",
     [](CVeltranoDoc& doc) {
         auto* gallery = new CWebPhotoGallery(CRect(10, 10, 400, 300));
         // Row 1 has the reference in both path and caption, and row 2 has a path with no caption
         // field at all. The fitted flag is false here, so only the text and the row count are
         // checked, not the column width.
         gallery->SetPictures(Entries("/p/" + kWide + ".jpg|w", "/p/" + kStoredLetter + ".jpg|" + kStoredLetter,
                                      "/p/untitled.jpg", "/p/photo%d.jpg|Photo %d"));
         doc.AddObject(gallery);
         return gallery;
     },
     "id_287", 0, "/p/" + kShownLetter + ".jpg", false},
};

// Takes each case through a full round: build, save, reopen, open the properties sheet, press OK,
// and save again to memory. The checks inside the sheet run in the hook that AcceptingUi calls
// before it accepts the dialog.
TEST(BigLists, SheetsOpenedFromTheFileShowEveryEntryAndWriteBackTheSame)
{
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString path = NewFolder("biglists") + QStringLiteral("/page.wzq");
        {
            // The scope destroys the first document before the file is read, so what the sheet
            // shows can come only from the saved page.
            CVeltranoDoc made;
            c.make(made);
            ASSERT_TRUE(made.SaveToFile(fromQString(path)));
        }
        CVeltranoDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(fromQString(path)));
        ASSERT_FALSE(doc.GetObjects().IsEmpty());
        CWebBase* obj = doc.GetObjects().GetAt(0);
        // Taken from the reopened document, not from the one that was built, so the comparison at
        // the end isolates what OK did.
        const std::vector<uint8_t> before = doc.SaveToBytes();

        AcceptingUi ui;
        // Stays at -1 until the sheet's list has been found, which also tells a first dialog from
        // a nested one and makes the count check below fail if no sheet opened.
        int seenRows = -1;
        ui.inside = [&](QDialog* dialog) {
            if (seenRows >= 0)
                return;   // a nested dialog
            auto* list = dialog->findChild<QTreeWidget*>(QString::fromLatin1(c.listId));
            // A fatal assertion in the lambda leaves only the lambda, not the test. The dialog is
            // still accepted, and the count of -1 then fails below.
            ASSERT_NE(list, nullptr);
            seenRows = list->topLevelItemCount();
            // Guards the access to row 1, as topLevelItem returns null for an index beyond the
            // end.
            ASSERT_GT(seenRows, 2);
            EXPECT_EQ(list->topLevelItem(1)->text(c.column), c.shownRow1);
            if (c.fitted) {
                // The widest entry is in the middle: a measure of a sample of
                // the rows leaves it cut off.
                const int wide =
                    list->fontMetrics().horizontalAdvance(list->topLevelItem(kWideRow)->text(c.column));
                // The column may be wider, since cells have margins and the header has a text of
                // its own; it must not be narrower than the bare text.
                EXPECT_GE(list->header()->sectionSize(c.column), wide);
            }
        };
        doc.RunProperties(obj);
        EXPECT_EQ(seenRows, kRows);
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
        // Entries with missing fields or references would differ here if the sheet filled in the
        // fields or stored the shown letters instead.
        EXPECT_TRUE(doc.SaveToBytes() == before) << "OK changed the page";
    }
}

// Counts the view's own item measures: a fit of every row asks for one per
// row and column.
class CountingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Counts the call and then answers as the base class does, so the widths come out as they
    // would without the counting.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measures;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    // Mutable because sizeHint is const; the test sets it back to zero between operations.
    mutable int measures = 0;
};

// A page with its list filled and operations on its selected row.
struct RowCase
{
    const char* name;
    // The page is handed over as a plain QWidget so that unrelated page classes fit one table. The
    // functions below cast it back with static_cast, so they must match the type made by their own
    // entry.
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<QTreeWidget*(QWidget*)> list;
    std::function<void(QWidget*)> add, edit, remove;
};

// Three fields to an entry: index 4 gives "name 4|value 4|No".
CStringArray Pairs(int n)
{
    CStringArray entries;
    for (int i = 0; i < n; ++i)
        entries.Add(CString::Formatted("name %d|value %d|No", i, i));
    return entries;
}

class RotatorPage : public CWebRotatingImageDlg
{
protected:
    // Stands in for the modal dialog: it supplies a picture path and reports acceptance, so the
    // operation goes on without waiting for a user.
    int RunItemDialog(CAddImageDlg& dialog) override
    {
        dialog.m_strImage = "/p/added.gif";
        return QDialog::Accepted;
    }
};

class SpotsPage : public CHotSpotsPage
{
protected:
    // Accepts the dialog's values untouched; a new spot needs nothing typed in.
    int RunDialog(CHotSpotDlg&) override { return QDialog::Accepted; }
};

const RowCase kRowCases[] = {
    {"drop-down options",
     [] {
         ComboboxValues v;
         v.items = Pairs(kRows);
         auto page = std::make_unique<CWebComboboxPage1>(v);
         // Run by hand because the page is used here without a sheet around it. It comes after the
         // values are given and before the test counts the rows.
         page->OnInitPage();
         // Replaces the dialog with a function that types a text and accepts. The explicit int
         // gives the lambda the return type of an Exec result.
         page->runDialog = [](CAddItemDlg& dlg) {
             dlg.m_text = "typed";
             return int(QDialog::Accepted);
         };
         return std::unique_ptr<QWidget>(std::move(page));
     },
     [](QWidget* w) { return static_cast<CWebComboboxPage1*>(w)->List(); },
     [](QWidget* w) { static_cast<CWebComboboxPage1*>(w)->OnAdd(); },
     [](QWidget* w) { static_cast<CWebComboboxPage1*>(w)->OnEdit(); },
     [](QWidget* w) { static_cast<CWebComboboxPage1*>(w)->OnRemove(); }},
    {"name and value list",
     [] {
         auto list = std::make_unique<CNameValueList>(QStringLiteral("Add"), QStringLiteral("Edit"));
         list->SetEntries(Pairs(kRows));
         list->runDialog = [](CAddHiddenFieldDlg& dlg) {
             dlg.m_name = "typed";
             return int(QDialog::Accepted);
         };
         return std::unique_ptr<QWidget>(std::move(list));
     },
     [](QWidget* w) { return static_cast<CNameValueList*>(w)->List(); },
     [](QWidget* w) { static_cast<CNameValueList*>(w)->OnAdd(); },
     [](QWidget* w) { static_cast<CNameValueList*>(w)->OnEdit(); },
     [](QWidget* w) { static_cast<CNameValueList*>(w)->OnDelete(); }},
    {"banner rotator pictures",
     [] {
         auto page = std::make_unique<RotatorPage>();
         for (int i = 0; i < kRows; ++i) {
             // Pictures and links are parallel arrays, so an entry goes into both on each pass;
             // "|" is a link entry with its fields empty.
             page->m_values.pictures.Add(CString::Formatted("/p/b%d.gif", i));
             page->m_values.links.Add("|");
         }
         page->OnInitPage();
         return std::unique_ptr<QWidget>(std::move(page));
     },
     [](QWidget* w) { return static_cast<CWebRotatingImageDlg*>(w)->List(); },
     [](QWidget* w) { static_cast<CWebRotatingImageDlg*>(w)->OnAdd(); },
     [](QWidget* w) { static_cast<CWebRotatingImageDlg*>(w)->OnEdit(); },
     [](QWidget* w) { static_cast<CWebRotatingImageDlg*>(w)->OnRemove(); }},
    {"image map hot spots",
     [] {
         auto page = std::make_unique<SpotsPage>();
         for (int i = 0; i < kRows; ++i) {
             CHotSpot spot;
             spot.m_strLink = CString::Formatted("s%d.html", i);
             page->m_hotSpots.Add(spot);
         }
         page->OnInitPage();
         return std::unique_ptr<QWidget>(std::move(page));
     },
     [](QWidget* w) { return static_cast<CHotSpotsPage*>(w)->List(); },
     [](QWidget* w) { static_cast<SpotsPage*>(w)->OnAdd(CHotSpot::Circle); },
     [](QWidget* w) { static_cast<CHotSpotsPage*>(w)->OnEdit(); },
     [](QWidget* w) { static_cast<CHotSpotsPage*>(w)->OnRemove(); }},
};

// Counts measures rather than time, so the result does not depend on the machine. A list of three
// columns may ask for 3 measures per operation, whereas fitting all 2501 rows after Add would ask
// for 7503.
TEST(BigLists, AddEditAndRemoveMeasureOnlyTheirRow)
{
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> page = c.make();
        QTreeWidget* list = c.list(page.get());
        ASSERT_EQ(list->topLevelItemCount(), kRows);
        // The list is the parent and deletes the delegate, because a view does not take ownership
        // of the delegate it is given. It is installed after the page is filled, so the measures
        // made while filling are not counted.
        auto* delegate = new CountingDelegate(list);
        list->setItemDelegate(delegate);
        const int columns = list->columnCount();

        c.add(page.get());
        ASSERT_EQ(list->topLevelItemCount(), kRows + 1);
        EXPECT_LE(delegate->measures, columns) << "Add";
        // The new row is expected at the end: with 2500 rows before, its index is 2500.
        EXPECT_FALSE(list->topLevelItem(kRows)->text(0).isEmpty());

        delegate->measures = 0;
        // Edit and Remove work on the selected row, here one in the middle. The counter is reset
        // before the selection, so a measure caused by selecting counts against Edit as well.
        list->setCurrentItem(list->topLevelItem(kRows / 2));
        c.edit(page.get());
        EXPECT_LE(delegate->measures, columns) << "Edit";

        delegate->measures = 0;
        // No new selection is made, so this relies on Edit leaving a row selected. The count then
        // returns to 2500, which shows that exactly one row went.
        c.remove(page.get());
        EXPECT_EQ(list->topLevelItemCount(), kRows);
        EXPECT_LE(delegate->measures, columns) << "Remove";
    }
}

} // namespace
