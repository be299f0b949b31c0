// The Events page and the Add Event dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "controls/numberedit.h"
#include "modeldlg/addeventdlg.h"
#include "modeldlg/eventsdlg.h"
#include "testkinds.h"

namespace {

QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// An Events page whose Add/Edit dialog is answered by a function.
class ScriptedEventsPage : public CEventsDlg
{
public:
    std::function<int(CAddEventDlg&)> answer;
    QStringList offered;

protected:
    // Takes the place of a modal run. InitDialog fills the controls, the offered names are copied
    // before the answer can change anything, and the answer's return code decides whether the page
    // takes the dialog's values.
    int RunEventDialog(CAddEventDlg& dialog) override
    {
        dialog.InitDialog();
        offered = Items(dialog.findChild<QComboBox*>(QStringLiteral("id_391")));
        return answer(dialog);
    }
};

CEventEx Entry(const char* event, int action, const char* target)
{
    CEventEx e;
    e.m_strEvent = event;
    e.m_nAction = action;
    e.m_strTarget = target;
    return e;
}

} // namespace

TEST(EventsPage, OfferedEventsPerKind)
{
    // The count together with the last name pins both the length and the end of a kind's list; the
    // names in between are not compared here.
    struct Case { int tool; int count; const char* last; };
    const Case cases[] = {{5003, 6, "onMouseUp"}, {5001, 6, "onMouseUp"}, {5005, 10, "onChange"},
                          {5009, 10, "onChange"}, {5008, 9, "onChange"}, {5007, 8, "onBlur"},
                          {5011, 1, "onSubmit"}};
    for (const Case& c : cases) {
        const QStringList names = GetOfferedEvents(c.tool);
        EXPECT_EQ(names.size(), c.count) << c.tool;
        EXPECT_EQ(names.last(), QLatin1String(c.last)) << c.tool;
    }
}

TEST(EventsPage, AddEditRemoveAndApply)
{
    CVeltranoDoc doc;
    ScriptedEventsPage page;
    page.m_pDocument = &doc;
    // Tool 5011 offers the single name onSubmit, so the onClick entry stored next is one the
    // dialog cannot show. The edit step further down depends on that mismatch.
    page.m_nToolId = 5011;
    page.m_events.Add(Entry("onClick", 0, "Layer1"));
    page.OnInitPage();
    ASSERT_EQ(page.List()->topLevelItemCount(), 1);
    EXPECT_EQ(page.List()->topLevelItem(0)->text(1), QStringLiteral("Show"));

    // This answer works through the controls and then calls accept, which copies them into the
    // dialog's members. Index 2 is the Move action; 120 and 45 must arrive in the new row as m_nX
    // and m_nY.
    page.answer = [](CAddEventDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Add Event"));
        d.findChild<QComboBox*>(QStringLiteral("id_183"))->setCurrentIndex(2);
        d.findChild<CNumberEdit*>(QStringLiteral("id_474"))->setValue(120);
        d.findChild<CNumberEdit*>(QStringLiteral("id_473"))->setValue(45);
        d.accept();
        return QDialog::Accepted;
    };
    page.OnAdd();
    // A form offers only onSubmit, whatever was stored before.
    EXPECT_EQ(page.offered, QStringList{QStringLiteral("onSubmit")});
    ASSERT_EQ(page.GetRowCount(), 2);
    EXPECT_EQ(page.GetRow(1).m_strEvent, "onSubmit");
    EXPECT_EQ(page.GetRow(1).m_nAction, 2);
    EXPECT_EQ(page.GetRow(1).m_nX, 120);
    EXPECT_EQ(page.GetRow(1).m_nY, 45);
    EXPECT_EQ(page.List()->topLevelItem(1)->text(1), QStringLiteral("Move"));

    // Editing the stored onClick, which a form does not offer, selects the
    // first offered name.
    page.List()->topLevelItem(0)->setSelected(true);
    page.answer = [](CAddEventDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Event"));
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("id_391"))->currentText(), QStringLiteral("onSubmit"));
        d.accept();
        return QDialog::Accepted;
    };
    page.OnEdit();
    EXPECT_EQ(page.GetRow(0).m_strEvent, "onSubmit");
    EXPECT_EQ(page.List()->topLevelItem(0)->text(0), QStringLiteral("onSubmit"));

    // Until the sheet's OK the owner's array is untouched.
    ASSERT_EQ(page.m_events.GetSize(), 1);
    EXPECT_EQ(page.m_events[0].m_strEvent, "onClick");

    // Row 0 is still selected from the edit, so it is the one removed. The added Move row is left,
    // which is why the owner's array ends up with action 2 after OnApply.
    page.OnRemove();
    ASSERT_EQ(page.GetRowCount(), 1);
    page.OnApply();
    ASSERT_EQ(page.m_events.GetSize(), 1);
    EXPECT_EQ(page.m_events[0].m_nAction, 2);

    // Applying an empty row list has to empty the owner's array too, not leave the last applied
    // entry behind.
    page.OnRemoveAll();
    page.OnApply();
    EXPECT_EQ(page.m_events.GetSize(), 0);
}

