// The two publish dialogs, driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>

#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "net/ftpsession.h"
#include "output/dialogs/publishdlg.h"
#include "output/dialogs/publishflow.h"
#include "output/dialogs/publishkeychain.h"
#include "output/dialogs/publishprogressdlg.h"
#include "output/publishlog.h"
#include "output/publishsecrets.h"
#include "platform/outputnames.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "../support/modalscript.h"
#include "publishtest.h"

using namespace publishtest;
using test_support::ModalScript;

namespace {

// An in-memory store with a switch: built with false, it answers Unavailable to reads and writes,
// as a store without a service would, and leaves values and secret untouched by them.
class MemoryStore : public CSecretStore
{
public:
    explicit MemoryStore(bool available = true) : m_available(available) {}
    Status Read(const QString& key, CString& secret) override
    {
        if (!m_available)
            return Status::Unavailable;
        const auto it = values.find(key);
        if (it == values.end())
            return Status::NotFound;
        secret = it->second;
        return Status::Ok;
    }
    Status Write(const QString& key, const CString& secret) override
    {
        if (!m_available)
            return Status::Unavailable;
        values[key] = secret;
        return Status::Ok;
    }
    Status Remove(const QString& key) override
    {
        values.erase(key);
        return m_available ? Status::Ok : Status::Unavailable;
    }
    std::map<QString, CString> values;

private:
    bool m_available;
};

// Looks a child up by object name and type. A wrong id or type gives a failed check that names the
// id, and then a null pointer. EXPECT is used because ASSERT returns without a value and cannot
// stand in a function that returns one.
template <typename T>
T* Control(QWidget& dlg, const char* id)
{
    T* widget = dlg.findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Returns the entries in the order of the list, so that a comparison also checks sorting and
// duplicates.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

class PublishDialogTest : public ::testing::Test
{
protected:
    ScopedHome m_home;
};

TEST_F(PublishDialogTest, ShowsTheServerListAndTheRememberedValues)
{
    ProfileStore& profile = AppProfile();
    profile.WriteProfileInt("Publish", "SaveData", 1);
    profile.WriteProfileString("Publish", "UserName", "alice");
    profile.WriteProfileString("Publish", "IPAddress", "B.Example");
    MemoryStore store;
    // Put straight into the store, since the settings written above hold the user name and the
    // server but no password.
    store.values[kPublishPasswordKey] = "stored-pw";

    // The list is split at each bar, its pieces are trimmed and the empty ones dropped: of the six
    // pieces here three remain, and they are offered in sorted order.
    CPublishDlg dlg(" b.example | A.example ||  |c.example|", "https://signup.example/", store);
    QComboBox* servers = Control<QComboBox>(dlg, "id_337");
    EXPECT_EQ(Items(servers), (QStringList{"A.example", "b.example", "c.example"}));
    // The remembered "B.Example" selects the listed entry, and the box shows the list's spelling.
    EXPECT_EQ(servers->currentText(), "b.example");
    EXPECT_EQ(Control<QLineEdit>(dlg, "id_1011")->text(), "alice");
    EXPECT_EQ(Control<QLineEdit>(dlg, "id_1012")->text(), "stored-pw");
    EXPECT_EQ(Control<QLineEdit>(dlg, "id_1012")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Control<QCheckBox>(dlg, "id_335")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(dlg, "id_1024")->text(), "public_html");
    // isVisibleTo asks whether the control would appear if the dialog did. The dialog is never
    // shown in this test, so isVisible would be false for every control and prove nothing.
    EXPECT_FALSE(Control<QCheckBox>(dlg, "id_237")->isVisibleTo(&dlg));
    EXPECT_FALSE(Control<QLabel>(dlg, "passwordNote")->isVisibleTo(&dlg));
}

// The remembered server: a listed one is chosen (case aside) without a second
// entry; one the user typed is offered beside the listed ones; one that is
// not a usable server (an edited settings file) gives way to the first listed.
TEST_F(PublishDialogTest, TheRememberedServerIsOfferedAgain)
{
    struct Case
    {
        const char* remembered;
        const char* shown;
        QStringList items;
    };
    const Case cases[] = {
        {"B.EXAMPLE", "b.example", {"a.example", "b.example"}},
        {"gone.example", "gone.example", {"a.example", "b.example", "gone.example"}},
        {"127.0.0.1:2121", "127.0.0.1:2121", {"127.0.0.1:2121", "a.example", "b.example"}},
        {"[::1]:2121", "[::1]:2121", {"[::1]:2121", "a.example", "b.example"}},
        {"bad host:70000", "a.example", {"a.example", "b.example"}},
        {"", "a.example", {"a.example", "b.example"}},
    };
    MemoryStore store;
    for (const Case& c : cases) {
        // Written before the dialog is built, because the constructor reads the remembered server.
        // Each round overwrites the value of the one before.
        AppProfile().WriteProfileString("Publish", "IPAddress", c.remembered);
        CPublishDlg dlg("b.example|a.example", "", store);
        QComboBox* servers = Control<QComboBox>(dlg, "id_337");
        EXPECT_TRUE(servers->isEditable());
        EXPECT_EQ(servers->currentText(), c.shown) << c.remembered;
        EXPECT_EQ(Items(servers), c.items) << c.remembered;
    }
}

// ParsePublishServer works on text alone, so this test needs neither a dialog nor settings of its
// own.
TEST(PublishServer, HostAndPortFromTheTypedText)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* host;    // or a piece of the message
        int port;
    };
    // A missing port means 21, and the brackets around an IPv6 address are not part of the host.
    // Ports are plain digits from 1 to 65535: "+21" fails for its sign, and 99999999999, too large
    // for 32 bits, gets the same message as 65536. An IPv6 address without brackets is refused,
    // since its last group could just as well be a port.
    const Case cases[] = {
        {"ftp.example.com", true, "ftp.example.com", 21},
        {"  ftp.example.com:2121 ", true, "ftp.example.com", 2121},
        {"127.0.0.1:1", true, "127.0.0.1", 1},
        {"my_host-2:65535", true, "my_host-2", 65535},
        {"[2001:db8::1]", true, "2001:db8::1", 21},
        {"[::1]:990", true, "::1", 990},
        {"", false, "empty", 0},
        {"   ", false, "empty", 0},
        {":2121", false, "no host", 0},
        {"[]:21", false, "no host", 0},
        {"host:0", false, "1 to 65535", 0},
        {"host:65536", false, "1 to 65535", 0},
        {"host:99999999999", false, "1 to 65535", 0},
        {"host:", false, "1 to 65535", 0},
        {"host:-1", false, "1 to 65535", 0},
        {"host:+21", false, "1 to 65535", 0},
        {"host:2x", false, "1 to 65535", 0},
        {"my host", false, "spaces", 0},
        {"host:21 22", false, "spaces", 0},
        {"host\t", true, "host", 21},   // a tab at the end is dropped like a blank
        {"ho\tst", false, "spaces", 0},
        {"ftp://host", false, "ftp://", 0},
        {"user@host", false, "letters, digits", 0},
        {"host/dir", false, "letters, digits", 0},
        {"h\xc3\xa9te", false, "letters, digits", 0},
        {"2001:db8::1", false, "square brackets", 0},
        {"[2001:db8::1", false, "square brackets", 0},
        {"[::1]2121", false, "square brackets", 0},
        {"[not-v6]:21", false, "not an IPv6 address", 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        PublishServer server;
        // Values that no successful parse gives. They show below that a refused text leaves the
        // caller's server untouched, while an accepted one replaces both fields.
        server.host = "unchanged";
        server.port = -1;
        QString error;
        const bool ok = ParsePublishServer(text, server, error);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(server.host, c.host) << c.text;
            EXPECT_EQ(server.port, c.port) << c.text;
            EXPECT_TRUE(error.isEmpty()) << c.text;
        } else {
            // Only a piece of the message is compared, so its wording can change around the part
            // that names the reason.
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.host))) << c.text << ": " << error.toStdString();
            EXPECT_EQ(server.host, "unchanged") << c.text;
            EXPECT_EQ(server.port, -1) << c.text;
        }
    }
}

