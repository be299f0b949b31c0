// What a user does with a form on the canvas: draw it, put fields into it
// with the insert and form-control tools, move it (the fields follow),
// edit a field's sheet, undo, save, reopen and generate.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "controls/namevaluedlg.h"
#include "forms_env.h"
#include "model/veltranodoc.h"
#include "modeldlg/propertysheet.h"
#include "objects/forms/webbutton.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webfielddlgs.h"
#include "objects/forms/webtextarea.h"
#include "platform/cp1252.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webform.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/shellui.h"

using namespace forms_test;

namespace {

// Answers every sheet by running a step on it, then pressing OK.
class AnsweringUi : public CShellUi
{
public:
    // No window is shown: the step runs first so that its edits are in the controls when accept()
    // runs, and an empty answer stands for an untouched OK.
    int Exec(QDialog* dialog) override
    {
        ++asked;
        if (answer)
            answer(dialog);
        dialog->accept();
        return QDialog::Accepted;
    }
    // Stays set until replaced, so a test that opens a second sheet must give a new step or the
    // old one runs again.
    std::function<void(QDialog*)> answer;
    int asked = 0;
};

// Each test starts from default settings, a reset tool and an empty document in a 700 by 500 view.
// Settings, tool state and shell UI are shared by the whole program, hence they are set anew for
// each test.
class FormCanvasFlow : public testing::Test
{
protected:
    FormCanvasFlow()
    {
        CanvasSettings() = CAppSettings();
        CanvasSettings().m_bEnableDragDrop = TRUE;
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(700, 500);
        view->OnInitialUpdate();
        SetShellUi(&ui);
    }
    ~FormCanvasFlow() override
    {
        // The shell was given a plain pointer to ui, so it is cleared before ui is destroyed; the
        // view goes next, while the document it was made for still exists.
        SetShellUi(nullptr);
        view.reset();
        CDrawTool::ResetState();
    }
    // Presses at from, moves half way, then to the end, and releases there. Tool 0 sends no
    // command, so the drag is made with the tool already current, as the tests do to move objects.
    void Drag(int tool, CPoint from, CPoint to)
    {
        if (tool)
            view->OnToolCommand(tool);
        view->HandleLButtonDown(0, from);
        view->HandleMouseMove(0, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        view->HandleMouseMove(0, to);
        view->HandleLButtonUp(0, to);
    }
    // PageToClient takes a rectangle, so the point goes in as an empty one and comes back as its
    // top left corner.
    CPoint Client(int x, int y) const { return view->PageToClient(CRect(x, y, x, y)).TopLeft(); }
    // Gives the first object of the type in document order, or null. Call it again after an undo,
    // a redo or a sheet, as the tests do, rather than rely on an older pointer.
    template <typename T>
    T* Find() const
    {
        for (const auto& obj : doc.GetObjects())
            if (auto* hit = dynamic_cast<T*>(obj.get()))
                return hit;
        return nullptr;
    }

    AnsweringUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

TEST_F(FormCanvasFlow, DrawFillMoveEditUndoSaveReopenGenerate)
{
    Drag(5011, Client(50, 50), Client(400, 300));
    auto* form = Find<CWebForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetNormalizedRect(), CRect(50, 50, 400, 300));

    Drag(5005, Client(100, 100), Client(260, 110));
    auto* box = Find<CWebEditbox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParentId(), form->GetId()) << "the new field lies inside the form";

    Drag(5007, Client(100, 200), Client(140, 240));
    auto* check = Find<CWebButton>();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetKind(), CWebButton::Checkbox);
    EXPECT_EQ(check->GetRect(), CRect(100, 200, 120, 220)) << "the form-control tool's square";
    EXPECT_EQ(form->GetChildIds(), (std::vector<int>{box->GetId(), check->GetId()}));

    // Moving the form by its empty part moves both fields.
    const CRect boxBefore = box->GetRect();
    // (350, 280) is inside the form but below and right of both fields, so the form itself is
    // picked up; it moves by 20 each way.
    Drag(0, Client(350, 280), Client(370, 300));
    EXPECT_EQ(form->GetNormalizedRect(), CRect(70, 70, 420, 320));
    EXPECT_EQ(box->GetRect(), CRect(boxBefore.left + 20, boxBefore.top + 20, boxBefore.right + 20,
                                    boxBefore.bottom + 20));
    EXPECT_EQ(check->GetRect(), CRect(120, 220, 140, 240));

    // Dragging the check box out of the form makes it top-level.
    Drag(0, Client(130, 230), Client(530, 230));
    // The check box moved 400 to the right, from 120 to 520, past the form's right edge at 420; -1
    // stands for no parent.
    EXPECT_EQ(check->GetParentId(), -1);
    EXPECT_EQ(form->GetChildIds(), (std::vector<int>{box->GetId()}));

