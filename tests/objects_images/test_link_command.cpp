// The Link command on a page view without text editing: it edits the own
// link of one selected image or roll-over in the shared "Link" page.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "controls/historycombobox.h"
#include "model/veltranodoc.h"
#include "modeldlg/linkdlg.h"
#include "objects/images/webimagebutton.h"
#include "objects/images/webline.h"
#include "objects/images/webrollover.h"
#include "objects/text/webbookmark.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "platform/cp1252.h"
#include "shell/shellui.h"

namespace {

// Takes the place of the real dialog runner: a dialog handed to Exec has its title noted and is
// then decided by the test's function. With no function set it counts as cancelled, so an
// unexpected dialog cannot hold up a run, and titles still shows that it was asked for.
class AnsweringUi : public CShellUi
{
public:
    int Exec(QDialog* dialog) override
    {
        titles << dialog->windowTitle();
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    std::function<int(QDialog*)> answer;
    QStringList titles;
};

class LinkCommand : public testing::Test
{
protected:
    // The settings and the drawing tool's state outlive a single test, so both are reset before
    // the view exists. The page path is set first as well, because the Link page takes its base
    // path from the document.
    LinkCommand()
    {
        SetShellUi(&ui);
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        doc.SetPathName("/pages/site/page.wzq");
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(600, 400);
        view->OnInitialUpdate();
    }
    // The view goes first, while its document is still alive. The shell must let go of ui here,
    // since ui dies with the fixture and the pointer would dangle.
    ~LinkCommand() override
    {
        view.reset();
        CDrawTool::ResetState();
        SetShellUi(nullptr);
    }

    // The inner EXPECT_TRUE separates "disabled" from "not handled": a view that ignores the
    // command's update fails the test instead of passing as disabled.
    bool Enabled()
    {
        CCmdUI cmdUi(cmd::InsertLink);
        EXPECT_TRUE(view->OnUpdateCommand(cmdUi));
        return cmdUi.m_enabled;
    }

    // Gives the typed pointer back so that a test can set up the object after adding it; the tests
    // do not delete what they add.
    template <typename T>
    T* Add(T* obj)
    {
        doc.AddObject(obj);
        return obj;
    }

    // Declared first and so destroyed last, after the view and the document.
    AnsweringUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

} // namespace

TEST_F(LinkCommand, EnabledForOneImageOrRollOverOnly)
{
    auto* image = Add(new CWebImage(CRect(0, 0, 40, 20)));
    auto* roll = Add(new CWebRollOver(CRect(50, 0, 90, 20)));
    auto* button = Add(new CWebImageButton(CRect(0, 50, 40, 70)));
    auto* line = Add(new CWebLine(CRect(0, 100, 200, 103)));
    EXPECT_FALSE(Enabled()) << "nothing selected";
    view->Select(image);
    EXPECT_TRUE(Enabled());
    view->Select(roll);
    EXPECT_TRUE(Enabled());
    view->Select(button);
    EXPECT_FALSE(Enabled()) << "an image button keeps no link";
    view->Select(line);
    EXPECT_FALSE(Enabled());
    // Select replaces the selection unless its second argument is true. Here both objects end up
    // selected; each alone enables the command, so the count is what disables it.
    view->Select(image);
    view->Select(roll, true);
    EXPECT_FALSE(Enabled()) << "two objects";

    // A disabled command opens nothing.
    view->Select(button);
    // The command is still reported as handled; that no title was noted is what proves that no
    // dialog came up.
    EXPECT_TRUE(view->OnCommand(cmd::InsertLink));
    EXPECT_TRUE(ui.titles.isEmpty());
}

TEST_F(LinkCommand, ImageLinkIsWrittenBackAsOneUndoStep)
{
    auto* image = Add(new CWebImage(CRect(0, 0, 40, 20)));
    auto* mark = Add(new CWebBookmark(CRect(100, 100, 118, 118)));
    mark->SetAnchorName("top");
    view->Select(image);
    // The snapshot comes after the setup, so it holds the image without a link. Clearing the flag
    // and noting the count make the later checks measure the command alone.
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();

    QStringList bookmarks;
    bool styleHidden = false;
    CString base, shownAddress;
    ui.answer = [&](QDialog* d) {
        // Without a Link page the answer cancels, and the expectations below fail in place of a
        // null pointer being used.
        auto* link = d->findChild<CLinkDlg*>();
        if (!link)
            return int(QDialog::Rejected);
        for (int i = 0; i < link->BookmarkCombo()->count(); ++i)
            bookmarks << link->BookmarkCombo()->itemText(i);
        styleHidden = link->StyleCombo()->isHidden();
        base = link->m_strBasePath;
        shownAddress = fromQString(link->AddressCombo()->currentText());
        link->AddressCombo()->setEditText("about.html");
        link->TargetCombo()->setEditText("_blank");
        // Going through accept() lets the dialog do its own work on OK; returning Accepted by
        // itself would bypass that.
        d->accept();
        return d->result();
    };
    EXPECT_TRUE(view->OnCommand(cmd::InsertLink));
    EXPECT_EQ(ui.titles, QStringList{"Insert Hyperlink"});
    EXPECT_EQ(bookmarks, QStringList{"top"});
    EXPECT_TRUE(styleHidden);
    EXPECT_EQ(base, "/pages/site/page.wzq");
    EXPECT_EQ(shownAddress, "http://") << "an empty address starts with the link type's prefix";
    EXPECT_EQ(image->GetLinkUrl(), "about.html");
    EXPECT_EQ(image->GetLinkTarget(), "_blank");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);

