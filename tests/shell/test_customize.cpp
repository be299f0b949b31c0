/*
 * Tests the customizing of tool bars through the running application: which bars are visible,
 * which buttons each one shows, and the form that edits both. Changes come either from the form's
 * check lists or straight from the main frame, and each side must follow the other. The fixture
 * can stop and restart the application within one temporary home, which is how saved layouts are
 * tested. Buttons are named by command id, and a bar is compared as one line of ids.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "platform/profile.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/customizedlg.h"
#include "shell/documenttabs.h"
#include "shell/mainframe.h"
#include "shell/veltranoapp.h"
#include "shell_env.h"

namespace {

using shell_test::FakeShellUi;
using shell_test::TempHome;

// The bar's buttons as command ids, "-" for a separator.
QString Layout(CMainFrame& frame, QToolBar* bar)
{
    QStringList items;
    for (QAction* action : bar->actions()) {
        const int id = frame.Router()->IdOf(action);
        // Actions that the router does not know give id 0; for those the id is taken from the
        // action's own data.
        items << (action->isSeparator() ? QStringLiteral("-") : QString::number(id ? id : action->data().toInt()));
    }
    return items.join(QLatin1Char(' '));
}

// Finds a row by the id kept in its user role, so tests do not depend on the order of the list.
// The result is null when the id is absent, and most callers use it without a check.
QListWidgetItem* ItemWithId(QListWidget* list, int id)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == id)
            return list->item(row);
    return nullptr;
}

class Customize : public testing::Test
{
protected:
    void SetUp() override
    {
        // Turns off the start-up dialog. It has to be written before Start, which reads the
        // settings.
        AppProfile().WriteProfileInt(kSettingsSection, "ShowNewPage", 0);
        Start();
    }
    void TearDown() override { Stop(); }
    void Start()
    {
        m_app = std::make_unique<CVeltranoApp>();
        ASSERT_TRUE(m_app->InitInstance({}));
        m_frame = m_app->MainFrame();
    }
    // Closing the frame comes first because that is when the layout is saved. Clearing m_frame
    // before the application goes makes a second call harmless, as happens when a test stops the
    // application itself and TearDown follows.
    void Stop()
    {
        if (m_frame)
            m_frame->close();
        m_frame = nullptr;
        m_app.reset();
    }
    CCustomizeDlg* Open()
    {
        EXPECT_TRUE(m_frame->Router()->Execute(cmd::Customize));
        return m_frame->CustomizeDialog();
    }

    TempHome m_home;
    FakeShellUi m_ui;
    std::unique_ptr<CVeltranoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

// The full Standard bar: groups of 4, 3, 2, 1 and 2 buttons with a separator between neighbours,
// 12 buttons in all.
const QString kStandard = QStringLiteral("57600 32963 57601 57603 - 57635 57634 57637 - 57643 57644 - 32785 - 32838 32890");

TEST_F(Customize, ListsTheElevenBarsAndShowsOrHidesThem)
{
    CCustomizeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    QListWidget* bars = dialog->BarList();
    ASSERT_EQ(bars->count(), 11);
    EXPECT_EQ(bars->item(0)->text(), QStringLiteral("Standard Tools"));
    EXPECT_EQ(bars->item(10)->text(), QStringLiteral("Links"));
    // The check marks follow the bars: Align Tools and Table start hidden.
    for (int barId : CMainFrame::CustomizableBars()) {
        // These are the two bars that the designed layout hides.
        const bool hidden = barId == cmd::BarAlign || barId == cmd::BarTable;
        EXPECT_EQ(ItemWithId(bars, barId)->checkState(), hidden ? Qt::Unchecked : Qt::Checked) << barId;
    }
    // The form acts at once: changing a check mark shows or hides the bar without a confirming
    // button.
    ItemWithId(bars, cmd::BarStandard)->setCheckState(Qt::Unchecked);
    ItemWithId(bars, cmd::BarTable)->setCheckState(Qt::Checked);
    EXPECT_TRUE(m_frame->ToolBar(cmd::BarStandard)->isHidden());
    EXPECT_FALSE(m_frame->ToolBar(cmd::BarTable)->isHidden());
    // A bar toggled from the View menu shows in the open form.
    m_frame->Router()->Execute(cmd::ShowHtmlBar);
    EXPECT_EQ(ItemWithId(bars, cmd::BarHtml)->checkState(), Qt::Unchecked);
    // Opening it again brings the same form forward.
    EXPECT_EQ(Open(), dialog);
}

TEST_F(Customize, HiddenButtonsLeaveTheBarAndResetBringsThemBack)
{
    QToolBar* standard = m_frame->ToolBar(cmd::BarStandard);
    ASSERT_EQ(Layout(*m_frame, standard), kStandard);
    EXPECT_EQ(m_frame->BarButtons(cmd::BarStandard).size(), 12u);
    // Separators stay only between two shown buttons.
    const std::pair<std::vector<int>, QString> cases[] = {
        {{32785}, "57600 32963 57601 57603 - 57635 57634 57637 - 57643 57644 - 32838 32890"},
        {{57600, 32963, 57601, 57603}, "57635 57634 57637 - 57643 57644 - 32785 - 32838 32890"},
        {{32838, 32890}, "57600 32963 57601 57603 - 57635 57634 57637 - 57643 57644 - 32785"},
        {{57635, 57634, 57637, 57643, 57644}, "57600 32963 57601 57603 - 32785 - 32838 32890"},
        {{12345}, kStandard},   // not a button of the bar
    };
    for (const auto& [hide, expected] : cases) {
        for (int id : hide)
            m_frame->SetButtonShown(cmd::BarStandard, id, false);
        EXPECT_EQ(Layout(*m_frame, standard), expected) << expected.toStdString();
        // Resetting after each row gives the next one the full bar to start from.
        m_frame->ResetBarButtons(cmd::BarStandard);
        EXPECT_EQ(Layout(*m_frame, standard), kStandard);
    }
    // Shown again one by one, a button returns to its own place.
    m_frame->SetButtonShown(cmd::BarStandard, 57601, false);
    m_frame->SetButtonShown(cmd::BarStandard, 57603, false);
    m_frame->SetButtonShown(cmd::BarStandard, 57601, true);
    // Takes the first four items of the line. 57601 is back behind 32963, and the separator
    // follows at once because 57603 is still hidden.
    EXPECT_EQ(Layout(*m_frame, standard).section(QLatin1Char(' '), 0, 3), QStringLiteral("57600 32963 57601 -"));
    m_frame->SetButtonShown(cmd::BarStandard, 57603, true);
    EXPECT_EQ(Layout(*m_frame, standard), kStandard);
    // The Preview button keeps its browser drop-down after coming back.
    m_frame->SetButtonShown(cmd::BarStandard, cmd::PreviewDefault, false);
    m_frame->ResetBarButtons(cmd::BarStandard);
    // The drop-down and popup mode belong to the QToolButton and not to the action. The tool bar
    // makes a new button when the action is added again, so both must be set again.
    auto* preview = qobject_cast<QToolButton*>(standard->widgetForAction(m_frame->Router()->Action(cmd::PreviewDefault)));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->menu(), m_frame->PreviewDropDown());
    EXPECT_EQ(preview->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(Customize, TheFormsButtonListDrivesTheBar)
{
    CCustomizeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->SelectBar(cmd::BarFormat);
    QListWidget* buttons = dialog->ButtonList();
    // The format fields are buttons of the bar like the others.
    ASSERT_NE(ItemWithId(buttons, cmd::FontName), nullptr);
    EXPECT_EQ(ItemWithId(buttons, cmd::FontName)->text(), QStringLiteral("Font"));
    EXPECT_EQ(ItemWithId(buttons, cmd::Bold)->checkState(), Qt::Checked);
    QToolBar* format = m_frame->ToolBar(cmd::BarFormat);
    // Remembered to compare with the bar after the reset.
    const QString before = Layout(*m_frame, format);

    ItemWithId(buttons, cmd::FontName)->setCheckState(Qt::Unchecked);
    ItemWithId(buttons, cmd::Bold)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(m_frame->IsButtonShown(cmd::BarFormat, cmd::Bold));
    EXPECT_FALSE(format->actions().contains(m_frame->Router()->Action(cmd::Bold)));
    // Visibility is asked relative to the bar, so the answer does not depend on whether the window
    // itself is on screen.
    EXPECT_FALSE(m_frame->FontNameField()->isVisibleTo(format));
    // Other bars are untouched; Reset works on the selected bar only.
    EXPECT_EQ(Layout(*m_frame, m_frame->ToolBar(cmd::BarStandard)), kStandard);
    // A button hidden on another bar serves as a control: it must still be hidden after the Format
    // bar is reset.
    m_frame->SetButtonShown(cmd::BarHtml, 5000, false);
    dialog->ResetButton()->click();
    QApplication::processEvents();   // the bar lays out its returning field
    EXPECT_EQ(Layout(*m_frame, format), before);
    EXPECT_TRUE(m_frame->FontNameField()->isVisibleTo(format));
    // The reset must also reach the open form, so the check mark returns without selecting the bar
    // again.
    EXPECT_EQ(ItemWithId(buttons, cmd::Bold)->checkState(), Qt::Checked);
    EXPECT_FALSE(m_frame->IsButtonShown(cmd::BarHtml, 5000));
}

TEST_F(Customize, ButtonsAndBarsComeBackAfterARestart)
{
    m_frame->SetButtonShown(cmd::BarStandard, 32785, false);
    m_frame->SetButtonShown(cmd::BarFormat, cmd::FontSize, false);
    CCustomizeDlg* dialog = Open();
    ItemWithId(dialog->BarList(), cmd::BarPayPal)->setCheckState(Qt::Unchecked);
    // The state lists only hidden buttons, as bar:button entries joined by semicolons. Here
    // 59392:32785 is the Standard button and 147:32941 the font size field. The hidden PayPal bar
    // does not appear, as bar visibility is kept apart from the buttons.
    EXPECT_EQ(m_frame->SaveButtonState(), QStringLiteral("147:32941;59392:32785"));
    Stop();

    Start();
    EXPECT_FALSE(m_frame->IsButtonShown(cmd::BarStandard, 32785));
    EXPECT_FALSE(m_frame->IsButtonShown(cmd::BarFormat, cmd::FontSize));
    EXPECT_EQ(Layout(*m_frame, m_frame->ToolBar(cmd::BarStandard)),
              QStringLiteral("57600 32963 57601 57603 - 57635 57634 57637 - 57643 57644 - 32838 32890"));
    EXPECT_TRUE(m_frame->ToolBar(cmd::BarPayPal)->isHidden());
    // The old form went away with the first application, so the pointer must be fetched again.
    dialog = Open();
    dialog->SelectBar(cmd::BarStandard);
    EXPECT_EQ(ItemWithId(dialog->ButtonList(), 32785)->checkState(), Qt::Unchecked);
    Stop();

    // A layout saved by another version is not applied.
    AppProfile().WriteProfileInt(kSettingsSection, "VersionID", 710);
    Start();
    // The hidden button and the hidden bar both return to the design, so the version check covers
    // both kinds of saved state.
    EXPECT_TRUE(m_frame->IsButtonShown(cmd::BarStandard, 32785));
    EXPECT_EQ(Layout(*m_frame, m_frame->ToolBar(cmd::BarStandard)), kStandard);
    EXPECT_FALSE(m_frame->ToolBar(cmd::BarPayPal)->isHidden());
}

TEST_F(Customize, RestoringIgnoresUnknownBarsAndButtons)
{
    // Only one part survives: 99999 is no button of bar 59392, 777 is no known bar, "junk" has no
    // colon, and "121:" lists nothing. Saving again therefore gives just 59392:57600.
    m_frame->RestoreButtonState(QStringLiteral("59392:99999,57600;777:1;junk;121:"));
    EXPECT_EQ(m_frame->SaveButtonState(), QStringLiteral("59392:57600"));
    // Restoring replaces the earlier state instead of adding to it, so an empty string shows all
    // the buttons again.
    m_frame->RestoreButtonState(QString());
    EXPECT_EQ(Layout(*m_frame, m_frame->ToolBar(cmd::BarStandard)), kStandard);
}

TEST_F(Customize, TabsDoNotChangeWhileTheFormIsOpen)
{
    m_frame->Router()->Execute(cmd::NewBlankPage);
    m_frame->Router()->Execute(cmd::NewBlankPage);
    const std::vector<CChildFrame*> pages = m_frame->PageFrames();
    ASSERT_EQ(pages.size(), 2u);
    CDocumentTabs* tabs = m_frame->DocumentTabs();
    QTabBar* tabBar = tabs->TabBar();
    ASSERT_NE(tabBar, nullptr);
    // The page created last is active, so any switch to pages[0] below would be noticed.
    ASSERT_EQ(m_frame->ActivePageFrame(), pages[1]);

    CCustomizeDlg* dialog = Open();
    EXPECT_TRUE(m_frame->IsCustomizing());
    // Three ways of changing the tab are tried while the form is open: a mouse click, a direct
    // index change and the next pane command. Each must leave the second page current.
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
    EXPECT_EQ(tabs->currentSubWindow(), pages[1]);
    tabBar->setCurrentIndex(0);
    EXPECT_EQ(tabs->currentSubWindow(), pages[1]);
    // The tab bar itself has to go back to index 1, or it would mark a different page than the one
    // shown.
    EXPECT_EQ(tabBar->currentIndex(), 1);
    m_frame->Router()->Execute(cmd::NextPane);
    EXPECT_EQ(tabs->currentSubWindow(), pages[1]);

    dialog->close();
    // Lets the closing of the form take effect before the state is checked.
    QApplication::processEvents();
    EXPECT_FALSE(m_frame->IsCustomizing());
    // The same call that was undone above now switches the page, which shows that the lock ended
    // with the form.
    tabBar->setCurrentIndex(0);
    EXPECT_EQ(tabs->currentSubWindow(), pages[0]);
}

} // namespace
