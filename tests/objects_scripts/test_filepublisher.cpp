// The file publisher: what it copies at publish (and what it refuses), its
// record, its empty HTML, its clone and its sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QTreeWidget>

#include "applet_env.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/scripts/webfilepublisher.h"
#include "objects/scripts/webfilepublisherdlg.h"
#include "platform/paths.h"

using namespace applet_test;

namespace {

// Keeps order and duplicates as given, because both matter to the tests: it builds the input lists
// and also the lists they are compared with.
CStringArray List(std::initializer_list<CString> items)
{
    CStringArray a;
    for (const CString& s : items)
        a.Add(s);
    return a;
}

// An empty list counts as success and writes nothing; a filled one is copied flat into the output
// folder.
TEST(FilePublisherFiles, CopiesEveryListedFileUnderItsName)
{
    const QString folder = TempFolder();
    const CString out = paths::FromDiskPath(folder + "out/");
    QDir().mkpath(folder + "out");
    CWebFilePublisher pub(CRect(0, 0, 10, 10));
    EXPECT_TRUE(pub.ExportFiles(out)) << "an empty list";
    EXPECT_TRUE(QDir(folder + "out").isEmpty());

    // Two files of one name: the later in the list wins. One file twice is fine.
    const CString first = WriteFile(folder + "a", "same.js", "first");
    // Both files are named same.js. Copied in list order, "first" is written and then replaced by
    // "second", so a copy has to overwrite what is there. The repeated clip must not count as a
    // failure.
    const CString second = WriteFile(folder + "b", "same.js", "second");
    const CString clip = WriteFile(folder + "b", "clip.mp3", "music");
    pub.SetFiles(List({first, clip, second, clip}));
    EXPECT_TRUE(pub.ExportFiles(out));
    EXPECT_EQ(ReadFile(folder + "out/same.js"), "second");
    EXPECT_EQ(ReadFile(folder + "out/clip.mp3"), "music");
}

TEST(FilePublisherFiles, AFileThatCannotBeCopiedIsReportedAndTheRestStillGo)
{
    const QString folder = TempFolder();
    const CString out = paths::FromDiskPath(folder + "out/");
    QDir().mkpath(folder + "out");
    const CString before = WriteFile(folder + "src", "before.css", "b");
    const CString after = WriteFile(folder + "src", "after.css", "a");
    CWebFilePublisher pub(CRect(0, 0, 10, 10));
    // The missing file stands in the middle on purpose of order: a loop that stopped at it would
    // lose after.css, and one that kept only the last result would return TRUE.
    pub.SetFiles(List({before, paths::FromDiskPath(folder + "src/missing.js"), after}));
    EXPECT_FALSE(pub.ExportFiles(out));
    EXPECT_EQ(ReadFile(folder + "out/before.css"), "b");
    EXPECT_EQ(ReadFile(folder + "out/after.css"), "a");
    EXPECT_FALSE(QFile::exists(folder + "out/missing.js"));
}

TEST(FilePublisherFiles, NamesFromThePageFileNeverLeaveTheFolder)
{
    const QString folder = TempFolder();
    // The output folder lies one level inside site/, so a file that slipped out by one step would
    // turn up in the listing of site/.
    QDir().mkpath(folder + "site/out");
    const CString out = paths::FromDiskPath(folder + "site/out/");
    const CString source = WriteFile(folder + "src", "x.txt", "x");
    // A Windows-made path lands under its bare name; a name that is only
    // ".." has no bare name and is refused.
    const CString windows = paths::FromDiskPath(folder + "src") + "\\..\\src\\x.txt";
    CWebFilePublisher pub(CRect(0, 0, 10, 10));
    // The first entry ends in "..", the second mixes slashes and backslashes. The refusal makes
    // the result FALSE, but the second is still copied, as x.txt.
    pub.SetFiles(List({paths::FromDiskPath(folder + "src/.."), windows}));
    EXPECT_FALSE(pub.ExportFiles(out));
    EXPECT_EQ(QDir(folder + "site").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"out"});
    EXPECT_EQ(QDir(folder + "site/out").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"x.txt"});
    // The source lies outside the output folder and must come through unchanged.
    EXPECT_EQ(ReadFile(paths::ToDiskPath(source)), "x");
}