    // Undo brings the unlinked image back.
    view->OnEditUndo();
    ASSERT_EQ(doc.GetObjectCount(), 2);
    // The image is fetched from the document again, because undo may have replaced the object
    // behind the old pointer. It was added first, so it is the head.
    EXPECT_EQ(static_cast<CWebImage*>(doc.GetObjects().GetHead())->GetLinkUrl(), "");
}

TEST_F(LinkCommand, RollOverLinkIsEditedAndCancelChangesNothing)
{
    auto* roll = Add(new CWebRollOver(CRect(0, 0, 40, 20)));
    roll->SetLinkUrl("a.html");
    roll->SetLinkTarget("_top");
    view->Select(roll);
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();

    QString shownAddress, shownTarget;
    ui.answer = [&](QDialog* d) {
        auto* link = d->findChild<CLinkDlg*>();
        if (!link)
            return int(QDialog::Rejected);
        shownAddress = link->AddressCombo()->currentText();
        shownTarget = link->TargetCombo()->currentText();
        link->AddressCombo()->setEditText("b.html");
        // Leaves without accept(), so the address just typed has to be dropped.
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(view->OnCommand(cmd::InsertLink));
    // The title depends on the link already there: this roll-over has an address, while the image
    // above had none and got "Insert Hyperlink".
    EXPECT_EQ(ui.titles, QStringList{"Edit Hyperlink"});
    EXPECT_EQ(shownAddress, "a.html");
    EXPECT_EQ(shownTarget, "_top");
    EXPECT_EQ(roll->GetLinkUrl(), "a.html");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), steps);

    // Only the address is typed this time; the target "_top" must survive the trip through the
    // page.
    ui.answer = [](QDialog* d) {
        if (auto* link = d->findChild<CLinkDlg*>())
            link->AddressCombo()->setEditText("b.html");
        d->accept();
        return d->result();
    };
    EXPECT_TRUE(view->OnCommand(cmd::InsertLink));
    EXPECT_EQ(roll->GetLinkUrl(), "b.html");
    EXPECT_EQ(roll->GetLinkTarget(), "_top");
    EXPECT_TRUE(doc.IsModified());
    // steps dates from before the cancelled run, so the two runs together add one step.
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}
