// The published guestbook script run by PHP's own web server: posting,
// listing, signing in, deleting, signing out, the data file refused by its
// address and visitors posting at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <functional>
#include <memory>

#include <signal.h>
#include <unistd.h>

#include "guestbook_env.h"
#include "objects/services/webguestbook.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

using namespace guestbook_test;

namespace {

// One answer of the server, as Parse splits it. A Reply left at its defaults has status 0, which
// no HTTP answer carries, so a request that got nothing back fails the status checks of the tests.
struct Reply
{
    int status = 0;
    // Holds the status line as well, because Parse takes everything before the blank line.
    QByteArray headers;
    QByteArray body;

    // Compares names without regard to case and returns the first match only, so a second
    // Set-Cookie line would be passed over. Splitting at '\n' leaves a '\r' on each line, which
    // trimmed() removes: "Location: /guestbook.php\r" gives "/guestbook.php". A missing header and
    // an empty one both give an empty array.
    QByteArray Header(const QByteArray& name) const
    {
        for (const QByteArray& line : headers.split('\n'))
            if (line.toLower().startsWith(name.toLower() + ":"))
                return line.mid(name.size() + 1).trimmed();
        return {};
    }
};

// Encodes names and values as UTF-8 with percent signs, so that '&', '=' and line breaks inside a
// value cannot split the form. {"a", "x y"} and {"b", "1"} become "a=x%20y&b=1".
QByteArray Form(std::initializer_list<std::pair<QString, QString>> fields)
{
    QByteArray form;
    for (const auto& [name, value] : fields)
        form += (form.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + "=" + QUrl::toPercentEncoding(value);
    return form;
}

// PHP's built-in web server over a folder, with workers so that requests
// run at the same time.
class PhpServer
{
public:
    // QProcess would end only the server itself when destroyed; Stop reaches the workers as well.
    ~PhpServer() { Stop(); }

    // The workers are children of the server: the whole process group goes.
    void Stop()
    {
        // Does nothing when no server runs, so it may be called before the first Start and again
        // from the destructor. The negative number addresses a process group; it works because
        // Start makes the server the leader of a group whose number is its own process id.
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(-static_cast<pid_t>(m_process.processId()), SIGTERM);
            if (!m_process.waitForFinished(5000))
                ::kill(-static_cast<pid_t>(m_process.processId()), SIGKILL);
            // Collects the process after a SIGKILL. When the first wait already saw it end, this
            // one returns at once.
            m_process.waitForFinished(5000);
        }
    }

    // Returns true only once a connection was accepted. The caller's options go in front of the
    // server's own ones, for instance "-d memory_limit=16M".
    bool Start(const QString& php, const QString& root, const QStringList& options = {})
    {
        // Listening on port 0 makes the system pick a free port. The probe has to close before PHP
        // starts, since PHP binds the same number.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return false;
        m_port = probe.serverPort();
        probe.close();
        // Session files lie beside the document root and not in it, so the server does not serve
        // them and they do not mix with the published files.
        QDir().mkpath(root + "/../sessions");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // PHP's built-in server reads this variable and forks that many workers. Without it
        // requests are handled one after another, and the test with visitors posting at once would
        // prove nothing.
        env.insert("PHP_CLI_SERVER_WORKERS", "8");
        m_process.setProcessEnvironment(env);
        // The server logs to its output for every request. Nothing here reads those pipes, so the
        // log is dropped; PHP's own messages are wanted in the page instead.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        // Runs in the child between fork and exec. Without a group of its own the server would
        // have no group under its process id, and the signals of Stop would find no target.
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        // display_errors with E_ALL writes PHP's notices and warnings into the page body, which is
        // where ExpectNoPhpMessages looks for them.
        m_process.start(php, options + QStringList{"-d", "session.save_path=" + QDir(root + "/../sessions").absolutePath(),
                                                   "-d", "error_reporting=E_ALL", "-d", "display_errors=1", "-S",
                                                   QString("127.0.0.1:%1").arg(m_port), "-t", root});
        if (!m_process.waitForStarted(10000))
            return false;
        // A started process does not listen yet, so connections are tried until one succeeds. Each
        // round takes at most 200 ms of waiting plus a pause of 100 ms, so 100 rounds give up
        // after about 30 seconds.
        for (int i = 0; i < 100; ++i) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(200))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Builds the raw request. HTTP/1.0 with "Connection: close" lets the end of the connection
    // mark the end of the answer, so Send can read until the server closes and Parse needs no
    // chunk or length handling.
    QByteArray RequestText(const QByteArray& method, const QByteArray& path, const QByteArray& body,
                           const QByteArray& cookie) const
    {
        QByteArray request = method + " " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
        if (!cookie.isEmpty())
            request += "Cookie: " + cookie + "\r\n";
        // PHP fills its form fields only for this content type, and the length counts the bytes of
        // the encoded body.
        if (method == "POST")
            request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                       QByteArray::number(body.size()) + "\r\n";
        return request + "\r\n" + body;
    }

    // Cuts the answer at the first blank line. Without one the body stays empty.
    static Reply Parse(const QByteArray& raw)
    {
        Reply reply;
        const int split = raw.indexOf("\r\n\r\n");
        reply.headers = raw.left(split);
        reply.body = split >= 0 ? raw.mid(split + 4) : QByteArray();
        // "HTTP/1.0 302 Found" splits into three parts, of which the second is the number. An
        // empty answer has a single empty part and gives 0.
        const QList<QByteArray> status = reply.headers.left(reply.headers.indexOf("\r\n")).split(' ');
        reply.status = status.size() > 1 ? status[1].toInt() : 0;
        return reply;
    }

    // Sends all requests before reading any answer.
    std::vector<Reply> Send(const std::vector<QByteArray>& requests) const
    {
        // Replies come back in the order of the requests and in the same number: a socket that
        // could not connect is kept too and yields a Reply with status 0. The sockets are held by
        // pointer because QTcpSocket can be neither copied nor moved.
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (const QByteArray& request : requests) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, m_port);
            if (socket->waitForConnected(5000)) {
                socket->write(request);
                socket->waitForBytesWritten(5000);
            }
            sockets.push_back(std::move(socket));
        }
        std::vector<Reply> replies;
        for (auto& socket : sockets) {
            QByteArray raw;
            // Ends when the server closes the connection or when 15 seconds pass without new data.
            while (socket->state() == QAbstractSocket::ConnectedState && socket->waitForReadyRead(15000))
                raw += socket->readAll();
            // Bytes that arrived together with the close are still buffered when the loop
            // condition turns false; they are picked up here.
            raw += socket->readAll();
            replies.push_back(Parse(raw));
        }
        return replies;
    }

    Reply Get(const QByteArray& path, const QByteArray& cookie = {}) const
    {
        return Send({RequestText("GET", path, {}, cookie)}).front();
    }
    // Every form of the guestbook goes to the script itself: entries, sign-in, deleting and
    // signing out differ only in their fields.
    Reply Post(const QByteArray& body, const QByteArray& cookie = {}) const
    {
        return Send({RequestText("POST", "/guestbook.php", body, cookie)}).front();
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// Returns the first group of the first match, or an empty string when nothing matches, so callers
// check the result before they build a request from it.
QString Capture(const QByteArray& body, const char* pattern)
{
    return QRegularExpression(pattern).match(QString::fromUtf8(body)).captured(1);
}

// Works only because the server runs with display_errors=1. The words are searched in the whole
// page, so a test must not post an entry containing one of them.
void ExpectNoPhpMessages(const Reply& reply)
{
    for (const char* word : {"Deprecated:", "Warning:", "Notice:", "Fatal error:"})
        EXPECT_FALSE(reply.body.contains(word)) << word << "\n" << reply.body.toStdString();
}

// Each test gets its own folder and server. The server is started by the test and not by SetUp,
// since some tests first put an old data file in place or change the settings.
class GuestbookScript : public testing::Test
{
protected:
    void SetUp() override
    {
        m_php = QStandardPaths::findExecutable("php");
        if (m_php.isEmpty()) {
            // A missing PHP must not pass unnoticed on the build machine, so there it is a
            // failure; elsewhere the tests are skipped.
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "php-cli is missing";
            GTEST_SKIP() << "php-cli is not installed";
        }
        m_root = TempFolder() + "www";
    }

    // Publishes a guestbook (with the administrator password "s3cret") and
    // starts the server over the folder.
    void Start(const std::function<void(GuestbookValues&)>& change = {}, const QStringList& phpOptions = {})
    {
        CWebGuestbook gb(CRect(0, 0, 400, 600));
        GuestbookValues v = gb.GetValues();
        // Quotes, a backslash, a dollar sign and PHP tags: each would end a string, be replaced or
        // run if the title were written into the script unescaped. The first test expects it back
        // unchanged.
        v.title = "Joe's \"Book\" \\ $x <?php echo 'run'; ?>";
        v.adminPassword = "s3cret";   // hashed on the way in
        // Applied after the defaults above, so a test can replace the title or the password as
        // well.
        if (change)
            change(v);
        gb.SetValues(v);
        ASSERT_TRUE(gb.ExportFiles(paths::FromDiskPath(m_root)));
        ASSERT_TRUE(m_server.Start(m_php, m_root, phpOptions));
    }

    // Writes the data file as an earlier script left it: the refusing first
    // line, then entries of seven fields, without ids of their own.
    void WriteOldDataFile(int count, const QByteArray& message, qint64 time = 1700000000)
    {
        // The data file is written before the export, so the folder has to be made here.
        QDir().mkpath(m_root);
        QFile file(m_root + "/guestbookdb.php");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The data file ends in .php, so asking for its address runs this line, which answers 403
        // and stops before the entries are reached.
        file.write("<?php http_response_code(403); exit; ?>\n");
        for (int i = 0; i < count; ++i) {
            // Time, name, subject, two more empty fields, message and address, joined by the byte
            // 2. The "x" after the number keeps names apart in text searches: "Old1x" is not found
            // in "Old10x".
            const QByteArray fields[] = {QByteArray::number(time), "Old" + QByteArray::number(i) + "x", "", "", "",
                                         message + " " + QByteArray::number(i), "127.0.0.1"};
            file.write(QByteArrayList(std::begin(fields), std::end(fields)).join('\x02') + "\n");
        }
    }

    // Gives the stored entries, oldest first, without the refusing first line. The break after the
    // last entry leaves an empty piece, which is removed before counting. A missing file gives an
    // empty list.
    QByteArrayList DataLines() const
    {
        QFile file(m_root + "/guestbookdb.php");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArrayList lines = file.readAll().split('\n');
        lines.removeAll(QByteArray());
        return lines.mid(1);
    }

    // Returns "name=value" from the session cookie, ready for the Cookie header of later requests.
    // A wrong password is answered with 302 too, so only a page fetched with this cookie tells
    // whether the sign-in worked.
    QByteArray LogIn(const QString& password)
    {
        const Reply reply = m_server.Post(Form({{"password", password}, {"submit", "Login"}}));
        EXPECT_EQ(reply.status, 302);
        return reply.Header("Set-Cookie").split(';').value(0);
    }

    QString m_php;
    QString m_root;
    PhpServer m_server;
};

TEST_F(GuestbookScript, PostsAreStoredAndListedEscaped)
{
    Start();
    Reply page = m_server.Get("/guestbook.php");
    ASSERT_EQ(page.status, 200);
    ExpectNoPhpMessages(page);
    EXPECT_TRUE(page.body.contains("<title>Joe's \"Book\" \\ $x <?php echo 'run'; ?></title>")) << "the title as typed";
    EXPECT_TRUE(page.body.contains("No posts found.<br></font>"));
    EXPECT_TRUE(page.body.contains("<tr><td>Subject:</td><td><input type=\"text\" name=\"subject\" "
                                   "style=\"width:100%;\"/></td></tr>"));

    const Reply posted = m_server.Post(Form({{"name", "O'Brien \"Bob\" <b>x</b>"},
                                             {"subject", "Hi\nthere"},
                                             {"email", "bob@example.com"},
                                             {"website", "HTTP://example.com/a"},
                                             {"message", QString::fromUtf8("Gr\u00fc\u00dfe <script>alert(1)</script>\r\n"
                                                                           "[b]bold[/b] see http://example.org/x")},
                                             {"Submit", "Submit"}}));
    EXPECT_EQ(posted.status, 302);
    EXPECT_EQ(posted.Header("Location"), "/guestbook.php") << "a reload never posts twice";
    // A message of blanks counts as none. It is answered with the same redirect, so its absence is
    // checked in the list below.
    EXPECT_EQ(m_server.Post(Form({{"name", "No message"}, {"message", "  "}})).status, 302);

    page = m_server.Get("/guestbook.php");
    ExpectNoPhpMessages(page);
    const QString body = QString::fromUtf8(page.body);
    EXPECT_FALSE(body.contains("No posts found."));
    EXPECT_FALSE(body.contains("No message")) << "an entry without a message is not stored";
    EXPECT_FALSE(body.contains("<script>"));
    EXPECT_TRUE(body.contains("<a href=\"mailto:bob@example.com\">O&#039;Brien &quot;Bob&quot; x</a>"));
    EXPECT_TRUE(body.contains(" (<a href=\"http://example.com/a\" target=\"_blank\">example.com/a</a>) - Hi there</div>"));
    EXPECT_TRUE(body.contains(QString::fromUtf8("<div class=\"message\">Gr\u00fc\u00dfe alert(1)<br><b>bold</b> see "
                                                "<a href=\"http://example.org/x\">http://example.org/x</a></div>")));
    EXPECT_FALSE(body.contains("[delete]")) << "visitors get no admin controls";
    EXPECT_FALSE(body.contains("Admin login")) << "the admin link is off by default";

    // The data file answers its address with a refusal, not the entries.
    const Reply data = m_server.Get("/guestbookdb.php");
    EXPECT_EQ(data.status, 403);
    EXPECT_FALSE(data.body.contains("Brien"));
    // Shows that the refusal above came from a file that is there, not from a missing one.
    EXPECT_TRUE(QFile::exists(m_root + "/guestbookdb.php"));
}

TEST_F(GuestbookScript, AdministratorSignsInDeletesWithTokenAndSignsOut)
{
    Start();
    for (const char* name : {"First", "Second"})
        m_server.Post(Form({{"name", name}, {"message", QString("from ") + name}}));

    // Kept for comparison with the cookie of the successful sign-in.
    const QByteArray wrong = LogIn("wrong");
    Reply page = m_server.Get("/guestbook.php", wrong);
    EXPECT_FALSE(page.body.contains("[delete]")) << "a wrong password signs nobody in";
    EXPECT_TRUE(page.body.contains("name=\"message\""));

    const Reply login = m_server.Get("/guestbook.php?admin=login");
    EXPECT_TRUE(login.body.contains("<p class=\"title\">Guestbook login</p>"));
    EXPECT_FALSE(login.body.contains("from First")) << "the login page shows no entries";

    const QByteArray admin = LogIn("s3cret");
    ASSERT_FALSE(admin.isEmpty());
    EXPECT_NE(admin, wrong) << "the session identifier is renewed at sign-in";
    page = m_server.Get("/guestbook.php", admin);
    ExpectNoPhpMessages(page);
    EXPECT_FALSE(page.body.contains("name=\"message\"")) << "the administrator sees no entry form";
    EXPECT_TRUE(page.body.contains("[whois]"));
    EXPECT_TRUE(page.body.contains("value=\"Logout\""));
    const QString token = Capture(page.body, "name=\"token\" value=\"([0-9a-f]+)\"");
    ASSERT_EQ(token.size(), 32);
    // The token with its first digit changed (one token in sixteen starts with 0).
    const QString wrongToken = (token.startsWith('0') ? "1" : "0") + token.mid(1);
    // Entries are listed newest first: the first delete form is Second's.
    const QString second = Capture(page.body, "name=\"msg\" value=\"([0-9a-z]+)\"");
    ASSERT_FALSE(second.isEmpty());

    // Each request lacks one part of the accepted one, which is a POST with the entry's id and the
    // right token. All are sent with the administrator's cookie, so a missing sign-in cannot be
    // the reason for the refusal.
    const struct
    {
        QByteArray method;
        QByteArray path;
        QByteArray body;
        const char* why;
    } refused[] = {
        {"GET", "/guestbook.php?admin=delete&msg=" + second.toUtf8(), {}, "a link cannot delete"},
        {"POST", "/guestbook.php", Form({{"admin", "delete"}, {"msg", second}}), "no token"},
        {"POST", "/guestbook.php", Form({{"admin", "delete"}, {"msg", second}, {"token", wrongToken}}),
         "wrong token"},
    };
    for (const auto& r : refused) {
        m_server.Send({m_server.RequestText(r.method, r.path, r.body, admin)});
        EXPECT_TRUE(m_server.Get("/guestbook.php").body.contains("from Second")) << r.why;
    }
    // Both entries mostly carry the same second: the one shown goes all the same.
    const Reply deleted = m_server.Post(Form({{"admin", "delete"}, {"msg", second}, {"token", token}}), admin);
    EXPECT_EQ(deleted.status, 302);
    page = m_server.Get("/guestbook.php");
    // The count shows that one entry went and not both, although ids taken from the time alone
    // could be equal.
    EXPECT_EQ(page.body.count("<div class=\"message\">"), 1);
    EXPECT_FALSE(page.body.contains("from Second"));
    EXPECT_TRUE(page.body.contains("from First"));

    m_server.Get("/guestbook.php?admin=logout", admin);
    EXPECT_TRUE(m_server.Get("/guestbook.php", admin).body.contains("[delete]")) << "a link cannot sign out";
    // The same cookie is used again afterwards, so the sign-in must be gone on the server and not
    // just from the browser.
    m_server.Post(Form({{"admin", "logout"}, {"token", token}}), admin);
    EXPECT_FALSE(m_server.Get("/guestbook.php", admin).body.contains("[delete]"));
}

TEST_F(GuestbookScript, VisitorsPostingAtOnceLoseNothing)
{
    Start();
    std::vector<QByteArray> requests;
    // Twenty posts meet eight workers. If two of them read the data file and each wrote it back
    // without the other's entry, a name would be missing below. Twenty entries also fit on one
    // page of the list.
    for (int i = 0; i < 20; ++i)
        requests.push_back(m_server.RequestText(
            "POST", "/guestbook.php", Form({{"name", QString("Visitor%1x").arg(i)}, {"message", "at once"}}), {}));
    for (const Reply& reply : m_server.Send(requests))
        EXPECT_EQ(reply.status, 302);
    const QByteArray body = m_server.Get("/guestbook.php").body;
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(body.contains(QString("Visitor%1x").arg(i).toUtf8())) << i;
}

// Without links and BBcode, without the subject and reset fields, with the
// admin link and another data file name.
TEST_F(GuestbookScript, OptionsOffLeaveMarkupAsTyped)
{
    Start([](GuestbookValues& v) {
        v.allowUrls = 0;
        v.allowBbcode = 0;
        v.subjectLabel = "";
        v.resetText = "";
        v.showAdminLink = 1;
        // The script adds .php to this name, so the entries land in entries.txt.php, whose first
        // line can refuse the request.
        v.dataFile = "entries.txt";
    });
    m_server.Post(Form({{"name", "Ann"}, {"message", "[b]x[/b] http://example.org"}}));
    const Reply page = m_server.Get("/guestbook.php");
    ExpectNoPhpMessages(page);
    EXPECT_TRUE(page.body.contains("<div class=\"message\">[b]x[/b] http://example.org</div>"));
    // Without a subject field the place behind the dash stays empty.
    EXPECT_TRUE(page.body.contains(" Ann - </div>"));
    EXPECT_FALSE(page.body.contains("name=\"subject\""));
    EXPECT_FALSE(page.body.contains("type=\"reset\""));
    EXPECT_TRUE(page.body.contains("<a href=\"/guestbook.php?admin=login\"><font style=\"font-family:Arial;"
                                   "color:#125EC6;font-size:13px;\">Admin login</a><br></font>"));
    EXPECT_EQ(m_server.Get("/entries.txt.php").status, 403);
    EXPECT_FALSE(QFile::exists(m_root + "/entries.txt")) << "never kept where it would be served as text";
}

// Entries an earlier script stored without ids, several in one second: each
// is deleted on its own, and they stay readable beside new entries.
TEST_F(GuestbookScript, OldEntriesOfOneSecondAreDeletedOneByOne)
{
    // Has to be there before the export, which must leave an existing data file alone.
    WriteOldDataFile(3, "old message");
    Start();
    m_server.Post(Form({{"name", "Newer"}, {"message", "new message"}}));
    const QByteArray admin = LogIn("s3cret");
    Reply page = m_server.Get("/guestbook.php", admin);
    ExpectNoPhpMessages(page);
    const QString token = Capture(page.body, "name=\"token\" value=\"([0-9a-f]+)\"");
    QStringList ids;
    for (auto it = QRegularExpression("name=\"msg\" value=\"([0-9a-z]+)\"").globalMatch(QString::fromUtf8(page.body));
         it.hasNext();)
        ids << it.next().captured(1);
    // Three old entries and the new one, each with a delete form of its own.
    ASSERT_EQ(ids.size(), 4);
    EXPECT_EQ(ids.removeDuplicates(), 0) << "every entry has an id of its own";

    // Newest first: Newer, Old2, Old1, Old0. Old1 goes, the others stay.
    m_server.Post(Form({{"admin", "delete"}, {"msg", ids[2]}, {"token", token}}), admin);
    page = m_server.Get("/guestbook.php");
    for (const char* kept : {"Newer", "Old2x", "Old0x"})
        EXPECT_TRUE(page.body.contains(kept)) << kept;
    EXPECT_FALSE(page.body.contains("Old1x"));
    EXPECT_EQ(DataLines().size(), 3);
}

// A visitor's fields are cut to their limits and the data file keeps its
// newest entries only; a file grown large by an earlier script neither
// breaks posting under a small memory limit nor is sent whole to a visitor.
TEST_F(GuestbookScript, FieldsAndEntriesAreLimited)
{
    const QByteArray big(60000, 'm');
    // 600 entries of 60,000 bytes exceed the limit of 16 MB set below, so the script cannot hold
    // the whole file in memory at once.
    WriteOldDataFile(600, big);   // 36 MB
    Start({}, {"-d", "memory_limit=16M"});
    const QString longName = QString(5000, QChar(0x00e9));
    const Reply posted =
        m_server.Post(Form({{"name", longName}, {"subject", QString(5000, 's')}, {"message", QString(100000, 'w')}}));
    EXPECT_EQ(posted.status, 302) << posted.body.left(500).toStdString();

    const QByteArrayList lines = DataLines();
    // 600 old entries and the new one make 601. The oldest 101, Old0 to Old100, are dropped, so
    // Old101 comes first and the new entry last.
    ASSERT_EQ(lines.size(), 500) << "the oldest entries went";
    EXPECT_TRUE(lines.first().contains("Old101x"));
    const QByteArrayList fields = lines.last().split('\x02');
    // The seven fields of the old form and the entry's id.
    ASSERT_EQ(fields.size(), 8);
    // The letter takes two bytes in UTF-8. The limit counts characters: a cut after 100 bytes
    // would leave 50 of them.
    EXPECT_EQ(QString::fromUtf8(fields[1]), QString(100, QChar(0x00e9))) << "whole characters";
    EXPECT_EQ(fields[2].size(), 150);
    EXPECT_EQ(fields[5].size(), 2000);

    Reply page = m_server.Get("/guestbook.php");
    ASSERT_EQ(page.status, 200);
    ExpectNoPhpMessages(page);
    EXPECT_EQ(page.body.count("<div class=\"message\">"), 50) << "one page of entries";
    // Fifty old messages of 60,000 bytes are about 3 MB, so one page stays below this bound while
    // the whole file would not.
    EXPECT_LT(page.body.size(), 4 * 1024 * 1024);
    EXPECT_TRUE(page.body.contains(QString(100, QChar(0x00e9)).toUtf8())) << "the new entry comes first";
    EXPECT_TRUE(page.body.contains("?page=2\"")) << "older entries are a link away";
    EXPECT_FALSE(page.body.contains("Newer entries"));

    // 500 entries at 50 a page make ten pages. The last one lists Old150 down to Old101.
    page = m_server.Get("/guestbook.php?page=10");
    ExpectNoPhpMessages(page);
    EXPECT_EQ(page.body.count("<div class=\"message\">"), 50) << "the last page";
    EXPECT_TRUE(page.body.contains("Old101x"));
    EXPECT_FALSE(page.body.contains("Old100x"));
    EXPECT_TRUE(page.body.contains("?page=9\"><font")) << "newer entries";
    EXPECT_FALSE(page.body.contains("Older entries"));
}

// A data file named like the script, as an older page file may hold it:
// posting stores the entry beside the script and the guestbook still answers.
TEST_F(GuestbookScript, DataFileNamedLikeTheScriptLeavesTheScript)
{
    // The leading "./" and the capital letter name the same file on some systems, yet a plain
    // comparison with "guestbook.php" would miss them.
    Start([](GuestbookValues& v) { v.dataFile = "./Guestbook.php"; });
    QFile published(m_root + "/guestbook.php");
    ASSERT_TRUE(published.open(QIODevice::ReadOnly));
    const QByteArray script = published.readAll();
    published.close();
    EXPECT_EQ(m_server.Post(Form({{"name", "Ann"}, {"message", "first post"}})).status, 302);
    ASSERT_TRUE(published.open(QIODevice::ReadOnly));
    EXPECT_EQ(published.readAll(), script) << "the script is not overwritten";
    const Reply page = m_server.Get("/guestbook.php");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("first post"));
    ExpectNoPhpMessages(page);
    EXPECT_EQ(DataLines().size(), 1) << "the entry went to the default data file";
}

