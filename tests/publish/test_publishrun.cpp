// The upload run against a real FTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "net/ftpsession.h"
#include "output/publishcommand.h"
#include "output/publishlog.h"
#include "output/publishrun.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "publishtest.h"

using namespace publishtest;

namespace {

// A page object whose files are pictures in an "images" subfolder, as image
// objects export them; it can also fail to export, as a missing source does.
class CPictureObject : public CWebBase
{
public:
    explicit CPictureObject(const CRect& r) : CWebBase(r) {}
    BOOL ExportFiles(const CString& folder) override
    {
        // With m_exportOk off the export fails before it writes, so none of this object's pictures
        // reach the folder.
        if (!m_exportOk)
            return FALSE;
        // The names in m_pictures are bare, such as "a.gif"; the subfolder is added here and
        // matches the one in the markup from GetHTML. The first write that fails ends the export,
        // and later pictures are then not written.
        const QString images = paths::ToDiskPath(folder) + "/images/";
        for (const auto& [name, bytes] : m_pictures)
            if (!WriteBytes(images + name, bytes))
                return FALSE;
        return TRUE;
    }
    CString GetHTML(BOOL, BOOL) override { return "<img src=\"images/a.gif\">"; }

    // Bare file name and content of each picture. The tests also read this list after a publish,
    // to compare it with what the server received.
    std::vector<std::pair<QString, QByteArray>> m_pictures;
    bool m_exportOk = true;
};

// Matches whole lines only. Where a line ends in text that the server chooses, the tests search by
// prefix with find_if instead.
bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The cast gives an unsigned result, so it compares with literals such as 2u without mixing signs.
size_t Count(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
}

class PublishRunTest : public FtpServerTest
{
protected:
    QString LogPath() const { return CPublishLog::DefaultPath(); }

    // Makes a new CPublishRun for each call and sets it up before Run, with the options taken from
    // the profile. A test that needs other options, such as logging off, has to build the run
    // itself.
    PublishResult Publish(const CPublishLocation& target, const CString& folder, RecordingObserver& observer,
                          const CStringArray& missing = {})
    {
        CPublishRun run(target, folder);
        run.SetOptions(PublishRunOptions::FromProfile());
        run.SetMissingFiles(missing);
        return run.Run(observer);
    }

    // A local publish folder written by hand, as the generator leaves one.
    CString LocalFolder(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        const QString folder = m_home.Path("tmp/~publish-test");
        // A name may hold a subfolder, as in "sub/x.gif". EXPECT_TRUE is used because ASSERT_TRUE
        // returns without a value, which does not compile in a function that returns a CString.
        for (const auto& [name, bytes] : files)
            EXPECT_TRUE(WriteBytes(folder + "/" + name, bytes));
        return paths::FromDiskPath(folder);
    }