TEST(FilePublisherRecord, RoundTripsInEveryVersionAndWritesNoHtml)
{
    CVeltranoDoc doc;
    CWebFilePublisher pub(CRect(3, 4, 40, 50));
    pub.SetName("FilePublisher1");
    pub.SetHtmlBefore("<!--b-->");
    pub.SetHtmlAfter("<!--a-->");
    // One path of each style goes in, and both must come back exactly as written.
    pub.SetFiles(List({"C:\\site\\a.js", "/home/u/b.mp3"}));
    const std::vector<uint8_t> bytes = StoreRecord(pub);
    CWebFilePublisher back;
    EXPECT_EQ(LoadRecord(back, bytes, &doc), bytes.size());
    EXPECT_EQ(StoreRecord(back), bytes);
    EXPECT_TRUE(CompareStringArrays(back.GetFiles(), pub.GetFiles()));
    // HTML before and after the object was set above, yet the result is empty with either pair of
    // flags.
    EXPECT_EQ(pub.GetHTML(FALSE, FALSE), "");
    EXPECT_EQ(pub.GetHTML(TRUE, TRUE), "");
    EXPECT_FALSE(pub.IsDivWrapped());
    EXPECT_EQ(pub.GetTypeCode(), 36);

    for (int version : {650, 790, 910}) {
        doc.SetFileVersion(version);
        Bytes old;
        // The base part is followed by a 16-bit count and that many path strings, the same in all
        // three versions.
        old.base(version, CRect(0, 0, 20, 20), "F").u16(1).str("/x/y.js");
        CWebFilePublisher loaded;
        EXPECT_EQ(LoadRecord(loaded, old.data(), &doc), old.data().size()) << version;
        ASSERT_EQ(loaded.GetFiles().GetSize(), 1);
        EXPECT_EQ(loaded.GetFiles()[0], "/x/y.js");
    }
}

TEST(FilePublisherSheet, ListEditsAndOkRecordsOnlyAChange)
{
    AnsweringUi ui;
    CVeltranoDoc doc;
    auto* pub = new CWebFilePublisher(CRect(0, 0, 32, 32));
    doc.AddObject(pub);
    pub->SetFiles(List({"/a/one.js", "/a/two.js"}));
    // Taken after the list is filled, so the undo count and the flag reflect only what the sheet
    // does.
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();

    // OK on the list as it was: no step, not modified.
    ui.answer = [](QDialog* dialog) {
        static_cast<CPropertySheet*>(dialog)->accept();
        return dialog->result();
    };
    pub->Properties();
    EXPECT_EQ(ui.titles.value(0), "File Publisher Properties");
    EXPECT_EQ(doc.GetUndoCount(), steps);
    EXPECT_FALSE(doc.IsModified());

    // Remove "one", add it back (twice, with a new file): the order differs.
    ui.answer = [&ui](QDialog* dialog) {
        auto* sheet = static_cast<CPropertySheet*>(dialog);
        auto* page = static_cast<CWebFilePublisherDlg*>(sheet->GetPage(0));
        QTreeWidget* list = page->findChild<QTreeWidget*>("id_339");
        EXPECT_EQ(list->headerItem()->text(0), "Filename");
        // OnRemove works on the selection, so the first row, /a/one.js, is selected beforehand.
        list->topLevelItem(0)->setSelected(true);
        page->OnRemove();
        // The file dialog's answer is set while the sheet is open, which is why the function
        // captures ui by reference.
        ui.files = {"/a/one.js", "/a/one.js", "/b/three.css"};
        page->OnAdd();
        sheet->accept();
        return sheet->result();
    };
    pub->Properties();
    EXPECT_TRUE(ui.titles.contains("Select one or more files"));
    // Removing leaves two.js alone; the three chosen files are then appended in order, and the
    // double is kept.
    const CStringArray expected = List({"/a/two.js", "/a/one.js", "/a/one.js", "/b/three.css"});
    EXPECT_TRUE(CompareStringArrays(pub->GetFiles(), expected));
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_TRUE(doc.IsModified());

    // Remove All, then Cancel: nothing changes.
    ui.answer = [](QDialog* dialog) {
        // The page's list is emptied, but the Rejected answer must keep that from the object.
        static_cast<CWebFilePublisherDlg*>(static_cast<CPropertySheet*>(dialog)->GetPage(0))->OnRemoveAll();
        return int(QDialog::Rejected);
    };
    pub->Properties();
    EXPECT_TRUE(CompareStringArrays(pub->GetFiles(), expected));
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);

    // Remove All with OK empties the list.
    CWebFilePublisherDlg page(expected);
    // This page stands alone, so only its own m_files is emptied. The publisher keeps its four
    // files for the clone check below.
    page.OnRemoveAll();
    page.OnApply();
    EXPECT_TRUE(page.m_files.IsEmpty());

    auto* copy = static_cast<CWebFilePublisher*>(pub->Clone(&doc));
    EXPECT_TRUE(CompareStringArrays(copy->GetFiles(), expected));
    EXPECT_EQ(copy->GetRect(), pub->GetRect());
}

} // namespace
