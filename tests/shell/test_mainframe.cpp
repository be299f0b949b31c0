/*
 * Drives the main window through its command router and checks what a user would see: menus, bars,
 * enabled commands, status panes, format fields and swallowed keys. The first test builds a bare
 * frame and runs a real event loop. The others share the Frame fixture, which starts the whole
 * application and hands out its frame and router. A test that needs a page executes NewBlankPage
 * first, and a test that changes settings or registrations calls UpdateAll or rebuilds the menu
 * before it looks again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "model/veltranodoc.h"
#include "platform/profile.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/pagecommandcalls.h"
#include "shell/pageviewapi.h"
#include "controls/colorpopup.h"
#include "shell/rulersplitter.h"
#include "shell/veltranoapp.h"
#include "shell_env.h"

namespace {

using shell_test::FakeShellUi;
using shell_test::TempHome;

TEST(MainFrame, StartsAndClosesCleanly)
{
    TempHome home;
    // On the heap because WA_DeleteOnClose makes Qt delete the frame; a local object would be
    // destroyed a second time at the end of the scope.
    auto* frame = new CMainFrame;
    ASSERT_TRUE(frame->Create());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The pointer dangles once the frame has closed, so the destroyed signal is what tells the
    // test that it went away.
    bool destroyed = false;
    QObject::connect(frame, &QObject::destroyed, [&] { destroyed = true; });
    frame->show();
    EXPECT_TRUE(frame->isVisible());
    // A zero timer fires only once the loop runs, so the close happens inside exec and not before
    // it.
    QTimer::singleShot(0, frame, &QWidget::close);
    QTimer::singleShot(2000, qApp, &QApplication::quit);   // a guard, never reached when closing works
    QApplication::exec();
    EXPECT_TRUE(destroyed);
}

// Starts the application for each test and closes its frame afterwards. The helpers read menus as
// lists of strings, so that one comparison covers content and order.
class Frame : public testing::Test
{
protected:
    void SetUp() override
    {
        // Written ahead of InitInstance so that the setting is already in the profile at start-up.
        AppProfile().WriteProfileInt(kSettingsSection, "ShowNewPage", 0);
        // A fatal failure here keeps the test body from running, so the tests use m_frame and
        // m_router unchecked.
        ASSERT_TRUE(m_app.InitInstance({}));
        m_frame = m_app.MainFrame();
        m_router = m_frame->Router();
    }
    void TearDown() override { m_frame->close(); }
    // Hidden menus stay in the menu bar's action list, so only the visible ones count as shown.
    QStringList MenuTitles() const
    {
        QStringList titles;
        for (QAction* action : m_frame->menuBar()->actions())
            if (action->isVisible())
                titles << action->text();
        return titles;
    }
    // Gives a separator as "-" and any other entry by its object name, such as "id_32838", so the
    // lists do not depend on the displayed wording.
    QStringList VisibleTexts(QMenu* menu) const
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            if (action->isVisible())
                texts << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return texts;
    }

    // Members are destroyed in reverse order: the application goes first, while the fake UI and
    // the temporary home still exist.
    TempHome m_home;
    FakeShellUi m_ui;
    CVeltranoApp m_app;
    // Borrowed from m_app; the fixture deletes neither pointer.
    CMainFrame* m_frame = nullptr;
    CCommandRouter* m_router = nullptr;
};

TEST_F(Frame, MenusAndBarsFollowWhetherAPageIsOpen)
{
    const QStringList withoutPage = {"&File", "&View", "&Tools", "&Help"};
    EXPECT_EQ(MenuTitles(), withoutPage);
    // Fatal on a missing bar, because the lines below dereference some of these pointers.
    for (int bar : {cmd::BarStandard, cmd::BarHtml, cmd::BarAlign, cmd::BarAdvanced, cmd::BarTable, cmd::BarImage,
                    cmd::BarPayPal, cmd::BarForm, cmd::BarFormat, cmd::BarExtra, cmd::BarLinks})
        ASSERT_NE(m_frame->ToolBar(bar), nullptr) << bar;
    // isHidden reads the bar's own state; isVisible would also be false whenever the frame itself
    // is not on screen.
    EXPECT_TRUE(m_frame->ToolBar(cmd::BarAlign)->isHidden());
    EXPECT_FALSE(m_frame->ToolBar(cmd::BarStandard)->isHidden());
    EXPECT_EQ(m_frame->toolBarArea(m_frame->ToolBar(cmd::BarLinks)), Qt::BottomToolBarArea);
    EXPECT_EQ(m_frame->toolBarArea(m_frame->ToolBar(cmd::BarAdvanced)), Qt::LeftToolBarArea);

    m_router->Execute(cmd::NewBlankPage);
    EXPECT_EQ(MenuTitles().size(), 10);
    EXPECT_TRUE(MenuTitles().contains(QStringLiteral("&Insert")));
    EXPECT_FALSE(MenuTitles().contains(QStringLiteral("&Image"))) << "the image effects are under Format";
}

TEST_F(Frame, EnableRulesOfTheFrameCommands)
{
    // The enabled states are refreshed on request, so UpdateAll comes before each round of checks.
    m_router->UpdateAll();
    // Page commands and the canvas's own wait for a page and its view.
    for (int id : {cmd::Save, cmd::Close, cmd::GuideSettings, cmd::PreviewDefault, 5003, 5021, cmd::Cut, cmd::Bold})
        EXPECT_FALSE(m_router->Action(id)->isEnabled()) << id;
    for (int id : {cmd::NewBlankPage, cmd::Open, cmd::Options, cmd::About, cmd::Grid})
        EXPECT_TRUE(m_router->Action(id)->isEnabled()) << id;
    m_router->Execute(cmd::NewBlankPage);
    m_router->UpdateAll();
    for (int id : {cmd::Save, cmd::Close, cmd::GuideSettings, cmd::PreviewDefault})
        EXPECT_TRUE(m_router->Action(id)->isEnabled()) << id;
    // Insert and editing commands stay off until the canvas handles them.
    for (int id : {5003, 5021, cmd::Cut, cmd::Bold, cmd::AlignLeft})
        EXPECT_FALSE(m_router->Action(id)->isEnabled()) << id;
}

// The keyword service and the HTML import depend on what is configured and
// linked: without them their commands are off, the first saying why.
TEST_F(Frame, KeywordDiggerAndImportFollowTheirService)
{
    m_router->UpdateAll();
    QAction* digger = m_router->Action(cmd::KeywordDigger);
    EXPECT_FALSE(digger->isEnabled());
    EXPECT_EQ(digger->text(), "&Keyword Digger... (no suggestion service address is set)");
    // Any non-empty address turns the command on; the test never executes it, so nothing has to
    // answer there.
    AppProfile().WriteProfileString("Settings", "KeywordServiceAddress", "http://127.0.0.1:1");
    m_router->UpdateAll();
    EXPECT_TRUE(digger->isEnabled());
    EXPECT_EQ(digger->text(), "&Keyword Digger...");
    AppProfile().WriteProfileString("Settings", "KeywordServiceAddress", "");

    EXPECT_FALSE(m_router->Action(cmd::ImportHtml)->isEnabled());
    CVeltranoDoc* filled = nullptr;
    // Stands in for the importer: it asks for a page through the callback and keeps the document,
    // which must be that of the page now in front.
    RegisterImportHtmlCall([&](QWidget*, const std::function<CVeltranoDoc*()>& openPage) { filled = openPage(); });
    m_router->UpdateAll();
    EXPECT_TRUE(m_router->Action(cmd::ImportHtml)->isEnabled());
    m_router->Execute(cmd::ImportHtml);
    ASSERT_NE(m_frame->ActivePageFrame(), nullptr);
    EXPECT_EQ(filled, m_frame->ActivePageFrame()->GetDocument());
    // The registration outlives this test's locals and the lambda holds filled by reference, so it
    // is removed before the test ends.
    RegisterImportHtmlCall(nullptr);
}

TEST_F(Frame, ViewTogglesCheckAndWriteAtOnce)
{
    const std::pair<int, const char*> toggles[] = {
        {cmd::Grid, "Grid"}, {cmd::ObjectOutlines, "ObjectOutlines"}, {cmd::SnapToGrid, "SnapToGrid"},
        {cmd::Rulers, "Rulers"}};
    for (const auto& [id, name] : toggles) {
        // Brings the check mark in line with the current state, so that before is a true starting
        // point.
        m_router->Update(id);
        const bool before = m_router->Action(id)->isChecked();
        ASSERT_TRUE(m_router->Execute(id)) << name;
        EXPECT_NE(m_router->Action(id)->isChecked(), before) << name;
        // The default of -1 matches neither outcome, so a value that was never written fails. A
        // toggle that was checked must now read 0.
        EXPECT_EQ(AppProfile().GetProfileInt(kSettingsSection, name, -1), before ? 0 : 1) << name;
    }
    // The Rulers toggle reaches every open page.
    m_router->Execute(cmd::NewBlankPage);
    CChildFrame* page = m_frame->ActivePageFrame();
    ASSERT_NE(page, nullptr);
    // Read and not assumed, since the loop above has already flipped Rulers once.
    const bool shown = page->Splitter()->RulersWanted();
    m_router->Execute(cmd::Rulers);
    EXPECT_NE(page->Splitter()->RulersWanted(), shown);

    QToolBar* table = m_frame->ToolBar(cmd::BarTable);
    m_router->Execute(cmd::ShowTableBar);
    EXPECT_FALSE(table->isHidden());
    EXPECT_TRUE(m_router->Action(cmd::ShowTableBar)->isChecked());
    m_router->Execute(cmd::BarTable);   // the bar's own id toggles it too
    EXPECT_TRUE(table->isHidden());
}

TEST_F(Frame, BrowserMenuFromTheSettings)
{
    QMenu* menu = m_frame->BrowserMenu();
    m_frame->PrepareBrowserMenu(menu);
    EXPECT_EQ(VisibleTexts(menu), (QStringList{"id_32838", "-", "id_33046"}));
    ProfileStore& store = AppProfile();
    store.WriteProfileString("Browsers", "Zeta", "/usr/bin/zeta");
    store.WriteProfileString("Browsers", "Alpha", "/usr/bin/alpha --new");
    // A command of 300 characters is left out of the menu and uses up no id.
    store.WriteProfileString("Browsers", "Too long", CString('x', 300));
    store.WriteProfileString("Browsers", "Mid", "/opt/mid");
    // The menu is filled when it is prepared, so new settings show only after another call.
    m_frame->PrepareBrowserMenu(menu);
    // Entries keep the order they were written in, not the alphabet's: Zeta takes 32839, Alpha
    // 32840 and Mid 32841. The id after the last one, 32842, has an empty command.
    EXPECT_EQ(VisibleTexts(menu), (QStringList{"id_32838", "id_32839", "id_32840", "id_32841", "-", "id_33046"}));
    EXPECT_EQ(m_router->Action(32840)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(m_frame->GetBrowserCommand(32840), "/usr/bin/alpha --new");
    EXPECT_EQ(m_frame->GetBrowserCommand(32841), "/opt/mid");
    EXPECT_EQ(m_frame->GetBrowserCommand(32842), "");
    // The Preview button's drop-down is the same list.
    m_frame->PrepareBrowserMenu(m_frame->PreviewDropDown());
    EXPECT_EQ(VisibleTexts(m_frame->PreviewDropDown()), VisibleTexts(menu));
}

TEST_F(Frame, TabsStatusPanesAndFormatFields)
{
    EXPECT_EQ(m_frame->PositionPaneText(), QStringLiteral(" "));
    EXPECT_EQ(m_frame->SizePaneText(), QStringLiteral(" "));
    // Before a page is open the format fields show nothing, not the first size of the list.
    EXPECT_EQ(m_frame->FontNameField()->currentText(), QString());
    EXPECT_EQ(m_frame->FontSizeField()->currentText(), QString());
    // A refresh with no page open must leave the field empty too.
    m_frame->UpdateFormatBar();
    EXPECT_EQ(m_frame->FontSizeField()->currentText(), QString());
    m_router->Execute(cmd::NewBlankPage);
    EXPECT_EQ(m_frame->FontSizeField()->currentText(), QStringLiteral("10"));
    CChildFrame* page = m_frame->ActivePageFrame();
    page->GetDocument()->SetTitle("a");
    EXPECT_EQ(page->DisplayTitle(), QStringLiteral("a    "));
    EXPECT_EQ(m_frame->PositionPaneText(), QStringLiteral("x:0 , y:0"));
    EXPECT_EQ(m_frame->SizePaneText(), QStringLiteral(" "));   // nothing selected

    // Leading blanks are skipped, a sign is kept and reading stops at the first character that is
    // no digit: "12pt" gives 12. Text without a leading number gives 0.
    const std::pair<const char*, int> sizes[] = {{"12pt", 12}, {"abc", 0}, {" 36", 36}, {"", 0}, {"-3", -3}};
    for (const auto& [text, size] : sizes)
        EXPECT_EQ(CMainFrame::ParseFontSize(QString::fromLatin1(text)), size) << text;
    QComboBox* field = m_frame->FontSizeField();
    field->setEditText(QStringLiteral("12pt"));
    // setEditText does not emit textActivated, so the test emits it as if the user had confirmed
    // the entry.
    emit field->textActivated(field->currentText());
    EXPECT_EQ(field->currentText(), QStringLiteral("12"));
    m_frame->UpdateFormatBar();
    EXPECT_EQ(field->currentText(), QStringLiteral("12"));   // the view took it
}

TEST_F(Frame, ColourFieldsSetTheActiveViewsColours)
{
    m_router->Execute(cmd::NewBlankPage);
    CPageViewApi* view = m_frame->GetActivePageView();
    ASSERT_NE(view, nullptr);
    // True opens the popup for the text colour, false the one for the highlight. Emitting
    // colorChosen takes the place of a click on a colour.
    CColorComboBoxPopupMenuWnd* popup = m_frame->OpenColorPopup(true);
    ASSERT_NE(popup, nullptr);
    emit popup->colorChosen(RGB(0, 128, 0));
    EXPECT_EQ(view->GetFormatTextColor(), RGB(0, 128, 0));
    popup = m_frame->OpenColorPopup(false);
    emit popup->colorChosen(RGB(255, 255, 0));
    EXPECT_EQ(view->GetFormatHighlightColor(), RGB(255, 255, 0));
    // Choosing a highlight must not disturb the text colour set before.
    EXPECT_EQ(view->GetFormatTextColor(), RGB(0, 128, 0));
}

// Counts the key presses that reach the widget, so a swallowed key leaves the count at 0.
class KeyRecorder : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

TEST_F(Frame, AltMinusIsSwallowed)
{
    // Has no parent and is no part of the frame, so the swallowing has to work for the whole
    // application.
    KeyRecorder target;
    // Modifiers, key and the presses expected to arrive. Alt with minus is stopped on the keypad
    // as well, while minus alone and Alt with plus get through.
    const std::tuple<Qt::KeyboardModifiers, int, int> cases[] = {
        {Qt::AltModifier, Qt::Key_Minus, 0},
        {Qt::AltModifier | Qt::KeypadModifier, Qt::Key_Minus, 0},
        {Qt::NoModifier, Qt::Key_Minus, 1},
        {Qt::AltModifier, Qt::Key_Plus, 1},
    };
    for (const auto& [modifiers, key, delivered] : cases) {
        target.keys = 0;
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&target, &press);
        EXPECT_EQ(target.keys, delivered) << key << " " << modifiers;
    }
}

TEST_F(Frame, LinkCommandsOpenThePartnerAddresses)
{
    m_router->Execute(cmd::VideoTutorials);
    m_router->Execute(cmd::ControlPanel);
    // Both commands lead to the same default address, so the list holds it twice, once for each
    // command.
    EXPECT_EQ(m_ui.openedUrls, (QStringList{kDefaultPartnerAddress, kDefaultPartnerAddress}));
}

} // namespace
