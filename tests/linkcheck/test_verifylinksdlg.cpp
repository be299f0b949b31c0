/*
 * Tests the dialog that lists a page's links, verifies them and edits them. Each dialog is built
 * on a document that already holds its objects, and its table is read cell by cell: object, link,
 * status. The tests call the button handlers directly, and a subclass answers the link sheet so
 * that an edit can run without a user. Verification here uses local files only, so no server is
 * needed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QPushButton>
#include <QSizeGrip>
#include <QTableWidget>
#include <QTemporaryDir>

#include "model/veltranodoc.h"
#include "objects/navigation/webgomenu.h"
#include "objects/text/webtext.h"
#include "output/dialogs/verifylinksdlg.h"
#include "output/linkcheck.h"
#include "widgetenv.h"

namespace {

// gtest owns the environment and needs it registered before the tests run, hence the
// namespace-scope initialiser.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_linkcheck"));

// Answers the link sheet with fixed values instead of showing it.
class ScriptedVerifyLinksDlg : public CVerifyLinksDlg
{
public:
    using CVerifyLinksDlg::CVerifyLinksDlg;
    // False plays the part of a cancelled sheet.
    bool accept = true;
    CString newLink, newTarget;
    // What the dialog passed in, taken from the selected row. They stay empty as long as the sheet
    // has not been asked for.
    CString shownLink, shownTarget;

protected:
    bool RunLinkSheet(CString& link, CString& target) override
    {
        // Recorded before the accept check, so a cancelled sheet also shows which values it was
        // given.
        shownLink = link;
        shownTarget = target;
        if (!accept)
            return false;
        link = newLink;
        target = newTarget;
        return true;
    }
};

TEST(VerifyLinksDialog, EmptyPageSaysNoLinksFound)
{
    CVeltranoDoc doc;
    CVerifyLinksDlg dialog(&doc);
    EXPECT_EQ(dialog.windowTitle(), QString("Verify Links - No Links Found"));
    EXPECT_EQ(dialog.List()->rowCount(), 0);
}

TEST(VerifyLinksDialog, GrowsFromItsFirstSizeWithAGrip)
{
    CVeltranoDoc doc;
    CVerifyLinksDlg dialog(&doc);
    dialog.show();
    const QSize first = dialog.size();
    EXPECT_NE(dialog.findChild<QSizeGrip*>(QStringLiteral("id_%1").arg(CResizableDlg::kGripId)), nullptr);
    // The first size is also the smallest, so the dialog can only grow from it.
    EXPECT_EQ(dialog.minimumSize(), first);
    dialog.resize(first.width() + 200, first.height() + 100);
    // Lets pending layout and resize events run before the geometry is read.
    QApplication::processEvents();
    // The list takes the added room; the buttons stay below it.
    EXPECT_GE(dialog.List()->width(), first.width() + 150);
    EXPECT_GT(dialog.findChild<QPushButton*>("id_1")->geometry().top(), dialog.List()->geometry().bottom());
}

TEST(VerifyLinksDialog, RowsStartUnverifiedAndVerifyFillsTheirStatus)
{
    QTemporaryDir dir;
    QFile(dir.filePath("here.html")).open(QIODevice::WriteOnly);
    CVeltranoDoc doc;
    // Only sets the path, and no page is written. The folder of this path is where the relative
    // links are looked up, so "here.html" is found beside it.
    doc.SetPathName(dir.filePath("page.wzq").toStdString());
    auto* text = new CWebText(CRect(0, 0, 10, 10));
    text->SetHTML("<P><A HREF=\"here.html\">a</A><A HREF=\"gone.html\">b</A></P>");
    doc.AddObject(text);

    CVerifyLinksDlg dialog(&doc);
    ASSERT_EQ(dialog.List()->rowCount(), 2);
    EXPECT_EQ(dialog.windowTitle(), QString("Verify Links"));
    EXPECT_EQ(dialog.List()->item(0, 0)->text(), QString("Text"));
    EXPECT_EQ(dialog.List()->item(1, 1)->text(), QString("gone.html"));
    EXPECT_EQ(dialog.List()->item(0, 2)->text(), QString("Not Verified"));

    dialog.OnVerifyLinks();
    // Read straight after the call, so the handler must have filled in every status by the time it
    // returns.
    EXPECT_EQ(dialog.List()->item(0, 2)->text(), QString("Validated URL"));
    EXPECT_EQ(dialog.List()->item(1, 2)->text(), QString("URL not found"));
    // After the run the buttons are back in their idle state: this one can be used again, and
    // there is nothing left to cancel.
    EXPECT_TRUE(dialog.findChild<QPushButton*>("id_338")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("cancelVerify")->isEnabled());
}

TEST(VerifyLinksDialog, EditWritesTheObjectOnlyOnOk)
{
    CVeltranoDoc doc;
    auto* menu = new CWebGoMenu(CRect(0, 0, 10, 10));
    CStringArray entries;
    entries.Add("Home|http://a.example/|_self");
    menu->SetEntries(entries);
    doc.AddObject(menu);
    doc.SetModifiedFlag(FALSE);

    ScriptedVerifyLinksDlg dialog(&doc);
    dialog.OnEdit();   // no row selected: nothing shown
    EXPECT_TRUE(dialog.shownLink.IsEmpty());

    // The handler works on the table's current row, so one has to be chosen before the edit.
    dialog.List()->setCurrentCell(0, 0);
    dialog.accept = false;
    dialog.OnEdit();
    EXPECT_EQ(dialog.shownLink, CString("http://a.example/"));
    EXPECT_EQ(dialog.shownTarget, CString("_self"));
    EXPECT_FALSE(doc.IsModified());

    dialog.accept = true;
    dialog.newLink = "http://b.example/";
    dialog.newTarget = "_blank";
    dialog.OnEdit();
    EXPECT_EQ(menu->GetEntries()[0], CString("Home|http://b.example/|_blank"));
    // The table cell has to follow the edit along with the menu entry, or the list would go on
    // showing the old address.
    EXPECT_EQ(dialog.List()->item(0, 1)->text(), QString("http://b.example/"));
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