// Edit hands every field of the entry to the dialog and takes every field
// back from it.
TEST(EventsPage, EditPassesEveryFieldBothWays)
{
    ScriptedEventsPage page;
    // The fields get values that differ from one another, such as 11 and 22 for the two
    // coordinates, so two fields swapped on the way would fail the checks.
    CEventEx stored = Entry("onMouseOver", 3, "Box");
    stored.m_nX = 11;
    stored.m_nY = 22;
    stored.m_strImage = "a.gif";
    stored.m_strScript = "a()";
    page.m_events.Add(stored);
    page.OnInitPage();
    page.List()->topLevelItem(0)->setSelected(true);
    page.answer = [](CAddEventDlg& d) {
        EXPECT_EQ(d.m_strEvent, "onMouseOver");
        EXPECT_EQ(d.m_nAction, 3);
        EXPECT_EQ(d.m_nX, 11);
        EXPECT_EQ(d.m_nY, 22);
        EXPECT_EQ(d.m_strTarget, "Box");
        EXPECT_EQ(d.m_strImage, "a.gif");
        EXPECT_EQ(d.m_strScript, "a()");
        // These are written straight to the members without calling accept, because accept reads
        // the controls back and would overwrite them with the values InitDialog put there.
        d.m_strEvent = "onClick";
        d.m_nAction = 4;
        d.m_nX = 33;
        d.m_nY = 44;
        d.m_strTarget = "Other";
        d.m_strImage = "b.gif";
        d.m_strScript = "b()";
        return QDialog::Accepted;
    };
    page.OnEdit();
    const CEventEx& row = page.GetRow(0);
    EXPECT_EQ(row.m_strEvent, "onClick");
    EXPECT_EQ(row.m_nAction, 4);
    EXPECT_EQ(row.m_nX, 33);
    EXPECT_EQ(row.m_nY, 44);
    EXPECT_EQ(row.m_strTarget, "Other");
    EXPECT_EQ(row.m_strImage, "b.gif");
    EXPECT_EQ(row.m_strScript, "b()");
}

TEST(EventsPage, EditWithoutSelectionAndCancelledDialogsChangeNothing)
{
    ScriptedEventsPage page;
    page.m_events.Add(Entry("onMouseOver", 1, "Box"));
    page.OnInitPage();
    // Counts how often the dialog opens. Edit without a selection must not open it, so the count
    // stays 0; after a row is selected, Edit and Add open it once apiece, giving 2 even though
    // both are rejected.
    int runs = 0;
    page.answer = [&runs](CAddEventDlg&) { ++runs; return QDialog::Rejected; };
    page.OnEdit();
    EXPECT_EQ(runs, 0);
    page.OnRemove();
    EXPECT_EQ(page.GetRowCount(), 1);

    page.List()->topLevelItem(0)->setSelected(true);
    page.OnEdit();
    page.OnAdd();
    EXPECT_EQ(runs, 2);
    // Apply still writes the rows back after the two cancelled dialogs, so comparing the whole
    // entry shows that neither of them altered the row.
    page.OnApply();
    ASSERT_EQ(page.m_events.GetSize(), 1);
    EXPECT_EQ(page.m_events[0], Entry("onMouseOver", 1, "Box"));
}

