#include "shell_env.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/userfolders.h"
#include "widgetenv.h"

namespace {


// Registered during static initialisation, before the tests run. GoogleTest owns the environment
// and deletes it, so nothing here may.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_shell"));

} // namespace

namespace shell_test {

TempHome::TempHome() : m_previous(qgetenv(userfolders::kHomeVariable))
{
    qputenv(userfolders::kHomeVariable, m_dir.path().toLocal8Bit());
}

// Nested homes unwind in reverse order, each putting back the value it found.
TempHome::~TempHome() { qputenv(userfolders::kHomeVariable, m_previous); }

QMessageBox::StandardButton FakeShellUi::Message(QWidget*, QMessageBox::Icon, const QString& caption,
                                                 const QString& text, QMessageBox::StandardButtons)
{
    messages << caption + QStringLiteral(": ") + text;
    return messageAnswer;
}

QString FakeShellUi::OpenFileName(QWidget*, const QString& title, const QString& folder, const QString&)
{
    fileDialogTitles << title;
    fileDialogFolders << folder;
    // With no answer left, the null string acts like a cancelled Qt file dialog.
    if (fileAnswers.empty())
        return {};
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString FakeShellUi::SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    // Open and save dialogs take from one queue, so answers must be pushed in the order the
    // dialogs appear.
    return OpenFileName(parent, title, folder, filter);
}

QString FakeShellUi::FolderName(QWidget*, const QString& title, const QString&)
{
    fileDialogTitles << title;
    return folderAnswer;
}

bool FakeShellUi::OpenUrl(const QString& address)
{
    openedUrls << address;
    return true;
}

bool FakeShellUi::StartProgram(const QString& program, const QStringList&)
{
    // Programs are recorded in the same list as addresses, without their arguments.
    openedUrls << program;
    return true;
}

int FakeShellUi::Exec(QDialog* dialog)
{
    dialogsShown << dialog->objectName();
    return dialogAnswer ? dialogAnswer(dialog) : QDialog::Rejected;
}

} // namespace shell_test
