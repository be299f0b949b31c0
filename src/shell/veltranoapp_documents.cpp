// Opening, saving and closing pages.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/imagegather.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "modeldlg/filechooser.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/recentfilelist.h"
#include "shell/shellui.h"
#include "shell/veltranoapp.h"

namespace {

// Damage and wrong type come from the reader's verdict; for the other failures the disk is asked
// now whether the file is missing or merely unreadable.
QString OpenFailureText(const QFileInfo& file, CVeltranoDoc::OpenFailure failure)
{
    // The user's words, once, with the file's name; the reader's own
    // wording means nothing to a user.
    const QString name = file.fileName();
    switch (failure) {
    case CVeltranoDoc::OpenFailure::NotAPage:
        return QStringLiteral("\"%1\" is not a Veltrano page.").arg(name);
    case CVeltranoDoc::OpenFailure::Damaged:
        return QStringLiteral("\"%1\" is damaged and cannot be opened.").arg(name);
    default:
        if (!file.exists())
            return QStringLiteral("\"%1\" could not be found.").arg(name);
        return QStringLiteral("\"%1\" could not be read.").arg(name);
    }
}

const QString kPageFilter = QStringLiteral("Veltrano Files (*.wzq);;All Files (*)");

// Canonical paths resolve links and "..", so two spellings of one file match. Qt returns an empty
// canonical path for a file that does not exist; then the absolute paths are compared as text.
bool SamePath(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace

// Without a main frame the list is empty, so callers can loop over it unchecked.
std::vector<CChildFrame*> CVeltranoApp::PageFrames() const
{
    return m_mainFrame ? m_mainFrame->PageFrames() : std::vector<CChildFrame*>{};
}

// Takes ownership of the document and passes it to the new frame. With no main frame the document
// is destroyed on return and the caller gets null.
CChildFrame* CVeltranoApp::AddFrame(std::unique_ptr<CVeltranoDoc> doc)
{
    if (!m_mainFrame)
        return nullptr;
    auto* frame = new CChildFrame(std::move(doc));
    m_mainFrame->AddPageFrame(frame);
    return frame;
}

// Looks for an open window on the same file first, so one file never gets a second window here.
// Otherwise the document is read completely before a frame is made, and a failed read leaves no
// empty window.
CChildFrame* CVeltranoApp::OpenDocumentFile(const QString& path, bool addToRecent)
{
    for (CChildFrame* frame : PageFrames()) {
        const CString open = frame->GetDocument()->GetPathName();
        // Pages not yet saved have an empty path and cannot match a file.
        if (!open.IsEmpty() && SamePath(paths::ToDiskPath(open), path)) {
            m_mainFrame->ActivatePageFrame(frame);
            return frame;
        }
    }
    auto doc = std::make_unique<CVeltranoDoc>();
    // Made absolute so that the document's path and the recent entry do not depend on the working
    // folder.
    const CString cpath = paths::FromDiskPath(QFileInfo(path).absoluteFilePath());
    if (!doc->OnOpenDocument(cpath)) {
        ReportError(OpenFailureText(QFileInfo(path), doc->GetOpenFailure()));
        return nullptr;
    }
    doc->SetPathName(cpath);
    doc->SetModifiedFlag(FALSE);
    if (addToRecent)
        m_recent->Add(cpath);
    // Read before the document is moved into the frame, as doc is null afterwards. The message
    // itself waits until the page is added.
    const QString note = displayText(doc->GetOpenNote());
    CChildFrame* frame = AddFrame(std::move(doc));
    if (!note.isEmpty())
        ShellUi().Message(m_mainFrame, QMessageBox::Information, QStringLiteral("Veltrano"),
                          QStringLiteral("%1\n%2").arg(QFileInfo(path).fileName(), note), QMessageBox::Ok);
    return frame;
}

CChildFrame* CVeltranoApp::OpenNewDocument()
{
    auto doc = std::make_unique<CVeltranoDoc>();
    // Failing here returns before the counter is raised, so this failure uses up no Untitled
    // number.
    if (!doc->OnNewDocument())
        return nullptr;
    // New pages are numbered the way document windows are: Untitled1, Untitled2...
    doc->SetTitle(CString::Formatted("Untitled%d", ++m_nUntitledCount));
    return AddFrame(std::move(doc));
}

bool CVeltranoApp::DoPromptFileName(QString& fileName, const QString& title, bool open)
{
    QString start = StartFolder(FileKind::Pages);
    // Only the file name of the suggestion is kept: "/a/shop.wzq" is offered as "shop.wzq" in the
    // start folder.
    if (!fileName.isEmpty())
        start = QDir(start).filePath(QFileInfo(fileName).fileName());
    // Cancelling leaves fileName as the caller passed it.
    const QString chosen = open ? ShellUi().OpenFileName(m_mainFrame, title, start, kPageFilter)
                                : ShellUi().SaveFileName(m_mainFrame, title, start, kPageFilter);
    if (chosen.isEmpty())
        return false;
    // The folder is remembered once the page was read from it or written
    // into it, by the caller.
    fileName = chosen;
    return true;
}

bool CVeltranoApp::SaveDocument(CChildFrame* frame, bool saveAs)
{
    if (!frame)
        return false;
    CVeltranoDoc* doc = frame->GetDocument();
    QString path = paths::ToDiskPath(doc->GetPathName());
    // A page without a path must be named first, so a plain save of it acts like Save As.
    const bool asked = saveAs || path.isEmpty();
    if (asked) {
        QString name = path.isEmpty() ? paths::ToDiskPath(doc->GetTitle()) : path;
        if (!DoPromptFileName(name, QStringLiteral("Save As"), false))
            return false;
        // The page type's extension when the user typed none.
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".wzq");
        // By now a typed "shop" has become "shop.wzq", while "shop.v2" stays as typed because "v2"
        // counts as its suffix.
        path = name;
    }
    const CString cpath = paths::FromDiskPath(QFileInfo(path).absoluteFilePath());
    if (!doc->OnSaveDocument(cpath)) {
        ReportError(QStringLiteral("Failed to save document.\n%1\n%2").arg(path, displayText(doc->GetLastError())));
        return false;
    }
    ReportImageCopyFailures(*doc);
    // Comes after the save succeeded, so a failed save changes neither the recent list nor the
    // remembered folder.
    m_recent->Add(cpath);
    // A plain save to the known path asked for no folder, so it leaves the remembered one alone.
    if (asked)
        RememberFolder(FileKind::Pages, path);
    return true;
}

void CVeltranoApp::ReportImageCopyFailures(const CVeltranoDoc& doc)
{
    // The page is saved either way; the user learns which pictures stayed
    // outside the Images folder, and why.
    const CString text = DescribeImageCopyFailures(doc.GetImageCopyFailures());
    // An empty text means that there is nothing to tell, and no message appears.
    if (!text.IsEmpty())
        ReportError(displayText(text));
}

// The frame must not be null. True means the caller may go on: nothing was modified, the save
// worked, or the user gave up the changes.
bool CVeltranoApp::SaveModified(CChildFrame* frame)
{
    CVeltranoDoc* doc = frame->GetDocument();
    if (!doc->IsModified())
        return true;
    const QString name =
        doc->GetPathName().IsEmpty() ? displayText(doc->GetTitle()) : paths::ToDiskPath(doc->GetPathName());
    switch (ShellUi().Message(m_mainFrame, QMessageBox::Question, QStringLiteral("Veltrano"),
                              QStringLiteral("Save changes to %1?").arg(name),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        // Cancelling the Save As dialog of an unnamed page also returns false, so the caller stops
        // just as it does for Cancel.
        return SaveDocument(frame, false);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

// The caller owns the result. Errors are not reported here; null is the only sign, and the
// half-built document is freed.
std::unique_ptr<CVeltranoDoc> CVeltranoApp::OpenTemplateDocument(const CString& templatePath)
{
    auto doc = std::make_unique<CVeltranoDoc>();
    if (!doc->OnNewDocument())
        return nullptr;
    if (!doc->LoadTemplate(templatePath))
        return nullptr;
    return doc;
}

CChildFrame* CVeltranoApp::CreatePageFromObjects(const std::vector<CWebBase*>& objects)
{
    CChildFrame* frame = OpenNewDocument();
    if (!frame)
        return nullptr;
    CVeltranoDoc* doc = frame->GetDocument();
    // Clears what the new document was set up with, so the page holds just the clones.
    doc->DeleteContents();
    // Null entries are skipped, and the clones follow the order of the list.
    for (const CWebBase* object : objects)
        if (object)
            object->Clone(doc);
    // Views are told once, after the last clone, instead of for each object.
    doc->UpdateAllViews(nullptr);
    return frame;
}

int CVeltranoApp::ExtractResourceToFile(const CString& name, const CString& type, const CString& folder)
{
    // The lookup uses the name's original spelling, as Qt resource paths are case-sensitive; only
    // the output file is lower-cased.
    QFile resource(QStringLiteral(":/%1/%2").arg(toQString(type), toQString(name)));
    if (!resource.open(QIODevice::ReadOnly))
        return 1;
    // Only the file name is lower-cased: the folder is the user's and keeps its spelling.
    CString fileName = name;
    fileName.MakeLower();
    QFile out(paths::ToDiskPath(paths::Join(folder, paths::BareFileName(fileName))));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    const QByteArray bytes = resource.readAll();
    // QFile buffers its writes, so a full disk may show only at the flush; a short write or a
    // failed flush both count as a file error.
    if (out.write(bytes) != bytes.size() || !out.flush())
        return 0;
    return 1;
}
