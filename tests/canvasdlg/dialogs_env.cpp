/*
 * Registers the test environment during static initialisation, before any test runs, and answers
 * dialogs whose exec() blocks the test. The answer has to be queued before the dialog opens;
 * timers then run inside the dialog's own event loop until a modal widget is found.
 */
#include "dialogs_env.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "platform/userfolders.h"
#include "widgetenv.h"

namespace {

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_dialogs"));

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
    return WidgetTestEnvironment::HomePath();
}

void OnNextModal(std::function<void(QWidget*)> action)
{
    // One try at once and up to 300 more, 10 ms apart: about three seconds.
    QTimer::singleShot(0, [action] { Poll(action, 300); });
}

void Click(QWidget* dialog, const char* id)
{
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

} // namespace dialogs_test
