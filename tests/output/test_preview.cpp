// Preview into the temporary folder, and the browser list it opens from.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <string>
#include <unistd.h>

#include "model/veltranodoc.h"
#include "outputtest.h"
#include "output/browserlist.h"
#include "output/preview.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"

using namespace testkinds;

namespace {

// Records what it was asked to open instead of starting anything.
class RecordingLauncher : public CBrowserLauncher
{
public:
    // The word "default" in front tells this call apart from StartBrowser in the record, where the
    // program's path stands in its place.
    bool OpenDefault(const CString& file) override
    {
        calls.push_back("default " + file.str());
        return result;
    }
    // Program and file are joined by one blank, so a path with blanks cannot be told from extra
    // arguments here. RealBrowserIsStartedWithoutAShell checks that with a real process.
    bool StartBrowser(const CString& program, const CString& file) override
    {
        calls.push_back(program.str() + " " + file.str());
        return result;
    }
    std::vector<std::string> calls;
    // The answer to both calls. A test sets it to false to play a browser that does not start.
    bool result = true;
};

// Names and commands are numbered from 0 and all differ, so saving the list does not merge
// entries. The number in the command tells which entry was chosen: Browsers(3) ends with
// /opt/b2/run.
BrowserList Browsers(int count)
{
    BrowserList list;
    for (int i = 0; i < count; ++i)
        list.push_back({CString::Formatted("Browser %d", i), CString::Formatted("/opt/b%d/run", i)});
    return list;
}

// GoogleTest makes a new fixture for each test, so browser lists and preview files do not carry
// over from one to the next. The order of the members matters: own is built from home, and page
// from own, so home has to be declared first.
class PreviewTest : public ::testing::Test
{
protected:
    ScopedOutputHome home;
    CVeltranoDoc doc;
    RecordingLauncher launcher;
    // The user's own folder in the temporary folder.
    CString own = home.Path(("tmp/veltrano-" + std::to_string(::geteuid())).c_str());
    CString page = own + "/preview/preview.html";
};

} // namespace

TEST_F(PreviewTest, BrowserListKeepsTheUsersOrder)
{
    // The names are deliberately not in alphabetical order, so a list that gets sorted on the way
    // would fail. One command has a blank, which must survive as well.
    const BrowserList list = {{"Zeta", "/z"}, {"Alpha", "/a b/alpha"}, {"Mid", "/m"}};
    ASSERT_TRUE(SaveBrowserList(list));
    EXPECT_EQ(LoadBrowserList(), list);
    // The first comparison could be met by values still held in memory; after Reload the list has
    // to come back from what was saved.
    AppProfile().Reload();
    EXPECT_EQ(LoadBrowserList(), list);
}

TEST_F(PreviewTest, SameNameTwiceKeepsTheLaterCommand)
{
    // Names are compared without regard to case, so "One" and "one" are the same entry. It keeps
    // its first place in the list but takes the later command, which leaves two entries: /second,
    // then Two.
    ASSERT_TRUE(SaveBrowserList({{"One", "/first"}, {"Two", "/two"}, {"one", "/second"}}));
    const BrowserList list = LoadBrowserList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].command, "/second");
    EXPECT_EQ(list[1].name, "Two");
}

TEST_F(PreviewTest, EmptyListLeavesAnEmptySection)
{
    // Three entries are saved first, so that saving the empty list has something to remove. The
    // entries must go while the section stays.
    ASSERT_TRUE(SaveBrowserList(Browsers(3)));
    ASSERT_TRUE(SaveBrowserList({}));
    EXPECT_TRUE(AppProfile().HasSection(kBrowsersSection));
    EXPECT_TRUE(LoadBrowserList().empty());
    EXPECT_TRUE(GetBrowserCommand(ID_PREVIEW_FIRST_BROWSER).IsEmpty());
}

