/*
 * Puts the shell's questions to the user and the desktop through one replaceable object. Callers
 * reach it with ShellUi(), which gives the object set by SetShellUi or else the built-in default.
 * The default's file and folder pickers share RunFileDialog, which restores the saved view, runs
 * the dialog through the current object's Exec and saves the view again. Message boxes, addresses
 * and programs go straight to Qt.
 */
#include "shell/shellui.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QTreeView>
#include <QUrl>

#include "controls/widgetutils.h"
#include "modeldlg/filechooser.h"
#include "platform/cp1252.h"
#include "platform/profile.h"

namespace {

CShellUi g_default;
CShellUi* g_current = nullptr;

} // namespace

CShellUi& ShellUi() { return g_current ? *g_current : g_default; }

// The pointer is used until the next call, so the object must stay alive until it is replaced or
// reset with null.
void SetShellUi(CShellUi* ui) { g_current = ui; }

QMessageBox::StandardButton CShellUi::Message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                              const QString& text, QMessageBox::StandardButtons buttons)
{
    // Runs the box directly, not through Exec, so a replacement that overrides only Exec does not
    // catch message boxes.
    QMessageBox box(icon, caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

namespace {

// The file dialogs open large enough to show their columns, and at the size
// the user chose last time. Each kind (files, folders) remembers its size and
// view state. A dialog given no folder opens where pages do, never in the
// program's working folder.
QStringList RunFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                          QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    QFileDialog dialog(parent, title, folder.isEmpty() ? StartFolder(FileKind::Pages) : folder, filter);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString key = fileMode == QFileDialog::Directory ? QStringLiteral("FolderDialog")
                                                           : QStringLiteral("FileDialog");
    // The view state is binary and the profile holds text, hence Base64. A folder dialog reads the
    // entry "FolderDialogState", the others "FileDialogState".
    const QByteArray state =
        QByteArray::fromBase64(AppProfile().GetProfileString("DialogSizes", fromQString(key + "State")).str().c_str());
    // On the first run, or when Qt rejects the stored state, the detail view is set up by hand.
    if (state.isEmpty() || !dialog.restoreState(state)) {
        dialog.setViewMode(QFileDialog::Detail);
        // The name column takes the room a long file name needs.
        if (auto* tree = dialog.findChild<QTreeView*>())
            tree->header()->resizeSection(0, 360);
    }
    RememberDialogSize(&dialog, key, QSize(900, 560));
    // Goes through the current object, so a replacement that overrides only Exec still answers the
    // file dialogs.
    const bool accepted = ShellUi().Exec(&dialog) == QDialog::Accepted;
    // Written after a cancel too, so view changes are kept whatever the user answered.
    AppProfile().WriteProfileString("DialogSizes", fromQString(key + "State"),
                                    CString(dialog.saveState().toBase64().toStdString()));
    return accepted ? dialog.selectedFiles() : QStringList();
}

// A cancelled dialog gives an empty list, on which first() must not be called; it becomes an empty
// string.
QString FirstOf(const QStringList& files) { return files.isEmpty() ? QString() : files.first(); }

} // namespace

QString CShellUi::OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return FirstOf(RunFileDialog(parent, title, folder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile));
}

QStringList CShellUi::OpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter)
{
    return RunFileDialog(parent, title, folder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}

// AnyFile lets the user type the name of a file that does not exist yet.
QString CShellUi::SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return FirstOf(RunFileDialog(parent, title, folder, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile));
}

QString CShellUi::FolderName(QWidget* parent, const QString& title, const QString& start)
{
    return FirstOf(RunFileDialog(parent, title, start, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory));
}

bool CShellUi::OpenUrl(const QString& address)
{
    // A local path opens as a file; anything else is taken as a web address.
    const QUrl url = QFileInfo::exists(address) ? QUrl::fromLocalFile(address) : QUrl::fromUserInput(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool CShellUi::StartProgram(const QString& program, const QStringList& arguments)
{
    // The arguments go as a list with no shell between, so a path with spaces needs no quotes.
    return QProcess::startDetached(program, arguments);
}

int CShellUi::Exec(QDialog* dialog) { return dialog->exec(); }
