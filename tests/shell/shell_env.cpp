#include "shell_env.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/userfolders.h"

namespace {

class ShellEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_shell";
        static char* argv[] = {name, nullptr};
        m_home = std::make_unique<QTemporaryDir>();
        qputenv(userfolders::kHomeVariable, m_home->path().toLocal8Bit());
        m_app = std::make_unique<QApplication>(argc, argv);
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

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new ShellEnvironment);

} // namespace

namespace shell_test {

TempHome::TempHome() : m_previous(qgetenv(userfolders::kHomeVariable))
{
    qputenv(userfolders::kHomeVariable, m_dir.path().toLocal8Bit());
}

TempHome::~TempHome() { qputenv(userfolders::kHomeVariable, m_previous); }

QMessageBox::StandardButton FakeShellUi::Message(QWidget*, QMessageBox::Icon, const QString& caption,
                                                 const QString& text, QMessageBox::StandardButtons)
{
    messages << caption + QStringLiteral(": ") + text;
    return messageAnswer;
}

QString FakeShellUi::OpenFileName(QWidget*, const QString& title, const QString&, const QString&)
{
    fileDialogTitles << title;
    if (fileAnswers.empty())
        return {};
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString FakeShellUi::SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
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
    openedUrls << program;
    return true;
}

int FakeShellUi::Exec(QDialog* dialog)
{
    dialogsShown << dialog->objectName();
    return dialogAnswer ? dialogAnswer(dialog) : QDialog::Rejected;
}

} // namespace shell_test