    ui.answer = [](QDialog* sheet) {
        auto* value = sheet->findChild<QLineEdit*>("id_1205");
        // ASSERT leaves only the lambda, not the test: the sheet is still accepted and the test
        // runs on with the failure recorded.
        ASSERT_NE(value, nullptr);
        value->setText("hello");
    };
    box->Properties();
    EXPECT_EQ(ui.asked, 1);
    EXPECT_EQ(box->GetValue(), "hello");

    view->OnEditUndo();
    // Undo may replace the document's objects, so both pointers are looked up again before use.
    box = Find<CWebEditbox>();
    form = Find<CWebForm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), "");
    EXPECT_EQ(box->GetParentId(), form->GetId()) << "undo rebuilds the membership";
    view->OnEditRedo();
    box = Find<CWebEditbox>();
    EXPECT_EQ(box->GetValue(), "hello");

    const CString folder = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(folder);
    const CString file = folder + "form.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 3);
    CWebForm* loadedForm = nullptr;
    for (const auto& obj : reopened.GetObjects())
        if (auto* f = dynamic_cast<CWebForm*>(obj.get()))
            loadedForm = f;
    ASSERT_NE(loadedForm, nullptr);
    ASSERT_EQ(loadedForm->GetChildIds().size(), 1u);
    auto* loadedBox = dynamic_cast<CWebEditbox*>(reopened.FindObjectById(loadedForm->GetChildIds()[0]));
    ASSERT_NE(loadedBox, nullptr);
    EXPECT_EQ(loadedBox->GetValue(), "hello");

    CHTMLGenerator generator;
    // The z-index count is shared by all generators, so it is set back before a page is generated.
    CHTMLGenerator::ResetZIndex();
    const CString page = generator.GetPageHTML(reopened.GetObjects(), nullptr);
    const int formAt = page.Find("<form name=\"\" method=\"POST\" action=\"\" enctype=\"text/plain\" id=\"Form1\">");
    ASSERT_GE(formAt, 0) << page.str();
    // The form was moved to (70, 70) and the field to (120, 120), which leaves 50 and 50 inside
    // the form.
    const int boxAt = page.Find("<input type=\"text\" id=\"Editbox1\" style=\"position:absolute;left:50px;top:50px;");
    EXPECT_GT(boxAt, formAt) << "the field is written inside the form, relative to it";
    EXPECT_GT(page.Find("</form>"), boxAt);
    EXPECT_GT(page.Find("<input type=\"checkbox\" id=\"Checkbox1\""), page.Find("</form>"));
}

// A '|' typed into a combo box's option or a form's hidden field stays in
// its row: stored as "&#124;" (as the import stores it), written so into the
// page, where the browser shows '|', and shown as '|' when the sheet opens again.
TEST_F(FormCanvasFlow, BarsTypedIntoRowsStayInTheirRows)
{
    Drag(5011, Client(50, 50), Client(400, 300));
    Drag(5009, Client(100, 100), Client(260, 120));
    auto* form = Find<CWebForm>();
    auto* combo = Find<CWebCombobox>();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(combo, nullptr);
    // A copy from before the edit: its size is the index of the row to be added, whatever options
    // a new combo box starts with.
    const CStringArray itemsBefore = combo->GetItems();

    ui.answer = [](QDialog* sheet) {
        auto* page = sheet->findChild<CWebComboboxPage1*>();
        ASSERT_NE(page, nullptr);
        // The inner dialog does not go through the shell UI but through this hook, which must be
        // set before the click below, since the click opens the dialog.
        page->runDialog = [](CAddItemDlg& dlg) {
            dlg.findChild<QLineEdit*>("id_1580")->setText("Red | Blue");
            dlg.findChild<QLineEdit*>("id_1205")->setText("r|b");
            dlg.accept();
            return int(QDialog::Accepted);
        };
        page->findChild<QPushButton*>("id_1239")->click();
    };
    // Three pixels in from the corner hits the combo box, so the double click opens its sheet and
    // not the form's.
    const CRect client = view->PageToClient(combo->GetNormalizedRect());
    view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 3, client.top + 3));
    combo = Find<CWebCombobox>();
    ASSERT_EQ(combo->GetItems().GetSize(), itemsBefore.GetSize() + 1);
    const CString item = combo->GetItems()[itemsBefore.GetSize()];
    // A row is text, value and state with '|' between them, and Field counts from 1. Left
    // unescaped, the typed bars would make five fields and No would no longer be the third.
    EXPECT_EQ(item, "Red &#124; Blue|r&#124;b|No");
    EXPECT_EQ(item.Field('|', 1), "Red &#124; Blue");
    EXPECT_EQ(item.Field('|', 3), "No") << "the row keeps its state";
    EXPECT_GE(combo->GetHTML(TRUE, FALSE).Find("<option value=\"r&#124;b\">Red &#124; Blue</option>"), 0)
        << combo->GetHTML(TRUE, FALSE).str();

    // Opened again, the sheet shows what was typed; OK keeps the row.
    QString shownText, shownValue;
    ui.answer = [&](QDialog* sheet) {
        auto* list = sheet->findChild<QTreeWidget*>("id_179");
        ASSERT_NE(list, nullptr);
        // The added row is the last. Its texts are copied out because the list belongs to the
        // sheet and cannot be relied on once the sheet has closed.
        const QTreeWidgetItem* row = list->topLevelItem(list->topLevelItemCount() - 1);
        shownText = row->text(0);
        shownValue = row->text(1);
    };
    view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 3, client.top + 3));
    combo = Find<CWebCombobox>();
    EXPECT_EQ(shownText, "Red | Blue");
    EXPECT_EQ(shownValue, "r|b");
    // Opening unescapes the row and OK escapes it once more, so an untouched round trip must not
    // leave the bars escaped twice.
    EXPECT_EQ(combo->GetItems()[itemsBefore.GetSize()], item);

    // The form's hidden fields: name and value may hold '|' too.
    ui.answer = [](QDialog* sheet) {
        auto* list = sheet->findChild<CNameValueList*>();
        ASSERT_NE(list, nullptr);
        list->runDialog = [](CAddHiddenFieldDlg& dlg) {
            dlg.findChild<QLineEdit*>("id_142")->setText("a|b");
            dlg.findChild<QLineEdit*>("id_1205")->setText("x|y");
            dlg.accept();
            return int(QDialog::Accepted);
        };
        list->OnAdd();
    };
    form = Find<CWebForm>();
    form->Properties();
    form = Find<CWebForm>();
    ASSERT_EQ(form->GetHiddenFields().GetSize(), 1);
    EXPECT_EQ(form->GetHiddenFields()[0], "a&#124;b|x&#124;y");
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    const CString page = generator.GetPageHTML(doc.GetObjects(), nullptr);
    EXPECT_GE(page.Find("<input type=\"hidden\" name=\"a&#124;b\" value=\"x&#124;y\">"), 0) << page.str();
}

