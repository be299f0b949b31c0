// What the generator writes and copies into the output folder, and what it
// reports when a file cannot be written or copied.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "model/veltranodoc.h"
#include "outputtest.h"
#include "output/htmlgenerator.h"
#include "output/pagescripts.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/profile.h"

using namespace testkinds;

namespace {

// Runs the generator against real files and checks what ends up on disk. SetUp writes three source
// files with different contents, so a copy can be traced to its source, and names an output
// folder. A test then calls GetPageHTML with that folder, which exports objects and copies the
// files they name, or WritePage, which also writes the page and its support files. Afterwards it
// reads the folder back and looks at GetErrors(), where failures are collected while the page text
// is still produced.
class GeneratorFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CHTMLGenerator::ResetZIndex();
        WriteFileBytes(home.Path("src/bg.gif"), "page background");
        WriteFileBytes(home.Path("src/obj.gif"), "object background");
        WriteFileBytes(home.Path("src/a.mid"), "sound");
        // This just names the folder and creates nothing, which the test without a folder relies
        // on. The closing slash is needed because tests append file names directly.
        out = home.Path("out/");
    }
    ScopedOutputHome home;
    CHTMLGenerator gen;
    TestPage page;
    CString out;
};

} // namespace

TEST_F(GeneratorFilesTest, WithoutAFolderNothingIsExportedOrCopied)
{
    gen.Inputs().backgroundImage = home.Path("src/bg.gif");
    gen.Inputs().soundFile = home.Path("src/a.mid");
    auto* obj = page.Add<CTestKind>(CRect(0, 0, 5, 5), "", "Text1");
    obj->m_backImage = home.Path("src/obj.gif");
    const CString html = gen.GetPageHTML(page.List(), nullptr);
    EXPECT_TRUE(obj->m_exportedTo.empty());
    EXPECT_FALSE(FileExists(home.Path("out")));
    EXPECT_NE(html.Find("<body background=\"bg.gif\" "), -1);
    EXPECT_NE(html.Find("<bgsound src=\"a.mid\" loop=\"0\">"), -1);
    EXPECT_TRUE(gen.GetErrors().IsEmpty());
}

TEST_F(GeneratorFilesTest, WithAFolderEveryFileIsCopiedAndEveryObjectExports)
{
    gen.Inputs().backgroundImage = home.Path("src/bg.gif");
    gen.Inputs().soundFile = home.Path("src/a.mid");
    auto* obj = page.Add<CTestKind>(CRect(0, 0, 5, 5), "", "Text1");
    obj->m_backImage = home.Path("src/obj.gif");
    auto* child = page.Add<CTestKind>(CRect(0, 0, 5, 5), "", "Child1");
    // Neither an object with a parent id nor the one at x = -9 below is an ordinary block of the
    // page, but both must still export. The check below expects exactly one export each, to this
    // folder.
    child->SetParentId(3);
    auto* hidden = page.Add<CTestKind>(CRect(-9, 0, 5, 5), "", "Off1");
    WriteFileBytes(out + "bg.gif", "an older copy");

    gen.GetPageHTML(page.List(), out);
    EXPECT_EQ(ReadFileBytes(out + "bg.gif"), "page background");
    EXPECT_EQ(ReadFileBytes(out + "obj.gif"), "object background");
    EXPECT_EQ(ReadFileBytes(out + "a.mid"), "sound");
    for (const CTestKind* o : {obj, child, hidden})
        EXPECT_EQ(o->m_exportedTo, std::vector<CString>({out})) << o->GetName().c_str();
    EXPECT_TRUE(gen.GetErrors().IsEmpty());
}

