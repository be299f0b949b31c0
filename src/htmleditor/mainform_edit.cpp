// Editing, search, printing, the preview tab and the small windows.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QThreadPool>
#include <QUrl>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "aboutform.h"
#include "finddialog.h"
#include "mainform.h"
#include "messages.h"
#include "optionsform.h"
#include "previewcopy.h"
#include "previewscheme.h"
#include "textforms.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs action on page only when a field of the page (a text box, a text
// area, an editable element) has the focus, as a browser's cut, paste and
// undo change only the field being edited. The engine's own undo would
// otherwise undo the typing of a field the user has since left. A frame the
// page may not look into decides for itself.
void InFocusedField(QWebEnginePage* page, QWebEnginePage::WebAction action)
{
    static const QString script = QStringLiteral(
        "(function () {"
        "  let e = document.activeElement;"
        "  while (e && (e.tagName === 'IFRAME' || e.tagName === 'FRAME')) {"
        "    let inner = null;"
        "    try { inner = e.contentDocument; } catch (x) { }"
        "    if (!inner) return true;"
        "    e = inner.activeElement;"
        "  }"
        "  if (!e) return false;"
        "  if (e.isContentEditable || e.tagName === 'TEXTAREA') return true;"
        "  return e.tagName === 'INPUT' &&"
        "    !/^(button|submit|reset|checkbox|radio|file|image|color|range|hidden)$/i.test(e.type);"
        "})()");
    const QPointer<QWebEnginePage> target(page);
    // A world of its own: the page's scripts cannot change what it sees.
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [target, action](const QVariant& inField) {
        if (target && inField.toBool())
            target->triggerAction(action);
    });
}

} // namespace

QWebEnginePage* TfrmHlavni::ShownPage() const
{
    return m_browser && m_pages->currentIndex() == 1 ? m_page : nullptr;
}

// With the preview shown, the source text is out of sight: the Edit
// commands (their keys, menu items and tool buttons alike) go to the page
// and never change the text. They do what a browser's do: copy and select
// all work on the page, while cut, paste and undo change only a field of
// the page that has the focus. A key pressed in such a field reaches the
// field without coming here: the engine takes its editing keys itself.

void TfrmHlavni::Zpt1Click()
{
    if (QWebEnginePage* page = ShownPage())
        InFocusedField(page, QWebEnginePage::Undo);
    else
        m_richEdit->undo();
}

void TfrmHlavni::Vyjmout1Click()
{
    if (QWebEnginePage* page = ShownPage())
        InFocusedField(page, QWebEnginePage::Cut);
    else
        m_richEdit->cut();
}

void TfrmHlavni::Koprovat1Click()
{
    if (QWebEnginePage* page = ShownPage())
        page->triggerAction(QWebEnginePage::Copy);
    else
        m_richEdit->copy();
}

void TfrmHlavni::Vloit1Click()
{
    if (QWebEnginePage* page = ShownPage())
        InFocusedField(page, QWebEnginePage::Paste);
    else
        m_richEdit->paste();
}

void TfrmHlavni::Vybratvs1Click()
{
    if (QWebEnginePage* page = ShownPage())
        page->triggerAction(QWebEnginePage::SelectAll);
    else
        m_richEdit->selectAll();
}

void TfrmHlavni::Najt1Click()
{
    // On the preview the search looks through the page, starting with the
    // text selected there.
    const QWebEnginePage* page = ShownPage();
    m_findDialog->SetFindText(page ? page->selectedText() : m_richEdit->textCursor().selectedText());
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

void TfrmHlavni::Nahradit1Click()
{
    // Replacing changes the source text, so it is done where the user
    // sees the text.
    m_pages->setCurrentIndex(0);
    m_replaceDialog->SetFindText(m_richEdit->textCursor().selectedText());
    m_replaceDialog->show();
    m_replaceDialog->raise();
    m_replaceDialog->activateWindow();
}

bool TfrmHlavni::FindFrom(FindReplaceDialog* dialog, qsizetype from)
{
    const QString needle = dialog->FindText();
    const qsizetype at = textsearch::FindNext(EditorText(), needle, from);
    if (at < 0) {
        messages::Error(dialog, Text("Nenalezeno!"));
        return false;
    }
    QTextCursor cursor(m_richEdit->document());
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + needle.size()), QTextCursor::KeepAnchor);
    m_richEdit->setTextCursor(cursor);
    return true;
}

void TfrmHlavni::FindDialog1Find()
{
    if (QWebEnginePage* page = ShownPage()) {
        // The engine marks the next match in the page and goes on from it
        // the next time, as a browser's search does.
        const QString needle = m_findDialog->FindText();
        const QPointer<TfrmHlavni> form(this);
        page->findText(needle, {}, [form, needle](const QWebEngineFindTextResult& result) {
            if (form && !needle.isEmpty() && result.numberOfMatches() == 0)
                messages::Error(form, Text("Nenalezeno!"));
        });
        m_findDialog->close();
        m_browser->setFocus();
        return;
    }
    // Each search goes on after the current match (or from the cursor) and
    // wraps at the end, so repeating it walks through every occurrence.
    FindFrom(m_findDialog, m_richEdit->textCursor().selectionEnd());
    m_findDialog->close();
    m_richEdit->setFocus();
}