TEST_F(PublishDialogTest, SaysWhenThePasswordCannotBeRemembered)
{
    // The store is unavailable from the start, and the dialog has to find that out while it is
    // built, before the user enters a password.
    MemoryStore none(false);
    CPublishDlg dlg("ftp.example", "", none);
    EXPECT_FALSE(dlg.IsPasswordStoreAvailable());
    EXPECT_TRUE(Control<QLabel>(dlg, "passwordNote")->isVisibleTo(&dlg));
}

TEST_F(PublishDialogTest, PublishFillsTheTargetAndKeepsTheChoices)
{
    ProfileStore& profile = AppProfile();
    // Passive mode has no control in this test. The value goes in through the settings and must
    // come out in the target and still be in the settings after publishing.
    profile.WriteProfileInt("Publish", "Passive", 0);
    MemoryStore store;
    CPublishDlg dlg("ftp.one.example|ftp.two.example", "", store);
    // Entry 1 of the sorted list is "ftp.two.example"; taking the second one shows that the
    // selection counts and not the default.
    Control<QComboBox>(dlg, "id_337")->setCurrentIndex(1);
    Control<QLineEdit>(dlg, "id_1011")->setText("bob");
    Control<QLineEdit>(dlg, "id_1012")->setText(kPassword);
    Control<QCheckBox>(dlg, "id_335")->setChecked(true);
    Control<QLineEdit>(dlg, "id_1024")->setText("www");
    // click() works on a dialog that is not shown, and the whole accept step has run when it
    // returns.
    Control<QPushButton>(dlg, "id_1")->click();

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const CPublishLocation& target = dlg.GetLocation();
    EXPECT_EQ(target.m_nKind, CPublishLocation::kRemoteFtp);
    EXPECT_EQ(target.m_strHost.str(), "ftp.two.example");
    EXPECT_EQ(target.m_strUser.str(), "bob");
    EXPECT_EQ(target.m_strPassword.str(), kPassword);
    EXPECT_EQ(target.m_strFolder.str(), "www");
    // The chosen server names no port, so the target gets 21.
    EXPECT_EQ(target.m_nPort, 21);
    EXPECT_EQ(target.m_bPassive, FALSE);
    EXPECT_EQ(profile.GetProfileString("Publish", "IPAddress").str(), "ftp.two.example");
    EXPECT_EQ(profile.GetProfileString("Publish", "Folder").str(), "www");
    // The default passed here is 1 and the expected value 0, so a missing entry would fail. The
    // next check does the same the other way round.
    EXPECT_EQ(profile.GetProfileInt("Publish", "Passive", 1), 0);
    EXPECT_EQ(profile.GetProfileInt("Publish", "SaveData", 0), 1);
    EXPECT_EQ(profile.GetProfileString("Publish", "UserName").str(), "bob");
    EXPECT_EQ(store.values[kPublishPasswordKey].str(), kPassword);
    EXPECT_FALSE(ReadBytes(profile.FilePath()).contains(kPassword));
}

