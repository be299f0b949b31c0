/*
 * Gives the tests one QApplication and a temporary home folder, and answers modal dialogs from
 * timers that run in their event loop. SetUp creates the folder and publishes its path before the
 * application starts.
 */
#include "controls_env.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "platform/userfolders.h"

namespace {

class ControlsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so they have to outlive this function.
        static int argc = 1;
        static char name[] = "test_controls";
        static char* argv[] = {name, nullptr};
        m_home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_home->isValid());
        qputenv(userfolders::kHomeVariable, m_home->path().toLocal8Bit());
        m_app = std::make_unique<QApplication>(argc, argv);
        s_home = m_home->path();
    }

    void TearDown() override
    {
        // The application goes first, while its folder still exists; destroying the QTemporaryDir
        // deletes it.
        m_app.reset();
        m_home.reset();
    }

    static QString s_home;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QApplication> m_app;
};

QString ControlsEnvironment::s_home;

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new ControlsEnvironment);

void Poll(std::function<void(QWidget*)> action, int triesLeft)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        action(modal);
        return;
    }
    if (triesLeft > 0)
        QTimer::singleShot(10, [action, triesLeft] { Poll(action, triesLeft - 1); });
}

} // namespace

namespace controls_test {

QString HomeFolder()
{
    return ControlsEnvironment::s_home;
}

void OnNextModal(std::function<void(QWidget*)> action)
{
    // Up to 200 more tries, 10 ms apart: about two seconds.
    QTimer::singleShot(0, [action] { Poll(action, 200); });
}

} // namespace controls_test
