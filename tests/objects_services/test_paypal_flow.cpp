// What a user does with payment buttons on a real view (offscreen): insert
// one of each type from the insert commands, edit one through its sheet,
// undo, save, reopen and generate the page with its picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/services/webpaypal.h"
#include "output/htmlgenerator.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"

using namespace images_test;

namespace {

// Stands in for the user at every dialog. Exec gives the dialog to the answer function in place of
// a modal loop, so the test fills in fields and picks the result in code. With no answer set, the
// dialog counts as cancelled.
class AnsweringUi : public CShellUi
{
public:
    int Exec(QDialog* dialog) override { return answer ? answer(dialog) : QDialog::Rejected; }
    std::function<int(QDialog*)> answer;
};

// Collects the payment buttons in document order, which the test uses as an index: five inserts in
// type order put type 3, the subscription, at position 3. The pointers are borrowed from the
// document, so the list is built again after the undo.
std::vector<CWebPayPal*> Buttons(CVeltranoDoc& doc)
{
    std::vector<CWebPayPal*> out;
    for (const auto& obj : doc.GetObjects())
        if (obj->IsKindOf(RUNTIME_CLASS(CWebPayPal)))
            out.push_back(static_cast<CWebPayPal*>(obj.get()));
    return out;
}

// A file that cannot be opened reads as an empty array, so a missing page shows up as failed
// content checks.
QByteArray ReadAll(const CString& path)
{
    QFile file(paths::ToDiskPath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PayPalFlow, InsertEditUndoSaveReopenGenerate)
{
    // The canvas settings and the drawing tool's state are global, so the test starts both from
    // their defaults and does not inherit what an earlier test left.
    CanvasSettings() = CAppSettings();
    CDrawTool::ResetState();
    AnsweringUi ui;
    SetShellUi(&ui);
    CVeltranoDoc doc;
    auto view = std::make_unique<CVeltranoView>(&doc);
    view->resize(800, 600);
    view->OnInitialUpdate();

    // The five insert commands run in the order of the button types, so command 5048 + n creates
    // type n: 5048 gives type 0 and 5052 gives type 4.
    for (int command = 5048; command <= 5052; ++command)
        view->OnToolCommand(command);
    std::vector<CWebPayPal*> buttons = Buttons(doc);
    // A fatal check, because the loop below indexes the list up to 4.
    ASSERT_EQ(buttons.size(), 5u);
    for (int type = 0; type < 5; ++type) {
        EXPECT_EQ(buttons[static_cast<size_t>(type)]->GetButtonType(), type);
        EXPECT_EQ(buttons[static_cast<size_t>(type)]->GetName(), CString::Formatted("PayPal%d", type + 1));
    }
    view->grab();   // the first drawing loads every picture
    for (CWebPayPal* b : buttons)
        EXPECT_TRUE(b->GetPicture().IsValid()) << b->GetName().str();

    // The subscription gets its own picture, a price and a trial.
    const CString picture = WritePicture(TempFolder(), "join.bmp", 64, 20);
    ui.answer = [&picture](QDialog* d) {
        auto* list = d->findChild<QComboBox*>("id_5034");
        if (!list)
            return int(QDialog::Rejected);
        list->setCurrentIndex(8);
        // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal
        // is sent by hand to make the sheet react. Index 8 is the custom picture entry.
        emit list->activated(8);
        d->findChild<QLineEdit*>("id_490")->setText(toQString(picture));
        d->findChild<QLineEdit*>("id_5025")->setText("Club");
        // The subscription sheet also has a combo box named id_5018, on its URLs page. Asking for
        // a QLineEdit picks the price field.
        d->findChild<QLineEdit*>("id_5018")->setText("6.00");
        d->findChild<QLineEdit*>("id_5024")->setText("1.00");
        d->accept();
        return d->result();
    };
    buttons[3]->Properties();
    EXPECT_EQ(buttons[3]->GetValues().pictureStyle, 8);
    EXPECT_EQ(buttons[3]->GetPicture().GetSize(), CSize(64, 20));
    // Kept as the reference for the undo check below. It covers the price and the trial as well as
    // the name.
    const CString edited = buttons[3]->GetHTML(FALSE, FALSE);
    EXPECT_GE(edited.Find("name=\"a1\" value=\"1.00\""), 0);

    // A second edit, then undo: the first edit's values come back.
    ui.answer = [](QDialog* d) {
        d->findChild<QLineEdit*>("id_5025")->setText("Other");
        d->accept();
        return d->result();
    };
    buttons[3]->Properties();
    EXPECT_EQ(buttons[3]->GetValues().itemName, "Other");
    view->OnEditUndo();
    // The undo may have put other objects in the document, so the pointers are fetched again
    // before use.
    buttons = Buttons(doc);
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[3]->GetValues().itemName, "Club");
    EXPECT_EQ(buttons[3]->GetHTML(FALSE, FALSE), edited);

    const CString documents = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(documents);
    const CString file = documents + "shop.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    // A second, empty document, so that what is compared below can come from nowhere but the saved
    // file.
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    std::vector<CWebPayPal*> loaded = Buttons(reopened);
    ASSERT_EQ(loaded.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(loaded[i]->GetHTML(FALSE, FALSE), buttons[i]->GetHTML(FALSE, FALSE)) << i;

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(reopened.GetObjects(), out + "shop.html", FALSE));
    // The streamed message is evaluated on failure alone, so GetAt(0) is not reached while the
    // error list is empty.
    EXPECT_TRUE(generator.GetErrors().IsEmpty()) << generator.GetErrors().GetAt(0).str();
    const QByteArray page = ReadAll(out + "shop.html");
    EXPECT_EQ(page.count("<form action=\"https://www.paypal.com/cgi-bin/webscr\" method=\"post\">"), 5);
    // The page names the picture without a folder, so it shows only if the generator also puts a
    // copy next to the page. The next check compares that copy byte for byte.
    EXPECT_TRUE(page.contains("src=\"join.bmp\""));
    EXPECT_EQ(ReadAll(out + "join.bmp"), ReadAll(picture)) << "the custom picture beside the page";

    // The view goes first, while the document it points to and the installed shell still exist.
    // The shell pointer is then cleared before the local ui object is destroyed.
    view.reset();
    SetShellUi(nullptr);
    CDrawTool::ResetState();
}