// A server typed into the box, port and all, is where the page goes, and
// it is what the box offers the next time.
TEST_F(PublishDialogTest, TypedServerIsUsedAndRemembered)
{
    MemoryStore store;
    CPublishDlg dlg("ftp.one.example", "", store);
    // Real key and mouse events follow, so the dialog is on screen first.
    dlg.show();
    QComboBox* servers = Control<QComboBox>(dlg, "id_337");
    // The box already holds "ftp.one.example". Selecting it all makes the first key replace it
    // instead of adding to it.
    servers->lineEdit()->selectAll();
    QTest::keyClicks(servers->lineEdit(), " files.example.net:2121 ");
    QTest::mouseClick(Control<QPushButton>(dlg, "id_1"), Qt::LeftButton);

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetLocation().m_strHost.str(), "files.example.net");
    EXPECT_EQ(dlg.GetLocation().m_nPort, 2121);
    // The settings keep the typed text in one piece, port included and blanks trimmed, while the
    // target above has it split into host and port.
    EXPECT_EQ(AppProfile().GetProfileString("Publish", "IPAddress").str(), "files.example.net:2121");
    EXPECT_EQ(Items(servers), QStringList{"ftp.one.example"}) << "typing adds no entry to this list";

    // A second dialog with the same list reads the settings the first one wrote. The typed server
    // now appears among its entries, sorted before "ftp.one.example" because "fi" comes before
    // "ft".
    CPublishDlg again("ftp.one.example", "", store);
    QComboBox* offered = Control<QComboBox>(again, "id_337");
    EXPECT_EQ(offered->currentText(), "files.example.net:2121");
    EXPECT_EQ(Items(offered), (QStringList{"files.example.net:2121", "ftp.one.example"}));
}

