// What a user does with banners and shapes on a real view (offscreen):
// insert a banner and three shapes, edit them through their sheets, undo,
// save, reopen and generate the page with its pictures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/graphics/webbanner.h"
#include "objects/graphics/webbannerdlg.h"
#include "objects/graphics/webshape.h"
#include "objects/graphics/webshapedlg.h"
#include "output/htmlgenerator.h"
#include "pictures.h"
#include "platform/paths.h"
#include "modeldlg/linkdlg.h"
#include "controls/historycombobox.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/shellui.h"

using namespace images_test;

namespace {

// Takes the place of the shell's dialog display so that no modal loop waits for a user. Each
// dialog is passed to answer, which works its widgets and returns the result. The title is
// recorded first, even for a dialog that is then rejected, and with no answer set the dialog is
// rejected.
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

// Goes through the dialog's own accept and reports the result it left, so a dialog that refuses to
// close is not counted as accepted.
int Accept(QDialog* dialog)
{
    dialog->accept();
    return dialog->result();
}

// Chooses an entry of a list as a user does: the selection and its signal.
void Choose(QWidget* page, const char* id, int index)
{
    auto* box = page->findChild<QComboBox*>(id);
    // A failed ASSERT returns from this helper alone, which must be void for that; the calling
    // lambda carries on.
    ASSERT_NE(box, nullptr) << id;
    box->setCurrentIndex(index);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand. Without it, slots connected to that signal would not run.
    emit box->activated(index);
}

// The pointers are borrowed from the document, which keeps ownership. Fetch the list again after
// anything that may replace objects.
std::vector<CWebBase*> Objects(CVeltranoDoc& doc)
{
    std::vector<CWebBase*> out;
    for (const auto& obj : doc.GetObjects())
        out.push_back(obj.get());
    return out;
}

} // namespace

