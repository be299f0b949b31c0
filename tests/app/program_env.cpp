/*
 * Runs the real application around each test and stands in for its user. SetUp starts the program,
 * opens one blank page and keeps its frame and view for the test body; TearDown closes them in
 * turn. Dialogs and message boxes routed through AnsweringUi are recorded and answered at once,
 * while a timer closes modal windows that bypass it. Add and Settle let a test place objects and
 * let pending events run before it checks the result.
 */
#include "program_env.h"

#include <QApplication>
#include <QTest>

#include "canvas/objectfactory.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "platform/profile.h"
#include "shell/appsettings.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/pageviewapi.h"
#include "widgetenv.h"

namespace {

const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_app_program"));

} // namespace

namespace program_test {

QMessageBox::StandardButton AnsweringUi::Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                                 QMessageBox::StandardButtons buttons)
{
    messages << text;
    messageButtons << buttons;
    return messageAnswer;
}

bool AnsweringUi::OpenUrl(const QString& address)
{
    openedUrls << address;
    return true;
}

bool AnsweringUi::StartProgram(const QString& program, const QStringList&)
{
    openedUrls << program;
    return true;
}

int AnsweringUi::Exec(QDialog* dialog)
{
    dialogs << dialog->objectName();
    return onDialog ? onDialog(dialog) : QDialog::Rejected;
}

void ProgramTest::SetUp()
{
    AppProfile().WriteProfileInt(kSettingsSection, "ShowNewPage", 0);
    AppProfile().WriteProfileInt(kSettingsSection, "MRUStartup", 0);
    CVeltranoView::InstallAsPageView();
    ASSERT_TRUE(app.InitInstance({}));
    frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    m_watchdog.setInterval(50);
    // Timers still fire inside a modal dialog's own event loop, so a dialog that would block the
    // test is closed after about 50 ms. It starts before the first command, to cover that one too.
    QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            unroutedDialogs << modal->objectName() + QStringLiteral(" ") + modal->metaObject()->className();
            if (onUnrouted)
                onUnrouted(modal);
            modal->close();
        }
    });
    m_watchdog.start();
    ASSERT_TRUE(frame->Router()->Execute(cmd::NewBlankPage));
    view = dynamic_cast<CVeltranoView*>(frame->GetActivePageView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    Settle();
}

void ProgramTest::TearDown()
{
    m_watchdog.stop();
    // The callbacks may capture locals of the test body, which are gone by now, so they are
    // dropped before closing can raise a dialog.
    onUnrouted = nullptr;
    ui.onDialog = nullptr;
    ui.messageAnswer = QMessageBox::No;   // leave modified pages unsaved
    frame->close();
    app.ExitInstance();
    SetPageViewFactory(nullptr);
}

CVeltranoDoc* ProgramTest::Doc() const
{
    CChildFrame* page = frame->ActivePageFrame();
    return page ? page->GetDocument() : nullptr;
}

CWebBase* ProgramTest::Add(int insertCommand, const CRect& rect)
{
    CWebBase* obj = objectfactory::Create(insertCommand, rect, Doc());
    if (!obj)
        return nullptr;
    Doc()->AddObject(obj);
    obj->SetRect(rect, view);
    // The snapshot and the cleared flag make the added object the starting state, so a test sees
    // just its own changes.
    Doc()->TakeSnapshot();
    Doc()->SetModifiedFlag(FALSE);
    view->OnObjectsChanged();
    view->viewport()->update();
    return obj;
}

void ProgramTest::Settle(int ms)
{
    QApplication::processEvents();
    if (ms > 0)
        QTest::qWait(ms);
    QApplication::processEvents();
}

} // namespace program_test
