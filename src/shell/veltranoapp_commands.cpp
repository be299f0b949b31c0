// The application's commands: new page, new from template, clone page, about.
#include <QDir>
#include <QFileInfo>

#include "model/veltranodoc.h"
#include "modeldlg/filechooser.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/aboutdlg.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/recentfilelist.h"
#include "shell/shellui.h"
#include "shell/startupdlg.h"
#include "shell/startupplan.h"
#include "shell/veltranoapp.h"

void CVeltranoApp::OnAppAbout()
{
    CAboutDlg dialog(m_mainFrame);
    ShellUi().Exec(&dialog);
}

void CVeltranoApp::OnNewPage()
{
    CStartupDlg dialog(m_mainFrame);
    // The main frame is tested again after the dialog because it may have been destroyed while the
    // dialog's event loop ran.
    if (ShellUi().Exec(&dialog) == QDialog::Accepted && m_mainFrame)
        m_mainFrame->Router()->Execute(dialog.GetChoice());
}

void CVeltranoApp::OnFileNew() { OpenNewDocument(); }

void CVeltranoApp::OnFileOpen()
{
    QString name;
    // The folder is remembered only after the page opened, so a cancelled or failed open leaves
    // the start folder as it was.
    if (DoPromptFileName(name, QStringLiteral("Open"), true) && OpenDocumentFile(name))
        RememberFolder(FileKind::Pages, name);
}

// Asks for the template, then the target, and only then builds the page, so cancelling either
// dialog leaves nothing behind.
void CVeltranoApp::OnNewFromTemplate()
{
    CString templatePath;
    if (!m_templateChooser || !m_templateChooser(m_mainFrame, templatePath))
        return;

    const QString chosen = ShellUi().SaveFileName(m_mainFrame, QStringLiteral("Save Page As"),
                                                  StartFolder(FileKind::Pages),
                                                  QStringLiteral("Veltrano Files (*.wzq);;All Files (*)"));
    if (chosen.isEmpty())
        return;
    bool ownFolder = false;
    const CString path = TemplatePagePath(paths::FromDiskPath(chosen), &ownFolder);
    // True only when this call made the folder. mkpath also succeeds on a folder that already
    // exists, so existence is tested first; otherwise the clean-up below could remove an empty
    // folder of the user's.
    const bool folderMade = ownFolder && !QFileInfo::exists(chosen) && QDir().mkpath(chosen);

    // The template is read into the new page before any window opens or any
    // file is written: a template that cannot be read makes no page and
    // replaces no file. The page takes its path first so that the template's
    // files land beside it.
    auto doc = std::make_unique<CVeltranoDoc>();
    if (!doc->OnNewDocument())
        return;
    doc->SetPathName(path);
    if (!doc->LoadTemplate(templatePath)) {
        if (folderMade)
            QDir().rmdir(chosen);   // only while still empty
        const QString why = displayText(doc->GetLastError());
        ReportError(QStringLiteral("The template could not be read; no page was made from it.\n%1%2")
                        .arg(paths::ToDiskPath(templatePath), why.isEmpty() ? QString() : QStringLiteral("\n") + why));
        return;
    }
    CChildFrame* frame = AddFrame(std::move(doc));
    if (!frame)
        return;
    // The document was moved into the frame, so it has to be fetched back from there; doc is empty
    // from here on.
    CVeltranoDoc* page = frame->GetDocument();
    // When saving fails the window stays open with the template's content, and the user can still
    // save it elsewhere.
    if (!page->OnSaveDocument(path)) {
        ReportError(QStringLiteral("Failed to save document.\n%1\n%2")
                        .arg(paths::ToDiskPath(path), displayText(page->GetLastError())));
        return;
    }
    // Uses the final path, not the chosen one, because the page may lie inside its own new folder.
    RememberFolder(FileKind::Pages, paths::ToDiskPath(path));
    ReportImageCopyFailures(*page);
}

void CVeltranoApp::OnClonePage()
{
    QString name;
    if (!DoPromptFileName(name, QStringLiteral("Select the Page to be Cloned"), true))
        return;
    // A page that is already open comes back as its existing window, so the clone is written from
    // the document in memory, including unsaved changes.
    CChildFrame* frame = OpenDocumentFile(name);
    if (!frame)
        return;
    RememberFolder(FileKind::Pages, name);
    CVeltranoDoc* doc = frame->GetDocument();
    // A document at "shop.wzq" gives "shop_clone.wzq" in the same folder.
    const CString clonePath = ClonePagePath(doc->GetPathName());
    doc->ResetGeneratedFiles();
    doc->SetModifiedFlag(TRUE);
    if (!doc->OnSaveDocument(clonePath)) {
        ReportError(QStringLiteral("Failed to save document.\n%1").arg(paths::ToDiskPath(clonePath)));
        return;
    }
    ReportImageCopyFailures(*doc);
    // Reached only after a successful save, so the recent list gains no entry for a clone that was
    // not written.
    m_recent->Add(clonePath);
}
