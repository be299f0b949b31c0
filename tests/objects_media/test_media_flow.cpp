// What a user does with the media kinds on a real view (offscreen): insert
// an ActiveX control, a Flash movie, the plug-in and each player, edit each
// through its sheet, try to insert an OLE object, edit one a page brought,
// undo, save, reopen and generate the page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "canvasdlg/insertactivexdlg.h"
#include "controls/colorcombobox.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/media/mediadlgs.h"
#include "objects/media/webactivex.h"
#include "objects/media/webactivexdlg.h"
#include "objects/media/webole.h"
#include "objects/media/weboledlg.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"

using namespace images_test;

namespace {

// Stands in for the real dialogs and message boxes. While it is installed through SetShellUi, each
// dialog goes to answer, which fills it in and closes it in code, so nothing waits for a user.
// Messages are collected and answered with Ok.
class AnsweringUi : public CShellUi
{
public:
    // Without an answer set, a dialog counts as cancelled.
    int Exec(QDialog* dialog) override { return answer ? answer(dialog) : QDialog::Rejected; }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    std::function<int(QDialog*)> answer;
    QStringList messages;
};

// Closes a sheet the way its OK button does. The result is read back instead of assumed, so a
// sheet whose accept() refuses the input still reports Rejected.
int Accept(QDialog* dialog)
{
    dialog->accept();
    return dialog->result();
}

// Each sheet gets values other than the ones it shows.
int EditSheet(QDialog* d)
{
    // The insert dialog is answered through its member and never runs accept(). The id is given in
    // braces here, while the test expects the object to hold it without them.
    if (auto* ax = dynamic_cast<CInsertActiveXDlg*>(d)) {
        ax->m_strClassId = "{D27CDB6E-AE6D-11CF-96B8-444553540000}";
        return QDialog::Accepted;
    }
    // This id differs from the one given at insertion, so the later check can tell an edit from
    // the value already there.
    if (auto* ax = dynamic_cast<CWebActiveXDlg*>(d))
        ax->ClassIdEdit()->setText("22D6F312-B0F6-11D0-94AB-0080C74C7E95");
    else if (auto* flash = dynamic_cast<CWebFlashDlg*>(d)) {
        flash->FileEdit()->setText("/m/intro.swf");
        flash->m_loop->setChecked(true);
    } else if (auto* plugin = dynamic_cast<CWebPluginDlg*>(d)) {
        plugin->FileEdit()->setText("/m/doc.pdf");
        plugin->m_autostart->setChecked(true);
    } else if (auto* qt = dynamic_cast<CWebQuickTimeDlg*>(d)) {
        qt->FileEdit()->setText("/m/clip.mov");
        qt->m_loop->setChecked(true);
    } else if (auto* real = dynamic_cast<CWebRealPlayerDlg*>(d)) {
        real->FileEdit()->setText("/m/show.rm");
        real->m_console->setText("one");
    } else if (auto* wm = dynamic_cast<CWebWinMediaDlg*>(d)) {
        wm->FileEdit()->setText("/m/theme.mid");
        wm->m_loop->setChecked(true);
    } else if (auto* page = d->findChild<CWebOleDlg*>()) {
        // Qt sends activated only when a user picks an entry. Setting the colour in code therefore
        // needs the signal emitted by hand, or a handler connected to it would not run.
        page->ColorCombo()->SetColor(RGB(200, 0, 0));
        emit page->ColorCombo()->activated(page->ColorCombo()->currentIndex());
    } else {
        // A dialog of an unknown kind is cancelled rather than accepted with its values untouched.
        return QDialog::Rejected;
    }
    return Accept(d);
}

// Borrowed pointers in document order; the document keeps ownership. Being a copy, the list can be
// walked while the objects are edited, but it has to be taken again after an undo.
std::vector<CWebBase*> Objects(const CVeltranoDoc& doc)
{
    std::vector<CWebBase*> out;
    for (const auto& obj : doc.GetObjects())
        out.push_back(obj.get());
    return out;
}

} // namespace

