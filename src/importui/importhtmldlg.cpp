#include "importui/importhtmldlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/historycombobox.h"
#include "controls/linklabel.h"
#include "importui/importrun.h"
#include "importui/pageloader.h"
#include "model/veltranodoc.h"
#include "modeldlg/favoritesdlg.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

// ------------------------------------------------------------ Import HTML Page

CImportPageDlg::CImportPageDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Import HTML Page");
    m_local = new QRadioButton("&Local (on this computer)", this);
    m_local->setObjectName("id_244");
    m_remote = new QRadioButton("&Remote (on the Internet)", this);
    m_remote->setObjectName("id_245");
    m_local->setChecked(true);
    m_label = new QLabel("Filename:", this);
    m_label->setObjectName("id_205");
    m_combo = new CHistoryComboBox(this);
    m_combo->setObjectName("id_360");
    m_combo->setEditable(true);
    m_combo->setMinimumWidth(360);
    m_label->setBuddy(m_combo);
    m_combo->LoadHistory("URL_History");
    auto* favorites = new CLinkLabel("Select link from Internet Explorer Favorites", this);
    favorites->setObjectName("id_262");
    m_browse = new CLinkLabel("Browse for a file", this);
    m_browse->setObjectName("id_128");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_local);
    layout->addWidget(m_remote);
    layout->addWidget(m_label);
    layout->addWidget(m_combo);
    auto* links = new QHBoxLayout;
    links->addWidget(favorites);
    links->addStretch();
    links->addWidget(m_browse);
    layout->addLayout(links);
    layout->addWidget(buttons);

    connect(m_local, &QRadioButton::toggled, this, &CImportPageDlg::OnRemoteChanged);
    connect(m_browse, &CLinkLabel::clicked, this, &CImportPageDlg::OnBrowse);
    connect(favorites, &CLinkLabel::clicked, this, &CImportPageDlg::OnFavorites);
    connect(buttons, &QDialogButtonBox::accepted, this, &CImportPageDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CImportPageDlg::OnRemoteChanged()
{
    m_nRemote = m_remote->isChecked() ? 1 : 0;
    m_browse->setVisible(!m_nRemote);
    m_label->setText(m_nRemote ? "URL:" : "Filename:");
}

void CImportPageDlg::OnBrowse()
{
    const QString path = ShellUi().OpenFileName(this, "Import HTML Page", QString(),
                                                "HTML files (*.html *.htm);;All Files (*)");
    if (!path.isEmpty())
        m_combo->setEditText(path);
}

void CImportPageDlg::OnFavorites()
{
    CFavoritesDlg dialog(this);
    if (ShellUi().Exec(&dialog) == QDialog::Accepted && !dialog.m_strResult.IsEmpty())
        m_combo->setEditText(displayText(dialog.m_strResult));
}

void CImportPageDlg::accept()
{
    m_strSource = fromQString(m_combo->currentText());
    // Nothing to import, or a file of this computer that is not there: the
    // user is told so and the dialog stays open with what was typed, to be
    // put right. Whether a web address answers is asked while importing,
    // where the wait can be cancelled.
    const QUrl url = htmlimport::SourceUrl(m_strSource, m_nRemote != 0);
    if (!url.isValid() || (url.isLocalFile() && !htmlimport::IsReachable(url, 0))) {
        ShellUi().Message(this, QMessageBox::Critical, "Veltrano", QString::fromLatin1(htmlimport::kImportError),
                          QMessageBox::Ok);
        return;
    }
    m_combo->AddToHistory(m_strSource);
    QDialog::accept();
}

// ----------------------------------------------------------------- Import HTML

CImportHtmlDlg::CImportHtmlDlg(const CString& source, int remote, QWidget* parent)
    : QDialog(parent), m_strSource(source), m_nRemote(remote)
{
    setWindowTitle("Import HTML");
    auto* text = new QLabel("Importing HTML, please wait...", this);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("id_1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    // The only button ends the dialog as confirmed, with what was read so far.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_loader)
            m_loader->Abort();
        accept();
    });
}

CImportHtmlDlg::~CImportHtmlDlg() = default;

void CImportHtmlDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, &CImportHtmlDlg::Run);
    }
}

void CImportHtmlDlg::ShowMessageOnce(QMessageBox::Icon icon, const char* text)
{
    if (m_messageShown)
        return;
    m_messageShown = true;
    ShellUi().Message(this, icon, "Veltrano", QString::fromLatin1(text), QMessageBox::Ok);
}

void CImportHtmlDlg::Run()
{
    const QUrl url = htmlimport::SourceUrl(m_strSource, m_nRemote != 0);
    // A source that is blank, no address at all, a file that is not there,
    // an address that does not answer or a page that cannot be read: the
    // error, and the dialog ends unconfirmed, so no empty page is opened
    // for an import that read nothing.
    if (!url.isValid()) {
        ShowMessageOnce(QMessageBox::Critical, htmlimport::kImportError);
        reject();
        return;
    }
    // The page is read by the browser engine, which cannot start without its
    // helper program and would end the program and every open page with it.
    if (!htmlimport::EngineHelperFound()) {
        qWarning("Import HTML: the browser engine's helper program QtWebEngineProcess is missing");
        ShowMessageOnce(QMessageBox::Critical, htmlimport::kImportError);
        reject();
        return;
    }
    m_loader = std::make_unique<htmlimport::PageLoader>();
    htmlimport::ImportRun run = htmlimport::RunImport(url, *m_loader, CVeltranoDoc::GetImagesFolder());
    if (!isVisible())
        return;   // cancelled while it ran
    if (!run.reachable || !run.loaded) {
        ShowMessageOnce(QMessageBox::Critical, htmlimport::kImportError);
        reject();
        return;
    }
    m_result = std::move(run.result);
    if (m_result.framesFound)
        ShowMessageOnce(QMessageBox::Information, htmlimport::kFramesMessage);
    accept();
}

void RunImportHtmlCommand(QWidget* parent, const std::function<CVeltranoDoc*()>& openPage)
{
    CImportPageDlg ask(parent);
    if (ShellUi().Exec(&ask) != QDialog::Accepted)
        return;
    CImportHtmlDlg import(ask.m_strSource, ask.m_nRemote, parent);
    if (ShellUi().Exec(&import) != QDialog::Accepted)
        return;
    CVeltranoDoc* doc = openPage();
    if (!doc)
        return;
    htmlimport::FillDocument(import.Result(), *doc);
    // Each view takes the page's new size and refreshes its layer list.
    for (CPageViewInterface* view : doc->GetViews())
        view->OnObjectsChanged();
    // The imported page is where undo starts.
    doc->ClearUndo();
    doc->TakeSnapshot();
    doc->UpdateAllViews(nullptr);
}