TEST(GraphicsCanvasFlow, InsertEditUndoSaveReopenGenerate)
{
    // The canvas settings and the draw tool's state are shared by the whole process, so they are
    // reset here to keep earlier tests from influencing this one.
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    AnsweringUi ui;
    SetShellUi(&ui);
    CVeltranoDoc doc;
    auto view = std::make_unique<CVeltranoView>(&doc);
    view->resize(800, 600);
    view->OnInitialUpdate();

    // Command 5024 inserts a banner and 5030 a shape. Names are numbered per type, so the fourth
    // object is Shape3 and not Shape4.
    view->OnToolCommand(5024);
    for (int i = 0; i < 3; ++i)
        view->OnToolCommand(5030);
    std::vector<CWebBase*> objs = Objects(doc);
    ASSERT_EQ(objs.size(), 4u);
    ASSERT_TRUE(objs[0]->IsKindOf(RUNTIME_CLASS(CWebBanner)));
    for (int i = 1; i < 4; ++i)
        ASSERT_TRUE(objs[static_cast<size_t>(i)]->IsKindOf(RUNTIME_CLASS(CWebShape)));
    auto* banner = static_cast<CWebBanner*>(objs[0]);
    EXPECT_EQ(banner->GetName(), "Banner1");
    EXPECT_EQ(objs[3]->GetName(), "Shape3");

    // The banner gets its own text and the 468x60 size.
    ui.answer = [](QDialog* d) {
        auto* page = d->findChild<CWebBannerDlg*>();
        if (!page)
            return int(QDialog::Rejected);
        // click() is used instead of setting the state, so that the clicked signal fires as it
        // does for a user.
        page->findChild<QCheckBox*>("id_270")->click();
        page->findChild<QLineEdit*>("id_1580")->setText("Welcome");
        Choose(page, "id_280", 1);
        page->findChild<QRadioButton*>("id_330")->click();
        Choose(page, "id_332", 12);
        return Accept(d);
    };
    banner->Properties();
    EXPECT_EQ(banner->GetText(), "Welcome");
    // List entry 1 is size preset 1, so the banner must now measure 468x60 whatever size it was
    // inserted with.
    EXPECT_EQ(banner->GetNormalizedRect().Size(), CSize(468, 60));
    EXPECT_EQ(banner->GetBackgroundKind(), 1);
    EXPECT_EQ(banner->GetGradientStyle(), 12);

    // A star with a border, then a talk bubble with a gradient.
    ui.answer = [](QDialog* d) {
        auto* page = d->findChild<CWebShapeDlg*>();
        if (!page)
            return int(QDialog::Rejected);
        Choose(page, "id_148", 21);
        Choose(page, "id_489", 1);
        page->findChild<QCheckBox*>("id_167")->click();
        page->findChild<QSpinBox*>("id_163")->setValue(2);
        return Accept(d);
    };
    objs[2]->Properties();
    ui.answer = [](QDialog* d) {
        auto* page = d->findChild<CWebShapeDlg*>();
        if (!page)
            return int(QDialog::Rejected);
        Choose(page, "id_148", 22);
        Choose(page, "id_494", 4);
        page->findChild<QRadioButton*>("id_330")->click();
        return Accept(d);
    };
    // The bubble has to be edited last, because the single undo below takes back the latest step
    // and is meant to leave the star alone.
    objs[3]->Properties();
    auto* bubble = static_cast<CWebShape*>(objs[3]);
    EXPECT_EQ(bubble->GetKind(), 22);
    EXPECT_EQ(bubble->GetBubbleVariant(), 4);

    // Undo takes the bubble back to a plain rectangle; the star stays.
    view->OnEditUndo();
    // The list is read again and the old pointers are dropped, since undo may put other objects in
    // place of the earlier ones.
    objs = Objects(doc);
    ASSERT_EQ(objs.size(), 4u);
    auto* star = static_cast<CWebShape*>(objs[2]);
    EXPECT_EQ(star->GetKind(), 21);
    EXPECT_EQ(star->GetStarVariant(), 1);
    EXPECT_EQ(star->GetLineWidth(), 2);
    EXPECT_EQ(static_cast<CWebShape*>(objs[3])->GetKind(), 0);
    EXPECT_EQ(static_cast<CWebBanner*>(objs[0])->GetText(), "Welcome");

    const CString documents = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(documents);
    const CString file = documents + "graphics.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    // The shell's pointer refers to the local ui and must be cleared before the test ends. Doing
    // it here also covers the early return in REQUIRE_DECODED further down. The view goes before
    // the file is reopened, so the second half works from the saved file alone.
    SetShellUi(nullptr);
    view.reset();
    CDrawTool::ResetState();

    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    objs = Objects(reopened);
    ASSERT_EQ(objs.size(), 4u);
    EXPECT_EQ(static_cast<CWebBanner*>(objs[0])->GetText(), "Welcome");
    EXPECT_EQ(static_cast<CWebShape*>(objs[2])->GetKind(), 21);

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    // The z-index counter is static and outlives a single generator, so numbering is restarted for
    // this page.
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(reopened.GetObjects(), out + "page.html", FALSE));
    QFile page(paths::ToDiskPath(out + "page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // For each object the generated name has to link three things: the src on the page, a file
    // beside the page, and a GIF with the object's own width and height.
    for (CWebBase* obj : objs) {
        const CString gif = obj->IsKindOf(RUNTIME_CLASS(CWebBanner)) ? static_cast<CWebBanner*>(obj)->GetGeneratedFile()
                                                                    : static_cast<CWebShape*>(obj)->GetGeneratedFile();
        ASSERT_FALSE(gif.IsEmpty()) << obj->GetName().c_str();
        EXPECT_TRUE(html.contains("src=\"" + QByteArray(gif.c_str()) + "\"")) << gif.c_str();
        const auto decoded = graphics_test::DecodeWithPil(paths::ToDiskPath(out + gif));
        REQUIRE_DECODED(decoded);
        EXPECT_EQ(decoded.format, "GIF") << gif.c_str();
        EXPECT_EQ(decoded.width, obj->GetNormalizedRect().Width()) << gif.c_str();
        EXPECT_EQ(decoded.height, obj->GetNormalizedRect().Height()) << gif.c_str();
    }
    EXPECT_TRUE(html.contains("alt=\"Welcome\""));
}

TEST(GraphicsCanvasFlow, TheLinkCommandEditsTheLinkOfOneShape)
{
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    AnsweringUi ui;
    SetShellUi(&ui);
    CVeltranoDoc doc;
    auto view = std::make_unique<CVeltranoView>(&doc);
    view->resize(400, 300);
    view->OnInitialUpdate();
    auto* shape = new CWebShape(CRect(10, 10, 60, 60));
    doc.AddObject(shape);
    auto* banner = new CWebBanner(CRect(100, 10, 200, 40));
    doc.AddObject(banner);

    // Asks the view for the command's state through a fresh CCmdUI each time, so an earlier answer
    // cannot carry over to the next selection.
    const auto enabled = [&] {
        CCmdUI cmdUi(cmd::InsertLink);
        view->OnUpdateCommand(cmdUi);
        return cmdUi.m_enabled;
    };
    // The banner comes first to show that the command is off for it; selecting the shape then
    // turns it on in the same view, so the selection alone decides.
    view->Select(banner);
    EXPECT_FALSE(enabled()) << "a banner keeps no link";
    view->Select(shape);
    ASSERT_TRUE(enabled());
    ui.answer = [](QDialog* d) {
        auto* link = d->findChild<CLinkDlg*>();
        if (!link)
            return int(QDialog::Rejected);
        link->AddressCombo()->setEditText("shop.html");
        d->accept();
        return d->result();
    };
    // The first run finds a shape without a link and the second finds the address just stored,
    // which is why the recorded titles go from "Insert Hyperlink" to "Edit Hyperlink".
    view->OnCommand(cmd::InsertLink);
    EXPECT_EQ(shape->GetLinkUrl(), "shop.html");
    view->OnCommand(cmd::InsertLink);
    EXPECT_EQ(ui.titles, (QStringList{"Insert Hyperlink", "Edit Hyperlink"}));
    // Cleared before ui goes out of scope, so that no later dialog is sent to a destroyed object.
    SetShellUi(nullptr);
    view.reset();
    CDrawTool::ResetState();
}
