// The page commands the frame hands to the dialog and output libraries:
// when each is enabled, which entry it runs and with what, and that the
// entries in place by default open the finished dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <vector>

#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "platform/profile.h"
#include "shell/appsettings.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/pagecommandcalls.h"
#include "shell/veltranoapp.h"
#include "shell_env.h"

namespace {

using shell_test::FakeShellUi;
using shell_test::TempHome;

// One call that reached an entry of the table.
struct Call
{
    QString entry;
    QWidget* parent = nullptr;
    CVeltranoDoc* doc = nullptr;
    CWebBase* object = nullptr;
    CString text1 = {};
    CString text2 = {};
};

constexpr const char* kGeneratedPage = "<html>generated</html>";

class PageCommands : public testing::Test
{
protected:
    PageCommands()
    {
        AppProfile().WriteProfileInt(kSettingsSection, "ShowNewPage", 0);
        // Pages host the canvas, whose view owns the selection and Object HTML.
        CVeltranoView::InstallAsPageView();
        CDrawTool::SetCurrentTool(CDrawTool::kSelectTool);
    }
    ~PageCommands() override
    {
        if (CMainFrame* frame = m_app.MainFrame())
            frame->close();
        SetPageViewFactory(nullptr);
        PageCommandCalls() = m_saved;
    }

    void InstallRecorders()
    {
        CPageCommandCalls& c = PageCommandCalls();
        auto docCall = [this](const char* entry) {
            return [this, entry](CVeltranoDoc& doc, QWidget* parent) {
                m_calls.push_back({entry, parent, &doc});
                return true;
            };
        };
        c.pageProperties = docCall("pageProperties");
        c.hyperlinkStyleSheet = docCall("hyperlinkStyleSheet");
        c.saveAsTemplate = docCall("saveAsTemplate");
        c.pageHtmlText = [](const CVeltranoDoc&) { return CString(kGeneratedPage); };
        c.pageHtml = [this](CVeltranoDoc& doc, const CString& generated, QWidget* parent) {
            m_calls.push_back({"pageHtml", parent, &doc, nullptr, generated});
            return true;
        };
        c.objectHtml = [this](CWebBase& object) {
            m_calls.push_back({"objectHtml", nullptr, object.GetDocument(), &object});
            return true;
        };
        c.installObjectHtmlEditor = [this](QWidget* parent) { m_calls.push_back({"installObjectHtmlEditor", parent}); };
        c.selectTemplate = [this](QWidget* parent) {
            m_calls.push_back({"selectTemplate", parent});
            return CString();   // Cancel: no page is made
        };
        c.publish = [this](CVeltranoDoc& doc, const CString& servers, const CString& signUp, QWidget* parent) {
            m_calls.push_back({"publish", parent, &doc, nullptr, servers, signUp});
        };
    }

    void Start() { ASSERT_TRUE(m_app.InitInstance({})); }

    // A new page with one object, selected in its canvas view.
    CWebBase* OpenPageWithSelectedObject()
    {
        CChildFrame* frame = m_app.OpenNewDocument();
        EXPECT_NE(frame, nullptr);
        if (!frame)
            return nullptr;
        m_doc = frame->GetDocument();
        m_view = dynamic_cast<CVeltranoView*>(frame->GetView());
        EXPECT_NE(m_view, nullptr);
        if (!m_view)
            return nullptr;
        auto* object = new CWebBase(CRect(20, 20, 120, 60));
        m_doc->AddObject(object);
        m_view->Select(object);
        return object;
    }

    bool Enabled(int id) { return Router()->Update(id).m_enabled; }
    CCommandRouter* Router() { return m_app.MainFrame()->Router(); }

    TempHome m_home;
    FakeShellUi m_ui;
    CPageCommandCalls m_saved = PageCommandCalls();
    CVeltranoApp m_app;
    CVeltranoDoc* m_doc = nullptr;
    CVeltranoView* m_view = nullptr;
    std::vector<Call> m_calls;
};

struct CommandCase
{
    int id;
    const char* entry;
    bool onPage;          // the entry works on the active page's document
    bool withoutPage;     // enabled with no page open
};

// The page document's commands have no rule of their own: there while a page
// is; Object HTML is the view's (one object, the select tool); New From
// Template is the application's, always there.
const CommandCase kCommands[] = {
    {cmd::PageProperties, "pageProperties", true, false},
    {cmd::PageHtml, "pageHtml", true, false},
    {cmd::ObjectHtml, "objectHtml", true, false},
    {cmd::LinkStyleSheet, "hyperlinkStyleSheet", true, false},
    {cmd::SaveAsTemplate, "saveAsTemplate", true, false},
    {cmd::NewFromTemplate, "selectTemplate", false, true},
    {cmd::Publish, "publish", true, false},
};

TEST_F(PageCommands, WithAPageEachCommandIsEnabledAndRunsItsEntry)
{
    InstallRecorders();
    Start();
    CWebBase* object = OpenPageWithSelectedObject();
    ASSERT_NE(object, nullptr);
    CMainFrame* frame = m_app.MainFrame();

    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.entry);
        m_calls.clear();
        QAction* action = Router()->Action(c.id);
        EXPECT_TRUE(Enabled(c.id));
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        ASSERT_EQ(m_calls.size(), 1u);
        const Call& call = m_calls.front();
        EXPECT_EQ(call.entry, QString::fromLatin1(c.entry));
        if (c.onPage) {
            EXPECT_EQ(call.doc, m_doc);
        }
        // Every dialog but the object's own editor opens over the main window.
        if (c.id != cmd::ObjectHtml) {
            EXPECT_EQ(call.parent, frame);
        }
    }

    // What the entries were given beside the page.
    auto last = [this](int id) {
        m_calls.clear();
        Router()->Execute(id);
        return m_calls.empty() ? Call{} : m_calls.back();
    };
    EXPECT_EQ(last(cmd::PageHtml).text1, kGeneratedPage);
    EXPECT_EQ(last(cmd::ObjectHtml).object, object);
    const Call publish = last(cmd::Publish);
    EXPECT_EQ(publish.text1, m_app.GetPartnerString(7));
    EXPECT_EQ(publish.text2, m_app.GetPartnerString(6));
    EXPECT_FALSE(publish.text1.IsEmpty());
}

