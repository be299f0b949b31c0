// What a user does with the applet and the file publisher on a real canvas:
// insert, edit in the sheet, undo and redo, save, reopen and publish, and
// find the page's extra files beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <memory>

#include "applet_env.h"
#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "controls/namevaluedlg.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/scripts/webfilepublisher.h"
#include "objects/scripts/webfilepublisherdlg.h"
#include "objects/scripts/webjava.h"
#include "objects/scripts/webjavadlg.h"
#include "output/publishcommand.h"
#include "platform/paths.h"
#include "shell/appsettings.h"

using namespace applet_test;

namespace {

class AppletFlow : public testing::Test
{
protected:
    AppletFlow()
    {
        // The canvas settings and the drawing tool's state are shared by the whole process, so
        // they are reset before the view is made. Otherwise an earlier test could affect this one.
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(600, 400);
        view->show();
        view->OnInitialUpdate();
    }
    ~AppletFlow() override
    {
        // The view was built on a pointer to doc, so it goes first, and the tool state is reset
        // only once no view is left.
        view.reset();
        CDrawTool::ResetState();
    }
    // The newest object is at the tail of the list. The result is null only when the document is
    // empty; on a filled one, a command that inserts nothing would return an older object.
    CWebBase* Insert(int command)
    {
        view->OnToolCommand(command);
        return doc.GetObjectCount() ? doc.GetObjects().GetTail() : nullptr;
    }
    void DoubleClick(const CWebBase* obj)
    {
        // The object's page rectangle is turned into client coordinates, and the click lands 3
        // pixels inside its top left corner rather than on the edge.
        const CRect client = view->PageToClient(obj->GetNormalizedRect());
        view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 3, client.top + 3));
    }
    // Saves the page, opens it again into reopened and publishes that.
    PublishFolder SaveReopenPublish(CVeltranoDoc& reopened)
    {
        // The documents folder is a static setting, so it is pointed at the new temporary folder
        // before anything is saved.
        const QString folder = TempFolder();
        CVeltranoDoc::SetDocumentsFolder(paths::FromDiskPath(folder));
        const CString file = paths::FromDiskPath(folder) + "extras.wzq";
        // EXPECT is used because a fatal ASSERT returns without a value, which a function with a
        // result cannot do.
        EXPECT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
        EXPECT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
        // The reopened document is published, not the one in memory, so a field lost in the saved
        // file would show in the output.
        return WritePublishFolder(reopened, FALSE);
    }

    // Declared first, so it is made before the document and the view and outlives both.
    AnsweringUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

TEST_F(AppletFlow, AppletInsertEditUndoSaveReopenPublish)
{
    const QString src = TempFolder();
    const CString applet = WriteFile(src, "Clock.class", "applet bytes");
    // The cast is unchecked, so the two asserts below must pass before the pointer is used as an
    // applet.
    auto* java = static_cast<CWebJava*>(Insert(5016));
    ASSERT_NE(java, nullptr);
    ASSERT_TRUE(java->IsKindOf(RUNTIME_CLASS(CWebJava)));
    EXPECT_EQ(java->GetName(), "Java1");
    // Counted after the insert, so the edit is measured by itself.
    const int steps = doc.GetUndoCount();

    // The file dialog's answer must be ready before the double click, because OnBrowse asks for it
    // while the sheet is open.
    ui.files << paths::ToDiskPath(applet);
    ui.answer = [](QDialog* dialog) {
        auto* sheet = static_cast<CPropertySheet*>(dialog);
        auto* page = static_cast<CWebJavaDlg*>(sheet->GetPage(0));
        page->OnBrowse();
        page->findChild<QLineEdit*>("id_150")->setText("Java is off.");
        page->Parameters()->runDialog = [](CAddHiddenFieldDlg& add) {
            add.m_name = "zone";
            add.m_value = "UTC";
            return int(QDialog::Accepted);
        };
        page->Parameters()->OnAdd();
        sheet->accept();
        return sheet->result();
    };
    // The whole sheet runs inside this call, so the values can be checked as soon as it returns.
    DoubleClick(java);
    EXPECT_EQ(java->GetValues().file, applet);
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);

    // One undo takes back the edit but not the insert: the object is still there, with an empty
    // file.
    view->OnEditUndo();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    EXPECT_TRUE(static_cast<CWebJava*>(doc.GetObjects().GetHead())->GetValues().file.IsEmpty());
    view->OnEditRedo();
    // The object is fetched from the list again instead of trusting a pointer from before undo and
    // redo.
    java = static_cast<CWebJava*>(doc.GetObjects().GetHead());
    EXPECT_EQ(java->GetValues().file, applet);

    CVeltranoDoc reopened;
    const PublishFolder out = SaveReopenPublish(reopened);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty()) << out.errors[0].c_str();
    // The size is read from the object, as the test never sets one. No codebase attribute is
    // expected, since that field was left empty.
    const CRect r = java->GetNormalizedRect();
    const QByteArray expected = QString("<applet code=\"Clock.class\" id=\"Java1\" width=\"%1\" height=\"%2\">\r\n"
                                        "<param name=\"zone\" value=\"UTC\">\r\nJava is off.\r\n</applet>\r\n")
                                    .arg(r.Width())
                                    .arg(r.Height())
                                    .toLatin1();
    EXPECT_TRUE(ReadFile(paths::ToDiskPath(out.pagePath)).contains(expected));
    EXPECT_EQ(ReadFile(paths::ToDiskPath(paths::Join(out.folder, "Clock.class"))), "applet bytes");
}