// Publish with a server that is empty or not host[:port] keeps the dialog
// open, says why in a message box and writes nothing.
TEST_F(PublishDialogTest, UnusableServerIsExplainedAndNothingIsKept)
{
    struct Case
    {
        const char* servers;
        const char* typed;
        const char* message;   // a piece of it
    };
    // The list " | " has no usable entry, so the box is empty before anything is typed. The other
    // cases start from "ftp.example" and replace it.
    const Case cases[] = {
        {" | ", "", "The server is empty."},
        {"ftp.example", "   ", "The server is empty."},
        {"ftp.example", "ftp.example:0", "from 1 to 65535"},
        {"ftp.example", "ftp.example:65536", "from 1 to 65535"},
        {"ftp.example", "my server", "may not contain spaces"},
        {"ftp.example", ":21", "no host"},
    };
    MemoryStore store;
    for (const Case& c : cases) {
        CPublishDlg dlg(c.servers, "", store);
        dlg.show();
        QComboBox* servers = Control<QComboBox>(dlg, "id_337");
        servers->lineEdit()->selectAll();
        // For the empty text this sends no key at all, so the box keeps what it held.
        QTest::keyClicks(servers->lineEdit(), c.typed);
        QString shown;
        // The script has to be in place before the click: the message box opens inside the click
        // and holds it until someone presses Ok.
        ModalScript user({{"QMessageBox", [&](QWidget* box) {
                               shown = static_cast<QMessageBox*>(box)->text();
                               QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::Ok),
                                                 Qt::LeftButton);
                           }}});
        QTest::mouseClick(Control<QPushButton>(dlg, "id_1"), Qt::LeftButton);
        EXPECT_TRUE(user.Finished()) << c.typed << ": no message";
        EXPECT_TRUE(shown.contains(c.message)) << c.typed << ": " << shown.toStdString();
        EXPECT_TRUE(dlg.isVisible()) << c.typed;
        // Rejected is also the result of a dialog that has not been finished, so it is the visible
        // window above that tells that the dialog is still open.
        EXPECT_EQ(dlg.result(), QDialog::Rejected) << c.typed;
        // The cases share one profile, so a value written by any refused server would fail here
        // and in the cases after it.
        EXPECT_FALSE(AppProfile().HasValue("Publish", "IPAddress")) << c.typed;
        EXPECT_FALSE(AppProfile().HasValue("Publish", "Folder")) << c.typed;
    }
}

