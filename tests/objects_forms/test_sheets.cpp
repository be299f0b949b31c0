// The pages of the form kinds' sheets, driven offscreen: what OK writes
// back, what Cancel leaves, what gets enabled.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>

#include "controls/colorcombobox.h"
#include "controls/namevaluedlg.h"
#include "objects/forms/fieldpages.h"
#include "objects/forms/webfielddlgs.h"
#include "objects/forms/webformdlg.h"
#include "platform/cp1252.h"
#include "platform/syscolors.h"
#include "shell/shellui.h"
#include "support/colorswatch.h"

namespace {

// Finds a child widget by the object name built from its number: Control<QLineEdit>(&dlg, 142)
// looks for "id_142". findChild returns null unless the name and the type W both match, and the
// tests use the result at once, so renumbering a control or changing its class means changing the
// calls here too.
template <typename W>
W* Control(QWidget* page, int id)
{
    return page->findChild<W*>(QStringLiteral("id_%1").arg(id));
}

TEST(FormSheets, NameValueListAddsEditsAndCancels)
{
    // The first caption belongs to OnAdd and the second to OnEdit; the two title checks below tell
    // them apart.
    CNameValueList list(QStringLiteral("Add Hidden Field"), QStringLiteral("Edit Hidden Field"));
    CStringArray entries;
    entries.Add("id|42");
    list.SetEntries(entries);
    QString title;
    // The lambda plays the user: it fills the controls, and its return value tells the list
    // whether to take them. It captures by reference so that the title can be checked after the
    // call.
    list.runDialog = [&](CAddHiddenFieldDlg& dlg) {
        title = dlg.windowTitle();
        Control<QLineEdit>(&dlg, 142)->setText("k");
        // '|' also separates name and value in a stored row, so a typed one has to be written as
        // an entity: "k" and "a|b" become "k|a&#124;b", while the list column shows "a|b" again.
        Control<QLineEdit>(&dlg, 1205)->setText("a|b");
        dlg.accept();
        return int(QDialog::Accepted);
    };
    list.OnAdd();
    EXPECT_EQ(title, "Add Hidden Field");
    list.OnEdit();
    EXPECT_EQ(list.GetEntries().GetSize(), 2) << "Edit without a selected row does nothing";

    list.List()->setCurrentItem(list.List()->topLevelItem(0));
    QString shownName;
    list.runDialog = [&](CAddHiddenFieldDlg& dlg) {
        title = dlg.windowTitle();
        shownName = Control<QLineEdit>(&dlg, 142)->text();
        // The value is changed before the rejection, so an unchanged row proves that typed text
        // was dropped, not that there was nothing to write.
        Control<QLineEdit>(&dlg, 1205)->setText("changed");
        return int(QDialog::Rejected);
    };
    list.OnEdit();
    EXPECT_EQ(title, "Edit Hidden Field");
    EXPECT_EQ(shownName, "id");
    ASSERT_EQ(list.GetEntries().GetSize(), 2);
    EXPECT_EQ(list.GetEntries()[0], "id|42") << "Cancel leaves the row";
    EXPECT_EQ(list.GetEntries()[1], "k|a&#124;b") << "a typed '|' does not split the row";
    EXPECT_EQ(list.List()->topLevelItem(1)->text(1), "a|b");

    // Row 0 is still current from the cancelled edit, so "id|42" goes and the added row moves up
    // to index 0.
    list.OnDelete();
    ASSERT_EQ(list.GetEntries().GetSize(), 1);
    EXPECT_EQ(list.GetEntries()[0], "k|a&#124;b");

    CAddHiddenFieldDlg plain;
    plain.ShowValues();
    EXPECT_EQ(plain.windowTitle(), "Add Hidden Field") << "an empty caption keeps the title";
}

TEST(FormSheets, FormPagesWriteBackAndRefuseAZeroGrid)
{
    FormValues v;
    v.formName = "f";
    // This page test edits no hidden field; the entry is here to show that OnApply carries values
    // it was not asked to change.
    v.hiddenFields.Add("a|1");
    CWebFormPage1 general(v);
    general.OnInitPage();
    Control<QLineEdit>(&general, 183)->setText("post.php");
    // The combo box index is itself the stored method, so index 1 comes back as method 1.
    Control<QComboBox>(&general, 440)->setCurrentIndex(1);
    Control<QComboBox>(&general, 184)->setCurrentText("multipart/form-data");
    general.OnApply();
    EXPECT_EQ(general.m_values.action, "post.php");
    EXPECT_EQ(general.m_values.method, 1);
    EXPECT_EQ(general.m_values.encType, "multipart/form-data");
    EXPECT_EQ(general.m_values.hiddenFields, v.hiddenFields);

    // The second argument is the page colour that a chosen background is compared with when the
    // page is applied.
    CWebFormPage2 layout(v, RGB(255, 255, 255));
    layout.OnInitPage();
    auto* width = Control<QSpinBox>(&layout, 163);
    // QSpinBox clamps setValue to its range, so asking for 0 leaves the minimum, 1.
    width->setValue(0);
    EXPECT_EQ(width->value(), 1) << "a grid step of 0 cannot be typed";
    // A differing colour goes first, so that inheritBackColor is seen to go off and then on again
    // when the page colour is chosen; the reverse order would not show the flag being restored.
    layout.ChooseColor(RGB(1, 2, 3));
    layout.OnApply();
    EXPECT_FALSE(layout.m_values.inheritBackColor);
    EXPECT_EQ(layout.m_values.backColor, RGB(1, 2, 3));
    layout.ChooseColor(RGB(255, 255, 255));
    layout.OnApply();
    EXPECT_TRUE(layout.m_values.inheritBackColor) << "the page colour means no colour of its own";
}

TEST(FormSheets, PushButtonCaptionFollowsTheType)
{
    // The button starts with the stock caption "Submit" and state 1. Changing the type replaces a
    // stock caption, here by "Reset", but a caption that was typed in survives the next change.
    CWebButtonDlg page(CWebButton::PushButton, {"b", "Submit", 1});
    page.OnInitPage();
    Control<QAbstractButton>(&page, 1221)->click();
    EXPECT_EQ(Control<QLineEdit>(&page, 1205)->text(), "Reset");
    Control<QLineEdit>(&page, 1205)->setText("Send it");
    // click() is used because it emits clicked() as a mouse press would, which setChecked() does
    // not.
    Control<QAbstractButton>(&page, 1222)->click();
    page.OnApply();
    EXPECT_EQ(page.m_values.value, "Send it");
    EXPECT_EQ(page.m_values.state, 0);
}

TEST(FormSheets, ComboItemsEditAndMove)
{
    ComboboxValues v;
    // An item row is text, value and the initial selection as Yes or No, separated by '|'.
    v.items.Add("One|1|No");
    v.items.Add("Two|2|Yes");
    CWebComboboxPage1 page(v);
    page.OnInitPage();
    QTreeWidget* list = page.List();
    // Editing and moving work on the current row, so the second item has to be made current first.
    list->setCurrentItem(list->topLevelItem(1));
    // -1 would show that the dialog was not run at all, which 0 (opened as not selected) could
    // not.
    int shownState = -1;
    QString title;
    page.runDialog = [&](CAddItemDlg& dlg) {
        title = dlg.windowTitle();
        shownState = dlg.findChild<QRadioButton*>("id_177")->isChecked() ? 1 : 0;
        // Radio button 178 is the No answer, so the edited row must end in "No" although it opened
        // with Yes.
        dlg.findChild<QRadioButton*>("id_178")->setChecked(true);
        Control<QLineEdit>(&dlg, 1580)->setText("Deux");
        dlg.accept();
        return int(QDialog::Accepted);
    };
    page.OnEdit();
    EXPECT_EQ(title, "Edit Item");
    EXPECT_EQ(shownState, 1) << "a row reading Yes opens as selected";
    page.OnMoveDown();   // the last row stays
    // Starting from One, Deux with Deux current, the move down changes nothing and the move up
    // gives Deux, One. A move down that wrapped round would leave One first after the move up.
    page.OnMoveUp();
    page.OnApply();
    ASSERT_EQ(page.m_values.items.GetSize(), 2);
    EXPECT_EQ(page.m_values.items[0], "Deux|2|No");
    EXPECT_EQ(page.m_values.items[1], "One|1|No");
    EXPECT_TRUE(list->topLevelItem(0)->isSelected()) << "the moved row stays selected";
}

TEST(FormSheets, ValidatePageEnablesByType)
{
    // The validation name is empty here, so the page shows the object's name instead, and OnApply
    // then stores that shown name although nobody typed it.
    FieldValidation v;
    CValidatePage page(v, "Editbox3");
    page.OnInitPage();
    auto* type = Control<QComboBox>(&page, 148);
    auto* letters = Control<QCheckBox>(&page, 537);
    auto* period = Control<QRadioButton>(&page, 1476);
    auto* compare1 = Control<QComboBox>(&page, 546);
    auto* value1 = Control<QLineEdit>(&page, 547);
    EXPECT_EQ(Control<QLineEdit>(&page, 1580)->text(), "Editbox3") << "the object's name stands in";
    // Type and compare are combo box indexes, the four flags the expected enabled states. Type 1
    // opens the letter box, type 2 the decimal mark and the comparison. The comparison value needs
    // type 2 and a comparison other than index 0, so {2, 0} keeps it off and {2, 2} turns it on.
    struct Case { int type; int compare; bool letters, period, compare1, value1; } cases[] = {
        {0, 0, false, false, false, false}, {1, 0, true, false, false, false}, {2, 0, false, true, true, false},
        {2, 2, false, true, true, true},    {3, 2, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The same page serves all the cases, and a combo box signals only real index changes.
        // Going from {2, 0} to {2, 2} therefore tests the comparison's signal alone, and from {2,
        // 2} to {3, 2} the type's alone.
        type->setCurrentIndex(c.type);
        compare1->setCurrentIndex(c.compare);
        EXPECT_EQ(letters->isEnabled(), c.letters) << c.type;
        EXPECT_EQ(period->isEnabled(), c.period) << c.type;
        EXPECT_EQ(compare1->isEnabled(), c.compare1) << c.type;
        EXPECT_EQ(value1->isEnabled(), c.value1) << c.type << " " << c.compare;
    }
    // The comparison is still at index 2 from the last case, so it is the comma button, 1475, that
    // disables it below.
    type->setCurrentIndex(2);
    Control<QRadioButton>(&page, 1475)->setChecked(true);
    EXPECT_FALSE(compare1->isEnabled()) << "comparisons need the period";
    // With a custom message the name field holds the message text, so its label has to change with
    // the check box.
    Control<QCheckBox>(&page, 619)->setChecked(true);
    EXPECT_EQ(Control<QLabel>(&page, 246)->text(), "&Error Message:");
    page.OnApply();
    EXPECT_EQ(page.m_values.m_validateName, "Editbox3");
    EXPECT_EQ(page.m_values.m_decimalComma, 1);
    EXPECT_EQ(page.m_values.m_customMessage, 1);
}

// Registers itself as the shell's user interface for as long as it lives and keeps the message
// texts. The destructor sets null, not the previous object, so two recorders must not overlap: the
// one made in the loop is gone before the one after it is built.
class MessageRecorder : public CShellUi
{
public:
    MessageRecorder() { SetShellUi(this); }
    ~MessageRecorder() override { SetShellUi(nullptr); }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        // Answering Ok at once means that no message box has to be opened and closed during an
        // offscreen run.
        messages << text;
        return QMessageBox::Ok;
    }
    QStringList messages;
};

TEST(FormSheets, ValidatePageTakesOnlyNumbersWhereTheScriptNeedsThem)
{
    // Signs, fractions and surrounding blanks are taken in "-2.5", ".5" and " 3 ", but a length
    // such as "-1" or "1e3" is refused. An empty length means no limit, while a chosen comparison
    // needs a number: GreaterThan with "" is refused at 550. A value whose comparison is DontCare
    // is not looked at, so words may stay there.
    struct Case
    {
        const char* min;
        const char* max;
        // The comparison constants double as the indexes of combo boxes 546 and 549.
        int compare1;
        const char* value1;
        int compare2;
        const char* value2;
        int refusedField;   // 0 when OK is taken
    } cases[] = {
        {"2", "10", GreaterOrEqual, "18", LessThan, "-2.5", 0},
        {" 3 ", "", DontCare, "words stay unused", EqualTo, ".5", 0},
        {"two", "", DontCare, "", DontCare, "", 543},
        {"", "1e3", DontCare, "", DontCare, "", 419},
        {"-1", "", DontCare, "", DontCare, "", 543},
        {"", "", LessThan, "ten", DontCare, "", 547},
        {"", "", LessThan, "1", GreaterThan, "", 550},
        {"", "", DontCare, "", GreaterThan, "5\");x(\"", 550},
    };
    for (const Case& c : cases) {
        // A new recorder for each case starts with an empty list, so the count below belongs to
        // this case alone.
        MessageRecorder ui;
        FieldValidation v;
        v.m_validationType = NumberType;
        CValidatePage page(v, "Editbox1");
        page.OnInitPage();
        Control<QLineEdit>(&page, 543)->setText(c.min);
        Control<QLineEdit>(&page, 419)->setText(c.max);
        Control<QComboBox>(&page, 546)->setCurrentIndex(c.compare1);
        Control<QLineEdit>(&page, 547)->setText(c.value1);
        Control<QComboBox>(&page, 549)->setCurrentIndex(c.compare2);
        Control<QLineEdit>(&page, 550)->setText(c.value2);
        // The result tells whether the page may be left; false means that a field was refused and
        // a message shown.
        const bool taken = page.OnKillActive();
        EXPECT_EQ(taken, c.refusedField == 0) << c.min << c.max << c.value1 << c.value2;
        EXPECT_EQ(ui.messages.size(), taken ? 0 : 1);
        if (!taken) {
            EXPECT_EQ(Control<QLineEdit>(&page, c.refusedField)->selectedText(),
                      Control<QLineEdit>(&page, c.refusedField)->text())
                << "the refused field is selected for typing again";
        }
    }
    // With a comma as the decimal mark no comparison is made, so its values
    // are not asked for.
    MessageRecorder ui;
    FieldValidation v;
    v.m_validationType = NumberType;
    v.m_decimalComma = 1;
    // In the period mode this comparison would have its value checked, as in the table above; the
    // stored comma flag alone switches that off, since no control is touched.
    v.m_compare1 = LessThan;
    v.m_compareValue1 = "1,5";
    CValidatePage page(v, "Editbox1");
    page.OnInitPage();
    EXPECT_TRUE(page.OnKillActive());
}

TEST(FormSheets, StylePageDefaultsAndTransparency)
{
    // Courier and 14 are the values that the two lists show as "Default".
    FieldLook look;
    look.font.face = "Courier";
    look.size = 14;
    CWebTextAreaPage2 page(look);
    page.OnInitPage();
    EXPECT_EQ(Control<QComboBox>(&page, 281)->currentText(), "Default");
    EXPECT_EQ(Control<QComboBox>(&page, 282)->currentText(), "Default");
    // Index 3 is bold and italic together, hence the weight of 700 and italic of 1 below.
    Control<QComboBox>(&page, 276)->setCurrentIndex(3);
    Control<QComboBox>(&page, 282)->setCurrentText("18");
    // A transparent field has no background colour to type, so its edit box is disabled.
    Control<QCheckBox>(&page, 416)->setChecked(true);
    EXPECT_FALSE(Control<QLineEdit>(&page, 182)->isEnabled());
    EXPECT_FALSE(Control<QSpinBox>(&page, 167)->isEnabled()) << "no custom border yet";
    page.OnApply();
    EXPECT_EQ(page.m_values.font.face, "Courier");
    EXPECT_EQ(page.m_values.font.weight, 700);
    EXPECT_EQ(page.m_values.font.italic, 1);
    EXPECT_EQ(page.m_values.size, 18);
    EXPECT_EQ(page.m_values.transparent, 1);

    // A face and a size the lists lack are shown as they stand, and an
    // untouched OK keeps them; a listed face shows its entry.
    const struct { const char* face; int size; const char* shownFace; const char* shownSize; } cases[] = {
        {"No Such Face", 13, "No Such Face", "13"},
        {"arial", 100, "Arial", "100"},
        {"Courier", 5, "Default", "5"},
        {"Verdana", 18, "Verdana", "18"},
    };
    // The shown text and the stored value may differ: "arial" finds the entry "Arial" whatever its
    // case, yet OnApply must give back "arial". Courier with size 5 shows that face and size turn
    // into "Default" independently.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        look.font.face = c.face;
        look.size = c.size;
        CWebTextAreaPage2 kept(look);
        kept.OnInitPage();
        kept.show();
        EXPECT_EQ(Control<QComboBox>(&kept, 281)->currentText(), c.shownFace);
        EXPECT_EQ(Control<QComboBox>(&kept, 282)->currentText(), c.shownSize);
        kept.OnInitPage();   // a second showing adds nothing
        // findText returns the first match. If the second OnInitPage had added and chosen another
        // "13", the current index would lie behind that first match.
        EXPECT_EQ(Control<QComboBox>(&kept, 282)->findText(c.shownSize), Control<QComboBox>(&kept, 282)->currentIndex());
        kept.OnApply();
        EXPECT_EQ(kept.m_values.font.face, c.face);
        EXPECT_EQ(kept.m_values.size, c.size);
    }
    // Choosing "Default" afterwards gives Courier and 14.
    look.font.face = "No Such Face";
    look.size = 13;
    CWebTextAreaPage2 chosen(look);
    chosen.OnInitPage();
    // Index 0 must still be "Default" although the unlisted face and size are now shown in the
    // lists too.
    Control<QComboBox>(&chosen, 281)->setCurrentIndex(0);
    Control<QComboBox>(&chosen, 282)->setCurrentIndex(0);
    chosen.OnApply();
    EXPECT_EQ(chosen.m_values.font.face, "Courier");
    EXPECT_EQ(chosen.m_values.size, 14);
}

