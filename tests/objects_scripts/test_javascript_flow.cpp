// What a user does with a ready-made script on the canvas: insert it, choose
// an entry and its values in the chooser, undo and redo, save, reopen and
// generate the page with the library's files and the chosen picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/scripts/webjavascript.h"
#include "objects/scripts/webjavascriptdlg.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "scriptlib_env.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"

using namespace scriptlib_test;

namespace {

// Answers the shell's dialogs without a user. It registers itself as the shell UI when
// constructed, so the chooser opened by the double click arrives in Exec, and the browse step
// started there takes its file from the picture member.
class PickingUi : public CShellUi
{
public:
    PickingUi() { SetShellUi(this); }
    // Unregisters before the object dies, so no later call goes through a dangling pointer.
    ~PickingUi() override { SetShellUi(nullptr); }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return picture; }
    int Exec(QDialog* dialog) override
    {
        // A dialog of another class is rejected unanswered, and the expectations after the double
        // click then fail.
        auto* dlg = qobject_cast<CWebJavaScriptDlg*>(dialog);
        if (!dlg)
            return QDialog::Rejected;
        // The name must match exactly once. With none or with duplicates the dialog is cancelled
        // instead of picking a wrong entry.
        const QList<QListWidgetItem*> found = dlg->EntryList()->findItems("Elastic Trail", Qt::MatchExactly);
        if (found.size() != 1)
            return QDialog::Rejected;
        dlg->EntryList()->setCurrentItem(found[0]);
        // OnBrowse takes no argument, so the entry and then its parameter row must be current
        // before the call.
        dlg->ParamList()->setCurrentItem(dlg->ParamList()->topLevelItem(0));
        dlg->OnBrowse();
        return QDialog::Accepted;
    }
    QString picture;
};

TEST(JavaScriptFlow, InsertChooseUndoSaveReopenGenerate)
{
    // Settings and tool state are shared across the process, so both are reset before the view is
    // built.
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    CVeltranoDoc doc;
    auto view = std::make_unique<CVeltranoView>(&doc);
    view->resize(600, 400);
    view->show();
    view->OnInitialUpdate();

    view->OnToolCommand(5029);
    ASSERT_EQ(doc.GetObjectCount(), 1);
    auto* obj = static_cast<CWebJavaScript*>(doc.GetObjects().GetHead());
    ASSERT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CWebJavaScript)));
    EXPECT_EQ(obj->GetSnippetName(), "");
    EXPECT_EQ(obj->GetHTML(FALSE, FALSE), "");

    const QString pictures = TempFolder();
    QFile picture(pictures + "heart.gif");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // These bytes are no real GIF. The flow copies the file without needing to decode it, and the
    // last check compares the bytes.
    picture.write("heart picture");
    picture.close();
    PickingUi ui;
    ui.picture = pictures + "heart.gif";
    // Mouse input is in client coordinates, so the object's page rectangle is converted first.
    // Five units in from the corner lands inside it.
    const CRect client = view->PageToClient(obj->GetNormalizedRect());
    view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 5, client.top + 5));
    // Read again from the document, so the checks see the object it holds after the dialog and not
    // an earlier pointer.
    obj = static_cast<CWebJavaScript*>(doc.GetObjects().GetHead());
    EXPECT_EQ(obj->GetSnippetName(), "Elastic Trail");
    EXPECT_EQ(obj->GetDivFlag(), 0);
    EXPECT_EQ(obj->GetParamValue("Image"), paths::FromDiskPath(pictures + "heart.gif"));
    EXPECT_TRUE(doc.IsModified());

    // One undo takes back the chooser's whole result, and one redo restores it.
    view->OnEditUndo();
    EXPECT_EQ(static_cast<CWebJavaScript*>(doc.GetObjects().GetHead())->GetSnippetName(), "");
    view->OnEditRedo();
    EXPECT_EQ(static_cast<CWebJavaScript*>(doc.GetObjects().GetHead())->GetSnippetName(), "Elastic Trail");

    const QString folder = TempFolder();
    const CString file = paths::FromDiskPath(folder + "script.wzq");
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 1);

    const QString site = folder + "site/";
    QDir().mkpath(site);
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    const bool written = generator.WritePage(reopened.GetObjects(), paths::FromDiskPath(site + "page.html"), FALSE);
    // Reported before the assertion below, which would end the test without giving the reasons.
    for (const CString& e : generator.GetErrors())
        ADD_FAILURE() << e.str();
    ASSERT_TRUE(written);
    QFile page(site + "page.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // The script gets the bare file name in place of the bullet.gif token. The library's own
    // bullet.gif is still written beside the page.
    EXPECT_TRUE(html.contains("var picture = \"heart.gif\"")) << html.constData();
    EXPECT_FALSE(html.contains("bullet.gif"));
    EXPECT_TRUE(QFile::exists(site + "bullet.gif"));
    QFile copied(site + "heart.gif");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "heart picture");
    // The view keeps a pointer to doc, so it goes first, ahead of the tool reset and the end of
    // doc's scope.
    view.reset();
    CDrawTool::ResetState();
}

} // namespace
