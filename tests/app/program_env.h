#pragma once
// The running program for a test: the application with its main frame,
// page windows that host the canvas, one blank page open, and a CShellUi
// that answers dialogs and message boxes instead of a user. A dialog that
// is run without the CShellUi is closed by a watchdog and recorded.
#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "platform/geometry.h"
#include "shell/shellui.h"
#include "shell/veltranoapp.h"

class CMainFrame;
class CVeltranoDoc;
class CVeltranoView;
class CWebBase;

namespace program_test {

class AnsweringUi : public CShellUi
{
public:
    AnsweringUi() { SetShellUi(this); }
    ~AnsweringUi() override { SetShellUi(nullptr); }

    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons buttons) override;
    bool OpenUrl(const QString& address) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    // File dialogs are the real ones, run through Exec like every dialog.
    int Exec(QDialog* dialog) override;

    QMessageBox::StandardButton messageAnswer = QMessageBox::No;
    // Runs on each dialog; its result is Exec's result. Empty: Rejected.
    std::function<int(QDialog*)> onDialog;

    QStringList messages;          // the texts of the message boxes
    QList<QMessageBox::StandardButtons> messageButtons;
    QStringList dialogs;           // object names of the dialogs run
    QStringList openedUrls;
};

class ProgramTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CVeltranoDoc* Doc() const;
    // Adds an object of the insert command's kind on rect and returns it.
    CWebBase* Add(int insertCommand, const CRect& rect);
    // Lets queued events run.
    static void Settle(int ms = 0);

    AnsweringUi ui;
    CVeltranoApp app;
    CMainFrame* frame = nullptr;
    CVeltranoView* view = nullptr;
    QStringList unroutedDialogs;   // modal windows the watchdog had to close
    // Sees each such window before the watchdog closes it.
    std::function<void(QWidget*)> onUnrouted;

private:
    QTimer m_watchdog;
};

} // namespace program_test