TEST_F(PreviewTest, OnlyTheFirstNineEntriesHaveCommands)
{
    ASSERT_TRUE(SaveBrowserList(Browsers(12)));
    // The default browser has its own id and no entry in the list, so it yields no command. Of the
    // twelve saved, b0 to b8 answer to the nine ids, and the id after the last one gives an empty
    // string rather than b9.
    EXPECT_TRUE(GetBrowserCommand(ID_PREVIEW_DEFAULT_BROWSER).IsEmpty());
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(GetBrowserCommand(ID_PREVIEW_FIRST_BROWSER + n), CString::Formatted("/opt/b%d/run", n));
    EXPECT_TRUE(GetBrowserCommand(ID_PREVIEW_LAST_BROWSER + 1).IsEmpty());
}

// Entries too long for the list take no number: the browsers after them are
// numbered as the menu shows them, and the command starts the one chosen.
TEST_F(PreviewTest, TooLongEntriesAreLeftOutOfTheNumbering)
{
    // The first two entries are each one character over a limit, in the command and in the name,
    // and are dropped. The fourth sits exactly on both limits and is kept.
    BrowserList list = {{"Long command", CString('x', kMaxBrowserCommand + 1)},
                        {CString('n', kMaxBrowserName + 1), "/opt/long-name"},
                        {"Good", "/opt/good"},
                        {CString('m', kMaxBrowserName), CString('c', kMaxBrowserCommand)}};
    const BrowserList more = Browsers(12);
    list.insert(list.end(), more.begin(), more.end());
    ASSERT_TRUE(SaveBrowserList(list));

    const BrowserList usable = UsableBrowsers();
    // Nine places: Good, the longest allowed entry, and then seven of the twelve added ones, b0 to
    // b6. That is why the last place, index 8, holds /opt/b6/run.
    ASSERT_EQ(usable.size(), 9u);
    EXPECT_EQ(usable[0].name, "Good");
    EXPECT_EQ(usable[1].command, CString('c', kMaxBrowserCommand)) << "the longest allowed entry is kept";
    EXPECT_EQ(usable[8].command, "/opt/b6/run");
    for (size_t n = 0; n < usable.size(); ++n)
        EXPECT_EQ(GetBrowserCommand(ID_PREVIEW_FIRST_BROWSER + static_cast<int>(n)), usable[n].command) << n;

    // Good was saved third, but the first browser id has to start it, because the two entries
    // before it have no number.
    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_FIRST_BROWSER, launcher);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(launcher.calls, std::vector<std::string>({"/opt/good " + page.str()}));
}

TEST_F(PreviewTest, DefaultBrowserOpensThePreviewFile)
{
    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_DEFAULT_BROWSER, launcher);
    EXPECT_EQ(result.pagePath, page);
    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.errors.IsEmpty());
    EXPECT_EQ(launcher.calls, std::vector<std::string>({"default " + page.str()}));
    EXPECT_TRUE(FileExists(page));
    // The page that disabled links lead to is put beside the preview.
    EXPECT_TRUE(FileExists(own + "/preview/nolinks.html"));
}

TEST_F(PreviewTest, ListedBrowserGetsThePageAsItsArgument)
{
    ASSERT_TRUE(SaveBrowserList({{"First", "/opt/first"}, {"Second", "/opt/Program Files/second"}}));
    // Ids count from the first browser, so adding 1 picks the second entry.
    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_FIRST_BROWSER + 1, launcher);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(launcher.calls, std::vector<std::string>({"/opt/Program Files/second " + page.str()}));
}

TEST_F(PreviewTest, IdWithoutEntryWritesButOpensNothing)
{
    ASSERT_TRUE(SaveBrowserList(Browsers(1)));
    // Only one browser is saved, so the second id has no command. That is not reported as an
    // error: the page is written, opened stays false and the launcher is not called.
    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_FIRST_BROWSER + 1, launcher);
    EXPECT_FALSE(result.opened);
    EXPECT_TRUE(result.errors.IsEmpty());
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_TRUE(FileExists(page));
}

