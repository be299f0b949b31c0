#pragma once
// What the shell asks of the user and of the desktop: message boxes, file
// dialogs, opening web addresses and starting programs. One object holds
// them so that tests replace it with an answering fake and no modal window
// waits for a hand that never comes.
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

class CShellUi
{
public:
    virtual ~CShellUi() = default;

    virtual QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                                const QString& text, QMessageBox::StandardButtons buttons);
    // Empty when cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter);
    // Several files at once; empty when cancelled.
    virtual QStringList OpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter);
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter);
    virtual QString FolderName(QWidget* parent, const QString& title, const QString& start);
    // Opens a web address or file with the desktop; false when that failed.
    virtual bool OpenUrl(const QString& address);
    // Starts a program detached with an argument list; false when it could not start.
    virtual bool StartProgram(const QString& program, const QStringList& arguments);
    // Runs a modal dialog; tests answer without showing it.
    virtual int Exec(class QDialog* dialog);
};

// The object in use; never null.
CShellUi& ShellUi();
// Replaces it (tests); null restores the default. Not owned.
void SetShellUi(CShellUi* ui);
