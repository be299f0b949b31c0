#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "localserver.h"
#include "net/ftpsession.h"
#include "support/requiretool.h"

using net::FtpResult;
using net::FtpSession;
using net::FtpStatus;

namespace net {
// Readable statuses in failure messages.
void PrintTo(FtpStatus s, std::ostream* os) { *os << ToString(s); }
} // namespace net

namespace {

const char* kUser = "webmaster";
const char* kPassword = "s3cret-Pw";

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

// Every byte value, then CR LF pairs and lone CR and LF, repeated past 4096.
QByteArray BinaryContent(int size)
{
    QByteArray chunk;
    for (int i = 0; i < 256; ++i)
        chunk += static_cast<char>(i);
    chunk += "\r\n\r\n\n\r\r\n";
    QByteArray data;
    while (data.size() < size)
        data += chunk;
    return data.left(size);
}

// A socket on 127.0.0.1 that is bound, optionally listening, never accepting.
struct LocalSocket {
    int fd = -1;
    int port = 0;
    explicit LocalSocket(bool listening)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        if (listening)
            ::listen(fd, 4);
    }
    ~LocalSocket() { ::close(fd); }
};

class FtpSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_serverRoot.isValid() && m_local.isValid());
        QDir(m_serverRoot.path()).mkdir("public_html");
        QString error;
        if (!m_server.startFtp(m_serverRoot.path(), kUser, kPassword, &error))
            SKIP_OR_FAIL_IN_CI("FTP test server unavailable: " << error.toStdString());
    }

    FtpResult connect(bool passive = true, const char* password = kPassword)
    {
        return m_session.connect("127.0.0.1", m_server.port(), kUser, password, passive, 10);
    }

    QString remote(const QString& path) const { return m_serverRoot.path() + "/" + path; }
    QString local(const QString& path) const { return m_local.path() + "/" + path; }

    // Names on the server ending in the temporary suffix.
    QStringList leftoverParts() const
    {
        QStringList found;
        QDirIterator it(m_serverRoot.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (it.next().endsWith(FtpSession::kPartSuffix))
                found << it.filePath();
        return found;
    }

    QTemporaryDir m_serverRoot;
    QTemporaryDir m_local;
    nettest::LocalServer m_server;
    FtpSession m_session;
};

class FtpUploadModes : public FtpSessionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FtpUploadModes, FolderWithSubfolderArrivesByteIdentical)
{
    const std::vector<std::pair<QString, QByteArray>> files = {
        {"index.html", "<html>\r\n<body>x</body>\r\n</html>\r\n"},
        {"menubar/all.bin", BinaryContent(10000)},
        {"menubar/crlf.txt", "a\r\nb\nc\rd\r\n\r\n"},
        {"menubar/empty.gif", QByteArray()},
    };
    for (const auto& [name, data] : files)
        WriteFile(local(name), data);