void TfrmHlavni::ReplaceOne()
{
    m_pages->setCurrentIndex(0);
    QTextCursor cursor = m_richEdit->textCursor();
    const QString needle = m_replaceDialog->FindText();
    if (!needle.isEmpty() && cursor.selectedText().compare(needle, Qt::CaseInsensitive) == 0) {
        cursor.insertText(m_replaceDialog->ReplaceText());
        m_richEdit->setTextCursor(cursor);
    }
    FindFrom(m_replaceDialog, m_richEdit->textCursor().selectionEnd());
}

void TfrmHlavni::ReplaceAll()
{
    m_pages->setCurrentIndex(0);
    const QString needle = m_replaceDialog->FindText();
    const QString replacement = m_replaceDialog->ReplaceText();
    QTextDocument* document = m_richEdit->document();
    QTextCursor edit(document);
    int count = 0;
    // One undo step for the whole replacement.
    edit.beginEditBlock();
    QTextCursor found = needle.isEmpty() ? QTextCursor() : document->find(needle, 0);
    while (!found.isNull()) {
        found.insertText(replacement);
        ++count;
        found = document->find(needle, found.position());
    }
    edit.endEditBlock();
    if (count == 0)
        messages::Error(m_replaceDialog, Text("Nenalezeno!"));
}

void TfrmHlavni::NastavenTisku1Click()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}

void TfrmHlavni::Tisk1Click()
{
    // Printed pages show black text on white whatever the editor's colours.
    SetEditorTextColor(Qt::black);
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(m_printer.get());
    SetEditorTextColor(m_frmopt->TextColor());
}

void TfrmHlavni::PrintTo(QPrinter* printer)
{
    printer->setDocName(QString());
    // Printed pages always wrap long lines at the page's edge, whether or
    // not the editor wraps them on screen; the text prints in black.
    QTextDocument document;
    document.setDefaultFont(m_richEdit->font());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(EditorText());
    document.print(printer);
}

bool TfrmHlavni::WritePreviewFile()
{
    if (m_previewPath.isEmpty())
        m_previewPath = m_previewFile->Path();
    if (m_previewPath.isEmpty()) {
        ReportPreviewNotWritten(QDir::tempPath(), QString());
        return false;
    }
    // Only taking the text happens here. Its bytes are made and written on
    // the writer's thread, so a page of megabytes does not hold up the
    // window, and the engine gets the page the moment its bytes are there.
    // The engine gets the text itself at the edited file's own address in
    // its folder (the preview file's for a text never saved), so the page
    // sees its own folder, its own links and its own <base> exactly as when
    // the saved file is opened, and its scripts get what they get from the
    // file (previewscheme.h). Its bytes are those that saving the text
    // writes, in the page's own encoding: the engine reads the page's
    // declaration, and the scripts and style sheets that declare nothing,
    // as it does from the file.
    const QString raw = m_richEdit->document()->toRawText();
    const QString pagePath = CurrentFileName.isEmpty() ? m_previewPath : CurrentFileName;
    m_previewServer->Begin(pagePath);
    const int generation = m_previewServer->Generation();
    const QString path = m_previewPath;
    const QPointer<previewscheme::Server> server(m_previewServer);
    const QPointer<TfrmHlavni> form(this);
    m_previewWriter->start([raw, file = m_file, path, pagePath, generation, server, form]() mutable {
        file.text = TextOfRaw(raw);
        const QByteArray html = file.Encode();
        const QByteArray type = previewscheme::ContentType("text/html", html);
        std::optional<previewscheme::PageInMemory> memory = previewscheme::InMemory(html);
        QString error;
        const bool written = previewcopy::Write(path, html, &error);
        // A page too large for memory is shown from its file when the file
        // holds exactly these bytes: the preview file of a text never saved,
        // or a page unchanged since it was saved or opened.
        bool onDisk = false;
        if (!memory) {
            if (path == pagePath) {
                onDisk = written;
            } else {
                QFile saved(pagePath);
                onDisk = saved.size() == html.size() && saved.open(QIODevice::ReadOnly) && saved.readAll() == html;
            }
        }
        QMetaObject::invokeMethod(
            qApp,
            [html, type, memory = std::move(memory), onDisk, path, pagePath, error, written, generation, server,
             form]() mutable {
                if (server) {
                    server->Deliver(generation, html, type, std::move(memory), onDisk);
                    if (form && form->m_browser && server->Delivered(generation))
                        server->Show(form->m_browser->page(), QUrl::fromLocalFile(pagePath));
                }
                if (!written && form)
                    form->ReportPreviewNotWritten(path, error);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void TfrmHlavni::ReportPreviewNotWritten(const QString& path, const QString& error)
{
    messages::Error(this, Text("Soubor \"%1\" nelze uložit.\n%2").arg(QDir::toNativeSeparators(path), error));
}

void TfrmHlavni::PageControl1Change(int index)
{
    if (index == 1 && m_browser)
        WritePreviewFile();
}

void TfrmHlavni::Konfigurovat1Click()
{
    m_frmopt->exec();
}

void TfrmHlavni::Readme1Click()
{
    m_frmread->exec();
}

void TfrmHlavni::Cojenovho1Click()
{
    m_frmnew->exec();
}

void TfrmHlavni::Oprogramu1Click()
{
    m_frmoprg->exec();
}
