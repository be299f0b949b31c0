#include "mainform.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <functional>

#include "aboutform.h"
#include "editoricons.h"
#include "editorsettings.h"
#include "finddialog.h"
#include "messages.h"
#include "optionsform.h"
#include "previewcopy.h"
#include "previewscheme.h"
#include "previewwindow.h"
#include "textforms.h"

namespace {

const QString kCaptionPrefix = QStringLiteral("Karn HTML Code 1.70 - ");

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// True when the browser engine's helper program is where the engine looks
// for it: the path the environment names, else the Qt installation's
// folder of helper programs or the program's own folder.
bool EngineHelperFound()
{
    const QString named = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!named.isEmpty())
        return QFileInfo(named).isExecutable();
    const QString own = QCoreApplication::applicationDirPath();
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath), own, own + "/bin"}) {
        if (QFileInfo(folder + QStringLiteral("/QtWebEngineProcess")).isExecutable())
            return true;
    }
    return false;
}

// The source text area. What it puts on the clipboard is the selected text
// as it is: the plain text edit's own copy turns non-breaking spaces into
// plain ones.
class SourceEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override
    {
        auto* data = new QMimeData;
        QString text = textCursor().selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        data->setText(text);
        // The user's own text: copied as it is, whatever it names.
        data->setProperty(previewwindow::kOwnText, true);
        return data;
    }
};

} // namespace

TfrmHlavni::TfrmHlavni(QWidget* parent)
    : QMainWindow(parent), m_editorName(previewcopy::NewEditorName()),
      m_previewFile(std::make_unique<previewcopy::PreviewFile>(m_editorName)),
      m_previewWriter(std::make_unique<QThreadPool>())
{
    m_previewWriter->setMaxThreadCount(1);
    // Preview files that editors no longer running left behind go, whatever
    // their delete box said: one file at most outlives its editor.
    previewcopy::RemoveAbandoned();
    setObjectName(QStringLiteral("frmHlavni"));
    setWindowIcon(editoricons::AppIcon());
    // The bars are shown and hidden through the menu only, so the menu's
    // check marks always tell the truth.
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(728, 602);
    BuildPages();
    BuildActions();
    BuildToolBar();
    BuildDialogs();
    FormCreate();
    // The small windows come after the main form, so the options window
    // starts from the colours just read from the settings file.
    m_frmoprg = new Tfrmoprg(this);
    m_frmopt = new Tfrmopt(this);
    m_frmnew = new Tfrmnew(this);
    m_frmread = new Tfrmread(this);
    // Typing goes into the text from the start.
    m_richEdit->setFocus();
}

TfrmHlavni::~TfrmHlavni()
{
    if (m_engineIdle)
        qApp->removeEventFilter(this);
    m_previewWriter->waitForDone();
    // The views and the pages go before the profile they were made in.
    qDeleteAll(findChildren<previewwindow::PreviewWindow*>(Qt::FindDirectChildrenOnly));
    delete m_browser;
    m_browser = nullptr;
    delete m_page;
    m_page = nullptr;
}

QAction* TfrmHlavni::Action(const char* name, const QString& caption, const QString& hint)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    return action;
}

void TfrmHlavni::BuildPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setTabPosition(QTabWidget::South);

    auto* source = new QWidget;
    source->setObjectName(QStringLiteral("TabSheet1"));
    m_richEdit = new SourceEdit(source);
    m_richEdit->setObjectName(QStringLiteral("RichEdit1"));
    m_richEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_richEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* sourceLayout = new QVBoxLayout(source);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    sourceLayout->addWidget(m_richEdit);
    m_pages->addTab(source, Text("Zdrojový kód"));

    // The preview tab gets its browser engine view in the user's first pause
    // (StartEngineWhenIdle), or when it is first shown if that comes sooner
    // (CreateBrowser).
    auto* preview = new QWidget;
    preview->setObjectName(QStringLiteral("TabSheet2"));
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    m_pages->addTab(preview, Text("Náhled"));

    setCentralWidget(m_pages);
    // The window the preview's view will join is never made anew for it.
    if (EngineHelperFound())
        previewwindow::PrepareForView(this);
    // Connected first, so the view is there before the preview is written.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1 && !CreateBrowser()) {
            m_pages->setCurrentIndex(0);
            messages::Error(this, Text("Náhled nelze zobrazit: chybí pomocný program prohlížeče "
                                       "(QtWebEngineProcess). Text zůstává v editoru."));
        }
    });
    connect(m_pages, &QTabWidget::currentChanged, this, &TfrmHlavni::PageControl1Change);

    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusPanel = new QLabel(Text("   Vítejte v Karn HTML Codu"), bar);
    m_statusPanel->setObjectName(QStringLiteral("Panel0"));
    m_statusPanel->setFixedWidth(450);
    bar->addWidget(m_statusPanel);
}