// One long scenario in which each stage works on what the previous one left behind, so the stages
// cannot be reordered or run alone.
TEST(MediaCanvasFlow, InsertEditUndoSaveReopenGenerate)
{
    // Settings and tool state are shared by the whole process; resetting them keeps earlier tests
    // from influencing this one.
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    AnsweringUi ui;
    ui.answer = EditSheet;
    SetShellUi(&ui);
    CVeltranoDoc doc;
    auto view = std::make_unique<CVeltranoView>(&doc);
    view->resize(900, 700);
    view->OnInitialUpdate();

    // The order matters, not the numeric value: it decides the positions in objs. 5019 comes last
    // because WinMedia1 is expected at index 5, after RealPlayer1.
    const int commands[] = {5015, 5017, 5018, 5020, 5039, 5019};
    for (int id : commands)
        view->OnToolCommand(id);
    // Insert Object only explains.
    view->OnToolCommand(5037);
    // Exactly one message also shows that the six insertions before it raised none.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains("not available"));
    std::vector<CWebBase*> objs = Objects(doc);
    ASSERT_EQ(objs.size(), 6u);
    const char* names[] = {"ActiveX1", "Flash1", "Plugin1", "QuickTime1", "RealPlayer1", "WinMedia1"};
    for (size_t i = 0; i < objs.size(); ++i)
        EXPECT_EQ(objs[i]->GetName(), names[i]);
    EXPECT_EQ(static_cast<CWebActiveX*>(objs[0])->GetClassId(), "D27CDB6E-AE6D-11CF-96B8-444553540000");

    // An OLE object as a page brings it: a double click explains, its sheet
    // edits the background.
    auto* ole = new CWebOle(CRect(300, 400, 400, 450));
    // The smallest storage that counts as content: one child with two bytes. The check after the
    // undo relies on the item not being blank.
    compoundfile::Entry storage;
    storage.children.push_back(compoundfile::Entry{"CONTENTS", false, {7, 7}, {}, {}});
    auto item = std::make_unique<COleClientItemEx>();
    item->SetStorage(storage);
    ole->SetItem(std::move(item));
    doc.AddObject(ole);
    // The object was added directly, not by a command, so the snapshot is taken by hand. It gives
    // the undo below a state that holds the object with its colour still inherited.
    doc.TakeSnapshot();
    ole->OnDoubleClick(view.get());
    EXPECT_EQ(ui.messages.size(), 2);

    // Every sheet is answered by EditSheet. The OLE object was added last and is therefore edited
    // last, which makes its colour the edit that a single undo takes back.
    for (CWebBase* obj : Objects(doc))
        obj->Properties();
    auto* activeX = static_cast<CWebActiveX*>(objs[0]);
    EXPECT_EQ(activeX->GetClassId(), "22D6F312-B0F6-11D0-94AB-0080C74C7E95");
    EXPECT_EQ(ole->GetOwnBackColor(), RGB(200, 0, 0));
    // Picking a colour of its own must also switch inheriting off; otherwise the parent's colour
    // would still apply.
    EXPECT_FALSE(ole->GetInheritBackColor());

    // Undo takes back the last edit only: the OLE object's colour.
    view->OnEditUndo();
    // The pointers taken before the undo are not used again; both the list and ole are fetched
    // anew.
    objs = Objects(doc);
    ASSERT_EQ(objs.size(), 7u);
    ole = static_cast<CWebOle*>(objs[6]);
    EXPECT_TRUE(ole->GetInheritBackColor());
    ASSERT_NE(ole->GetItem(), nullptr);
    EXPECT_FALSE(ole->GetItem()->IsBlank());
    // The WinMedia edit came just before the OLE one, so its file and loop setting must survive
    // the undo.
    const CString edited = objs[5]->GetHTML(TRUE, FALSE);
    EXPECT_NE(edited.Find("theme.mid"), -1) << edited.c_str();
    EXPECT_NE(edited.Find("loop=\"true\""), -1) << edited.c_str();

    const CString documents = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(documents);
    const CString file = documents + "media.wzq";
    // The HTML first: it gives the OLE object its picture's name, which the
    // page then keeps.
    std::vector<CString> html;
    for (CWebBase* obj : Objects(doc))
        html.push_back(obj->GetHTML(TRUE, FALSE));
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    // No dialog is expected from here on, and ui is a local that must not stay installed after the
    // test ends.
    SetShellUi(nullptr);
    view.reset();
    CDrawTool::ResetState();

    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    objs = Objects(reopened);
    ASSERT_EQ(objs.size(), html.size());
    // The HTML taken before saving is the reference, so a property lost in the file shows up here
    // if it affects the markup.
    for (size_t i = 0; i < objs.size(); ++i)
        EXPECT_EQ(objs[i]->GetHTML(TRUE, FALSE), html[i]) << objs[i]->GetName().c_str();
    EXPECT_EQ(reopened.GetOleItemCount(), 1u);

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    // The z-index counter is static and outlives a generator; resetting it starts this page
    // afresh.
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(reopened.GetObjects(), out + "page.html", FALSE));
    QFile page(paths::ToDiskPath(out + "page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    for (CWebBase* obj : objs)
        EXPECT_TRUE(text.contains("id=\"" + QByteArray(obj->GetName().c_str()) + "\"")) << obj->GetName().c_str();
    const CString gif = static_cast<CWebOle*>(objs[6])->GetGifFile();
    EXPECT_TRUE(text.contains("<img src=\"" + QByteArray(gif.c_str()) + "\" id=\"Ole1\""));
    // Writing the page must also put the OLE object's picture beside it, or the img tag would
    // point to nothing.
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(out + gif)));
}