TEST_F(FormCanvasFlow, DeletingAFormDeletesItsFields)
{
    Drag(5011, Client(20, 20), Client(300, 200));
    Drag(5010, Client(40, 60), Client(60, 80));
    auto* button = Find<CWebButton>();
    ASSERT_NE(button, nullptr);
    // The 20 by 20 drag only sets the corner: the button is 75 by 24 from (40, 60), giving 115 and
    // 84.
    EXPECT_EQ(button->GetRect(), CRect(40, 60, 115, 84));
    EXPECT_NE(button->GetParentId(), -1);
    // Only the form is selected; the button goes with it, and a single undo brings both back.
    view->Select(Find<CWebForm>());
    view->OnEditClear();
    EXPECT_EQ(doc.GetObjectCount(), 0);
    view->OnEditUndo();
    EXPECT_EQ(doc.GetObjectCount(), 2);
}

} // namespace

namespace {

QStringList SheetPageTitles(QDialog* dialog)
{
    QStringList titles;
    // A dialog that is no property sheet gives an empty list, which fails the comparison instead
    // of crashing.
    if (auto* sheet = qobject_cast<CPropertySheet*>(dialog))
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            titles << sheet->GetPage(i)->Title();
    return titles;
}

} // namespace

// The sheets of the fields with a look: their four pages, the object's name
// shown for a field without a name of its own (an untouched OK keeps it
// without one), and a typed name stored on OK.
TEST(LookFieldSheets, PagesAndFieldNamesGoBackToTheField)
{
    // No fixture here, so the test installs ui itself and must clear it at the end, before this
    // local is gone.
    AnsweringUi ui;
    SetShellUi(&ui);
    CVeltranoDoc doc;
    struct Case
    {
        CWebLookField* field;
        const char* title;
    };
    auto* box = new CWebEditbox(CRect(10, 10, 90, 36));
    auto* area = new CWebTextArea(CRect(10, 50, 90, 110));
    auto* combo = new CWebCombobox(CRect(10, 120, 90, 140));
    const Case cases[] = {{box, "Editbox Properties"}, {area, "Textarea Properties"}, {combo, "Combobox Properties"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        doc.AddObject(c.field);
        const CString objectName = c.field->GetName();
        ASSERT_FALSE(objectName.IsEmpty());
        QString shownName;
        QStringList pages;
        QString title;
        ui.answer = [&](QDialog* sheet) {
            title = sheet->windowTitle();
            pages = SheetPageTitles(sheet);
            shownName = sheet->findChild<QLineEdit*>("id_142")->text();
        };
        c.field->Properties();
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(pages, (QStringList{"General", "Style", "Events", "Validate"}));
        EXPECT_EQ(shownName, toQString(objectName));
        EXPECT_TRUE(c.field->GetFieldName().IsEmpty()) << "an untouched OK gives the field no name of its own";

        ui.answer = [](QDialog* sheet) { sheet->findChild<QLineEdit*>("id_142")->setText("typed"); };
        c.field->Properties();
        EXPECT_EQ(c.field->GetFieldName(), "typed");
    }
    SetShellUi(nullptr);
}
