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

} // namespace

void TfrmHlavni::Zpt1Click()
{
    m_richEdit->undo();
}

void TfrmHlavni::Najt1Click()
{
    m_findDialog->SetFindText(m_richEdit->textCursor().selectedText());
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

void TfrmHlavni::Nahradit1Click()
{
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
    // Each search goes on after the current match (or from the cursor) and
    // wraps at the end, so repeating it walks through every occurrence.
    FindFrom(m_findDialog, m_richEdit->textCursor().selectionEnd());
    m_findDialog->close();
    m_richEdit->setFocus();
}

void TfrmHlavni::ReplaceOne()
{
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
        QMetaObject::invokeMethod(
            qApp,
            [html, type, memory = std::move(memory), path, pagePath, error, written, generation, server,
             form]() mutable {
                if (server) {
                    server->Deliver(generation, html, type, std::move(memory));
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
