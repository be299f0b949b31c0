// The applet's HTML byte for byte, its record in new and old files, its
// embedded file in templates, its publish copy, its clone and its sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>

#include "applet_env.h"
#include "controls/namevaluedlg.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/scripts/webjava.h"
#include "objects/scripts/webjavadlg.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

using namespace applet_test;

namespace {

CWebJava::Values Sample()
{
    CWebJava::Values v;
    v.file = "C:\\applets\\Clock.class";
    v.codeBase = "classes/";
    v.message = "<b>No Java</b>";
    v.parameters.Add("color|#FF0000");
    v.parameters.Add("speed|5");
    return v;
}

TEST(AppletHtml, MatchesTheExamples)
{
    // One row of the table. The change runs before the values are set, bare is the first argument
    // of GetHTML, and html is the complete expected output, line ends included.
    struct Case
    {
        const char* what;
        // A row with nullptr makes an empty std::function, and calling an empty one throws. The
        // loop therefore tests it before the call.
        std::function<void(CWebJava&, CWebJava::Values&)> change;
        BOOL bare;
        const char* html;
    };
    const Case cases[] = {
        {"full, with the user's HTML", nullptr, FALSE,
         "<!--b--><applet code=\"Clock.class\" id=\"Java1\" codebase=\"classes/\" width=\"200\" height=\"100\" "
         "title=\"t\">\r\n<param name=\"color\" value=\"#FF0000\">\r\n<param name=\"speed\" value=\"5\">\r\n"
         "<b>No Java</b>\r\n</applet>\r\n<!--a-->"},
        {"bare output leaves the user's HTML out", nullptr, TRUE,
         "<applet code=\"Clock.class\" id=\"Java1\" codebase=\"classes/\" width=\"200\" height=\"100\">\r\n"
         "<param name=\"color\" value=\"#FF0000\">\r\n<param name=\"speed\" value=\"5\">\r\n<b>No Java</b>\r\n"
         "</applet>\r\n"},
        {"no code base, no message, a jar and a Linux path",
         [](CWebJava&, CWebJava::Values& v) {
             // A forward-slash path is cut to its last part as well, and a jar goes into the code
             // attribute just as a class does. An empty code base drops the whole attribute, and
             // an empty message drops its line.
             v.file = "/home/u/game.jar";
             v.codeBase.Empty();
             v.message.Empty();
         },
         TRUE,
         "<applet code=\"game.jar\" id=\"Java1\" width=\"200\" height=\"100\">\r\n"
         "<param name=\"color\" value=\"#FF0000\">\r\n<param name=\"speed\" value=\"5\">\r\n</applet>\r\n"},
        {"parameters without '|' and with a second '|'",
         [](CWebJava&, CWebJava::Values& v) {
             v.parameters.RemoveAll();
             // Without a bar the whole text is the name and the value is empty. "a|b|c" gives the
             // name a and the value b; what follows the second bar is not written.
             v.parameters.Add("lonely");
             v.parameters.Add("a|b|c");
             v.message.Empty();
         },
         TRUE,
         "<applet code=\"Clock.class\" id=\"Java1\" codebase=\"classes/\" width=\"200\" height=\"100\">\r\n"
         "<param name=\"lonely\" value=\"\">\r\n<param name=\"a\" value=\"b\">\r\n</applet>\r\n"},
        {"typed text stays inside its attributes",
         [](CWebJava& java, CWebJava::Values& v) {
             // Quotes and angle brackets become entities in code, id, codebase, name and value.
             // The message is different: the first rows show its <b> tags written as they stand.
             java.SetName("J\"1");
             v.file = "/x/a\"b.class";
             v.codeBase = "c\"><script>";
             v.parameters.RemoveAll();
             v.parameters.Add("n\"|v<\">");
             v.message.Empty();
         },
         TRUE,
         "<applet code=\"a&quot;b.class\" id=\"J&quot;1\" codebase=\"c&quot;&gt;&lt;script&gt;\" width=\"200\" "
         "height=\"100\">\r\n<param name=\"n&quot;\" value=\"v&lt;&quot;&gt;\">\r\n</applet>\r\n"},
        {"a web address is named whole; the rectangle is normalised",
         [](CWebJava& java, CWebJava::Values& v) {
             // The corners are swapped, yet the tag must keep a positive size: 210 - 10 = 200 wide
             // and 120 - 20 = 100 high.
             java.SetRectDirect(CRect(210, 120, 10, 20));
             v.file = "http://example.com/a/Clock.class";
             v.codeBase.Empty();
             v.parameters.RemoveAll();
             v.message.Empty();
         },
         TRUE, "<applet code=\"http://example.com/a/Clock.class\" id=\"Java1\" width=\"200\" height=\"100\">\r\n</applet>\r\n"},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps one row's change from reaching the next.
        CWebJava java(CRect(10, 20, 210, 120));
        java.SetName("Java1");
        java.SetHtmlBefore("<!--b-->");
        java.SetHtmlInside("title=\"t\"");
        java.SetHtmlAfter("<!--a-->");
        CWebJava::Values v = Sample();
        if (c.change)
            c.change(java, v);
        // The change edits the local copy v, so the values can go into the object only after it
        // has run.
        java.SetValues(v);
        // The second argument switches preview on or off and must not alter the text, so both
        // calls share one expected string.
        EXPECT_EQ(java.GetHTML(c.bare, FALSE), c.html) << c.what;
        EXPECT_EQ(java.GetHTML(c.bare, TRUE), c.html) << c.what << " (preview)";
    }
}

// Storing, loading and storing again must give the same bytes, which shows up a field that is
// written one way and read another. The sizes are compared too, so that a load which stops early
// cannot pass.
TEST(AppletRecord, RoundTripsAndReadsOlderFiles)
{
    CVeltranoDoc doc;
    CWebJava java(CRect(1, 2, 30, 40));
    java.SetName("Java1");
    java.SetValues(Sample());
    const std::vector<uint8_t> bytes = StoreRecord(java);
    CWebJava back;
    EXPECT_EQ(LoadRecord(back, bytes, &doc), bytes.size());
    EXPECT_EQ(StoreRecord(back), bytes);
    EXPECT_TRUE(back.GetValues() == Sample());

    // The applet's own fields follow the base part, with no gate of their
    // own: a file of any version holds all four.
    for (int version : {650, 790, 910}) {
        // The document and the handmade base part get the same version, so the reader expects the
        // layout that the bytes really have.
        doc.SetFileVersion(version);
        Bytes old;
        // The order is file, code base, message, then a 16-bit count followed by that many
        // parameter strings. Here the count 2 is followed by "a|1" and "b|2".
        old.base(version, CRect(0, 0, 50, 60), "J").str("/a/Hi.class").str("cb").str("msg").u16(2).str("a|1").str(
            "b|2");
        CWebJava loaded;
        EXPECT_EQ(LoadRecord(loaded, old.data(), &doc), old.data().size()) << version;
        const CWebJava::Values v = loaded.GetValues();
        EXPECT_EQ(v.file, "/a/Hi.class");
        EXPECT_EQ(v.codeBase, "cb");
        EXPECT_EQ(v.message, "msg");
        // This has to stop the test on a wrong count, because the next check indexes the second
        // element.
        ASSERT_EQ(v.parameters.GetSize(), 2);
        EXPECT_EQ(v.parameters[1], "b|2");
    }
}

// The file goes from disk into the template and out again beside a second document. The loaded
// object must name the new copy, under the same file name and with the same bytes.
TEST(AppletRecord, TemplateCarriesTheAppletFile)
{
    const QString folder = TempFolder();
    const CString file = WriteFile(folder + "src", "Clock.class", QByteArray("\xCA\xFE\xBA\xBE", 4));
    CVeltranoDoc doc;
    auto* java = new CWebJava(CRect(0, 0, 100, 100));
    doc.AddObject(java);
    CWebJava::Values v = Sample();
    v.file = file;
    java->SetValues(v);
    const CString kvt = paths::FromDiskPath(folder) + "t.kvt";
    ASSERT_TRUE(doc.SaveAsTemplate(kvt)) << doc.GetLastError().c_str();

    CVeltranoDoc loaded;
    // The second document gets a path in a different folder before the template is loaded, so the
    // old and the new place of the applet cannot be the same.
    loaded.SetPathName(paths::FromDiskPath(folder + "page/") + "p.wzq");
    QDir().mkpath(folder + "page");
    ASSERT_TRUE(loaded.LoadTemplate(kvt)) << loaded.GetLastError().c_str();
    ASSERT_EQ(loaded.GetObjectCount(), 1);
    const auto* back = static_cast<const CWebJava*>(loaded.GetObjects().GetHead());
    const CString path = back->GetValues().file;
    EXPECT_NE(path, file) << "the applet comes from the template, not from its old place";
    EXPECT_EQ(paths::FileName(path), "Clock.class");
    EXPECT_EQ(ReadFile(paths::ToDiskPath(path)), QByteArray("\xCA\xFE\xBA\xBE", 4));
}

TEST(AppletFiles, PublishCopiesTheAppletUnderItsName)
{
    const QString folder = TempFolder();
    const CString out = paths::FromDiskPath(folder + "out/");
    QDir().mkpath(folder + "out");
    CWebJava java(CRect(0, 0, 10, 10));
    CWebJava::Values v;

    // No file and a file that is gone copy nothing and succeed.
    java.SetValues(v);
    EXPECT_TRUE(java.ExportFiles(out));
    v.file = paths::FromDiskPath(folder + "gone.class");
    java.SetValues(v);
    EXPECT_TRUE(java.ExportFiles(out));
    // This is checked before the first real copy, since afterwards the folder is no longer empty
    // and the check would prove nothing.
    EXPECT_TRUE(QDir(folder + "out").isEmpty());

    v.file = WriteFile(folder + "src", "Clock.jar", "jar bytes");
    java.SetValues(v);
    EXPECT_TRUE(java.ExportFiles(out));
    EXPECT_EQ(ReadFile(folder + "out/Clock.jar"), "jar bytes");

    // A copy that fails is reported.
    EXPECT_FALSE(java.ExportFiles(paths::FromDiskPath(folder + "no/such/folder/")));
}

// Properties() hands its sheet to the answer function, which plays the user: it edits the controls
// and returns the dialog's result. Three rounds follow on one object: OK unchanged, OK after
// edits, and Cancel.
TEST(AppletSheet, OkRecordsOneStepOnlyWhenSomethingChanged)
{
    AnsweringUi ui;
    CVeltranoDoc doc;
    auto* java = new CWebJava(CRect(0, 0, 100, 100));
    doc.AddObject(java);
    java->SetValues(Sample());
    // The snapshot and the cleared flag come after the setup, so that later counts measure the
    // sheet alone. The number of steps is read rather than assumed.
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();

    ui.answer = [](QDialog* dialog) {
        static_cast<CPropertySheet*>(dialog)->accept();
        return dialog->result();
    };
    java->Properties();
    EXPECT_EQ(ui.titles.value(0), "Java Applet Properties");
    EXPECT_EQ(doc.GetUndoCount(), steps) << "OK without a change";
    EXPECT_FALSE(doc.IsModified());

    // Edit the code base, add a parameter, delete the first one.
    ui.answer = [](QDialog* dialog) {
        auto* sheet = static_cast<CPropertySheet*>(dialog);
        auto* page = static_cast<CWebJavaDlg*>(sheet->GetPage(0));
        // Controls are looked up by object name: id_216 is the code base, id_215 the parameter
        // list and id_127 the file. findChild gives null for a name that is gone, so renaming a
        // control makes these calls crash.
        page->findChild<QLineEdit*>("id_216")->setText("lib/");
        // Takes the place of the nested dialog that OnAdd would show. On Accepted the name and
        // value are joined with a bar, here to "size|big".
        page->Parameters()->runDialog = [](CAddHiddenFieldDlg& add) {
            EXPECT_EQ(add.windowTitle(), "Add Parameter");
            add.m_name = "size";
            add.m_value = "big";
            return int(QDialog::Accepted);
        };
        page->Parameters()->OnAdd();
        QTreeWidget* list = page->findChild<QTreeWidget*>("id_215");
        // OnDelete works on the current item, so one must be chosen first. The list goes from
        // color, speed, size to speed, size.
        list->setCurrentItem(list->topLevelItem(0));
        page->Parameters()->OnDelete();
        sheet->accept();
        return sheet->result();
    };
    java->Properties();
    const CWebJava::Values v = java->GetValues();
    EXPECT_EQ(v.codeBase, "lib/");
    ASSERT_EQ(v.parameters.GetSize(), 2);
    EXPECT_EQ(v.parameters[0], "speed|5");
    EXPECT_EQ(v.parameters[1], "size|big");
    // Three edits in one sheet make one undo step, not three.
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_TRUE(doc.IsModified());

    // Cancel after editing keeps the object as it was.
    ui.answer = [](QDialog* dialog) {
        // The field is changed but the answer is Rejected, so the new text must stay in the
        // dialog.
        static_cast<CPropertySheet*>(dialog)->GetPage(0)->findChild<QLineEdit*>("id_127")->setText("x.class");
        return int(QDialog::Rejected);
    };
    java->Properties();
    EXPECT_TRUE(java->GetValues() == v);
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST(AppletSheet, BrowseFillsTheFileFieldAndCloneCopiesTheValues)
{
    AnsweringUi ui;
    // The page works without a sheet or an object: browsing fills the field, and only OnApply
    // carries it into m_values.
    CWebJavaDlg page(Sample());
    ui.files << "/home/u/Tick.class";
    page.OnBrowse();
    EXPECT_EQ(page.findChild<QLineEdit*>("id_127")->text(), "/home/u/Tick.class");
    // value(0) gives an empty string when nothing was recorded, so a missing dialog fails the
    // check instead of crashing.
    EXPECT_TRUE(ui.titles.value(0).contains("*.jar"));
    // Text set by code, not typed, must still mark the page as changed.
    EXPECT_TRUE(page.IsModified());
    page.OnApply();
    EXPECT_EQ(page.m_values.file, "/home/u/Tick.class");
    EXPECT_EQ(page.m_values.message, "<b>No Java</b>");

    CVeltranoDoc doc;
    auto* java = new CWebJava(CRect(5, 6, 70, 80));
    doc.AddObject(java);
    java->SetValues(Sample());
    java->SetHtmlInside("title=\"x\"");
    java->SetHorzAlign(1);
    // Clone also puts the copy into the document, which is why the count rises to 2. The copy
    // needs a name of its own; values, rectangle, alignment and inner HTML stay equal.
    auto* copy = static_cast<CWebJava*>(java->Clone(&doc));
    EXPECT_EQ(doc.GetObjectCount(), 2);
    EXPECT_NE(copy->GetName(), java->GetName());
    EXPECT_TRUE(copy->GetValues() == Sample());
    EXPECT_EQ(copy->GetRect(), java->GetRect());
    EXPECT_EQ(copy->GetHorzAlign(), 1);
    EXPECT_EQ(copy->GetHtmlInside(), "title=\"x\"");
}

} // namespace