// A web address is written whole wherever the page names a file, and
// nothing is copied for it; only local paths are cut to their file name.
TEST_F(GeneratorFilesTest, WebAddressesAreWrittenWholeAndNotCopied)
{
    // The scheme may be in capitals and may contain digits, a plus sign or a dot, as the second
    // and last entries show.
    const char* addresses[] = {"http://example.com/pics/a.gif", "HTTP://example.com/a.mid", "https://cdn.example/x/y.png",
                               "ftp://files.example/s/bg.gif", "svn+ssh.2://h/p/q.gif"};
    int n = 0;
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        CHTMLGenerator g;
        TestPage p;
        g.Inputs().backgroundImage = address;
        g.Inputs().soundFile = address;
        p.Add<CTestKind>(CRect(0, 0, 5, 5), "", "Text1")->m_backImage = address;
        const CString folder = home.Path("web") + CString::Formatted("%d/", n++);
        const CString html = g.GetPageHTML(p.List(), folder);
        EXPECT_NE(html.Find("<body background=\"" + CString(address) + "\" bgcolor="), -1);
        EXPECT_NE(html.Find("<bgsound src=\"" + CString(address) + "\" loop="), -1);
        EXPECT_NE(html.Find("background-image:url(" + CString(address) + ");"), -1);
        EXPECT_TRUE(g.GetErrors().IsEmpty());
        // The folder is still made for a page background, whatever it names,
        // and stays empty.
        EXPECT_TRUE(FileExists(folder));
        EXPECT_TRUE(QDir(paths::ToDiskPath(folder)).isEmpty());
    }
    // Local paths, Windows or Linux, are cut to the file name.
    gen.Inputs().soundFile = "C:\\media\\a.mid";
    // The dot in the directory name must not disturb the cut: the name starts after the last
    // separator.
    page.Add<CTestKind>(CRect(0, 0, 5, 5), "", "Text1")->m_backImage = "/home/u/my.pics/o.gif";
    const CString html = gen.GetPageHTML(page.List(), nullptr);
    EXPECT_NE(html.Find("<bgsound src=\"a.mid\" loop="), -1);
    EXPECT_NE(html.Find("background-image:url(o.gif);"), -1);
}

