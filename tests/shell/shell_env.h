#pragma once
// Shared set-up of the shell tests: one QApplication, a fresh settings home
// per test, and a CShellUi that answers instead of the user.
#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

#include "shell/shellui.h"

namespace shell_test {

// Points VELTRANO_HOME at a new temporary folder for its lifetime.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    QString Path() const { return m_dir.path(); }
    QString Documents() const { return m_dir.path() + QStringLiteral("/Documents"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// Answers dialogs from queues and records what the shell asked for.
class FakeShellUi : public CShellUi
{
public:
    FakeShellUi() { SetShellUi(this); }
    ~FakeShellUi() override { SetShellUi(nullptr); }

    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons) override;
    QString OpenFileName(QWidget*, const QString& title, const QString&, const QString&) override;
    QString SaveFileName(QWidget*, const QString& title, const QString&, const QString&) override;
    QString FolderName(QWidget*, const QString& title, const QString& start) override;
    bool OpenUrl(const QString& address) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    int Exec(QDialog* dialog) override;

    QMessageBox::StandardButton messageAnswer = QMessageBox::No;
    std::deque<QString> fileAnswers;                 // for open and save dialogs, in order
    QString folderAnswer;
    // Runs on the dialog; its result is Exec's result. Empty: Rejected.
    std::function<int(QDialog*)> dialogAnswer;

    QStringList messages;
    QStringList fileDialogTitles;
    QStringList fileDialogFolders;                   // the folder each open or save dialog was given
    QStringList openedUrls;
    QStringList dialogsShown;                        // object names
};

} // namespace shell_test
