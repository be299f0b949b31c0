/*
 * Builds the three option pages and the sheet around them, and carries the values between the
 * widgets and the settings. The sheet's constructor fills the pages from the application's
 * CAppSettings, the profile store and two helper functions. Until OK the pages change only their
 * own widgets, apart from Clear Log, which acts at once. accept() then reads the widgets, updates
 * the settings in memory and writes the store.
 */
#include "shell/optionssheet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/numberedit.h"
#include "modeldlg/favoritesdlg.h"
#include "output/keywordsuggest.h"
#include "output/publishlog.h"
#include "platform/cp1252.h"
#include "platform/profile.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"
#include "shell/veltranoapp.h"

namespace {

// The id goes only into the object name, so 334 becomes "id_334" and findChild() can look the box
// up by it. An ampersand in the text marks the shortcut letter.
QCheckBox* CheckBox(QWidget* parent, int id, const char* text)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QStringLiteral("id_%1").arg(id));
    return box;
}

} // namespace

QString PublishLogPath() { return CPublishLog::DefaultPath(); }

// Only builds the widgets and their connections; the values come later from the sheet's
// constructor.
COptionsPage1::COptionsPage1(QWidget* parent) : QWidget(parent)
{
    m_maximize = CheckBox(this, 334, "Application &windows maximized at startup.");
    m_mruStartup = CheckBox(this, 335, "Open the most &recent used file at startup");
    m_showNewPage = CheckBox(this, 336, "Show task dialog at startup");
    m_initialText = new QLineEdit(this);
    m_initialText->setObjectName(QStringLiteral("id_332"));
    m_noInitialText = CheckBox(this, 410, "&Do not show initial text, but directly go into edit mode when created.");
    m_dragDrop = CheckBox(this, 364, "Use drag and drop to create new objects");

    auto* label = new QLabel(QStringLiteral("&Initial Text:"), this);
    label->setBuddy(m_initialText);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(label);
    textRow->addWidget(m_initialText, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_maximize);
    layout->addWidget(m_mruStartup);
    layout->addWidget(m_showNewPage);
    layout->addSpacing(8);
    layout->addLayout(textRow);
    layout->addWidget(m_noInitialText);
    layout->addWidget(m_dragDrop);
    layout->addStretch(1);

    // Both boxes share one slot. Qt drops the bool that toggled carries, and the slot reads the
    // two boxes itself.
    connect(m_noInitialText, &QCheckBox::toggled, this, &COptionsPage1::UpdateEnableStates);
    connect(m_mruStartup, &QCheckBox::toggled, this, &COptionsPage1::UpdateEnableStates);
}

void COptionsPage1::UpdateEnableStates()
{
    // A disabled field keeps its text, and accept() still stores it, so the text is there again
    // when the box is cleared.
    m_initialText->setEnabled(!m_noInitialText->isChecked());
    // The start-up dialog never shows while the most recent page opens.
    m_showNewPage->setEnabled(!m_mruStartup->isChecked());
}

COptionsPage2::COptionsPage2(QWidget* parent) : QWidget(parent)
{
    auto* group = new QGroupBox(QStringLiteral("Documents"), this);
    m_folder = new QLineEdit(group);
    m_folder->setObjectName(QStringLiteral("id_356"));
    m_browse = new QPushButton(QStringLiteral("&Browse..."), group);
    m_browse->setObjectName(QStringLiteral("id_128"));
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_folder, 1);
    row->addWidget(m_browse);

    // The Link page's favorites: a folder of ".url" files; empty for none.
    auto* favorites = new QGroupBox(QStringLiteral("Favorites"), this);
    m_favorites = new QLineEdit(favorites);
    m_favorites->setObjectName(QStringLiteral("favoritesFolder"));
    m_favorites->setPlaceholderText(QStringLiteral("No favorites"));
    // The shortcut letter is R here because the other Browse button on this page already uses B.
    m_favoritesBrowse = new QPushButton(QStringLiteral("B&rowse..."), favorites);
    m_favoritesBrowse->setObjectName(QStringLiteral("favoritesBrowse"));
    auto* favoritesRow = new QHBoxLayout(favorites);
    favoritesRow->addWidget(m_favorites, 1);
    favoritesRow->addWidget(m_favoritesBrowse);

    // The Keyword Digger's suggestion service: empty for none.
    auto* keywordGroup = new QGroupBox(QStringLiteral("Keyword suggestion service"), this);
    m_keywordService = new QLineEdit(keywordGroup);
    m_keywordService->setObjectName(QStringLiteral("keywordService"));
    m_keywordService->setPlaceholderText(QStringLiteral("No service (http://host:port)"));
    auto* keywordRow = new QHBoxLayout(keywordGroup);
    keywordRow->addWidget(m_keywordService, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(favorites);
    layout->addWidget(keywordGroup);
    layout->addStretch(1);
    // One method serves both buttons; the lambda tells it which field to fill.
    connect(m_browse, &QPushButton::clicked, this, [this] { BrowseInto(m_folder); });
    connect(m_favoritesBrowse, &QPushButton::clicked, this, [this] { BrowseInto(m_favorites); });
}

