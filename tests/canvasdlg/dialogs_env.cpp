#include "dialogs_env.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "platform/userfolders.h"

namespace {

QString g_home;

class DialogsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_dialogs";
        static char* argv[] = {name, nullptr};
        m_home = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_home->isValid());
        qputenv(userfolders::kHomeVariable, m_home->path().toLocal8Bit());
        m_app = std::make_unique<QApplication>(argc, argv);
        g_home = m_home->path();
    }

    void TearDown() override
    {
        m_app.reset();
        m_home.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QApplication> m_app;
};

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new DialogsEnvironment);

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

namespace dialogs_test {

QString HomeFolder()
{
    return g_home;
}

void OnNextModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] { Poll(action, 300); });
}

void Click(QWidget* dialog, const char* id)
{
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

} // namespace dialogs_test