// Names read from a page file are reduced to a bare name before they meet
// the output folder: nothing lands beside or above it.
TEST_F(GeneratorFilesTest, CopiesStayInsideTheOutputFolder)
{
    WriteFileBytes(home.Path("x.gif"), "outside");
    const CString site = home.Path("a/b/site/");
    ASSERT_TRUE(QDir().mkpath(paths::ToDiskPath(site)));
    gen.Inputs().soundFile = home.Path("src/a.mid");
    auto* obj = page.Add<CTestKind>(CRect(0, 0, 5, 5), "", "Text1");
    obj->m_backImage = home.Path("src/obj.gif");
    // Nothing is left of this name once it is reduced, so it is reported and not copied. It is the
    // single error expected; the sound and the object's picture are still copied.
    gen.Inputs().backgroundImage = "..";   // nothing safe is left of it
    gen.GetPageHTML(page.List(), site);
    EXPECT_EQ(ReadFileBytes(site + "a.mid"), "sound");
    EXPECT_EQ(ReadFileBytes(site + "obj.gif"), "object background");
    EXPECT_EQ(ReadFileBytes(home.Path("x.gif")), "outside");
    EXPECT_EQ(QDir(paths::ToDiskPath(home.Path("a/b"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("site")});
    ASSERT_EQ(gen.GetErrors().GetSize(), 1);
    EXPECT_NE(gen.GetErrors()[0].Find("no usable file name"), -1);
}

// Within one run a file that many objects share is copied once; the next
// run copies it again.
TEST_F(GeneratorFilesTest, ASharedFileIsCopiedOncePerRun)
{
    for (int i = 0; i < 3; ++i)
        page.Add<CTestKind>(CRect(0, 0, 5, 5), "", CString::Formatted("Text%d", i + 1))->m_backImage =
            home.Path("src/obj.gif");
    {
        // The run lasts as long as this object, so the braces set its end. The record of copied
        // files is shared between generators: inner is a new one and still leaves the marker text
        // alone. After the block the same call copies again and replaces the marker.
        COutputRun run;
        gen.GetPageHTML(page.List(), out);
        EXPECT_EQ(ReadFileBytes(out + "obj.gif"), "object background");
        // Changed behind the run's back: a copy inside the run would show.
        WriteFileBytes(out + "obj.gif", "untouched");
        CHTMLGenerator inner;
        inner.GetPageHTML(page.List(), out);
        EXPECT_EQ(ReadFileBytes(out + "obj.gif"), "untouched");
    }
    gen.GetPageHTML(page.List(), out);
    EXPECT_EQ(ReadFileBytes(out + "obj.gif"), "object background");
    EXPECT_TRUE(gen.GetErrors().IsEmpty());
}

// Each failure is reported; the page still names the file.
TEST_F(GeneratorFilesTest, FailedCopiesAndExportsAreReported)
{
    gen.Inputs().backgroundImage = "C:\\missing\\gone.gif";
    gen.Inputs().soundFile = home.Path("src/none.mid");
    auto* obj = page.Add<CTestKind>(CRect(0, 0, 5, 5), "", "Text1");
    obj->m_backImage = home.Path("src/lost.gif");
    obj->m_exportResult = FALSE;
    const CString html = gen.GetPageHTML(page.List(), out);
    EXPECT_NE(html.Find("background=\"gone.gif\""), -1);
    // Three failed copies and one refused export make four. The messages are joined because their
    // order does not matter here, and the count is asserted first since the next line reads
    // entries 0 to 3.
    ASSERT_EQ(gen.GetErrors().GetSize(), 4);
    const CString all = gen.GetErrors()[0] + gen.GetErrors()[1] + gen.GetErrors()[2] + gen.GetErrors()[3];
    for (const char* name : {"gone.gif", "none.mid", "lost.gif", "Text1"})
        EXPECT_NE(all.Find(name), -1) << name;
}

// A file already in the output folder is its own copy and must survive.
TEST_F(GeneratorFilesTest, CopyOntoItselfKeepsTheFile)
{
    WriteFileBytes(out + "bg.gif", "in place");
    // Source and target are the same path. A copy that cleared its target first would destroy its
    // own source.
    gen.Inputs().backgroundImage = out + "bg.gif";
    gen.GetPageHTML(page.List(), out);
    EXPECT_EQ(ReadFileBytes(out + "bg.gif"), "in place");
    EXPECT_TRUE(gen.GetErrors().IsEmpty());
}

TEST_F(GeneratorFilesTest, WritePageWritesSupportFilesAsNeeded)
{
    struct Case { BOOL preview, png, htmlOnly; bool nolinks, pngFiles; };
    // Preview brings nolinks.html, even when only HTML is wanted. The two PNG files need pngFix
    // and are left out when htmlOnly is set, as the last row shows.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, false, false},
        {TRUE, FALSE, FALSE, true, false},
        {FALSE, TRUE, FALSE, false, true},
        {TRUE, TRUE, TRUE, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The folders are w0 to w3, but n has already moved on when a check fails, so 1 in a
        // message means w0.
        const CString folder = home.Path("w") + CString::Formatted("%d/", n++);
        // Writing this file also creates the folder, which WritePage does not do itself.
        WriteFileBytes(folder + "keep.txt", "x");
        CHTMLGenerator g;
        g.SetPreview(c.preview);
        g.Needs().pngFix = c.png;
        EXPECT_TRUE(g.WritePage(page.List(), folder + "page.html", c.htmlOnly));
        EXPECT_TRUE(g.IsPageWritten());
        // The page has no objects, so no z-index numbers are taken and a second call gives the
        // same text.
        EXPECT_EQ(ReadFileBytes(folder + "page.html").toStdString(), g.GetPageHTML(page.List(), nullptr).str());
        EXPECT_EQ(FileExists(folder + "nolinks.html"), c.nolinks) << n;
        EXPECT_EQ(FileExists(folder + "trans.gif"), c.pngFiles) << n;
        EXPECT_EQ(FileExists(folder + "pngfix.htc"), c.pngFiles) << n;
        if (c.nolinks) {
            EXPECT_EQ(ReadFileBytes(folder + "nolinks.html"), GetSupportFile("NoLinks.HTML"));
        }
    }
}

TEST_F(GeneratorFilesTest, PageThatCannotBeWrittenWritesNothingAndSaysSo)
{
    gen.SetPreview(TRUE);
    gen.Needs().pngFix = TRUE;
    // The object, the preview flag and pngFix each give WritePage more to do. None of it may
    // happen once the page itself has failed, so the list holds that one error and the object is
    // not exported.
    auto* obj = page.Add<CTestKind>(CRect(0, 0, 5, 5), "", "Text1");
    // The page's folder does not exist.
    const CString folder = home.Path("absent/");
    EXPECT_FALSE(gen.WritePage(page.List(), folder + "page.html", FALSE));
    EXPECT_FALSE(gen.IsPageWritten());
    EXPECT_FALSE(FileExists(home.Path("absent")));
    EXPECT_TRUE(obj->m_exportedTo.empty());
    ASSERT_EQ(gen.GetErrors().GetSize(), 1);
    EXPECT_NE(gen.GetErrors()[0].Find("page.html"), -1);
}

TEST_F(GeneratorFilesTest, WritePageReportsAFailedCopyButWritesThePage)
{
    gen.Inputs().soundFile = home.Path("src/none.mid");
    // FALSE means that something was reported, not that the page is missing; IsPageWritten tells
    // the two apart.
    EXPECT_FALSE(gen.WritePage(page.List(), home.Path("page.html"), FALSE));
    EXPECT_TRUE(gen.IsPageWritten());
    EXPECT_TRUE(FileExists(home.Path("page.html")));
    EXPECT_EQ(gen.GetErrors().GetSize(), 1);
}

namespace {

// Asks its page for a generated picture's name while its HTML is written,
// and notes what the counter file held at that moment.
class NamingKind : public CTestKind
{
public:
    using CTestKind::CTestKind;
    CString GetHTML(BOOL, BOOL) override
    {
        // The counter is read before a name is made. If each name were saved at once, the second
        // object would find 42 here. The call below goes through m_pDocument, so the object has to
        // belong to a document.
        m_counterSeen = CounterProfile().GetProfileString("Settings", "UniqueFileId");
        m_name = m_pDocument->MakeUniqueFileName("gif");
        return "<img src=\"" + m_name + "\">";
    }
    CString m_counterSeen;
    CString m_name;
};

} // namespace

TEST_F(GeneratorFilesTest, APageReadsAndWritesTheCounterFileOnceForAllItsPictures)
{
    CVeltranoDoc doc;
    std::vector<NamingKind*> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(new NamingKind(CRect(0, 20 * i, 10, 20 * i + 10)));
        doc.AddObject(objects.back());
    }
    // The stored value is the last number used, so the three names start at 41 + 1, padded to five
    // digits.
    ASSERT_TRUE(CounterProfile().WriteProfileInt("Settings", "UniqueFileId", 41));
    const CString html = gen.GetPageHTML(doc.GetObjects(), nullptr);
    const char* names[] = {"wz00042.gif", "wz00043.gif", "wz00044.gif"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(objects[i]->m_name, names[i]);
        EXPECT_EQ(objects[i]->m_counterSeen, "41") << "the counter file is written once, after the page";
        EXPECT_GE(html.Find(names[i]), 0);
    }
    // The last number used is saved, not the next free one. The default of -1 would show a value
    // that was never stored.
    EXPECT_EQ(CounterProfile().GetProfileInt("Settings", "UniqueFileId", -1), 44);
}
