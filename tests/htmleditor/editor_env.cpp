/*
 * Runs the tests under one QApplication in a throwaway home and offers waiting, dialog and
 * child-process helpers. A dialog helper is called before the action that opens the dialog: it
 * only starts a timer, whose ticks go on inside the dialog's own event loop while the caller is
 * blocked there. The child-process helpers start this same executable again for one suite and
 * judge it by its exit and its printed summary.
 */
#include "editor_env.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "previewscheme.h"
#include "support/requiretool.h"

namespace {

class EditorEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and uses argv as long as it lives, so both must
        // outlast SetUp.
        static int argc = 1;
        static char name[] = "test_htmleditor";
        static char* argv[] = {name, nullptr};
        m_home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_home->isValid());
        s_home = m_home->path();
        // Nothing a test does may touch the real user's folders.
        for (const char* sub : {"config", "data", "tmp", "Documents"})
            ASSERT_TRUE(QDir().mkpath(s_home + '/' + sub));
        // Set before the application exists, so that paths read at its start already lie in the
        // temporary folder; child processes inherit them.
        qputenv("HOME", QFile::encodeName(s_home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(s_home + "/config"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(s_home + "/data"));
        qputenv("TMPDIR", QFile::encodeName(s_home + "/tmp"));
        // Qt WebEngine needs shared OpenGL contexts, and the attribute has to be set before the
        // application is made.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        previewscheme::Register();
        m_app = std::make_unique<QApplication>(argc, argv);
        // Closing a test's only window must not quit the application that later tests still use.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override
    {
        m_app.reset();
        m_home.reset();
    }
    static QString s_home;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QApplication> m_app;
};

QString EditorEnvironment::s_home;
// GoogleTest owns and deletes the environment; registering it here, during static initialisation,
// puts it in place before the tests run.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new EditorEnvironment);
int s_folders = 0;

} // namespace

namespace editortest {

QString Home() { return EditorEnvironment::s_home; }

QString ConfigFile() { return Home() + QStringLiteral("/config/karnhtmlcode.ini"); }

QString NewFolder(const char* stem)
{
    // All stems share the counter, which keeps folders apart when a stem is used again: "page"
    // twice at the start gives page-1 and page-2.
    const QString folder = Home() + QString("/%1-%2").arg(stem).arg(++s_folders);
    QDir().mkpath(folder);
    return folder;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void OnModal(const char* className, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    const QByteArray wanted(className);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, wanted, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->inherits(wanted.constData())) {
            // Stopped before act runs, since act may process events and a further tick would use
            // the deleted clock. This code runs inside the timer's own signal, hence deleteLater.
            timer->stop();
            timer->deleteLater();
            delete clock;
            act(modal);
            return;
        }
        if (clock->elapsed() > 20000) {
            ADD_FAILURE() << "no modal " << wanted.constData() << " appeared";
            timer->stop();
            timer->deleteLater();
            delete clock;
            // Let the command under test end rather than hang.
            if (modal)
                modal->close();
        }
    });
    timer->start();
}

// Returns before the box appears, so seenText must stay valid until the box has been answered.
void Answer(QMessageBox::StandardButton button, QString* seenText)
{
    OnModal<QMessageBox>([button, seenText](QMessageBox* box) {
        if (seenText)
            *seenText = box->text();
        QAbstractButton* b = box->button(button);
        if (!b) {
            ADD_FAILURE() << "the message box has no such button: " << box->text().toStdString();
            box->close();
            return;
        }
        b->click();
    });
}

void ChooseFile(const QString& path)
{
    OnModal<QFileDialog>([path](QFileDialog* dialog) {
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // The name goes into the dialog's name field, as typed: the field
        // may still hold the dialog's proposed name otherwise.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
            name->setText(QFileInfo(path).fileName());
        else
            dialog->selectFile(path);
        // QDialog's accept is public; the file dialog's own check runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// done is asked before the first wait and again after the last, so a condition already met passes
// even with 0 milliseconds; it must bear repeated calls.
bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(20);
    return done();
}

void ExpectPassesInAChild(const char* suite, const QProcessEnvironment& env, int milliseconds, int tests)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=%1.DISABLED_*").arg(suite), "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool ended = WaitFor([&] { return child.state() == QProcess::NotRunning; }, milliseconds);
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(ended) << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // GoogleTest can exit with 0 when the filter matches nothing, so the count is checked too: 3
    // looks for "[  PASSED  ] 3 test", which also fits the plural.
    EXPECT_TRUE(output.contains(QString("[  PASSED  ] %1 test").arg(tests))) << output.toStdString();
    child.kill();
    child.waitForFinished(10000);
}

void ExpectPassesOnAnXServer(const char* suite, int milliseconds, int tests)
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            SKIP_OR_FAIL_IN_CI(std::string(tool) + " is missing (packages xvfb, openbox, xdotool)");
    }
    QProcess server;
    // With -displayfd 1 Xvfb picks a free display and prints its number once it is ready; a line
    // with 99 becomes ":99" below.
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(WaitFor([&] { return server.canReadLine(); }, 20000));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(server.readLine()).trimmed());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("KARNHTMLCODE_ON_SCREEN", "1");
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.start("openbox", {});
    ASSERT_TRUE(manager.waitForStarted(10000));
    // waitForStarted only tells that the process runs, so openbox gets a second to take over the
    // display.
    QTest::qWait(1000);
    ExpectPassesInAChild(suite, env, milliseconds, tests);
    // Reached even when an assertion ends the child helper early, as that leaves only its own
    // function. The manager, a client of the server, ends first.
    manager.kill();
    manager.waitForFinished(10000);
    server.kill();
    server.waitForFinished(10000);
}

} // namespace editortest