// What was written still opens; what failed is reported.
TEST_F(PreviewTest, FailedFileIsReportedAndThePageStillOpens)
{
    CPageSettings s;
    // Nothing creates this picture, so it cannot be copied beside the page. One error that names
    // the file is expected, and it must not keep the browser from opening.
    s.m_strBackgroundImage = home.Path("nowhere/bg.gif");
    doc.SetSettings(s);
    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_DEFAULT_BROWSER, launcher);
    EXPECT_TRUE(result.opened);
    ASSERT_EQ(result.errors.GetSize(), 1);
    EXPECT_NE(result.errors[0].Find("bg.gif"), -1);
}

TEST_F(PreviewTest, PageThatCannotBeWrittenIsNotOpened)
{
    // A file where the preview folder should be.
    ASSERT_EQ(GetPreviewFolder(), own + "/preview");
    // A folder cannot be made where a file of the same name stands, so the page has nowhere to go.
    // Opening it anyway would show a missing or an old page.
    WriteFileBytes(own + "/preview", "in the way");
    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_DEFAULT_BROWSER, launcher);
    EXPECT_FALSE(result.opened);
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_FALSE(result.errors.IsEmpty());
}

// The preview's folder is closed to other users; a folder of the fixed
// name that another user could have made or reached is never written to.
TEST_F(PreviewTest, PreviewFolderIsPrivate)
{
    // Every right of the group and of other users. A folder passes when none of these bits is set;
    // the owner's own rights are not looked at.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther;
    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_DEFAULT_BROWSER, launcher);
    ASSERT_TRUE(result.opened);
    EXPECT_EQ(result.pagePath, page);
    EXPECT_EQ(QFileInfo(paths::ToDiskPath(own)).permissions() & others, 0);

    enum class Planted { Link, OpenFolder };
    for (const Planted planted : {Planted::Link, Planted::OpenFolder}) {
        SCOPED_TRACE(planted == Planted::Link ? "a link" : "a folder open to others");
        // Each case gets a fresh home, because the preview above has already made a proper folder
        // of the fixed name in the fixture's home.
        ScopedOutputHome other;
        const CString fixed = other.Path(("tmp/veltrano-" + std::to_string(::geteuid())).c_str());
        const QString trap = paths::ToDiskPath(other.Path("trap"));
        ASSERT_TRUE(QDir().mkpath(trap));
        // QFile::link does not create parent folders, so tmp has to exist before the link is
        // placed in it.
        ASSERT_TRUE(QDir().mkpath(paths::ToDiskPath(other.Path("tmp"))));
        if (planted == Planted::Link) {
            ASSERT_TRUE(QFile::link(trap, paths::ToDiskPath(fixed)));
        } else {
            ASSERT_TRUE(QDir().mkpath(paths::ToDiskPath(fixed)));
            // Qt gives owner, user, group and others one hexadecimal digit each, and 7 is read,
            // write and execute. The rights are set after mkpath because the process's umask may
            // hold some back when a folder is made.
            ASSERT_TRUE(QFile::setPermissions(paths::ToDiskPath(fixed), QFile::Permissions(0x7777)));
        }
        RecordingLauncher recorder;
        const PreviewResult moved = PreviewPage(doc, ID_PREVIEW_DEFAULT_BROWSER, recorder);
        ASSERT_TRUE(moved.opened);
        // In the link case, files written through the fixed name would land in this folder.
        EXPECT_TRUE(QDir(trap).isEmpty());
        EXPECT_TRUE(QDir(paths::ToDiskPath(fixed)).isEmpty());
        // Two steps up from the page: the first gives the preview folder, the second the user's
        // folder that holds it. That one must be named like the fixed folder with a dash and more
        // after it, and be closed to others.
        const QString parent = QFileInfo(QFileInfo(paths::ToDiskPath(moved.pagePath)).absolutePath()).absolutePath();
        EXPECT_TRUE(parent.startsWith(paths::ToDiskPath(fixed) + "-")) << parent.toStdString();
        EXPECT_EQ(QFileInfo(parent).permissions() & others, 0);
    }
}