// Without a session bus there is no secret service: the real store says so
// within its time limit instead of keeping the password somewhere else.
TEST(PublishKeychain, NoSecretServiceIsReportedUnavailable)
{
    // The environment belongs to the whole process, so the address is kept and put back for the
    // tests that follow.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    CKeychainSecretStore store(QStringLiteral("VeltranoTest"), 5000);
    QElapsedTimer clock;
    clock.start();
    CString secret;
    EXPECT_EQ(store.Read("probe", secret), CSecretStore::Status::Unavailable);
    EXPECT_EQ(store.Write("probe", "x"), CSecretStore::Status::Unavailable);
    // Two calls with a limit of 5000 each may take 10000 milliseconds together; the remaining 2000
    // are room for a slow machine.
    EXPECT_LT(clock.elapsed(), 12000);
    // A variable that was not set stays unset instead of coming back with an empty value.
    if (!bus.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
}

// Adds nothing of its own: m_home, m_server and m_root come from FtpServerTest, and the new name
// groups the dialog tests.
class PublishProgressDialogTest : public FtpServerTest
{
};

// A click on Cancel reaches the dialog during the upload (its events are
// handled between pieces), stops it without leaving a partial file, and the
// one result says so; a second start of the run is ignored.
TEST_F(PublishProgressDialogTest, CancelDuringTheUpload)
{
    const QString local = m_home.Path("tmp/~publish-dlg");
    // 16 MiB, so that the upload is still far from its end when the clicks below are handled.
    ASSERT_TRUE(WriteBytes(local + "/big.bin", RandomBytes(16 * 1024 * 1024, 7)));

    CPublishProgressDlg dlg;
    dlg.SetTarget(Target());
    dlg.SetLocalFolder(paths::FromDiskPath(local));
    int reports = 0;
    PublishResult reported;
    // The reporter receives the result together with the dialog that owns it. Counting the calls
    // shows that the ignored second start brings no second result.
    dlg.SetResultReporter([&](QWidget* owner, const PublishResult& result) {
        EXPECT_EQ(owner, &dlg);
        ++reports;
        reported = result;
    });
    QProgressBar* bar = Control<QProgressBar>(dlg, "id_255");
    QPushButton* cancel = Control<QPushButton>(dlg, "id_2");
    QPushButton* again = Control<QPushButton>(dlg, "id_257");
    EXPECT_FALSE(again->isVisibleTo(&dlg));
    bool queued = false;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        // Waits until the bar has reached 5, so that a part of the file is really on its way, and
        // lets the clicks be queued once although the bar goes on changing.
        if (value < 5 || queued)
            return;
        queued = true;
        // Queued, because a direct click would run inside the bar's own signal, in the middle of a
        // progress step. The two arrive in this order, so the second start comes while the upload
        // is running and not yet canceled.
        QMetaObject::invokeMethod(again, &QPushButton::click, Qt::QueuedConnection);
        QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
    });

    dlg.exec();
    EXPECT_TRUE(queued);
    EXPECT_TRUE(dlg.IsCancelRequested());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported.failureMessage.str(), "Canceled by user.");
    EXPECT_LT(bar->value(), 100);
    // The partly sent file is removed after the dialog has answered.
    EXPECT_TRUE(net::FtpSession::waitForRemovals(std::chrono::seconds(20)));
    // Listed after the wait, since the partial file may still be on the server when exec returns.
    EXPECT_EQ(QDir(m_root.path()).entryList(QDir::Files), QStringList());
    // The local folder is removed after a canceled upload too, not only after a finished one.
    EXPECT_FALSE(QFileInfo::exists(local));
    // The status line still names the file that was being sent; the cancel message goes to the
    // reporter alone.
    EXPECT_TRUE(Control<QLabel>(dlg, "id_256")->text().startsWith("Uploading '"));
}

TEST_F(PublishProgressDialogTest, SuccessfulUploadReportsOnce)
{
    const QString local = m_home.Path("tmp/~publish-ok");
    ASSERT_TRUE(WriteBytes(local + "/index.html", "<html></html>"));
    CPublishProgressDlg dlg;
    dlg.SetTarget(Target());
    dlg.SetLocalFolder(paths::FromDiskPath(local));
    std::vector<std::string> texts;
    // Collecting the texts checks number and wording at once: a second report would make the list
    // longer than the expected single entry.
    dlg.SetResultReporter([&](QWidget*, const PublishResult& result) { texts.push_back(result.Text().str()); });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(texts, std::vector<std::string>{"Successfully published!"});
    EXPECT_EQ(ReadBytes(ServerPath("index.html")), QByteArray("<html></html>"));
    EXPECT_EQ(Control<QProgressBar>(dlg, "id_255")->value(), 100);
}

// A picture named in letters Windows-1252 cannot hold: the status line and
// the log (a UTF-8 text file) name it in its letters, not as references.
TEST_F(PublishProgressDialogTest, AnUploadShowsItsNameInItsLetters)
{
    // The folder has such letters too, so the whole path in the status line is tested and not just
    // the file name.
    const QString local = m_home.Path(QStringLiteral("tmp/~publish-kůň"));
    ASSERT_TRUE(WriteBytes(local + QStringLiteral("/kůň.jpg"), "jpeg"));
    CPublishProgressDlg dlg;
    dlg.SetTarget(Target());
    dlg.SetLocalFolder(paths::FromDiskPath(local));
    std::vector<std::string> texts;
    dlg.SetResultReporter([&](QWidget*, const PublishResult& result) { texts.push_back(result.Text().str()); });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(texts, std::vector<std::string>{"Successfully published!"});
    EXPECT_EQ(ReadBytes(ServerPath(QStringLiteral("kůň.jpg"))), QByteArray("jpeg"));

    const QString uploading = QStringLiteral("Uploading '%1/kůň.jpg'...").arg(local);
    EXPECT_EQ(Control<QLabel>(dlg, "id_256")->text(), uploading);
    const QString log = QString::fromUtf8(ReadBytes(CPublishLog::DefaultPath()));
    // A log line is two blanks, the same text as in the status line and a carriage return with a
    // line feed.
    EXPECT_TRUE(log.contains(QStringLiteral("  ") + uploading + QStringLiteral("\r\n"))) << log.toStdString();
    // "&#" begins a numeric character reference, the form these letters would take if they had
    // been squeezed into Windows-1252.
    EXPECT_FALSE(log.contains(QStringLiteral("&#"))) << log.toStdString();
}