void TfrmHlavni::StartEngineWhenIdle(int idleMs)
{
    if (m_page || m_engineIdle)
        return;
    m_engineIdle = new QTimer(this);
    m_engineIdle->setSingleShot(true);
    m_engineIdle->setInterval(idleMs);
    // The view is made then too, hidden in its tab, and the engine's side
    // of the page with its first, empty document: asking the page anything
    // makes it, which the first load would otherwise do under the user's
    // switch. The first switch then only shows the view.
    connect(m_engineIdle, &QTimer::timeout, this, [this] {
        if (CreateBrowser())
            m_page->runJavaScript(QStringLiteral("0"));
    });
    // Any input to the program starts the wait again (eventFilter).
    qApp->installEventFilter(this);
    m_engineIdle->start();
}

bool TfrmHlavni::eventFilter(QObject* watched, QEvent* event)
{
    if (m_engineIdle) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
            m_engineIdle->start();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmHlavni::StartEngine()
{
    if (m_engineIdle) {
        qApp->removeEventFilter(this);
        m_engineIdle->deleteLater();
        m_engineIdle = nullptr;
    }
    if (m_page)
        return true;
    // Without its helper program the engine ends the whole program, and
    // the user's text with it.
    if (!EngineHelperFound())
        return false;
    // An off-the-record profile of this editor's own: its preview addresses
    // are answered by this editor alone, and nothing of a preview is kept
    // on disk. Making the first profile of the program starts the engine.
    m_profile = new QWebEngineProfile(this);
    m_previewServer = new previewscheme::Server(QStringLiteral("e") + m_editorName, m_profile);
    m_profile->installUrlSchemeHandler(previewscheme::kScheme, m_previewServer);
    const auto startFolder = [this] { return StartFolder(); };
    previewwindow::AskWhereDownloadsGo(m_profile, this, startFolder);
    previewwindow::KeepPreviewAddressesOffTheClipboard();
    m_page = new previewwindow::PreviewPage(m_profile, this, startFolder, this);
    return true;
}

bool TfrmHlavni::CreateBrowser()
{
    if (m_browser)
        return true;
    if (!StartEngine())
        return false;
    QWidget* preview = m_pages->widget(1);
    m_browser = new previewwindow::PreviewView(preview);
    m_browser->setPage(m_page);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    preview->layout()->addWidget(m_browser);
    return true;
}

void TfrmHlavni::BuildActions()
{
    struct Item {
        const char* name;
        const char* caption;
        const char* hint;
        QKeySequence key;
    };
    const auto add = [this](QMenu* menu, const Item& item) {
        QAction* action = Action(item.name, Text(item.caption), Text(item.hint));
        action->setShortcut(item.key);
        menu->addAction(action);
        return action;
    };

    QMenu* file = menuBar()->addMenu(Text("Soubor"));
    file->setObjectName(QStringLiteral("Soubor1"));
    connect(add(file, {"Nov1", "Nový", "Vytvoří nový dokument", QKeySequence(Qt::CTRL | Qt::Key_N)}),
            &QAction::triggered, this, &TfrmHlavni::Nov1Click);
    connect(add(file, {"Otevt1", "Otevřít", "Otevtře dokument", QKeySequence(Qt::CTRL | Qt::Key_O)}),
            &QAction::triggered, this, &TfrmHlavni::Otevt1Click);
    connect(add(file, {"Uloit1", "Uložit", "Uloží dokument", QKeySequence(Qt::CTRL | Qt::Key_S)}),
            &QAction::triggered, this, &TfrmHlavni::Uloit1Click);
    connect(add(file, {"UloitJako1", "Uložit jako", "", {}}), &QAction::triggered, this,
            &TfrmHlavni::UloitJako1Click);
    file->addSeparator();
    connect(add(file, {"NastavenTisku1", "Nastavení tisku", "Nastavý tisk", {}}), &QAction::triggered, this,
            &TfrmHlavni::NastavenTisku1Click);
    connect(add(file, {"Tisk1", "Tisk", "Tiskne dokument", QKeySequence(Qt::CTRL | Qt::Key_P)}),
            &QAction::triggered, this, &TfrmHlavni::Tisk1Click);
    file->addSeparator();
    connect(add(file, {"Konec1", "Konec", "Zavře program", QKeySequence(Qt::Key_F10)}), &QAction::triggered,
            this, &TfrmHlavni::Konec1Click);

    QMenu* edit = menuBar()->addMenu(Text("Úpravy"));
    edit->setObjectName(QStringLiteral("pravy1"));
    connect(add(edit, {"Zpt1", "Zpět", "Vrátí zpět poslední operaci", QKeySequence(Qt::CTRL | Qt::Key_Z)}),
            &QAction::triggered, this, &TfrmHlavni::Zpt1Click);
    edit->addSeparator();
    connect(add(edit, {"Vyjmout1", "Vyjmout", "Vyjme označený text", QKeySequence(Qt::CTRL | Qt::Key_X)}),
            &QAction::triggered, this, &TfrmHlavni::Vyjmout1Click);
    connect(add(edit, {"Koprovat1", "Kopírovat", "Kopíruje označený text", QKeySequence(Qt::CTRL | Qt::Key_C)}),
            &QAction::triggered, this, &TfrmHlavni::Koprovat1Click);
    connect(add(edit, {"Vloit1", "Vložit", "Vloží text ze schránky", QKeySequence(Qt::CTRL | Qt::Key_V)}),
            &QAction::triggered, this, &TfrmHlavni::Vloit1Click);
    edit->addSeparator();
    connect(add(edit, {"Najt1", "Najít", "Najde slovo nebo znak", QKeySequence(Qt::CTRL | Qt::Key_F)}),
            &QAction::triggered, this, &TfrmHlavni::Najt1Click);
    connect(add(edit, {"Nahradit1", "Nahradit", "Nahradí slovo nebo znak jiným textem",
                       QKeySequence(Qt::CTRL | Qt::Key_H)}),
            &QAction::triggered, this, &TfrmHlavni::Nahradit1Click);
    connect(add(edit, {"Vybratvs1", "Vybrat vše", "Vybere všechen text", QKeySequence(Qt::CTRL | Qt::Key_A)}),
            &QAction::triggered, this, &TfrmHlavni::Vybratvs1Click);

    QMenu* settings = menuBar()->addMenu(Text("Nastavení"));
    settings->setObjectName(QStringLiteral("Nastaven1"));
    m_statusBarItem = add(settings, {"Informlista", "Informační lišta", "Zobrazí nebo skryje informační lištu", {}});
    m_statusBarItem->setCheckable(true);
    m_statusBarItem->setChecked(true);
    connect(m_statusBarItem, &QAction::triggered, this, &TfrmHlavni::InformlistaClick);
    m_toolBarItem = add(settings, {"Panelnstroj1", "Panel nástrojů", "Zobrazí nebo skryje panel nástrojů", {}});
    m_toolBarItem->setCheckable(true);
    m_toolBarItem->setChecked(true);
    connect(m_toolBarItem, &QAction::triggered, this, &TfrmHlavni::Panelnstroj1Click);
    settings->addSeparator();
    connect(add(settings, {"Konfigurovat1", "Konfigurovat...", "Konfiguruje program", {}}), &QAction::triggered,
            this, &TfrmHlavni::Konfigurovat1Click);

    QMenu* help = menuBar()->addMenu(Text("Nápověda"));
    help->setObjectName(QStringLiteral("Npovda1"));
    connect(add(help, {"Readme1", "Readme", "Licenční ujednání, systémové požadavky a kontakt na autora", {}}),
            &QAction::triggered, this, &TfrmHlavni::Readme1Click);
    connect(add(help, {"Cojenovho1", "Co je nového?", "Novinky programu", {}}), &QAction::triggered, this,
            &TfrmHlavni::Cojenovho1Click);
    help->addSeparator();
    connect(add(help, {"Oprogramu1", "O programu", "O programu", {}}), &QAction::triggered, this,
            &TfrmHlavni::Oprogramu1Click);

    // The editor's context menu.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    connect(m_popup->addAction(Text("Zpět")), &QAction::triggered, this, &TfrmHlavni::Zpt1Click);
    m_popup->actions().constLast()->setObjectName(QStringLiteral("Zpt2"));
    m_popup->addSeparator();
    const struct { const char* name; const char* caption; void (QPlainTextEdit::*slot)(); } popupItems[] = {
        {"Vyjmout2", "Vyjmout", &QPlainTextEdit::cut},
        {"Koprovat2", "Kopírovat", &QPlainTextEdit::copy},
        {"Vloit2", "Vložit", &QPlainTextEdit::paste}};
    for (const auto& item : popupItems) {
        QAction* action = m_popup->addAction(Text(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, m_richEdit, item.slot);
    }
    m_richEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_richEdit, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_richEdit->viewport()->mapToGlobal(at)); });
}

