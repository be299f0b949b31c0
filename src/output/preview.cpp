#include "output/preview.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "output/browserlist.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

bool CBrowserLauncher::OpenDefault(const CString& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(paths::ToDiskPath(file)));
}

bool CBrowserLauncher::StartBrowser(const CString& program, const CString& file)
{
    // The program path is one argument however many blanks it holds.
    return QProcess::startDetached(paths::ToDiskPath(program), {paths::ToDiskPath(file)});
}

CString GetPreviewFolder()
{
    const QString own = userfolders::PrivateTempFolder();
    return own.isEmpty() ? CString() : fromQString(own) + "/preview";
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
    CreateDirectoryPath(folder);
    result.pagePath = folder + "/preview.html";
    bool written = false;
    GeneratePage(doc, result.pagePath, PageCommand::Preview, FALSE, &result.errors, &written);
    if (!written)
        return result;

    if (commandId == ID_PREVIEW_DEFAULT_BROWSER) {
        result.opened = launcher.OpenDefault(result.pagePath);
        if (!result.opened)
            result.errors.Add("No browser could be opened for " + result.pagePath + ".");
        return result;
    }
    const CString command = GetBrowserCommand(commandId);
    if (command.IsEmpty())
        return result;
    result.opened = launcher.StartBrowser(command, result.pagePath);
    if (!result.opened)
        result.errors.Add("The browser " + command + " could not be started.");
    return result;
}

PreviewResult PreviewPage(const CVeltranoDoc& doc, int commandId)
{
    CBrowserLauncher launcher;
    return PreviewPage(doc, commandId, launcher);
}
