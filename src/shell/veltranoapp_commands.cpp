// The application's commands: new page, new from template, clone page, about.
#include <QDir>
#include <QFileInfo>

#include "model/veltranodoc.h"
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
    if (ShellUi().Exec(&dialog) == QDialog::Accepted && m_mainFrame)
        m_mainFrame->Router()->Execute(dialog.GetChoice());
}

void CVeltranoApp::OnFileNew() { OpenNewDocument(); }

void CVeltranoApp::OnFileOpen()
{
    QString name;
    if (DoPromptFileName(name, QStringLiteral("Open"), true))
        OpenDocumentFile(name);
}

void CVeltranoApp::OnNewFromTemplate()
{
    CString templatePath;
    if (!m_templateChooser || !m_templateChooser(m_mainFrame, templatePath))
        return;

    const QString chosen = ShellUi().SaveFileName(m_mainFrame, QStringLiteral("Save Page As"),
                                                  paths::ToDiskPath(m_settings.m_strDocumentsFolder),
                                                  QStringLiteral("Veltrano Files (*.wzq);;All Files (*)"));
    if (chosen.isEmpty())
        return;
    bool ownFolder = false;
    const CString path = TemplatePagePath(paths::FromDiskPath(chosen), &ownFolder);
    if (ownFolder)
        QDir().mkpath(chosen);

    CChildFrame* frame = OpenNewDocument();
    if (!frame)
        return;
    CVeltranoDoc* doc = frame->GetDocument();
    // Saved once first so the template's files land beside the page.
    if (!doc->OnSaveDocument(path)) {
        ReportError(QStringLiteral("Failed to save document.\n%1").arg(paths::ToDiskPath(path)));
        return;
    }
    doc->LoadTemplate(templatePath);
    if (!doc->OnSaveDocument(path))
        ReportError(QStringLiteral("Failed to save document.\n%1").arg(paths::ToDiskPath(path)));
}

void CVeltranoApp::OnClonePage()
{
    QString name;
    if (!DoPromptFileName(name, QStringLiteral("Select the Page to be Cloned"), true))
        return;
    CChildFrame* frame = OpenDocumentFile(name);
    if (!frame)
        return;
    CVeltranoDoc* doc = frame->GetDocument();
    const CString clonePath = ClonePagePath(doc->GetPathName());
    doc->ResetGeneratedFiles();
    doc->SetModifiedFlag(TRUE);
    if (!doc->OnSaveDocument(clonePath)) {
        ReportError(QStringLiteral("Failed to save document.\n%1").arg(paths::ToDiskPath(clonePath)));
        return;
    }
    m_recent->Add(clonePath);
}
