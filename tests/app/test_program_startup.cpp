// The program started the way main starts it, with a page on the command
// line: that page is the active page at once. And the main window's caption
// names the active page through switches, Save As and closes.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/containers/weblayer.h"
#include "objects/text/webtext.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "program_env.h"
#include "shell/appsettings.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/pageviewapi.h"

using namespace program_test;

namespace {

constexpr int kInsertText = 5002;

void Settle()
{
    QApplication::processEvents();
    QTest::qWait(20);
    QApplication::processEvents();
}

TEST(Startup, PageNamedOnTheCommandLineCanBeEditedAtOnce)
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("start.wzq"));
    {
        CVeltranoDoc doc;
        auto* layer = new CWebLayer(CRect(20, 20, 220, 160));
        doc.AddObject(layer);
        auto* text = new CWebText(CRect(300, 40, 400, 80));
        doc.AddObject(text);
        ASSERT_TRUE(doc.SaveToFile(paths::FromDiskPath(page)));
    }
    AnsweringUi ui;
    AppProfile().WriteProfileInt(kSettingsSection, "ShowNewPage", 0);
    AppProfile().WriteProfileInt(kSettingsSection, "MRUStartup", 0);
    // As main does: the canvas hosts the page windows, then the application starts.
    CVeltranoView::InstallAsPageView();
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({page}));
    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    Settle();

    auto* view = dynamic_cast<CVeltranoView*>(frame->GetActivePageView());
    ASSERT_NE(view, nullptr) << "the page opened at start is the active page";
    EXPECT_EQ(paths::ToDiskPath(view->GetDocument()->GetPathName()), QFileInfo(page).absoluteFilePath());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Veltrano - start.wzq[*]"));

    // The Layer Manager, once its bar is shown, lists the page's layer, with its picture.
    frame->LayerManagerBar()->show();
    auto* layers = frame->LayerManagerBar()->findChild<QTreeWidget*>(QStringLiteral("id_534"));
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->topLevelItemCount(), 1);
    EXPECT_FALSE(layers->topLevelItem(0)->icon(0).isNull());

    // Edit and Insert commands are there, and an Edit command works.
    for (int id : {static_cast<int>(cmd::SelectAll), kInsertText}) {
        frame->OnIdle();
        EXPECT_TRUE(frame->Router()->Update(id).m_enabled) << id;
    }
    ASSERT_TRUE(frame->Router()->Execute(cmd::SelectAll));
    Settle();
    EXPECT_EQ(view->Selection().size(), 2u);
    frame->OnIdle();
    EXPECT_EQ(frame->PositionPaneText(), QStringLiteral("x:20 , y:20"));

    ui.messageAnswer = QMessageBox::No;
    frame->close();
    app.ExitInstance();
    SetPageViewFactory(nullptr);
}

class Caption : public ProgramTest
{
};

TEST_F(Caption, NamesTheActivePageThroughSwitchesSaveAsAndCloses)
{
    CChildFrame* first = frame->ActivePageFrame();
    const QString firstTitle = frame->windowTitle();
    EXPECT_TRUE(firstTitle.startsWith(QStringLiteral("Veltrano - Untitled"))) << firstTitle.toStdString();

    ASSERT_TRUE(frame->Router()->Execute(cmd::NewBlankPage));
    Settle();
    CChildFrame* second = frame->ActivePageFrame();
    ASSERT_NE(second, first);
    const QString secondTitle = QStringLiteral("Veltrano - ") + toQString(second->GetDocument()->GetTitle()) + QStringLiteral("[*]");
    EXPECT_EQ(frame->windowTitle(), secondTitle);
    EXPECT_NE(secondTitle, firstTitle);

    frame->ActivatePageFrame(first);
    Settle();
    EXPECT_EQ(frame->windowTitle(), firstTitle);

    // Save As gives the page its file's name.
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("named.wzq"));
    ui.onDialog = [&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->selectFile(saved);
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(frame->Router()->Execute(cmd::SaveAs));
    Settle();
    ui.onDialog = nullptr;
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Veltrano - named.wzq[*]"));

    // Closing the page shows the one left; closing that the program's name.
    first->close();
    Settle();
    EXPECT_EQ(frame->windowTitle(), secondTitle);
    second->close();
    Settle();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Veltrano"));
}

} // namespace
