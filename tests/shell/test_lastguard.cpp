// The program's QApplication as its main() builds it: an exception that an
// event handler lets out is reported once control is back in the loop, and
// the loop goes on delivering events.
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "platform/exceptions.h"
#include "shell/guardedapplication.h"
#include "shell/shellui.h"

namespace {

int g_argc = 1;
char g_name[] = "test_lastguard";
char* g_argv[] = {g_name, nullptr};

class GuardedAppEnvironment : public testing::Environment
{
public:
    void SetUp() override { app = std::make_unique<CGuardedApplication>(g_argc, g_argv); }
    void TearDown() override { app.reset(); }
    static inline std::unique_ptr<CGuardedApplication> app;
};

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new GuardedAppEnvironment);

class RecordingUi : public CShellUi
{
public:
    RecordingUi() { SetShellUi(this); }
    ~RecordingUi() override { SetShellUi(nullptr); }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        icons.push_back(icon);
        return QMessageBox::Ok;
    }
    QStringList messages;
    std::vector<QMessageBox::Icon> icons;
};

// Throws from its handler for every event of one type, as a command whose
// record cannot be read does.
class Thrower : public QObject
{
public:
    int handled = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        if (handled == 1)
            throw CArchiveException(CArchiveException::badIndex, CString(), "A picture cannot have that many effects.");
        throw std::runtime_error("out of room");
    }
};

} // namespace

TEST(LastGuard, AnExceptionFromAHandlerIsReportedAndTheLoopGoesOn)
{
    RecordingUi ui;
    Thrower thrower;
    const int caught = GuardedAppEnvironment::app->CaughtCount();
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    bool later = false;
    QTimer::singleShot(0, [&] {
        later = true;
        // A second fault, after the first was reported, is reported too.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QCoreApplication::exec(), 7) << "the loop ran on to its own end";
    QCoreApplication::processEvents();
    EXPECT_TRUE(later);
    EXPECT_EQ(thrower.handled, 2);
    EXPECT_EQ(GuardedAppEnvironment::app->CaughtCount(), caught + 2);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[0].contains("A picture cannot have that many effects.")) << ui.messages[0].toStdString();
    EXPECT_TRUE(ui.messages[1].contains("out of room")) << ui.messages[1].toStdString();
    EXPECT_EQ(ui.icons[0], QMessageBox::Critical);
}

// A direct send (not through the loop) is guarded as well: the sender gets
// false and goes on.
TEST(LastGuard, ASentEventThatThrowsReturnsFalse)
{
    RecordingUi ui;
    Thrower thrower;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.messages.size(), 1);
}