    // Searches the raw bytes, so the password would also be found in a line that does not parse as
    // a log entry.
    void ExpectNoPasswordIn(const QByteArray& bytes) { EXPECT_FALSE(bytes.contains(kPassword)); }
};

// The page and its pictures, generated as the Publish command does, arrive
// byte for byte; a second publish finds the folder there and says so.
TEST_F(PublishRunTest, GeneratedPageWithPictureFolderArrivesWhole)
{
    // The remote folder has to exist before the publish. Only the subfolder below it is created by
    // the run; a missing remote folder is a failure, as the MissingRemoteFolder case shows.
    ASSERT_TRUE(QDir().mkpath(ServerPath("public_html")));
    CVeltranoDoc doc;
    // The extra dot is deliberate: "home.page.wzq" has to give "home.html", so the name is cut at
    // its first dot and not just at ".wzq".
    doc.SetTitle("home.page.wzq");
    auto* picture = new CPictureObject(CRect(10, 10, 110, 60));
    // The third picture has no bytes, to show that an empty file is still created on the server
    // and counted.
    picture->m_pictures = {{"a.gif", RandomBytes(9000, 1)}, {"b.png", RandomBytes(4096, 2)},
                           {"empty.gif", QByteArray()}};
    doc.AddObject(picture);

    // The local folder is generated again in each pass because the run removes it. The server
    // keeps its files between passes, which is why only the second one meets an existing "images"
    // folder.
    for (int pass = 0; pass < 2; ++pass) {
        const PublishFolder folder = WritePublishFolder(doc, FALSE);
        ASSERT_FALSE(folder.folder.IsEmpty());
        EXPECT_TRUE(folder.errors.IsEmpty());
        const QString local = paths::ToDiskPath(folder.folder);
        const QByteArray page = ReadBytes(local + "/home.html");
        ASSERT_FALSE(page.isEmpty());
        // Two levels down is not part of the site.
        ASSERT_TRUE(WriteBytes(local + "/images/deep/x.gif", "deep"));

        RecordingObserver observer;
        const PublishResult result = Publish(Target("public_html"), folder.folder, observer);
        ASSERT_TRUE(result.Succeeded()) << result.failureMessage.str();
        EXPECT_EQ(result.Text().str(), "Successfully published!");
        // One page and three pictures make 4. The file in images/deep is not counted.
        EXPECT_EQ(result.filesUploaded, 4);
        EXPECT_EQ(ReadBytes(ServerPath("public_html/home.html")), page);
        for (const auto& [name, bytes] : picture->m_pictures) {
            // Existence is checked apart from the content because empty.gif is expected to have
            // none.
            EXPECT_TRUE(QFileInfo::exists(ServerPath("public_html/images/" + name))) << name.toStdString();
            EXPECT_EQ(ReadBytes(ServerPath("public_html/images/" + name)), bytes) << name.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(ServerPath("public_html/images/deep")));
        EXPECT_FALSE(QFileInfo::exists(local)) << "the publish folder is removed";
        EXPECT_EQ(observer.progress.back(), 100);
        // Progress may repeat a value but may not go back, and it ends at exactly 100.
        EXPECT_TRUE(std::is_sorted(observer.progress.begin(), observer.progress.end()));

        // The spelling "Succesfully" is part of the text being compared, here and in the connect
        // line below. Changing it on one side alone fails the test.
        const bool created = Contains(observer.lines, "Succesfully created folder 'images'...");
        // On the second pass the server answers 550 to the request for a folder that is there
        // already. The run reports this as a warning and goes on, so the result is still a
        // success. Only the prefix is compared, since the rest is the server's wording.
        const auto warning = std::find_if(observer.lines.begin(), observer.lines.end(),
                                          [](const std::string& l) { return l.rfind("WARNING: 550 ", 0) == 0; });
        EXPECT_EQ(created, pass == 0);
        EXPECT_EQ(warning != observer.lines.end(), pass == 1);
    }

    // The log of both runs, in order, each run between its two markers.
    const std::vector<std::string> log = LogMessages(LogPath());
    // Two start markers show that the second run appends to the log and does not replace it.
    EXPECT_EQ(Count(log, "*** START OF VELTRANO PUBLISH ***"), 2u);
    EXPECT_EQ(log.back(), "*** END OF VELTRANO PUBLISH ***");
    // Only these first eight lines are compared in order. The upload lines that follow are counted
    // instead, so the order in which the files are sent stays open.
    const std::vector<std::string> firstRun(log.begin(), log.begin() + 8);
    const std::vector<std::string> expectedStart = {
        "*** START OF VELTRANO PUBLISH ***",
        "Scanning publish folder...",
        "Found 4 file(s).",
        "Initializing FTP connection...",
        "Connecting to 127.0.0.1...",
        "Using PASV mode.",
        "Succesfully connected.",
        "Setting remote folder to public_html...",
    };
    EXPECT_EQ(firstRun, expectedStart);
    // Four files in each of two passes make 8.
    EXPECT_EQ(Count(log, "Successfully uploaded file."), 8u);
    EXPECT_EQ(Count(log, "Successfully published!"), 2u);
    for (const std::string& line : log)
        EXPECT_EQ(line.rfind("<bad line>", 0), std::string::npos) << line;
    ExpectNoPasswordIn(ReadBytes(LogPath()));
}

// One way for a publish to fail. The test starts from a working target and changes only what the
// case asks for, so the message can be tied to that one cause.
struct FailureCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores, as GoogleTest demands.
    const char* name;
    // The remote folder; an empty one leaves the target at the server's root.
    const char* folder;
    bool wrongPassword;
    bool closedPort;
    const char* message;   // the whole message, or its start when it ends in '*'
};

class PublishFailureTest : public PublishRunTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(PublishFailureTest, StopsWithTheDescribedText)
{
    const FailureCase& c = GetParam();
    const CString local = LocalFolder({{"index.html", "<html></html>"}});
    CPublishLocation target = Target(c.folder);
    if (c.wrongPassword)
        target.m_strPassword = "not-the-password";
    if (c.closedPort)
        target.m_nPort = ClosedPort();