// A page whose name takes the 251 characters its file allows, published
// through the command's dialogs: the page file, cut to 250 characters and
// ".html", arrives, the result says so and the log tells of the cut.
TEST_F(PublishProgressDialogTest, APageOfTheLongestNameThroughTheCommandsDialogs)
{
    ASSERT_TRUE(QDir().mkpath(ServerPath("www")));
    CVeltranoDoc doc;
    // 251 letters and ".wzq" make 255 characters, the usual limit for a file name. With ".html" it
    // would be 256, so one letter has to go: 250 and 5 are 255 again.
    doc.SetTitle(CString('p', 251) + ".wzq");
    CPageSettings settings = doc.GetSettings();
    settings.m_strPageExtension = "html";
    doc.SetSettings(settings);
    // Enters text by keys, as a user would. Selecting and deleting first removes what the dialog
    // filled in, which typing alone would only extend.
    const auto type = [](QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    };
    QString result;
    // The steps are written before PublishDocument is called, because that call shows its dialogs
    // one after the other and returns when the last is closed. The first step is found by the
    // dialog's object name, the second by its class.
    ModalScript user({
        {"id_172",
         [&](QWidget* dlg) {
             // The test server's port is known only at run time, so the address is put together
             // here and typed over the offered server.
             type(Control<QComboBox>(*dlg, "id_337")->lineEdit(), QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
             type(Control<QLineEdit>(*dlg, "id_1011"), QString::fromLatin1(kUser));
             type(Control<QLineEdit>(*dlg, "id_1012"), QString::fromLatin1(kPassword));
             type(Control<QLineEdit>(*dlg, "id_1024"), QStringLiteral("www"));
             QTest::mouseClick(Control<QPushButton>(*dlg, "id_1"), Qt::LeftButton);
         }},
        {"QMessageBox",
         [&](QWidget* window) {
             auto* box = static_cast<QMessageBox*>(window);
             result = box->text();
             QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
         }},
    });
    // Passed to the command so that the test works with a store in memory and leaves the user's
    // keychain alone.
    MemoryStore secrets;
    PublishDocument(doc, "ftp.veltrano.example|", "https://signup.example/", nullptr, &secrets);
    // An unfinished script means that a dialog never came, and the checks after it would then only
    // repeat that failure.
    ASSERT_TRUE(user.Finished()) << "still waiting for " << user.Waiting().toStdString();
    EXPECT_EQ(result.toStdString(), "Successfully published!");

    const QString page = QString(250, QLatin1Char('p')) + ".html";
    EXPECT_TRUE(ReadBytes(ServerPath("www/" + page)).startsWith("<!DOCTYPE"));
    // Hidden files are listed too, so a temporary file whose name begins with a dot could not go
    // unnoticed.
    EXPECT_EQ(QDir(ServerPath("www")).entryList(QDir::Files | QDir::Hidden), QStringList{page});
    const std::vector<std::string> log = LogMessages(CPublishLog::DefaultPath());
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "NOTE: The page's name is too long for a file name: it is published as " + page.toStdString() + "."),
              log.end());
}

// Copies its files beside the page when the page is generated, as the file
// publisher does, so that they are published with it.
class CFilesBesideThePage : public CWebBase
{
public:
    // Keeps its own copy of the list, so the caller's array need not outlive the object.
    explicit CFilesBesideThePage(const CStringArray& files) : CWebBase(CRect(10, 10, 40, 40)), m_files(files) {}
    BOOL ExportFiles(const CString& folder) override
    {
        BOOL all = TRUE;
        // The copy stands left of the &&, so each file is tried even after one has failed; a
        // single failure still makes the result FALSE.
        for (const CString& file : m_files)
            all = CopyIntoOutputFolder(file, folder) && all;
        return all;
    }

private:
    CStringArray m_files;
};

