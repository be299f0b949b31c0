// File commands of the main window: new, open, save, save as, and closing.
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>
#include <QWebEngineView>

#include "editorsettings.h"
#include "finddialog.h"
#include "mainform.h"
#include "messages.h"
#include "optionsform.h"
#include "previewcopy.h"
#include "previewwindow.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

QString TfrmHlavni::StartFolder() const
{
    // The program's own folder is not the user's: dialogs start beside the
    // edited file, or in the user's documents.
    if (!CurrentFileName.isEmpty())
        return QFileInfo(CurrentFileName).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void TfrmHlavni::Nov1Click()
{
    if (!m_richEdit->document()->isModified() && CurrentFileName.isEmpty())
        return;
    if (messages::Ask(this, QMessageBox::Information, Text("Opravdu chcete vše smazat?"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    m_richEdit->clear();
    m_richEdit->document()->setModified(false);
    m_file = TextFile();
    m_toldReferenced.clear();
    SetCaption(Text("Nový dokument"));
    CurrentFileName.clear();
}

bool TfrmHlavni::AskToSaveModified()
{
    if (!m_richEdit->document()->isModified())
        return true;
    switch (messages::Ask(this, QMessageBox::Information, Text("Soubor byl změněn, chcete jej uložit?"),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No)) {
    case QMessageBox::Yes:
        // A save that did not happen (its dialog cancelled, or the write
        // failed) ends the command, so the text is never thrown away.
        return Uloit1Click();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TfrmHlavni::Otevt1Click()
{
    if (AskToSaveModified())
        Otevri();
}

void TfrmHlavni::Otevri()
{
    // A new dialog each time, deleted when it closes: nothing of it (its
    // name completer above all) outlives the command, and its name field
    // starts empty, so a typed full path is taken as typed.
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(Text("HTML dokument (*.html *.htm)"));
    dialog.setDirectory(StartFolder());
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    const QString path = chosen ? dialog.selectedFiles().constFirst() : QString();
    dialog.hide();
    if (chosen)
        OpenFile(path);
    activateWindow();
    m_richEdit->setFocus();
}

bool TfrmHlavni::OpenFile(const QString& path)
{
    TextFile file;
    QString error;
    if (!TextFile::Load(path, file, &error)) {
        messages::Error(this, Text("Soubor \"%1\" nelze otevřít.\n%2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    m_richEdit->setPlainText(file.text);
    m_richEdit->document()->setModified(false);
    m_file = file;
    m_toldReferenced.clear();
    const QFileInfo info(path);
    SetCaption(info.fileName());
    CurrentFileName = info.absoluteFilePath();
    // Shown at once, as the text now held, where the preview already has its
    // view; otherwise the preview tab shows the text when it is first opened.
    if (m_browser)
        WritePreviewFile();
    m_richEdit->setFocus();
    return true;
}

bool TfrmHlavni::Uloit1Click()
{
    if (!CurrentFileName.isEmpty())
        return UlozSoubor(CurrentFileName);
    return UloitJako1Click();
}

bool TfrmHlavni::UloitJako1Click()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({Text("HTML dokument (*.html)"), Text("HTML dokument (*.htm)")});
    dialog.setDefaultSuffix(QStringLiteral("html"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QStringLiteral("*.htm)")) ? QStringLiteral("htm") : QStringLiteral("html"));
    });
    dialog.setDirectory(StartFolder());
    dialog.selectFile(CurrentFileName.isEmpty() ? Text("Nový dokument") : QFileInfo(CurrentFileName).fileName());
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    const QString path = chosen ? dialog.selectedFiles().constFirst() : QString();
    dialog.hide();
    m_richEdit->setFocus();
    return chosen && UlozSoubor(path);
}

bool TfrmHlavni::UlozSoubor(const QString& path)
{
    TextFile file = m_file;
    file.text = EditorText();
    QString error;
    QStringList referenced;
    if (!file.Save(path, &error, &referenced)) {
        messages::Error(this, Text("Soubor \"%1\" nelze uložit.\n%2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // What was written is what an unchanged text writes next time.
    file.originalBytes = file.Encode();
    file.originalText = file.text;
    file.encoding = file.SaveEncoding();
    m_file = file;
    const QFileInfo info(path);
    CurrentFileName = info.absoluteFilePath();
    SetCaption(info.fileName());
    m_richEdit->document()->setModified(false);
    // Characters the file's encoding cannot hold were written as numeric
    // references: the user hears of each character once.
    QStringList news;
    for (const QString& c : referenced) {
        if (!m_toldReferenced.contains(c))
            news.append(c);
    }
    if (!news.isEmpty()) {
        m_toldReferenced += news;
        QStringList shown;
        for (const QString& c : news)
            shown.append(QStringLiteral("%1 (&#%2;)").arg(c).arg(c.toUcs4().value(0)));
        messages::Info(this, Text("Kódování %1 tyto znaky nezná, proto byly do souboru zapsány "
                                  "jako číselné odkazy HTML:\n%2")
                                 .arg(TextFile::EncodingName(file.encoding), shown.join(QStringLiteral(", "))));
    }
    return true;
}

void TfrmHlavni::Konec1Click()
{
    close();
}

void TfrmHlavni::closeEvent(QCloseEvent* event)
{
    if (m_ended || FormClose()) {
        event->accept();
        return;
    }
    event->ignore();
}

bool TfrmHlavni::FormClose()
{
    if (!AskToSaveModified())
        return false;
    // From here on the program ends: only now may the preview file go.
    m_ended = true;
    m_findDialog->close();
    m_replaceDialog->close();
    // The windows the preview opened end with the editor.
    for (auto* window : findChildren<previewwindow::PreviewWindow*>(Qt::FindDirectChildrenOnly))
        window->close();
    const bool deletePreview = m_frmopt->DeletePreview();
    if (deletePreview) {
        // This editor's file goes, even when this run never showed the
        // preview.
        if (m_browser)
            m_browser->setUrl(QUrl(QStringLiteral("about:blank")));
        m_previewWriter->waitForDone();
        m_previewFile->Remove();
    }
    // Those that editors no longer running left go whatever the box says;
    // other running editors keep theirs.
    previewcopy::RemoveAbandoned();
    EditorSettings settings;
    settings.statusBarShown = StatusBarShown();
    settings.toolBarShown = ToolBarShown();
    settings.wrapLines = WordWrap();
    settings.background = EditorBackground();
    settings.text = EditorTextColor();
    settings.deletePreview = deletePreview;
    editorsettings::Write(settings);
    return true;
}