// A post that cannot be stored is answered as a failure, not as a success.
TEST_F(GuestbookScript, PostThatCannotBeStoredSaysSo)
{
    Start([](GuestbookValues& v) { v.dataFile = "no-such-folder/entries.php"; });
    const Reply posted = m_server.Post(Form({{"name", "Ann"}, {"message", "lost?"}}));
    // The folder of the data file does not exist. A redirect would make the browser show the list
    // as if the entry had been kept.
    EXPECT_EQ(posted.status, 500);
    EXPECT_TRUE(posted.Header("Location").isEmpty());
    EXPECT_TRUE(posted.body.contains("<p align=\"center\"><b>Your entry could not be saved. Please try again later.</b></p>"))
        << posted.body.toStdString();
    ExpectNoPhpMessages(posted);
}

// Passwords with letters outside ASCII (one outside Windows-1252 too) sign
// in with what a browser posts (UTF-8), whether set in the sheet or kept in
// the clear by an older file and hashed when read.
TEST_F(GuestbookScript, PasswordOutsideAsciiSignsIn)
{
    // The euro sign exists in Windows-1252, the Cyrillic word does not, so a password squeezed
    // into that code page would lose letters.
    const QString password = QString::fromUtf8("Gr\u00fc\u00dfe \u20ac \u041f\u0430\u0440\u043e\u043b\u044c");
    for (const bool fromSheet : {true, false}) {
        SCOPED_TRACE(fromSheet ? "sheet" : "clear text");
        // The second round starts the same QProcess again, which is possible only after the first
        // server has ended. In the first round this does nothing.
        m_server.Stop();
        Start([&](GuestbookValues& v) {
            // The password goes through the sheet of one object, and the value it stored is then
            // set in another. If SetValues hashed that value a second time, the sign-in would
            // fail.
            if (fromSheet) {
                CWebGuestbook sheet(CRect(0, 0, 10, 10));
                sheet.ApplySheet(sheet.GetValues(), fromQString(password));
                v.adminPassword = sheet.GetValues().adminPassword;
            } else {
                v.adminPassword = fromQString(password);
            }
        });
        EXPECT_TRUE(m_server.Get("/guestbook.php", LogIn(password)).body.contains("value=\"Logout\""));
        // "Gr" is the part before the first letter outside ASCII. It would be accepted if a
        // conversion cut the password there.
        EXPECT_FALSE(m_server.Get("/guestbook.php", LogIn("Gr")).body.contains("value=\"Logout\""));
    }
}

} // namespace