// Hands the field's present text to the folder dialog. The choice lands only in the field;
// accept() reads it from there, just like a typed path.
void COptionsPage2::BrowseInto(QLineEdit* field)
{
    const QString chosen = ShellUi().FolderName(this, QStringLiteral("Select folder"), field->text());
    if (!chosen.isEmpty())
        field->setText(chosen);
}

COptionsPage3::COptionsPage3(QWidget* parent) : QWidget(parent)
{
    // Held as CNumberEdit first, because SetArrowRange cannot be called through m_timeout, which
    // is a plain QSpinBox pointer.
    auto* timeout = new CNumberEdit(this);
    timeout->setObjectName(QStringLiteral("id_405"));
    timeout->SetArrowRange(0, 999);
    m_timeout = timeout;
    m_logging = CheckBox(this, 404, "&Enable logging");
    m_viewLog = new QPushButton(QStringLiteral("&View Log"), this);
    m_viewLog->setObjectName(QStringLiteral("id_406"));
    m_clearLog = new QPushButton(QStringLiteral("&Clear Log"), this);
    m_clearLog->setObjectName(QStringLiteral("id_407"));

    auto* label = new QLabel(QStringLiteral("Connection &Timeout:"), this);
    label->setBuddy(m_timeout);
    auto* timeoutRow = new QHBoxLayout;
    timeoutRow->addWidget(label);
    timeoutRow->addWidget(m_timeout);
    timeoutRow->addWidget(new QLabel(QStringLiteral("seconds."), this));
    timeoutRow->addStretch(1);
    auto* logRow = new QHBoxLayout;
    logRow->addWidget(m_logging);
    logRow->addStretch(1);
    logRow->addWidget(m_viewLog);
    logRow->addWidget(m_clearLog);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(timeoutRow);
    layout->addLayout(logRow);
    layout->addStretch(1);

    connect(m_viewLog, &QPushButton::clicked, this, &COptionsPage3::OnViewLog);
    connect(m_clearLog, &QPushButton::clicked, this, &COptionsPage3::OnClearLog);
}

// A false result from OpenUrl brings up the warning, which names the path so that the user can
// look for the file.
void COptionsPage3::OnViewLog()
{
    // The desktop's text editor shows the log.
    if (!ShellUi().OpenUrl(PublishLogPath()))
        ShellUi().Message(this, QMessageBox::Warning, QStringLiteral("ShellExecute Error"),
                          QStringLiteral("The log file \"%1\" cannot be opened.").arg(PublishLogPath()),
                          QMessageBox::Ok);
}