    RecordingObserver observer;
    const PublishResult result = Publish(target, local, observer);
    const std::string message = result.failureMessage.str();
    const std::string expected = c.message;
    // For "ERROR: 550 *" the star is dropped and the first 11 characters are compared, up to and
    // including the space after 550. The call to back() needs a message that is not empty.
    if (expected.back() == '*')
        EXPECT_EQ(message.substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1)) << message;
    else
        EXPECT_EQ(message, expected);
    EXPECT_EQ(result.filesUploaded, 0);
    // This looks in the server's root. With a missing remote folder, it shows that the file was
    // not put there instead.
    EXPECT_FALSE(QFileInfo::exists(ServerPath("index.html")));
    // The local folder is removed after a failure just as after a success.
    EXPECT_FALSE(QFileInfo::exists(paths::ToDiskPath(local)));

    const std::vector<std::string> log = LogMessages(LogPath());
    // Must stop the test here, because the next line steps back five entries from the end of the
    // log.
    ASSERT_GE(log.size(), 5u);
    const std::vector<std::string> tail(log.end() - 5, log.end());
    // The order is fixed: the cause, then the two clean-up steps, then the verdict and the end
    // marker.
    const std::vector<std::string> expectedTail = {message, "Closing FTP connection...", "Removing temporary files...",
                                                   "Publish failed!", "*** END OF VELTRANO PUBLISH ***"};
    EXPECT_EQ(tail, expectedTail);
    ExpectNoPasswordIn(ReadBytes(LogPath()));
    // Holds for the MissingRemoteFolder case only; the two "Internet Exception" messages do not
    // start with "ERROR: ".
    if (message.rfind("ERROR: ", 0) == 0) {
        EXPECT_EQ(Count(log, message), 2u) << "logged when found and by the failure handler";
    }
}

