/*
 * Writes a page into the private preview folder and opens it in a browser. PreviewPage generates
 * the page first, then picks OpenDefault or StartBrowser of the launcher by the command id, and
 * gathers the outcome in a PreviewResult. Opening depends on the page file having been written,
 * not on every file beside it having succeeded.
 */
#include "output/preview.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "output/browserlist.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

bool CBrowserLauncher::OpenDefault(const CString& file)
{
    const QString path = paths::ToDiskPath(file);
    // Qt's own way of opening is used only when xdg-open is not found, as it gives no exit code to
    // judge by.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // The desktop's opener says by its exit code whether a browser took the
    // page. One that is still running after a while has handed the page over
    // (some wait for the browser to close): it goes on in the background.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({path});
    // With the null device on all three channels no pipes tie the opener to this program, so its
    // output does not collect in QProcess while it runs on.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // This wait is for the start alone; with kOpenerWaitMs after it, the call can hold its caller
    // for about ten seconds.
    if (!process->waitForStarted(5000)) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(kOpenerWaitMs)) {
        // Destroying a running QProcess kills its program, so the object outlives this call and
        // goes only once the opener has finished. That needs a running event loop.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    // The exit code means nothing after a crash, so the exit status is tested as well.
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

// True means only that the program was started; unlike OpenDefault, nothing waits to learn what
// became of the page.
bool CBrowserLauncher::StartBrowser(const CString& program, const CString& file)
{
    // The program path is one argument however many blanks it holds.
    return QProcess::startDetached(paths::ToDiskPath(program), {paths::ToDiskPath(file)});
}

CString GetPreviewFolder()
{
    const QString own = userfolders::PrivateTempFolder();
    // The empty case is kept apart, or the result would be "/preview" at the root of the file
    // system.
    return own.isEmpty() ? CString() : fromQString(own) + "/preview";
}

CString PreviewWrittenText(const PreviewResult& result)
{
    return "The page was written to " + fromQString(paths::ToDiskPath(result.pagePath)) + ".";
}

PreviewResult PreviewPage(const CVeltranoDoc& doc, int commandId, CBrowserLauncher& launcher)
{
    PreviewResult result;
    const CString folder = GetPreviewFolder();
    if (folder.IsEmpty()) {
        result.errors.Add("No private folder for the preview could be made in " + fromQString(userfolders::TempFolder())
                          + ".");
        return result;
    }
    // GetPreviewFolder makes only the parent, so the folder itself has to be made before the page
    // is written.
    CreateDirectoryPath(folder);
    // The name is fixed, so each preview replaces the page of the one before.
    result.pagePath = folder + "/preview.html";
    bool written = false;
    GeneratePage(doc, result.pagePath, PageCommand::Preview, FALSE, &result.errors, &written,
                 &result.missingPictures);
    if (!written)
        return result;

    if (commandId == ID_PREVIEW_DEFAULT_BROWSER) {
        result.opened = launcher.OpenDefault(result.pagePath);
        // A refusal by the default browser sets this flag and adds no error line, whereas a listed
        // browser that fails adds one below.
        result.defaultBrowserFailed = !result.opened;
        return result;
    }
    const CString command = GetBrowserCommand(commandId);
    if (command.IsEmpty())
        return result;
    result.opened = launcher.StartBrowser(command, result.pagePath);
    if (!result.opened)
        result.errors.Add("The browser " + command + " could not be started. " + PreviewWrittenText(result));
    return result;
}

PreviewResult PreviewPage(const CVeltranoDoc& doc, int commandId)
{
    CBrowserLauncher launcher;
    return PreviewPage(doc, commandId, launcher);
}
