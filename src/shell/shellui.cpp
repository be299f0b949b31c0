#include "shell/shellui.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

CShellUi g_default;
CShellUi* g_current = nullptr;

} // namespace

CShellUi& ShellUi() { return g_current ? *g_current : g_default; }

void SetShellUi(CShellUi* ui) { g_current = ui; }

QMessageBox::StandardButton CShellUi::Message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                              const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString CShellUi::OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QStringList CShellUi::OpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, title, folder, filter);
}

QString CShellUi::SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}

QString CShellUi::FolderName(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

bool CShellUi::OpenUrl(const QString& address)
{
    // A local path opens as a file; anything else is taken as a web address.
    const QUrl url = QFileInfo::exists(address) ? QUrl::fromLocalFile(address) : QUrl::fromUserInput(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool CShellUi::StartProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

int CShellUi::Exec(QDialog* dialog) { return dialog->exec(); }