TEST(AddEvent, ParameterFieldsFollowTheAction)
{
    CAddEventDlg dialog;
    // Has to be set before InitDialog, which fills the event list from it.
    dialog.m_eventNames = GetOfferedEvents(5003);
    dialog.InitDialog();
    auto* action = dialog.findChild<QComboBox*>(QStringLiteral("id_183"));
    // Asks isHidden and not isVisible, since the dialog itself is never shown here and its
    // children would count as invisible whatever the action.
    auto shown = [&dialog](const char* id) { return !dialog.findChild<QWidget*>(QLatin1String(id))->isHidden(); };
    auto* label1 = dialog.findChild<QLabel*>(QStringLiteral("id_246"));
    auto* target = dialog.findChild<QComboBox*>(QStringLiteral("id_150"));

    // A null label means the first label is hidden. Action 2, for example, shows both number
    // fields and their second label, and the first label reads "Left:".
    struct Case { int action; bool move, image, script; const char* label; };
    const Case cases[] = {{0, false, false, false, nullptr}, {2, true, false, false, "Left:"},
                          {3, false, true, false, "Filename:"}, {4, false, false, true, "Javascript:"},
                          {7, false, false, false, nullptr}};
    // The cases share one dialog and run in order, so they also check that fields are hidden
    // again: action 3 must take away the coordinates that action 2 brought up.
    for (const Case& c : cases) {
        action->setCurrentIndex(c.action);
        EXPECT_EQ(shown("id_474"), c.move) << c.action;
        EXPECT_EQ(shown("id_473"), c.move) << c.action;
        EXPECT_EQ(shown("id_247"), c.move) << c.action;
        EXPECT_EQ(shown("id_127"), c.image) << c.action;
        EXPECT_EQ(shown("id_128"), c.image) << c.action;
        EXPECT_EQ(shown("id_200"), c.script) << c.action;
        EXPECT_EQ(shown("id_246"), c.label != nullptr) << c.action;
        if (c.label) {
            EXPECT_EQ(label1->text(), QLatin1String(c.label));
        }
        // Among these cases the Javascript action, index 4, is the one that disables the target
        // list.
        EXPECT_EQ(target->isEnabled(), c.action != 4) << c.action;
    }
    EXPECT_EQ(Items(action).at(4), QStringLiteral("Javascript Function"));
    EXPECT_EQ(Items(dialog.findChild<QComboBox*>(QStringLiteral("id_391"))).first(), QStringLiteral("onClick"));
}

TEST(AddEvent, TargetsLeaveOutBookmarksAndPublishersAndKeepAMissingTarget)
{
    // Declared before the dialogs, which hold a plain pointer to it, so it outlives them.
    CVeltranoDoc doc;
    AddNamed(doc, new TestBox, "Zeta");
    AddNamed(doc, new CWebBookmark("top"), "Bookmark1");
    AddNamed(doc, new CWebFilePublisher, "Publisher1");
    AddNamed(doc, new TestBox, "alpha");

    CAddEventDlg dialog;
    dialog.m_pDocument = &doc;
    dialog.m_strTarget = "Zeta";
    dialog.InitDialog();
    auto* target = dialog.findChild<QComboBox*>(QStringLiteral("id_150"));
    // The order ignores case: a plain byte comparison would put "Zeta" before "alpha", because
    // capitals have lower codes.
    EXPECT_EQ(Items(target), (QStringList{QStringLiteral("alpha"), QStringLiteral("Zeta")}));
    EXPECT_EQ(target->currentText(), QStringLiteral("Zeta"));

    CAddEventDlg stale;
    stale.m_pDocument = &doc;
    stale.m_strTarget = "Deleted";
    stale.m_nAction = 4;
    stale.m_strScript = "history.back();";
    stale.InitDialog();
    // A target that no longer exists leaves the list without a selection. Accepting must then keep
    // the stored name "Deleted" and not replace it with the empty selection.
    EXPECT_EQ(stale.findChild<QComboBox*>(QStringLiteral("id_150"))->currentIndex(), -1);
    stale.findChild<QComboBox*>(QStringLiteral("id_200"))->setEditText(QStringLiteral("window.print();"));
    stale.accept();
    EXPECT_EQ(stale.m_strTarget, "Deleted");
    EXPECT_EQ(stale.m_strScript, "window.print();");
    EXPECT_EQ(stale.m_nAction, 4);
}