TEST(FormSheets, StylePageDefaultTextColourShowsNoColourUnlikeBlack)
{
    const auto swatch = testsupport::SwatchColour;
    struct Case
    {
        COLORREF stored;
        QColor shown;
    };
    const Case cases[] = {
        {GetSysColor(COLOR_WINDOWTEXT), Qt::white},   // "Default": the window shows through an empty box
        {RGB(0, 0, 255), Qt::blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        FieldLook look;
        look.textColor = c.stored;
        CWebTextAreaPage2 page(look);
        page.resize(400, 500);
        // OnInitPage is not called in this test, so the colour box must already hold the stored
        // colour once the page is constructed.
        auto* combo = Control<CColorComboBox>(&page, 147);
        EXPECT_EQ(swatch(combo), c.shown);
        page.OnApply();
        EXPECT_EQ(page.m_values.textColor, c.stored) << "an untouched OK keeps the colour";
    }
    // Black and "Default" chosen in the palette both store the window-text colour.
    FieldLook look;
    // Starting from blue ensures that a stored window-text colour comes from the choice and not
    // from the initial value.
    look.textColor = RGB(0, 0, 255);
    // The cast gives both list elements the same type, which a braced list in a range-for needs.
    for (COLORREF chosen : {RGB(0, 0, 0), static_cast<COLORREF>(-1)}) {
        CWebTextAreaPage2 page(look);
        Control<CColorComboBox>(&page, 147)->SetColor(chosen);
        page.OnApply();
        EXPECT_EQ(page.m_values.textColor, GetSysColor(COLOR_WINDOWTEXT)) << chosen;
    }
}

} // namespace