TEST_F(PageCommands, WithoutAPageOnlyNewFromTemplateIsEnabled)
{
    InstallRecorders();
    Start();
    ASSERT_EQ(m_app.MainFrame()->ActivePageFrame(), nullptr);
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.entry);
        m_calls.clear();
        EXPECT_EQ(Enabled(c.id), c.withoutPage);
        EXPECT_EQ(Router()->Execute(c.id), c.withoutPage);
        EXPECT_EQ(m_calls.size(), c.withoutPage ? 1u : 0u);
    }
}

TEST_F(PageCommands, ObjectHtmlWantsExactlyOneSelectedObject)
{
    InstallRecorders();
    Start();
    CWebBase* first = OpenPageWithSelectedObject();
    ASSERT_NE(first, nullptr);
    auto* second = new CWebBase(CRect(200, 20, 260, 60));
    m_doc->AddObject(second);

    m_view->ClearSelection();
    EXPECT_FALSE(Enabled(cmd::ObjectHtml));
    m_view->Select(first);
    m_view->Select(second, true);
    EXPECT_FALSE(Enabled(cmd::ObjectHtml));
    m_calls.clear();
    EXPECT_FALSE(Router()->Execute(cmd::ObjectHtml));
    EXPECT_TRUE(m_calls.empty());

    m_view->Select(second);
    EXPECT_TRUE(Enabled(cmd::ObjectHtml));
    ASSERT_TRUE(Router()->Execute(cmd::ObjectHtml));
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls.front().object, second);
}

TEST_F(PageCommands, StartUpPutsTheObjectHtmlEditorOverTheMainWindow)
{
    InstallRecorders();
    Start();
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls.front().entry, QStringLiteral("installObjectHtmlEditor"));
    EXPECT_EQ(m_calls.front().parent, m_app.MainFrame());
}

// Runs run; every modal dialog that opens meanwhile is noted by its title
// (a message box by its text too) and cancelled.
QStringList CancelModalsDuring(const std::function<void()>& run)
{
    QStringList seen;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        QString text = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            text += QStringLiteral(": ") + box->text();
        seen << text;
        dialog->done(QDialog::Rejected);
    });
    poll.start();
    run();
    return seen;
}

TEST_F(PageCommands, TheFinishedDialogsOpenByDefault)
{
    PageCommandCalls() = DefaultPageCommandCalls();
    Start();
    ASSERT_NE(OpenPageWithSelectedObject(), nullptr);
    m_doc->SetModifiedFlag(FALSE);

    const std::pair<int, const char*> expected[] = {
        {cmd::PageProperties, "Page Properties"},
        {cmd::PageHtml, "Page HTML"},
        {cmd::ObjectHtml, "Object HTML"},
        {cmd::LinkStyleSheet, "Hyperlink Style Sheet"},
        {cmd::SaveAsTemplate, "Save As Template"},
        {cmd::NewFromTemplate, "Select Template"},
        // A page never saved is refused before the Publish dialog.
        {cmd::Publish, "Veltrano: You must first save this page in order to publish it"},
    };
    for (const auto& [id, title] : expected) {
        SCOPED_TRACE(title);
        const QStringList seen = CancelModalsDuring([this, id = id] { EXPECT_TRUE(Router()->Execute(id)); });
        EXPECT_EQ(seen, QStringList{QString::fromLatin1(title)});
    }
    // Cancelled everywhere: the page is as it was, and still the only one.
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_app.PageFrames().size(), 1u);
}

} // namespace

TEST_F(PageCommands, NewPagesAreNumberedUntilTheyAreSaved)
{
    Start();
    CChildFrame* first = m_app.OpenNewDocument();
    CChildFrame* second = m_app.OpenNewDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetDocument()->GetTitle(), "Untitled1");
    EXPECT_EQ(second->GetDocument()->GetTitle(), "Untitled2");
    EXPECT_EQ(second->DisplayTitle(), QStringLiteral("Untitled2"));
}