void TfrmHlavni::BuildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("ToolBar1"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    struct Button {
        const char* name;
        const char* hint;
        const char* icon;
        std::function<void()> run;
    };
    const Button buttons[] = {
        {"ToolButton1", "Vytvoří nový dokument", "document-new", [this] { Nov1Click(); }},
        {"ToolButton2", "Otevřít", "document-open", [this] { Otevt1Click(); }},
        {"ToolButton3", "Uložit", "document-save", [this] { Uloit1Click(); }},
        {"ToolButton4", "Tisknout", "document-print", [this] { Tisk1Click(); }},
        {nullptr, nullptr, nullptr, {}},
        {"ToolButton6", "Vyjmout", "edit-cut", [this] { Vyjmout1Click(); }},
        {"ToolButton7", "Kopírovat", "edit-copy", [this] { Koprovat1Click(); }},
        {"ToolButton8", "Vložit", "edit-paste", [this] { Vloit1Click(); }},
        {"ToolButton9", "Zpět", "edit-undo", [this] { Zpt1Click(); }},
    };
    for (const Button& b : buttons) {
        if (!b.name) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = Action(b.name, Text(b.hint), Text(b.hint));
        action->setToolTip(Text(b.hint));
        action->setIcon(editoricons::ToolIcon(QString::fromLatin1(b.icon)));
        connect(action, &QAction::triggered, this, b.run);
        m_toolBar->addAction(action);
    }
}

