/*
 * Checks that the options sheet and the guide settings dialog take their values from the
 * application's settings and, once confirmed, carry edits into both those settings and the profile
 * store. The tests build a dialog over the fixture's application, work its controls by number or
 * object name, and read back what accept, reject or Apply left behind. Folder, message and open
 * requests go to a fake shell, whose answer has to be set before the click that asks for it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "controls/colorcombobox.h"
#include "modeldlg/favoritesdlg.h"
#include "output/keywordsuggest.h"
#include "output/publishlog.h"
#include "platform/cp1252.h"
#include "platform/profile.h"
#include "shell/appsettings.h"
#include "shell/guidesettingsdlg.h"
#include "shell/optionssheet.h"
#include "shell/veltranoapp.h"
#include "shell_env.h"

namespace {

using shell_test::FakeShellUi;
using shell_test::TempHome;

// Finds a control by its number through the Qt object name, so 334 looks for "id_334" at any depth
// below the dialog. The result is null when no child has that name or when it is not a T, and the
// callers use it unchecked, so renumbering a control or changing its class means changing these
// tests too.
template <class T>
T* Control(QWidget* dialog, int id)
{
    return dialog->findChild<T*>(QStringLiteral("id_%1").arg(id));
}

class Options : public testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the home and the fake shell
    // exist before the application and outlive it.
    TempHome m_home;
    FakeShellUi m_ui;
    CVeltranoApp m_app;   // settings only; InitInstance is not run
};

TEST_F(Options, OkWritesEverySettingAtOnce)
{
    // Set before the sheet is built, because the sheet takes its start-up values on construction.
    m_app.Settings().m_strInitialText = "Double click to edit";
    COptionsSheet sheet(m_app);
    // Loaded: start-up values from the store's defaults.
    EXPECT_TRUE(Control<QCheckBox>(&sheet, 334)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(&sheet, 335)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(&sheet, 336)->isChecked());
    EXPECT_EQ(Control<QSpinBox>(&sheet, 405)->value(), 120);
    EXPECT_TRUE(Control<QCheckBox>(&sheet, 404)->isChecked());

    // Each box is moved away from its loaded state, so a value that was never written cannot pass
    // for one that was.
    Control<QCheckBox>(&sheet, 334)->setChecked(false);
    Control<QCheckBox>(&sheet, 335)->setChecked(true);
    Control<QLineEdit>(&sheet, 332)->setText(QStringLiteral("Type here \u20ac"));
    Control<QCheckBox>(&sheet, 364)->setChecked(true);
    Control<QLineEdit>(&sheet, 356)->setText(QStringLiteral(" /srv/my pages/ "));
    Control<QSpinBox>(&sheet, 405)->setValue(30);
    Control<QCheckBox>(&sheet, 404)->setChecked(false);
    sheet.accept();

    ProfileStore& store = AppProfile();
    // The fallback of -1 is a value none of these settings takes, so a missing entry fails the
    // check instead of passing as 0 or 1.
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "MaximizeStartup", -1), 0);
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "MRUStartup", -1), 1);
    // Box 336 was left ticked, and it is stored as 1 even though 335 is now ticked as well.
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "ShowNewPage", -1), 1);
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "EnableDragDrop", -1), 1);
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "NoInitialText", -1), 0);
    // The euro sign lies outside ASCII, so the text is compared as a QString after conversion and
    // not as raw bytes.
    EXPECT_EQ(toQString(store.GetProfileString(kSettingsSection, "InitialText")), QStringLiteral("Type here \u20ac"));
    // The folder as typed, kept for this run without trimming.
    EXPECT_EQ(store.GetProfileString(kSettingsSection, "DocumentsFolder"), " /srv/my pages/ ");
    EXPECT_EQ(m_app.GetDocumentsFolder(), " /srv/my pages/ ");
    EXPECT_EQ(store.GetProfileInt(kPublishSection, "ConnectionTimeout", -1), 30);
    EXPECT_EQ(store.GetProfileInt(kPublishSection, "EnableLogging", -1), 0);
    // The members the rest of the program reads changed too.
    EXPECT_TRUE(m_app.Settings().m_bEnableDragDrop);
    EXPECT_EQ(toQString(m_app.Settings().m_strInitialText), QStringLiteral("Type here \u20ac"));
    // The value order the sheet writes in.
    std::vector<CString> names;
    for (const auto& [name, value] : store.EnumValues(kSettingsSection))
        names.push_back(name);
    // The comparison is exact: a setting added to this section, dropped from it or written in
    // another order fails here. Folders and addresses left empty still get their entry.
    EXPECT_EQ(names, (std::vector<CString>{"MaximizeStartup", "EnableDragDrop", "MRUStartup", "InitialText",
                                           "NoInitialText", "ShowNewPage", "DocumentsFolder", "FavoritesFolder",
                                           "KeywordServiceAddress"}));
}

TEST_F(Options, FavoritesFolderIsEmptyByDefaultAndWrittenOnOk)
{
    {
        // The inner block destroys this sheet before the second one is built, so the later text
        // can only come from what OK stored.
        COptionsSheet sheet(m_app);
        auto* field = sheet.findChild<QLineEdit*>(QStringLiteral("favoritesFolder"));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->text().isEmpty());
        // Browse fills the field; a cancelled Browse keeps it.
        m_ui.folderAnswer = QStringLiteral("/home/u/Favorites");
        sheet.findChild<QPushButton*>(QStringLiteral("favoritesBrowse"))->click();
        EXPECT_EQ(field->text(), QStringLiteral("/home/u/Favorites"));
        // An empty answer plays the part of a cancelled folder dialog.
        m_ui.folderAnswer.clear();
        sheet.findChild<QPushButton*>(QStringLiteral("favoritesBrowse"))->click();
        EXPECT_EQ(field->text(), QStringLiteral("/home/u/Favorites"));
        sheet.accept();
    }
    // The setting the Link page's favorites picker reads.
    EXPECT_EQ(CFavoritesDlg::ConfiguredFolder(), "/home/u/Favorites");

    // Shown again the next time; emptied, it means no favorites.
    COptionsSheet again(m_app);
    auto* field = again.findChild<QLineEdit*>(QStringLiteral("favoritesFolder"));
    EXPECT_EQ(field->text(), QStringLiteral("/home/u/Favorites"));
    field->clear();
    again.accept();
    EXPECT_TRUE(CFavoritesDlg::ConfiguredFolder().IsEmpty());
}

TEST_F(Options, KeywordServiceIsEmptyByDefaultAndWrittenTrimmedOnOk)
{
    {
        COptionsSheet sheet(m_app);
        auto* field = sheet.findChild<QLineEdit*>(QStringLiteral("keywordService"));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->text().isEmpty());
        // One blank at each end, to show that this field is trimmed on OK, unlike the documents
        // folder, which keeps its blanks.
        field->setText(QStringLiteral(" http://suggest.example:8080 "));
        sheet.accept();
    }
    EXPECT_EQ(keywords::ServiceAddress(), "http://suggest.example:8080");
    COptionsSheet again(m_app);
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("keywordService"))->text(),
              QStringLiteral("http://suggest.example:8080"));
}

TEST_F(Options, CancelWritesNothing)
{
    {
        COptionsSheet sheet(m_app);
        Control<QCheckBox>(&sheet, 335)->setChecked(true);
        sheet.reject();
    }
    // Looking for the whole section also catches a Cancel that writes unchanged defaults, which a
    // check of the edited value alone would miss.
    EXPECT_FALSE(AppProfile().HasSection(kSettingsSection));
    EXPECT_FALSE(AppProfile().HasSection(kPublishSection));
}

TEST_F(Options, EnableStatesFollowTheBoxesAtOnce)
{
    COptionsSheet sheet(m_app);
    auto* showNewPage = Control<QCheckBox>(&sheet, 336);
    auto* initialText = Control<QLineEdit>(&sheet, 332);
    EXPECT_TRUE(showNewPage->isEnabled());
    // click() flips the box and emits clicked as well as toggled, as a user's click does, whereas
    // setChecked emits only toggled. Ticking 335 greys 336, and ticking 410 greys the initial
    // text, both before any OK.
    Control<QCheckBox>(&sheet, 335)->click();
    EXPECT_FALSE(showNewPage->isEnabled());
    EXPECT_TRUE(initialText->isEnabled());
    Control<QCheckBox>(&sheet, 410)->click();
    EXPECT_FALSE(initialText->isEnabled());
}

TEST_F(Options, BrowseAndTheLogButtons)
{
    COptionsSheet sheet(m_app);
    m_ui.folderAnswer = QStringLiteral("/srv/sites");
    Control<QPushButton>(&sheet, 128)->click();
    EXPECT_EQ(Control<QLineEdit>(&sheet, 356)->text(), QStringLiteral("/srv/sites"));
    EXPECT_EQ(m_ui.fileDialogTitles.last(), QStringLiteral("Select folder"));

    // The log that publishing writes is the one the buttons show and clear.
    CPublishLog log;
    // Creates a real log at the default path, since the checks below need a file that can be shown
    // and then deleted.
    ASSERT_TRUE(log.Open(CPublishLog::DefaultPath()));
    log.Write("entry");
    log.Close();
    Control<QPushButton>(&sheet, 406)->click();
    EXPECT_EQ(m_ui.openedUrls.last(), PublishLogPath());
    // Button 407 asks first: No leaves the file in place, Yes removes it altogether instead of
    // emptying it.
    m_ui.messageAnswer = QMessageBox::No;
    Control<QPushButton>(&sheet, 407)->click();
    EXPECT_TRUE(QFile::exists(PublishLogPath()));
    m_ui.messageAnswer = QMessageBox::Yes;
    Control<QPushButton>(&sheet, 407)->click();
    EXPECT_FALSE(QFile::exists(PublishLogPath()));
}

TEST_F(Options, GuideSettingsStoreEachValue)
{
    CAppSettings& s = m_app.Settings();
    // No control touches this color, so finding it in the store at the end shows that Apply writes
    // values the user left alone.
    s.m_crGuideColor = RGB(10, 20, 30);
    CGuideSettingsDlg dialog;
    dialog.LoadFrom(s);
    auto* width = Control<QSpinBox>(&dialog, 343);
    // The width can be edited only while box 342 is ticked, so the click has to come before
    // setValue to follow the order a user is held to.
    EXPECT_FALSE(width->isEnabled());
    Control<QCheckBox>(&dialog, 342)->click();
    EXPECT_TRUE(width->isEnabled());
    // QSpinBox pulls a value into its range, so a minimum above 0 would turn this into another
    // number and fail the GuideWidth check below.
    width->setValue(0);   // accepted
    Control<QCheckBox>(&dialog, 1007)->setChecked(true);
    Control<QSpinBox>(&dialog, 27368)->setValue(12);
    Control<CColorComboBox>(&dialog, 465)->SetColor(RGB(255, 0, 0));
    // Qt's combo boxes emit activated for a choice made by the user, not for a change made in
    // code, so the test sends the signal itself after SetColor.
    emit Control<CColorComboBox>(&dialog, 465)->activated(0);
    dialog.Apply(s, AppProfile());

    ProfileStore& store = AppProfile();
    EXPECT_EQ(s.m_nHorzSpace, 12);
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "HorzSpace", -1), 12);
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "grid", -1), 1);
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "ShowGuideBorder", -1), 1);
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "GuideWidth", -1), 0);
    // The store hands back a signed int, so the cast lets both sides be compared as COLORREF.
    EXPECT_EQ(static_cast<COLORREF>(store.GetProfileInt(kSettingsSection, "GridColor", -1)), RGB(255, 0, 0));
    EXPECT_EQ(static_cast<COLORREF>(store.GetProfileInt(kSettingsSection, "GuideColor", -1)), RGB(10, 20, 30));
    EXPECT_EQ(s.m_crGridColor, RGB(255, 0, 0));
}

} // namespace