// The two connection failures have fixed texts and are compared whole. The missing folder ends in
// a star because the text after 550 comes from the server.
INSTANTIATE_TEST_SUITE_P(
    Cases, PublishFailureTest,
    ::testing::Values(
        FailureCase{"WrongPassword", "", true, false,
                    "Internet Exception Error 12014\n\nDetails:\nThe request to connect and log on to the FTP server "
                    "could not be completed because the supplied password is incorrect."},
        FailureCase{"MissingRemoteFolder", "nothere", false, false, "ERROR: 550 *"},
        FailureCase{"RefusedConnection", "", false, true,
                    "Internet Exception Error 12029\n\nDetails:\nThe attempt to connect to the server failed."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Cancel during a transfer stops after the piece being sent; the file is not
// left on the server, under its name or a temporary one, and the next file
// is not started.
// Names in letters beyond ASCII reach the server spelled as on our disk and
// as a browser asks for them, in UTF-8, the remote folder's too.
TEST_F(PublishRunTest, NamesArriveInUtf8)
{
    // The names are spelled as UTF-8 bytes, so the test does not depend on the encoding of this
    // source file.
    const QString folder = QString::fromUtf8("Gr\xC3\xBC\xC3\x9F\xC3\xA9");
    ASSERT_TRUE(QDir().mkpath(ServerPath(folder)));
    // Mixes lengths: the accented e takes two bytes in UTF-8 and the euro sign three, with a space
    // between them that has to survive as well.
    const QString picture = QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC.png");
    const QString sub = QString::fromUtf8("bilder-\xC3\xA4");
    const CString local = LocalFolder({{picture, "picture"}, {sub + "/x.gif", "gif"}});
    RecordingObserver observer;
    const PublishResult result = Publish(Target(fromQString(folder).c_str()), local, observer);
    ASSERT_TRUE(result.Succeeded()) << result.failureMessage.str();
    EXPECT_EQ(ReadBytes(ServerPath(folder + "/" + picture)), "picture");
    EXPECT_EQ(ReadBytes(ServerPath(folder + "/" + sub + "/x.gif")), "gif");
}

TEST_F(PublishRunTest, CancelInTheMiddleLeavesNoPartialFile)
{
    const QByteArray first = RandomBytes(5000, 3);
    // a.html holds 5000 of about 16.8 million bytes, roughly 0.03 percent. Measured by bytes, the
    // 5 percent at which the observer cancels therefore lies well inside big.bin, with a.html
    // finished and z.html not begun.
    const CString local = LocalFolder({{"a.html", first}, {"big.bin", RandomBytes(16 * 1024 * 1024, 4)},
                                       {"z.html", "later"}});
    RecordingObserver observer;
    // The test for an empty list comes first because back() on an empty vector is undefined, and
    // the question may be asked before any progress is reported.
    observer.cancelWhen = [](const RecordingObserver& o) { return !o.progress.empty() && o.progress.back() >= 5; };
    const PublishResult result = Publish(Target(), local, observer);

    EXPECT_EQ(result.failureMessage.str(), "Canceled by user.");
    EXPECT_LT(observer.progress.back(), 100);
    EXPECT_EQ(ReadBytes(ServerPath("a.html")), first);
    EXPECT_FALSE(QFileInfo::exists(ServerPath("big.bin")));
    EXPECT_FALSE(QFileInfo::exists(ServerPath("z.html")));
    // The partly sent file is removed after the run has answered.
    EXPECT_TRUE(net::FtpSession::waitForRemovals(std::chrono::seconds(20)));
    const QStringList left = QDir(m_root.path()).entryList(QDir::Files);
    // Comparing the whole listing also catches a leftover under a name other than big.bin.
    EXPECT_EQ(left, QStringList{"a.html"}) << left.join(',').toStdString();

    const std::vector<std::string> log = LogMessages(LogPath());
    // Finds the line that announces big.bin. What follows it must be the cancel sequence alone, so
    // there is no success line for big.bin and no line for z.html.
    const auto big = std::find_if(log.begin(), log.end(),
                                  [](const std::string& l) { return l.find("big.bin'...") != std::string::npos; });
    // Must stop the test if the line is absent, since big + 1 would then pass the end of the log.
    ASSERT_NE(big, log.end());
    const std::vector<std::string> after(big + 1, log.end());
    const std::vector<std::string> expected = {"Canceled by user.", "Closing FTP connection...",
                                               "Removing temporary files...", "Publish failed!",
                                               "*** END OF VELTRANO PUBLISH ***"};
    EXPECT_EQ(after, expected);
}

// Files the generator could not write keep the publish from claiming
// success, though everything that is there is uploaded.
TEST_F(PublishRunTest, MissingFilesAreReportedAndFailThePublish)
{
    CVeltranoDoc doc;
    doc.SetTitle("site.wzq");
    auto* picture = new CPictureObject(CRect(0, 0, 10, 10));
    picture->m_exportOk = false;
    doc.AddObject(picture);
    const PublishFolder folder = WritePublishFolder(doc, FALSE);
    // Must hold before the test goes on, because errors[0] is read below.
    ASSERT_EQ(folder.errors.GetSize(), 1);

    RecordingObserver observer;
    // The generator's errors are passed on to the run here, which brings them into the failure
    // message and the observer's lines.
    const PublishResult result = Publish(Target(), folder.folder, observer, folder.errors);
    EXPECT_FALSE(result.Succeeded());
    // Only site.html is there to upload, as the object wrote no picture.
    EXPECT_EQ(result.filesUploaded, 1);
    EXPECT_TRUE(QFileInfo::exists(ServerPath("site.html")));
    EXPECT_NE(result.failureMessage.Find(folder.errors[0]), -1) << result.failureMessage.str();
    EXPECT_TRUE(Contains(observer.lines, "ERROR: " + folder.errors[0].str()));
    // The verdict is the line before the last.
    EXPECT_EQ(observer.lines[observer.lines.size() - 2], "Publish failed!");
}

// An empty folder still connects and succeeds; with logging off nothing is
// written to the log file, and the result is the same.
TEST_F(PublishRunTest, EmptyFolderWithoutLogging)
{
    const QString local = m_home.Path("tmp/~publish-empty");
    ASSERT_TRUE(QDir().mkpath(local));
    // Built by hand because Publish would take its options from the profile.
    CPublishRun run(Target(), paths::FromDiskPath(local));
    PublishRunOptions options;
    options.enableLogging = false;
    run.SetOptions(options);
    RecordingObserver observer;
    const PublishResult result = run.Run(observer);
    EXPECT_TRUE(result.Succeeded()) << result.failureMessage.str();
    EXPECT_TRUE(Contains(observer.lines, "Found 0 file(s)."));
    EXPECT_TRUE(Contains(observer.lines, "Succesfully connected."));
    // With nothing to send no progress is reported, not even 100, so an observer can't wait for
    // 100 as the sign of the end.
    EXPECT_TRUE(observer.progress.empty());
    EXPECT_FALSE(QFileInfo::exists(LogPath()));
}

// The function is static and works on the two paths alone, so the test needs no server.
TEST(PublishRun, RemoteSubfolderOfALocalFile)
{
    struct Case
    {
        const char* folder;
        const char* path;
        BOOL sub;
        const char* name;
    };
    // Taking the folder "/tmp/~publish" off "/tmp/~publish/menubar/x.gif" leaves "menubar" as the
    // subfolder. A file directly in the folder gives FALSE and an empty name. A separator at the
    // folder's end, a difference in letter case and backslashes must not change this.
    const Case cases[] = {
        {"/tmp/~publish", "/tmp/~publish/page.html", FALSE, ""},
        {"/tmp/~publish/", "/tmp/~publish/page.html", FALSE, ""},
        {"/tmp/~Publish", "/tmp/~publish/page.html", FALSE, ""},
        {"/tmp/~publish", "/tmp/~publish/menubar/x.gif", TRUE, "menubar"},
        {"C:\\Temp\\~publish", "C:\\Temp\\~publish\\menubar\\x.gif", TRUE, "menubar"},
    };
    for (const Case& c : cases) {
        CString name;
        EXPECT_EQ(CPublishRun::GetRemoteSubfolder(c.folder, c.path, name), c.sub) << c.path;
        EXPECT_EQ(name.str(), c.name) << c.path;
    }
}

} // namespace