// A page publishing A (241 x, five letters é, ".png": too long for
// "A.part") and B (241 x and "~61ef5f26.part": the name A's upload would
// store under by the plain rule), through the command's dialogs: both
// arrive with their own bytes and the result says so.
TEST_F(PublishProgressDialogTest, FilesWhoseTemporaryNamesMeetArriveWhole)
{
    ASSERT_TRUE(QDir().mkpath(ServerPath("www")));
    // Counted in UTF-8 bytes the name is full: 241, twice 5 for the accented letters and 4 for
    // ".png" make 255. With ".part" added it would be 260.
    const QString a = QString(241, QLatin1Char('x')) + QString(5, QChar(0xE9)) + ".png";
    // 241 letters and the 14 characters of the ending make 255 as well, so this is a file name
    // that can really exist.
    const QString b = QString(241, QLatin1Char('x')) + "~61ef5f26.part";
    // The premise of the test. If temporaryName formed its names differently, the two files would
    // no longer collide and the checks below would pass without testing anything.
    ASSERT_EQ(net::FtpSession::temporaryName(a.toUtf8().toStdString()), b.toStdString()) << "the names meet";
    // The contents differ in length as well as in bytes, so a file that was swapped, overwritten
    // or cut short cannot pass for the other.
    const QByteArray bytesA = RandomBytes(70 * 1024, 11);
    const QByteArray bytesB = RandomBytes(50 * 1024, 12);
    ASSERT_TRUE(WriteBytes(m_home.Path("files/" + a), bytesA));
    ASSERT_TRUE(WriteBytes(m_home.Path("files/" + b), bytesB));

    CVeltranoDoc doc;
    doc.SetTitle("files.wzq");
    CStringArray files;
    // ExportFiles copies in the order of this list, so B is beside the page before A.
    files.Add(paths::FromDiskPath(m_home.Path("files/" + b)));
    files.Add(paths::FromDiskPath(m_home.Path("files/" + a)));
    doc.AddObject(new CFilesBesideThePage(files));
    QString result;
    ModalScript user({
        {"id_172",
         [&](QWidget* dlg) {
             Control<QComboBox>(*dlg, "id_337")->lineEdit()->setText(QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
             Control<QLineEdit>(*dlg, "id_1011")->setText(QString::fromLatin1(kUser));
             Control<QLineEdit>(*dlg, "id_1012")->setText(QString::fromLatin1(kPassword));
             Control<QLineEdit>(*dlg, "id_1024")->setText(QStringLiteral("www"));
             QTest::mouseClick(Control<QPushButton>(*dlg, "id_1"), Qt::LeftButton);
         }},
        {"QMessageBox",
         [&](QWidget* window) {
             auto* box = static_cast<QMessageBox*>(window);
             result = box->text();
             QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
         }},
    });
    MemoryStore secrets;
    PublishDocument(doc, "ftp.veltrano.example|", "https://signup.example/", nullptr, &secrets);
    ASSERT_TRUE(user.Finished()) << "still waiting for " << user.Waiting().toStdString();
    EXPECT_EQ(result.toStdString(), "Successfully published!");

    EXPECT_EQ(ReadBytes(ServerPath("www/" + a)), bytesA);
    EXPECT_EQ(ReadBytes(ServerPath("www/" + b)), bytesB);
    const QStringList listing = QDir(ServerPath("www")).entryList(QDir::Files | QDir::Hidden);
    // The page itself is in the folder too, so the listing is searched for the two names and not
    // compared as a whole.
    EXPECT_TRUE(listing.contains(a) && listing.contains(b)) << listing.join(' ').toStdString();
    // B ends in ".part" by its own name, so exactly one match is right: none would mean that B was
    // lost, two that a temporary file was left.
    EXPECT_EQ(listing.filter(QStringLiteral(".part")), QStringList{b}) << "nothing temporary stays";
}

} // namespace

// The tests have their own main because widgets need an application object, and it has to exist
// before the first test and outlive the last.
int main(int argc, char** argv)
{
    // Takes argc by reference and removes the options Qt knows, so GoogleTest then sees the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