    ASSERT_EQ(connect(GetParam()).status, FtpStatus::Ok);
    ASSERT_EQ(m_session.changeDirectory("public_html").status, FtpStatus::Ok);
    ASSERT_EQ(m_session.makeDirectory("menubar").status, FtpStatus::Ok);
    for (const auto& [name, data] : files) {
        const FtpResult r = m_session.upload(local(name), name.toStdString());
        EXPECT_EQ(r.status, FtpStatus::Ok) << name.toStdString() << " " << r.detail;
    }
    for (const auto& [name, data] : files)
        EXPECT_EQ(ReadAll(remote("public_html/" + name)), data) << name.toStdString();
    EXPECT_TRUE(leftoverParts().isEmpty()) << leftoverParts().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(PassiveAndPort, FtpUploadModes, ::testing::Values(true, false));

TEST_F(FtpSessionTest, MakeDirectoryTellsExistingFolderFromOtherRefusals)
{
    ASSERT_EQ(connect().status, FtpStatus::Ok);
    EXPECT_EQ(m_session.makeDirectory("pics").status, FtpStatus::Ok);
    EXPECT_TRUE(QFileInfo(remote("pics")).isDir());

    const FtpResult again = m_session.makeDirectory("pics");
    EXPECT_EQ(again.status, FtpStatus::AlreadyExists);
    EXPECT_EQ(again.serverReply.substr(0, 3), "550") << again.serverReply;

    // A file in the way is not an existing folder.
    WriteFile(remote("taken"), "x");
    EXPECT_EQ(m_session.makeDirectory("taken").status, FtpStatus::WriteFailed);
    // The session still works after the refusals.
    EXPECT_EQ(m_session.changeDirectory("pics").status, FtpStatus::Ok);
}

TEST_F(FtpSessionTest, WrongPasswordIsLoginFailedAndNotEchoed)
{
    const FtpResult r = connect(true, "wrong-password");
    EXPECT_EQ(r.status, FtpStatus::LoginFailed);
    EXPECT_EQ(r.serverReply.substr(0, 3), "530") << r.serverReply;
    EXPECT_EQ(r.internetErrorCode(), 12014);
    EXPECT_EQ(r.detail.find("wrong-password"), std::string::npos);
    EXPECT_FALSE(m_session.isConnected());
    EXPECT_EQ(m_session.makeDirectory("x").status, FtpStatus::NotConnected);
}

TEST_F(FtpSessionTest, MissingRemoteFolderIsFolderMissingAndSessionStaysUsable)
{
    ASSERT_EQ(connect().status, FtpStatus::Ok);
    const FtpResult r = m_session.changeDirectory("no_such_folder");
    EXPECT_EQ(r.status, FtpStatus::FolderMissing);
    EXPECT_EQ(r.serverReply.substr(0, 3), "550") << r.serverReply;
    EXPECT_EQ(m_session.currentDirectory(), "");

    ASSERT_EQ(m_session.changeDirectory("public_html").status, FtpStatus::Ok);
    WriteFile(local("a.txt"), "abc");
    EXPECT_EQ(m_session.upload(local("a.txt"), "a.txt").status, FtpStatus::Ok);
    EXPECT_EQ(ReadAll(remote("public_html/a.txt")), "abc");
    // A file for a subfolder that was never created fails without leftovers.
    EXPECT_EQ(m_session.upload(local("a.txt"), "nosub/a.txt").status, FtpStatus::FolderMissing);
}

TEST_F(FtpSessionTest, CancelMidFileLeavesNoPartialOrTemporaryFile)
{
    const QByteArray big = BinaryContent(200 * 1024);
    WriteFile(local("big.bin"), big);
    ASSERT_EQ(connect().status, FtpStatus::Ok);
    ASSERT_EQ(m_session.changeDirectory("public_html").status, FtpStatus::Ok);

    for (bool oldCopyOnServer : {false, true}) {
        SCOPED_TRACE(oldCopyOnServer ? "replacing an older copy" : "new file");
        if (oldCopyOnServer)
            WriteFile(remote("public_html/big.bin"), "old version");
        int calls = 0;
        const FtpResult r = m_session.upload(local("big.bin"), "big.bin", [&](std::uint64_t, std::uint64_t) {
            return ++calls < 3;
        });
        EXPECT_EQ(r.status, FtpStatus::Cancelled);
        EXPECT_EQ(calls, 3);
        // The partly sent file goes on a connection of its own after the answer.
        EXPECT_TRUE(FtpSession::waitForRemovals(std::chrono::seconds(20)));
        if (oldCopyOnServer)
            EXPECT_EQ(ReadAll(remote("public_html/big.bin")), "old version");
        else
            EXPECT_FALSE(QFileInfo::exists(remote("public_html/big.bin")));
        EXPECT_TRUE(leftoverParts().isEmpty()) << leftoverParts().join(' ').toStdString();
    }
    // The session goes on after a cancel.
    EXPECT_EQ(m_session.upload(local("big.bin"), "big.bin").status, FtpStatus::Ok);
    EXPECT_EQ(ReadAll(remote("public_html/big.bin")), big);
}

// The temporary name always fits the 255 bytes a server's file system
// takes, keeps long names that start alike apart and never splits a UTF-8
// sequence.
TEST(FtpSessionNames, TemporaryNamesFitTheServer)
{
    const std::string e2 = "\xC3\xA9";  // one letter, two bytes in UTF-8
    std::string letters;
    for (int i = 0; i < 127; ++i)
        letters += e2;
    const struct
    {
        std::string name;
        bool kept;  // name + ".part"
    } cases[] = {
        {"page.html", true},
        {std::string(250, 'n'), true},
        {std::string(251, 'n'), false},
        {std::string(255, 'n'), false},
        {letters + "a", false},
    };
    for (const auto& c : cases) {
        const std::string temporary = FtpSession::temporaryName(c.name);
        SCOPED_TRACE(temporary);
        EXPECT_LE(temporary.size(), 255u);
        EXPECT_EQ(temporary.substr(temporary.size() - 5), ".part");
        EXPECT_EQ(temporary == c.name + ".part", c.kept);
        EXPECT_EQ(QString::fromUtf8(temporary.data(), static_cast<int>(temporary.size())).toUtf8().toStdString(),
                  temporary);
        EXPECT_NE(temporary, c.name);
    }
    EXPECT_NE(FtpSession::temporaryName(std::string(254, 'n') + "a"), FtpSession::temporaryName(std::string(254, 'n') + "b"));
}

// Two names of the longest kind: A (241 x, five two-byte letters, ".png")
// is too long for "A.part", and the shortened name with the hash that A's
// temporary name would have by that rule alone is B, a name of its own.
struct CollidingNames
{
    std::string a = std::string(241, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.png";
    std::string b = std::string(241, 'x') + "~61ef5f26.part";
};

// A temporary name is never one that `taken` refuses: not "name.part" when
// that is another file's, not the hashed name when that is, nor the next
// one tried; it still fits and ends in ".part".
TEST(FtpSessionNames, ATemporaryNameIsNeverATakenName)
{
    const CollidingNames n;
    ASSERT_EQ(FtpSession::temporaryName(n.a), n.b) << "the fixture's B is A's temporary name by the plain rule";
    const std::string shortSecond = FtpSession::temporaryName("a.png", [](const std::string& s) { return s == "a.png.part"; });
    const struct
    {
        const char* what;
        std::string name;
        std::set<std::string> taken;
    } cases[] = {
        {"short, its .part taken", "a.png", {"a.png.part"}},
        {"short, the next taken too", "a.png", {"a.png.part", shortSecond}},
        {"long, its hashed name taken", n.a, {n.b}},
        {"long name, nothing taken", n.a, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string temporary =
            FtpSession::temporaryName(c.name, [&](const std::string& s) { return c.taken.count(s) != 0; });
        EXPECT_EQ(c.taken.count(temporary), 0u) << temporary;
        EXPECT_NE(temporary, c.name);
        EXPECT_LE(temporary.size(), 255u);
        EXPECT_EQ(temporary.substr(temporary.size() - 5), ".part");
        EXPECT_EQ(QString::fromUtf8(temporary.data(), static_cast<int>(temporary.size())).toUtf8().toStdString(),
                  temporary);
    }
}

// Files whose temporary names would be each other's names all arrive with
// their own bytes: a file published before (B, "a.png.part") is not stored
// over by a later file's upload, and a name announced with reserveNames is
// not used as a temporary name even before its own file is sent.
TEST_F(FtpSessionTest, AnUploadNeverStoresOverAnotherFileOfTheRun)
{
    const CollidingNames n;
    const std::vector<std::pair<std::string, QByteArray>> files = {
        {n.b, "bytes of B"}, {"a.png.part", "bytes of a.png.part"}, {n.a, "bytes of A"}, {"a.png", "bytes of a.png"}};
    ASSERT_EQ(connect().status, FtpStatus::Ok);
    for (size_t i = 0; i < files.size(); ++i) {
        WriteFile(local(QString::number(i)), files[i].second);
        const FtpResult r = m_session.upload(local(QString::number(i)), files[i].first);
        ASSERT_EQ(r.status, FtpStatus::Ok) << r.serverReply << " " << r.detail;
    }
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(ReadAll(remote(QString::fromStdString(name))), bytes) << name;
    EXPECT_EQ(QDir(m_serverRoot.path()).entryList(QDir::Files).size(), static_cast<qsizetype>(files.size()));

    // Announced, B is no temporary name while A is on its way.
    ASSERT_TRUE(QDir(m_serverRoot.path()).mkdir("later"));
    ASSERT_EQ(m_session.changeDirectory("later").status, FtpStatus::Ok);
    m_session.reserveNames({n.a, n.b});
    WriteFile(local("big"), BinaryContent(64 * 1024));
    bool sawB = false;
    const FtpResult r = m_session.upload(local("big"), n.a, [&](std::uint64_t sent, std::uint64_t) {
        if (sent > 8192)
            sawB = sawB || QFileInfo::exists(remote("later/" + QString::fromStdString(n.b)));
        return true;
    });
    ASSERT_EQ(r.status, FtpStatus::Ok) << r.serverReply << " " << r.detail;
    EXPECT_FALSE(sawB) << "A was stored under B's name on its way";
    EXPECT_EQ(QDir(remote("later")).entryList(QDir::Files), QStringList{QString::fromStdString(n.a)});
}

// A file of the longest name a server takes arrives under that name, and
// nothing temporary stays.
TEST_F(FtpSessionTest, TheLongestNamesAreUploaded)
{
    WriteFile(local("x.bin"), BinaryContent(10000));
    ASSERT_EQ(connect().status, FtpStatus::Ok);
    QByteArray letters;
    for (int i = 0; i < 127; ++i)
        letters += "\xC3\xA9";
    for (const QByteArray& name : {QByteArray(255, 'n'), QByteArray(letters + "a")}) {
        const FtpResult r = m_session.upload(local("x.bin"), name.toStdString());
        ASSERT_EQ(r.status, FtpStatus::Ok) << r.serverReply << " " << r.detail;
        EXPECT_EQ(ReadAll(remote(QString::fromUtf8(name))), BinaryContent(10000));
    }
    EXPECT_TRUE(leftoverParts().isEmpty()) << leftoverParts().join(' ').toStdString();
    EXPECT_EQ(QDir(m_serverRoot.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(FtpSessionTest, ProgressComesIn4096BytePieces)
{
    WriteFile(local("p.bin"), BinaryContent(10000));
    ASSERT_EQ(connect().status, FtpStatus::Ok);
    std::vector<std::uint64_t> seen;
    const FtpResult r = m_session.upload(local("p.bin"), "p.bin", [&](std::uint64_t sent, std::uint64_t total) {
        EXPECT_EQ(total, 10000u);
        seen.push_back(sent);
        return true;
    });
    ASSERT_EQ(r.status, FtpStatus::Ok);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], 4096u);
    EXPECT_EQ(seen[1], 8192u);
    EXPECT_EQ(seen[2], 10000u);
    for (std::size_t i = 3; i < seen.size(); ++i)  // only a final empty read may follow
        EXPECT_EQ(seen[i], 10000u);
}

TEST_F(FtpSessionTest, UploadOntoAFolderNameIsWriteFailedWithoutLeftovers)
{
    QDir(m_serverRoot.path()).mkpath("public_html/page.html");
    WriteFile(local("page.html"), "<p>");
    ASSERT_EQ(connect().status, FtpStatus::Ok);
    ASSERT_EQ(m_session.changeDirectory("public_html").status, FtpStatus::Ok);
    const FtpResult r = m_session.upload(local("page.html"), "page.html");
    EXPECT_EQ(r.status, FtpStatus::WriteFailed);
    EXPECT_FALSE(r.serverReply.empty());
    EXPECT_TRUE(leftoverParts().isEmpty()) << leftoverParts().join(' ').toStdString();

    EXPECT_EQ(m_session.upload(local("missing.html"), "missing.html").status, FtpStatus::LocalFileError);
}

TEST_F(FtpSessionTest, RenameAndDeleteActOnTheCurrentFolder)
{
    WriteFile(remote("public_html/a.txt"), "A");
    ASSERT_EQ(connect().status, FtpStatus::Ok);
    ASSERT_EQ(m_session.changeDirectory("public_html").status, FtpStatus::Ok);
    EXPECT_EQ(m_session.rename("a.txt", "b.txt").status, FtpStatus::Ok);
    EXPECT_EQ(ReadAll(remote("public_html/b.txt")), "A");
    EXPECT_EQ(m_session.deleteFile("b.txt").status, FtpStatus::Ok);
    EXPECT_FALSE(QFileInfo::exists(remote("public_html/b.txt")));
    EXPECT_EQ(m_session.deleteFile("b.txt").status, FtpStatus::WriteFailed);

    // A name carrying a line break would smuggle in a second command.
    WriteFile(remote("public_html/keep.txt"), "K");
    EXPECT_EQ(m_session.makeDirectory("x\r\nDELE keep.txt").status, FtpStatus::Failed);
    EXPECT_TRUE(QFileInfo::exists(remote("public_html/keep.txt")));
}

TEST(FtpSessionNoServer, ClosedPortCannotConnect)
{
    int port = 0;
    {
        LocalSocket s(false);  // bound then closed: nobody listens there
        port = s.port;
    }
    ASSERT_GT(port, 0);
    FtpSession session;
    const FtpResult r = session.connect("127.0.0.1", port, kUser, kPassword, true, 5);
    EXPECT_EQ(r.status, FtpStatus::CannotConnect);
    EXPECT_EQ(r.internetErrorCode(), 12029);
    EXPECT_FALSE(session.isConnected());
}

TEST(FtpSessionNoServer, SilentServerTimesOutWithinTheTimeout)
{
    LocalSocket silent(true);  // accepts at the kernel level, never greets
    ASSERT_GT(silent.port, 0);
    FtpSession session;
    QElapsedTimer clock;
    clock.start();
    const FtpResult r = session.connect("127.0.0.1", silent.port, kUser, kPassword, true, 1);
    EXPECT_EQ(r.status, FtpStatus::Timeout);
    EXPECT_EQ(r.internetErrorCode(), 12002);
    EXPECT_LT(clock.elapsed(), 10000);  // bounded by the 1 s time-out, with slack
}

TEST(FtpSessionNoServer, IdleCallbackRunsWhileWaitingAndCanCancel)
{
    LocalSocket silent(true);
    ASSERT_GT(silent.port, 0);
    FtpSession session;
    int calls = 0;
    session.setIdleCallback([&] { return ++calls < 3; });
    const FtpResult r = session.connect("127.0.0.1", silent.port, kUser, kPassword, true, 60);
    EXPECT_EQ(r.status, FtpStatus::Cancelled);
    EXPECT_EQ(calls, 3);
}

TEST(FtpSessionNoServer, BadHostIsRefusedBeforeAnyNetworkUse)
{
    FtpSession session;
    for (const char* host : {"", "user@127.0.0.1", "127.0.0.1/x", "a b"})
        EXPECT_EQ(session.connect(host, 21, kUser, kPassword, true, 5).status, FtpStatus::HostNotFound) << host;
    EXPECT_EQ(session.connect("127.0.0.1", 0, kUser, kPassword, true, 5).status, FtpStatus::HostNotFound);
}

} // namespace