TEST_F(AppletFlow, FilePublisherInsertEditUndoSaveReopenPublish)
{
    const QString src = TempFolder();
    // The sources lie in two folders, while publishing puts all three side by side in one.
    const QStringList files = {paths::ToDiskPath(WriteFile(src + "js", "menu.js", "var m;")),
                               paths::ToDiskPath(WriteFile(src + "media", "song.mp3", "ID3")),
                               paths::ToDiskPath(WriteFile(src + "media", "notes.txt", "la"))};
    auto* pub = static_cast<CWebFilePublisher*>(Insert(5031));
    ASSERT_NE(pub, nullptr);
    ASSERT_TRUE(pub->IsKindOf(RUNTIME_CLASS(CWebFilePublisher)));
    EXPECT_EQ(pub->GetName(), "FilePublisher1");
    const int steps = doc.GetUndoCount();

    ui.files = files;
    ui.answer = [](QDialog* dialog) {
        auto* sheet = static_cast<CPropertySheet*>(dialog);
        // One OnAdd takes in every file the dialog returns, so three files still make a single
        // undo step.
        static_cast<CWebFilePublisherDlg*>(sheet->GetPage(0))->OnAdd();
        sheet->accept();
        return sheet->result();
    };
    DoubleClick(pub);
    ASSERT_EQ(pub->GetFiles().GetSize(), 3);
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);

    view->OnEditUndo();
    EXPECT_TRUE(static_cast<CWebFilePublisher*>(doc.GetObjects().GetHead())->GetFiles().IsEmpty());
    view->OnEditRedo();
    pub = static_cast<CWebFilePublisher*>(doc.GetObjects().GetHead());
    ASSERT_EQ(pub->GetFiles().GetSize(), 3);

    CVeltranoDoc reopened;
    PublishFolder out = SaveReopenPublish(reopened);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty()) << out.errors[0].c_str();
    // Each published file must match its source byte for byte, under the bare name.
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        EXPECT_EQ(ReadFile(paths::ToDiskPath(paths::Join(out.folder, paths::FromDiskPath(name)))), ReadFile(file))
            << name.toStdString();
    }

    // A listed file that has gone is reported; the page and the other files
    // are still written.
    ASSERT_TRUE(QFile::remove(files[1]));
    // The reopened document still lists the removed file, so publishing again meets a source that
    // is not there.
    out = WritePublishFolder(reopened, FALSE);
    ASSERT_EQ(out.errors.GetSize(), 1);
    // The message must name the object, so the user can find which publisher holds the lost file.
    EXPECT_NE(out.errors[0].Find("FilePublisher1"), -1) << out.errors[0].c_str();
    EXPECT_FALSE(ReadFile(paths::ToDiskPath(out.pagePath)).isEmpty());
    EXPECT_EQ(ReadFile(paths::ToDiskPath(paths::Join(out.folder, "notes.txt"))), "la");
    // The first publish did copy this file, so the check also shows that the second result holds
    // no leftover of it.
    EXPECT_FALSE(QFile::exists(paths::ToDiskPath(paths::Join(out.folder, "song.mp3"))));
}

} // namespace