// Only a Yes goes on. The file itself is deleted, not emptied, and Cancel on the sheet does not
// bring it back.
void COptionsPage3::OnClearLog()
{
    if (ShellUi().Message(this, QMessageBox::Question, QStringLiteral("Veltrano"),
                          QStringLiteral("Are you sure you want to clear the contents of the log file?"),
                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        QFile::remove(PublishLogPath());
}

// The sheet keeps a reference to app and uses it again in accept(), so app must outlive the sheet.
COptionsSheet::COptionsSheet(CVeltranoApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("optionsSheet"));
    setWindowTitle(QStringLiteral("Options"));
    m_tabs = new QTabWidget(this);
    m_page1 = new COptionsPage1(m_tabs);
    m_page2 = new COptionsPage2(m_tabs);
    m_page3 = new COptionsPage3(m_tabs);
    m_tabs->addTab(m_page1, QStringLiteral("General"));
    m_tabs->addTab(m_page2, QStringLiteral("Folders"));
    m_tabs->addTab(m_page3, QStringLiteral("Publish"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection reaches COptionsSheet::accept() although it names the
    // base class.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // The start-up values have no members: they come from the store.
    ProfileStore& store = AppProfile();
    const CAppSettings& s = app.Settings();
    // The last argument is the value for a setting that is not stored yet: maximized on, recent
    // file off, task dialog on. Any stored value other than 0 checks the box.
    m_page1->m_maximize->setChecked(store.GetProfileInt(kSettingsSection, "MaximizeStartup", 1));
    m_page1->m_mruStartup->setChecked(store.GetProfileInt(kSettingsSection, "MRUStartup", 0));
    m_page1->m_showNewPage->setChecked(store.GetProfileInt(kSettingsSection, "ShowNewPage", 1));
    m_page1->m_initialText->setText(displayText(s.m_strInitialText));
    m_page1->m_noInitialText->setChecked(s.m_bNoInitialText);
    m_page1->m_dragDrop->setChecked(s.m_bEnableDragDrop);
    // toggled fires only on a change, so setting a box to the state it already has does not run
    // the slot. With both boxes left unchecked, only this call brings the enabled states in line.
    m_page1->UpdateEnableStates();
    m_page2->m_folder->setText(displayText(s.m_strDocumentsFolder));
    // The favorites folder and the service address are not read from CAppSettings; the code that
    // uses them supplies the current values.
    m_page2->m_favorites->setText(displayText(CFavoritesDlg::ConfiguredFolder()));
    m_page2->m_keywordService->setText(displayText(keywords::ServiceAddress()));
    m_page3->m_logging->setChecked(store.GetProfileInt(kPublishSection, "EnableLogging", 1));
    // 120 seconds applies until a timeout has been stored.
    m_page3->m_timeout->setValue(store.GetProfileInt(kPublishSection, "ConnectionTimeout", 120));
}

// Runs on OK. The settings in memory change first, so the running program has the new values, and
// the store follows for the next start.
void COptionsSheet::accept()
{
    // A reference, not a copy: each assignment below changes the application's live settings.
    CAppSettings& s = m_app.Settings();
    // Converted once and used twice, so that the settings and the store get the same text.
    const CString initialText = fromQString(m_page1->m_initialText->text());
    const CString folder = fromQString(m_page2->m_folder->text());
    s.m_strInitialText = initialText;
    s.m_bNoInitialText = m_page1->m_noInitialText->isChecked();
    s.m_bEnableDragDrop = m_page1->m_dragDrop->isChecked();
    // Used as typed for this run; the next start resolves and creates it.
    m_app.SetDocumentsFolder(folder);

    ProfileStore& store = AppProfile();
    // Check boxes are stored as 0 or 1, the form in which the constructor reads them back.
    store.WriteProfileInt(kSettingsSection, "MaximizeStartup", m_page1->m_maximize->isChecked());
    store.WriteProfileInt(kSettingsSection, "EnableDragDrop", s.m_bEnableDragDrop);
    store.WriteProfileInt(kSettingsSection, "MRUStartup", m_page1->m_mruStartup->isChecked());
    store.WriteProfileString(kSettingsSection, "InitialText", initialText);
    store.WriteProfileInt(kSettingsSection, "NoInitialText", s.m_bNoInitialText);
    store.WriteProfileInt(kSettingsSection, "ShowNewPage", m_page1->m_showNewPage->isChecked());
    store.WriteProfileString(kSettingsSection, "DocumentsFolder", folder);
    // The key is a constant of the favorites dialog, so both sides use one name. Neither this
    // folder nor the service address below has a copy in s; they go to the store alone.
    store.WriteProfileString(kSettingsSection, CFavoritesDlg::kFolderSetting,
                             fromQString(m_page2->m_favorites->text()));
    // Blanks around the address are cut off. A field with nothing but blanks is stored as empty,
    // which means no service.
    store.WriteProfileString(kSettingsSection, keywords::kAddressSetting,
                             fromQString(m_page2->m_keywordService->text().trimmed()));
    store.WriteProfileInt(kPublishSection, "EnableLogging", m_page3->m_logging->isChecked());
    store.WriteProfileInt(kPublishSection, "ConnectionTimeout", m_page3->m_timeout->value());
    // Comes last because it closes the sheet with the Accepted result; without it OK would save
    // the values but leave the sheet open.
    QDialog::accept();
}