TEST_F(PreviewTest, BrowserThatDoesNotStartIsReported)
{
    launcher.result = false;
    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_DEFAULT_BROWSER, launcher);
    EXPECT_FALSE(result.opened);
    // The caller says so and offers the browser list.
    EXPECT_TRUE(result.defaultBrowserFailed);
    // A default browser that fails is told by the flag alone. A listed program that is missing
    // gives an error text instead, as MissingProgramIsReported shows.
    EXPECT_TRUE(result.errors.IsEmpty());
}

TEST_F(PreviewTest, SecondPreviewOverwritesAndKeepsEarlierFiles)
{
    WriteFileBytes(home.Path("src/bg.gif"), "bg");
    CPageSettings s;
    s.m_strTitle = "First";
    s.m_strBackgroundImage = home.Path("src/bg.gif");
    doc.SetSettings(s);
    PreviewPage(doc, ID_PREVIEW_DEFAULT_BROWSER, launcher);
    s.m_strTitle = "Second";
    // The second page no longer uses the picture, yet the copy made by the first preview has to
    // stay: a preview replaces the page but does not clear the folder.
    s.m_strBackgroundImage.Empty();
    doc.SetSettings(s);
    PreviewPage(doc, ID_PREVIEW_DEFAULT_BROWSER, launcher);
    EXPECT_TRUE(ReadFileBytes(page).contains("<title>Second</title>"));
    EXPECT_EQ(ReadFileBytes(own + "/preview/bg.gif"), "bg");
}

// The real launcher: a program whose path has blanks receives the page path
// as its one argument.
TEST_F(PreviewTest, RealBrowserIsStartedWithoutAShell)
{
    const CString program = home.Path("Program Files/my browser");
    const CString record = home.Path("args.txt");
    // The script stands in for a browser and writes the number of its arguments, a bar and the
    // first argument. "1|" and the page path therefore prove that the path arrived whole and
    // alone.
    WriteFileBytes(program, QByteArray("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '") + record.c_str() + "'\n");
    // The system runs a script directly only if it has the execute right.
    QFile::setPermissions(paths::ToDiskPath(program), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(SaveBrowserList({{"Mine", program}}));

    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_FIRST_BROWSER);
    ASSERT_TRUE(result.opened);
    // The browser runs as a process of its own, so its record may appear after PreviewPage has
    // returned. If it does not come within ten seconds, the comparison below fails instead of the
    // test hanging.
    QDeadlineTimer deadline(10000);
    while (!FileExists(record) && !deadline.hasExpired())
        QThread::msleep(20);
    // The shell creates the record file before printf fills it, so a file that has just appeared
    // can still be empty.
    QThread::msleep(50);
    EXPECT_EQ(ReadFileBytes(record).toStdString(), "1|" + page.str());
}

TEST_F(PreviewTest, MissingProgramIsReported)
{
    ASSERT_TRUE(SaveBrowserList({{"Gone", home.Path("no such browser")}}));
    const PreviewResult result = PreviewPage(doc, ID_PREVIEW_FIRST_BROWSER);
    EXPECT_FALSE(result.opened);
    // A single message carries both facts, the program that failed and where the page is.
    ASSERT_EQ(result.errors.GetSize(), 1);
    EXPECT_NE(result.errors[0].Find("no such browser"), -1);
    // Where the page is, so it can be opened by hand.
    EXPECT_NE(result.errors[0].Find("The page was written to " + page + "."), -1) << result.errors[0].str();
    EXPECT_EQ(PreviewWrittenText(result), "The page was written to " + page + ".");
}