void TfrmHlavni::BuildDialogs()
{
    m_colorDialog = new QColorDialog(this);
    m_colorDialog->setObjectName(QStringLiteral("ColorDialog1"));

    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);

    m_findDialog = new FindReplaceDialog(FindReplaceDialog::Mode::Find, this);
    connect(m_findDialog, &FindReplaceDialog::FindRequested, this, &TfrmHlavni::FindDialog1Find);
    m_replaceDialog = new FindReplaceDialog(FindReplaceDialog::Mode::Replace, this);
    connect(m_replaceDialog, &FindReplaceDialog::FindRequested, this, [this] {
        m_pages->setCurrentIndex(0);
        FindFrom(m_replaceDialog, m_richEdit->textCursor().selectionEnd());
    });
    connect(m_replaceDialog, &FindReplaceDialog::ReplaceRequested, this, &TfrmHlavni::ReplaceOne);
    connect(m_replaceDialog, &FindReplaceDialog::ReplaceAllRequested, this, &TfrmHlavni::ReplaceAll);
}

void TfrmHlavni::FormCreate()
{
    SetCaption(Text("Nový dokument"));
    const EditorSettings settings = editorsettings::Read();
    SetStatusBarShown(settings.statusBarShown);
    SetToolBarShown(settings.toolBarShown);
    SetWordWrap(settings.wrapLines);
    SetEditorColors(settings.background, settings.text);
    m_richEdit->document()->setModified(false);
}

QString TfrmHlavni::TextOfRaw(QString raw)
{
    return raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QString TfrmHlavni::EditorText() const
{
    // The raw text keeps every character (toPlainText turns non-breaking
    // spaces into plain ones) and is one copy of the document's buffer.
    return TextOfRaw(m_richEdit->document()->toRawText());
}

void TfrmHlavni::SetCaption(const QString& fileName)
{
    setWindowTitle(kCaptionPrefix + fileName);
}

bool TfrmHlavni::event(QEvent* event)
{
    // Hints of menu items and tool buttons go into the one status panel.
    if (event->type() == QEvent::StatusTip) {
        DisplayHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmHlavni::DisplayHint(const QString& hint)
{
    m_statusPanel->setText(hint);
}

QColor TfrmHlavni::EditorBackground() const
{
    return m_richEdit->palette().color(QPalette::Base);
}

QColor TfrmHlavni::EditorTextColor() const
{
    return m_richEdit->palette().color(QPalette::Text);
}

void TfrmHlavni::SetEditorColors(const QColor& background, const QColor& text)
{
    QPalette palette = m_richEdit->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    m_richEdit->setPalette(palette);
}

void TfrmHlavni::SetEditorTextColor(const QColor& text)
{
    SetEditorColors(EditorBackground(), text);
}

bool TfrmHlavni::WordWrap() const
{
    return m_richEdit->lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TfrmHlavni::SetWordWrap(bool wrap)
{
    m_richEdit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool TfrmHlavni::StatusBarShown() const
{
    return m_statusBarItem->isChecked();
}

void TfrmHlavni::SetStatusBarShown(bool shown)
{
    m_statusBarItem->setChecked(shown);
    statusBar()->setVisible(shown);
}

bool TfrmHlavni::ToolBarShown() const
{
    return m_toolBarItem->isChecked();
}

void TfrmHlavni::SetToolBarShown(bool shown)
{
    m_toolBarItem->setChecked(shown);
    m_toolBar->setVisible(shown);
}

void TfrmHlavni::InformlistaClick(bool checked)
{
    SetStatusBarShown(checked);
}

void TfrmHlavni::Panelnstroj1Click(bool checked)
{
    SetToolBarShown(checked);
}
