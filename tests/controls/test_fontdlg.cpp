/*
 * Runs a face combo box and a text-font dialog against a replaced list of screen fonts and checks
 * what they offer, show and return. The replacement is shared by the whole process: the fixture
 * installs it before a test body runs and lifts it afterwards, so widgets must be built inside the
 * body. Dialog tests follow one path: SetValues puts the owner's values in, child widgets found by
 * object name are operated, SampleFont shows the choice in progress, and GetValues gives the
 * result once the dialog is accepted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QWheelEvent>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "controls/screenfonts.h"
#include "controls/textfontdlg.h"
#include "platform/textmetrics.h"
#include "platform/webfaces.h"

namespace {

// A fixed set of faces, so the lists do not depend on the machine's fonts.
class FontLists : public testing::Test
{
protected:
    void SetUp() override
    {
        // The faces are deliberately out of alphabetical order, so a list that was not sorted
        // would fail against kOffered. Symbol and Fixedsys differ from the other four in their
        // flags, and they are the two that only show-all brings in.
        OverrideScreenFonts(std::vector<ScreenFont>{
            {"Times New Roman", true, false},
            {"Symbol", true, true},
            {"Arial Black", true, false},
            {"Fixedsys", false, false},
            {"Arial", true, false},
            {"Courier New", true, false},
        });
    }
    // The override lives outside the fixture object, so without this it would carry over into
    // later tests. It also undoes an override that a test body sets for itself.
    void TearDown() override { OverrideScreenFonts(std::nullopt); }

    // Collects the rows from top to bottom, so comparing the result checks order as well as
    // content. The pointer is used unchecked: callers pass findChild results straight in, and the
    // object name must exist.
    static QStringList Texts(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
};

// The web faces and the installed text fonts, sorted.
const QStringList kOffered = {"Arial",   "Arial Black",     "Comic Sans MS", "Courier New", "Georgia", "Impact",
                              "Tahoma", "Times New Roman", "Trebuchet MS",  "Verdana"};

// Four of the installed faces are text fonts, and six more names come from the web faces, which
// gives the ten entries of kOffered.
TEST_F(FontLists, FontComboOffersTheWebFacesAndTheTextFontsUnlessShowAll)
{
    CFontComboBox combo;
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i)
        shown << combo.itemText(i);
    EXPECT_EQ(shown, kOffered);

    combo.SetShowAllFonts(true);
    // Show-all refills the list in place: 10 + 2 = 12 entries, the extra two being the faces
    // looked up below.
    EXPECT_EQ(combo.count(), kOffered.size() + 2);
    EXPECT_GE(combo.findText("Symbol"), 0);
    EXPECT_GE(combo.findText("Fixedsys"), 0);
}

TEST_F(FontLists, FontComboShowsAndReturnsAFaceAsTheUserGaveIt)
{
    const struct
    {
        const char* set;
        const char* shown;
        // Counted from zero in kOffered, so adding a face there shifts these numbers.
        int index;   // -1: not a list entry
    } cases[] = {
        {"Verdana", "Verdana", 9},                 // offered though not installed
        {"courier new", "Courier New", 3},         // the entry, ignoring case
        {"Old Face", "Old Face", -1},              // neither listed nor installed
        {"", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // A new combo for each case, so a face left from the case before cannot make a failed
        // SetFace look right.
        CFontComboBox combo;
        combo.SetFace(QString::fromLatin1(c.set));
        EXPECT_EQ(combo.currentText(), QString::fromLatin1(c.shown));
        // A face outside the list must leave no entry selected, yet the field and Face() still
        // carry its name.
        EXPECT_EQ(combo.currentIndex(), c.index);
        EXPECT_EQ(combo.Face(), QString::fromLatin1(c.shown));
    }
    CFontComboBox typed;
    // Typing goes round SetFace, so this checks that Face() itself trims the blanks at both ends
    // while keeping the one inside the name.
    typed.setEditText(QStringLiteral(" Foo Sans "));
    EXPECT_EQ(typed.Face(), QStringLiteral("Foo Sans"));
}

// The format bar's field reads the fonts only when first used; whichever
// use comes first finds the full list, and a face shown before stays shown.
TEST_F(FontLists, FontComboFilledOnFirstUseOffersTheSameList)
{
    // Each entry is one way to touch the field for the first time. The name is used for the
    // failure trace and also to pick out the wheel case further down.
    const struct
    {
        const char* use;
        std::function<void(CFontComboBox&)> run;
    } uses[] = {
        {"list opened", [](CFontComboBox& c) { c.showPopup(); c.hidePopup(); }},
        {"focused", [](CFontComboBox& c) { QFocusEvent in(QEvent::FocusIn); QApplication::sendEvent(&c, &in); }},
        {"wheel", [](CFontComboBox& c) {
             // An angle delta of -120 is one wheel notch downwards, which can move the selection
             // as well as fill the list.
             QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(&c, &wheel);
         }},
        {"face set", [](CFontComboBox& c) { c.SetFace(c.currentText()); }},
    };
    for (const auto& use : uses) {
        SCOPED_TRACE(use.use);
        CFontComboBox combo(nullptr, CFontComboBox::FillTime::OnFirstUse);
        // Puts a face in the field without calling SetFace, because SetFace is itself one of the
        // first uses under test.
        combo.setEditText(QStringLiteral("Old Face"));
        use.run(combo);
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown << combo.itemText(i);
        EXPECT_EQ(shown, kOffered);
        // A wheel step may select another entry, so only the other uses must keep the old face.
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        if (std::string(use.use) != "wheel") {
            EXPECT_EQ(combo.Face(), QStringLiteral("Old Face"));
        }
    }
    // A face given before the list is read still picks the entry, ignoring case.
    CFontComboBox named(nullptr, CFontComboBox::FillTime::OnFirstUse);
    named.SetFace(QStringLiteral("courier new"));
    // Courier New is the fourth name in kOffered. The list must therefore have been filled before
    // the face was looked up, or the index would be -1.
    EXPECT_EQ(named.currentIndex(), 3);
    EXPECT_EQ(named.currentText(), QStringLiteral("Courier New"));
    // Show-all chosen before the list is read applies when it is.
    CFontComboBox all(nullptr, CFontComboBox::FillTime::OnFirstUse);
    all.SetShowAllFonts(true);
    all.showPopup();
    all.hidePopup();
    // The choice was made while the list was still unread, so opening it has to read 12 entries at
    // once rather than the usual 10.
    EXPECT_EQ(all.count(), kOffered.size() + 2);
}

TEST_F(FontLists, FontComboItemsAreFourteenPixelsHigh)
{
    CFontComboBox combo;
    // The size hint below needs a real row 0, so an empty list stops the test here.
    ASSERT_GT(combo.count(), 0);
    QStyleOptionViewItem option;
    // The style option is left at its defaults, so the 14 has to come from the delegate and not
    // from a font or rectangle passed in.
    EXPECT_EQ(combo.itemDelegate()->sizeHint(option, combo.model()->index(0, 0)).height(), 14);
}

TEST_F(FontLists, DialogListsSortedFacesStylesAndSizesInTableOrder)
{
    // SetValues is not called here: constructing the dialog is enough to fill the lists, the
    // sample text and the title.
    CTextFontDlg dialog;
    EXPECT_EQ(Texts(dialog.findChild<QListWidget*>("id_170")), kOffered);
    EXPECT_EQ(Texts(dialog.findChild<QListWidget*>("id_322")), QStringList({"Regular", "Italic", "Bold", "Bold Italic"}));
    EXPECT_EQ(Texts(dialog.findChild<QListWidget*>("id_146")),
              QStringList({"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36",
                           "48", "72"}));
    auto* highlight = dialog.findChild<CColorComboBox*>("id_139");
    // findChild also gives null when the object exists but has another type, so this checks the
    // class of the control before it is used.
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->itemText(0), "Automatic");
    EXPECT_EQ(dialog.findChild<QLabel*>("id_320")->text(), "AzBbYyZz");
    EXPECT_EQ(dialog.windowTitle(), "Font");
}

TEST_F(FontLists, DialogShowsTheOwnersValues)
{
    struct Case
    {
        const char* face;
        bool bold, italic;
        int size;
        const char* faceShown;
        const char* rowShown;   // null: no entry selected
        // Row in Regular, Italic, Bold, Bold Italic: italic adds 1 and bold adds 2, so bold with
        // italic is row 3.
        int styleRow;
        // Row in the size table, or -1 for a size it lacks: 10 is row 4, 72 is row 17, and 13
        // falls between 12 and 14.
        int sizeRow;
    };
    const Case cases[] = {
        {"Courier New", false, false, 10, "Courier New", "Courier New", 0, 4},
        {"courier", false, true, 72, "Courier New", "Courier New", 1, 17},    // prefix search ignoring case
        {"Times New Roman", true, false, 13, "Times New Roman", "Times New Roman", 2, -1},
        {"Georgia", false, false, 10, "Georgia", "Georgia", 0, 4},            // a web face not installed
        {"Not Installed", true, true, 6, "Not Installed", nullptr, 3, 0},     // kept as it stands
        {"", false, false, 10, "Arial", "Arial", 0, 4},                       // Arial itself, not Arial Black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        CTextFontDlg dialog;
        CTextFontDlg::Values v;
        v.face = c.face;
        v.bold = c.bold;
        v.italic = c.italic;
        v.size = c.size;
        dialog.SetValues(v);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("id_170_edit")->text(), c.faceShown);
        // The current item is checked apart from the edit field, because the field can hold a face
        // that has no row.
        const QListWidgetItem* face = dialog.findChild<QListWidget*>("id_170")->currentItem();
        if (c.rowShown) {
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->text(), c.rowShown);
        } else {
            // An unlisted face must not leave some other row selected, since that would suggest a
            // face the owner did not give.
            EXPECT_EQ(face, nullptr);
        }
        EXPECT_EQ(dialog.SampleFont().family(), c.faceShown) << "drawing asks for the face; the font system stands in";
        EXPECT_EQ(dialog.findChild<QListWidget*>("id_322")->currentRow(), c.styleRow);
        EXPECT_EQ(dialog.findChild<QListWidget*>("id_146")->currentRow(), c.sizeRow);
        // With size 13 no row is selected, so the sample has to take its size from the values and
        // not from the list.
        EXPECT_EQ(dialog.SampleFont().pixelSize(), PointsToPixels(c.size)) << "the sample uses the size even when unlisted";
        EXPECT_EQ(dialog.SampleFont().bold(), c.bold);
        EXPECT_EQ(dialog.SampleFont().italic(), c.italic);
    }
}

TEST_F(FontLists, DialogReturnsTheFaceChosenOrTypedNeverAStandIn)
{
    // Only the stand-ins are installed.
    OverrideScreenFonts(std::vector<ScreenFont>{{"Liberation Sans", true, false}, {"Liberation Serif", true, false}});
    {
        CTextFontDlg dialog;
        CTextFontDlg::Values v;
        v.face = "Arial";
        dialog.SetValues(v);
        // The face is neither touched nor installed here; accepting must hand back "Arial" and not
        // the face it is drawn with.
        dialog.accept();
        EXPECT_EQ(dialog.GetValues().face, "Arial");
    }
    {
        CTextFontDlg dialog;
        dialog.SetValues(CTextFontDlg::Values());
        auto* list = dialog.findChild<QListWidget*>("id_170");
        // findItems returns a list, and value(0) gives null when it is empty, so a missing face
        // shows up as a failed comparison below rather than an out-of-range access.
        list->setCurrentItem(list->findItems(QStringLiteral("Trebuchet MS"), Qt::MatchExactly).value(0));
        EXPECT_EQ(dialog.findChild<QLineEdit*>("id_170_edit")->text(), "Trebuchet MS");
        dialog.accept();
        EXPECT_EQ(dialog.GetValues().face, "Trebuchet MS");
    }
    {
        CTextFontDlg dialog;
        dialog.SetValues(CTextFontDlg::Values());
        auto* edit = dialog.findChild<QLineEdit*>("id_170_edit");
        // The field already holds a face after SetValues. Selecting it makes the first key replace
        // it; otherwise the typed name would be mixed with the old one.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Foo Sans"));
        // The sample follows the typing before the dialog is accepted, even for a face that is in
        // no list.
        EXPECT_EQ(dialog.SampleFont().family(), "Foo Sans");
        dialog.accept();
        EXPECT_EQ(dialog.GetValues().face, "Foo Sans");
    }
}

TEST_F(FontLists, OkWritesTheChoicesBack)
{
    CTextFontDlg dialog;
    CTextFontDlg::Values v;
    // Starts from a face and a size that are both unlisted, so the test can tell a value that was
    // changed from one that was merely kept.
    v.face = "Not Installed";
    v.size = 13;
    v.color = RGB(0, 0, 0);
    v.highlight = RGB(255, 255, 0);
    v.automaticColor = RGB(255, 255, 255);
    dialog.SetValues(v);

    dialog.findChild<QListWidget*>("id_322")->setCurrentRow(2);
    // Row 7 is 14 and row 2 above is Bold, which are the values expected after OK.
    dialog.findChild<QListWidget*>("id_146")->setCurrentRow(7);
    dialog.findChild<QCheckBox*>("id_145")->click();
    auto* colour = dialog.findChild<CColorComboBox*>("id_324");
    colour->SetColor(RGB(128, 0, 0));
    // Qt sends activated only for a user's choice, not for a change made from code, so the test
    // sends it to stand for the user picking the entry. The highlight box below needs the same.
    emit colour->activated(colour->currentIndex());
    auto* highlight = dialog.findChild<CColorComboBox*>("id_139");
    highlight->setCurrentIndex(0);
    emit highlight->activated(0);

    EXPECT_EQ(dialog.GetValues().face, "Not Installed") << "nothing is written before OK";
    dialog.findChild<QPushButton*>("id_1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CTextFontDlg::Values& out = dialog.GetValues();
    // Changing style, size and colours must not swap an unlisted face for one from the list.
    EXPECT_EQ(out.face, "Not Installed") << "the page's face is kept";
    EXPECT_TRUE(out.bold);
    EXPECT_FALSE(out.italic);
    EXPECT_EQ(out.style, "Bold");
    EXPECT_EQ(out.size, 14);
    EXPECT_TRUE(out.underline);
    EXPECT_EQ(out.color, RGB(128, 0, 0));
    // The cast sets all 32 bits. RGB leaves the top byte zero, so no real colour can equal this
    // value.
    EXPECT_EQ(out.highlight, static_cast<COLORREF>(-1)) << "\"Automatic\" means no highlight";
}

TEST_F(FontLists, CancelLeavesTheValuesAsTheyWere)
{
    CTextFontDlg dialog;
    CTextFontDlg::Values v;
    v.face = "Courier New";
    v.size = 12;
    v.highlight = RGB(0, 255, 0);
    dialog.SetValues(v);
    // Row 0 is Arial in the face list and 6 in the size list, so both differ from the owner's
    // Courier New at 12.
    dialog.findChild<QListWidget*>("id_170")->setCurrentRow(0);
    dialog.findChild<QListWidget*>("id_146")->setCurrentRow(0);
    dialog.findChild<QCheckBox*>("id_145")->click();
    EXPECT_EQ(dialog.SampleFont().family(), "Arial") << "the sample follows the choice at once";
    dialog.findChild<QPushButton*>("id_2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The sample had already changed to Arial, so this shows that choices in progress are held
    // apart from the values GetValues returns.
    EXPECT_EQ(dialog.GetValues().face, "Courier New");
    EXPECT_EQ(dialog.GetValues().size, 12);
    EXPECT_FALSE(dialog.GetValues().underline);
    EXPECT_EQ(dialog.GetValues().highlight, RGB(0, 255, 0));
}

TEST_F(FontLists, HighlightOfNoneSelectsAutomatic)
{
    CTextFontDlg dialog;
    CTextFontDlg::Values v;
    v.highlight = static_cast<COLORREF>(-1);
    v.automaticColor = RGB(255, 255, 255);
    dialog.SetValues(v);
    EXPECT_EQ(dialog.findChild<CColorComboBox*>("id_139")->currentIndex(), 0);
    // Calls SetValues a second time on the same dialog, so the earlier selection of entry 0 has to
    // give way to the named colour.
    v.highlight = RGB(0, 0, 128);
    dialog.SetValues(v);
    EXPECT_EQ(dialog.findChild<CColorComboBox*>("id_139")->currentText(), "Navy");
}

} // namespace
