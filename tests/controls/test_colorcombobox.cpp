/*
 * Drives the colour combo box through its own calls, its popup palette and Qt's colour dialog, and
 * checks the text, colour and signals that result. A colour that matches an item selects it; any
 * other is written into the one Custom item, whether it came from SetColor or from the user. Tests
 * that open the dialog must queue their answer before they click. Each test builds its own combo,
 * but the custom colours live in the application profile and in a static table of QColorDialog, so
 * they outlast a test.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>

#include "controls/colorcombobox.h"
#include "controls/colorpopup.h"
#include "controls/widgetutils.h"
#include "controls_env.h"
#include "platform/profile.h"

namespace {

struct Named
{
    const char* name;
    COLORREF color;
};

TEST(ColorComboBox, StartsWithTheSeventeenNamedItemsAndBlackSelected)
{
    // The order counts, as entry i is compared with item i. The names are compared as well as the
    // colours.
    const Named expected[] = {
        {"Black", RGB(0, 0, 0)},        {"White", RGB(255, 255, 255)}, {"Green", RGB(0, 128, 0)},
        {"Maroon", RGB(128, 0, 0)},     {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},
        {"Purple", RGB(128, 0, 128)},   {"Grey", RGB(128, 128, 128)},  {"Yellow", RGB(255, 255, 0)},
        {"Lime", RGB(0, 255, 0)},       {"Aqua", RGB(0, 255, 255)},    {"Fuchsia", RGB(255, 0, 255)},
        {"Silver", RGB(192, 192, 192)}, {"Red", RGB(255, 0, 0)},       {"Blue", RGB(0, 0, 255)},
        {"Teal", RGB(0, 128, 128)},     {"Custom", 0},
    };
    CColorComboBox combo;
    ASSERT_EQ(combo.count(), 17);
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(combo.itemText(i), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(CColorComboBox::ItemColor(combo.model()->index(i, 0)), expected[i].color);
    }
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.GetColor(), RGB(0, 0, 0));
}

TEST(ColorComboBox, SetColorFindsNamedItemsOrStoresTheColourInCustom)
{
    struct Case
    {
        COLORREF color;
        const char* selected;
    };
    // The last case is one step away from White and still goes to Custom: a match has to be exact,
    // not merely near.
    const Case cases[] = {
        {RGB(0, 0, 0), "Black"},       // "Custom" starts with 0 too, but Black is found first
        {RGB(0, 128, 128), "Teal"},
        {RGB(255, 0, 0), "Red"},
        {RGB(18, 52, 86), "Custom"},
        {RGB(255, 255, 254), "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // A new combo for each case, so that a colour left in Custom by the case before cannot be
        // found.
        CColorComboBox combo;
        combo.SetColor(c.color);
        EXPECT_EQ(combo.currentText(), QString::fromLatin1(c.selected));
        EXPECT_EQ(combo.GetColor(), c.color);
        EXPECT_EQ(combo.GetCurrentColor(), c.color);
    }
}

TEST(ColorComboBox, CustomItemKeepsTheLastUnnamedColourAndIsFoundAgain)
{
    CColorComboBox combo;
    combo.SetColor(RGB(18, 52, 86));
    combo.SetColor(RGB(0, 0, 255));
    EXPECT_EQ(combo.currentText(), "Blue");
    // Custom still holds this colour although Blue was selected in between, so the search finds it
    // like a named one.
    combo.SetColor(RGB(18, 52, 86));
    EXPECT_EQ(combo.currentText(), "Custom");
    EXPECT_EQ(combo.GetColor(), RGB(18, 52, 86));
    combo.SetColor(RGB(1, 2, 3));
    // The new colour took the place of the old one in the same item, so no item has the old data
    // any more.
    EXPECT_EQ(combo.findData(QVariant::fromValue<uint>(RGB(18, 52, 86))), -1) << "Custom holds one colour only";
}

TEST(ColorComboBox, InsertedDefaultItemIsFoundByItsData)
{
    CColorComboBox combo;
    // -1 has its top byte set, so it equals no RGB colour and cannot be mixed up with a real one.
    // The insertion moves the seventeen items down by one, which is why the item added next gets
    // index 18.
    EXPECT_EQ(combo.InsertColor(0, "Default", static_cast<COLORREF>(-1)), 0);
    EXPECT_EQ(combo.AddColor("Extra", RGB(1, 1, 1)), 18);
    // Moves away from the first items, so that the following call really has to find index 0.
    combo.SetColor(RGB(255, 0, 0));
    combo.SetColor(static_cast<COLORREF>(-1));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.GetColor(), static_cast<COLORREF>(-1));
    combo.SetColor(RGB(1, 1, 1));
    EXPECT_EQ(combo.currentText(), "Extra");
}

TEST(ColorComboBox, OpeningClickDoesNotPickButTheNextOneDoes)
{
    QWidget page;
    auto* combo = new CColorComboBox(&page);
    combo->setGeometry(10, 10, 120, 24);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // activated is emitted for a choice by the user, which is what the two clicks below have to
    // tell apart.
    QSignalSpy changes(combo, &QComboBox::activated);

    QTest::mousePress(combo, Qt::LeftButton, {}, QPoint(20, 12));
    CColorComboBoxPopupMenuWnd* popup = combo->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(combo->count(), 17) << "the combo's own list must not drop down";
    // The press opens the popup before the button is up again. The popup therefore has to swallow
    // one release, or the opening click would pick whatever cell happens to lie under the mouse.
    EXPECT_TRUE(popup->IgnoresNextButtonUp());

    // The release of the opening click lands on a colour cell: ignored.
    const int red = 8;   // second row starts with red
    ASSERT_EQ(CColorComboBoxPopupMenuWnd::PaletteColors()[red], RGB(255, 0, 0));
    // The same point is used for the ignored release and for the real click, so only the order of
    // the two makes the difference.
    const QPoint cell = popup->CellRect(red).center();
    QTest::mouseRelease(popup, Qt::LeftButton, {}, cell);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(combo->GetColor(), RGB(0, 0, 0));

    QTest::mouseClick(popup, Qt::LeftButton, {}, cell);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(combo->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(combo->currentText(), "Red");
    EXPECT_FALSE(combo->IsPopupOpen());
}

TEST(ColorComboBox, KeysOpenThePaletteInsteadOfChangingTheSelection)
{
    CColorComboBox combo;
    combo.SetColor(RGB(0, 0, 128));
    QTest::keyClick(&combo, Qt::Key_Down);
    // A plain QComboBox would go on to the next item, Purple. Here the key opens the palette and
    // the colour stays until something is picked.
    EXPECT_EQ(combo.currentText(), "Navy");
    EXPECT_TRUE(combo.IsPopupOpen());
}

TEST(ColorComboBox, DefaultButtonOffersTheDefaultOrTheAutomaticColour)
{
    struct Case
    {
        bool automatic;
        QString caption;
        COLORREF picked;
    };
    const Case cases[] = {
        {false, "Default Color", RGB(0, 0, 128)},
        {true, "Automatic", RGB(10, 20, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        CColorComboBox combo;
        combo.SetDefaultColor(RGB(0, 0, 128));
        // Asks for the button to be hidden in both cases; an automatic colour overrides this, and
        // takes the caption and the picked colour from the default as well.
        combo.SetShowDefaultButton(false);
        if (c.automatic)
            combo.SetAutomaticColor(RGB(10, 20, 30));
        combo.OpenPopup();
        auto* button = combo.Popup()->findChild<QPushButton*>("defaultButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), c.caption);
        // isHidden() tells whether the button itself was hidden, and does not depend on the popup
        // being on screen. A hidden button can still be clicked from code, so the first case
        // checks its colour too.
        EXPECT_EQ(!button->isHidden(), c.automatic) << "automatic mode always shows the button";
        button->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(combo.GetColor(), c.picked);
    }
}

TEST(ColorComboBox, MoreColorsRunsTheDialogAndKeepsCustomColours)
{
    ProfileStore& profile = AppProfile();
    // Starts from an empty section, since stored colours would otherwise reach the checks at the
    // end.
    profile.DeleteSection("CustomColors");
    profile.WriteProfileInt("CustomColors", "color5", static_cast<int>(RGB(1, 2, 3)));

    CColorComboBox combo;
    QSignalSpy changes(&combo, &QComboBox::activated);
    QColor shownCustom5;
    controls_test::OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Copied while the dialog is open, because slot 5 is overwritten two lines further on.
        shownCustom5 = QColorDialog::customColor(5);
        QColorDialog::setCustomColor(7, QColor(40, 50, 60));   // the user adds one
        QColorDialog::setCustomColor(5, Qt::white);            // and clears another
        dialog->setCurrentColor(QColor(18, 52, 86));
        dialog->accept();
    });
    combo.OpenPopup();
    combo.Popup()->findChild<QPushButton*>("customButton")->click();
    // Runs the event loop until the pick arrives, which also keeps the locals captured by
    // reference alive while the dialog is answered.
    QTRY_COMPARE(changes.count(), 1);

    EXPECT_EQ(shownCustom5, QColor(1, 2, 3)) << "stored custom colours are loaded before the dialog opens";
    EXPECT_EQ(combo.currentText(), "Custom");
    EXPECT_EQ(combo.GetColor(), RGB(18, 52, 86));
    EXPECT_EQ(profile.GetProfileInt("CustomColors", "color7", -1), static_cast<int>(RGB(40, 50, 60)));
    // White counts as an empty slot and is not stored. So color5, which was in the profile at the
    // start, has to be deleted, and color7 is the only value left.
    for (int i = 0; i < 16; ++i) {
        if (i != 7) {
            EXPECT_FALSE(profile.HasValue("CustomColors", CString::Formatted("color%d", i))) << i;
        }
    }
}

TEST(ColorComboBox, EveryChangeOfTheColourIsReportedOnce)
{
    CColorComboBox combo;
    QSignalSpy changes(&combo, &CColorComboBox::colorChanged);
    QSignalSpy indexChanges(&combo, &QComboBox::currentIndexChanged);
    // Emits the popup's own signal, as a click on a cell would. The popup closes after a pick, so
    // it is opened again each time. A failed ASSERT leaves only this lambda, not the test.
    const auto pick = [&combo](COLORREF color) {
        combo.OpenPopup();
        ASSERT_NE(combo.Popup(), nullptr);
        emit combo.Popup()->colorChosen(color);
    };
    pick(RGB(18, 52, 86));   // into "Custom"
    pick(RGB(20, 40, 60));   // "Custom" again: the index stays
    pick(RGB(20, 40, 60));   // the same colour once more: no change
    pick(RGB(255, 0, 0));    // a named colour
    combo.SetColor(RGB(1, 2, 3));   // the program's own change counts too
    // Five colours were set and four reported, because the third equals the second.
    ASSERT_EQ(changes.count(), 4);
    EXPECT_EQ(changes[0][0].value<COLORREF>(), RGB(18, 52, 86));
    EXPECT_EQ(changes[1][0].value<COLORREF>(), RGB(20, 40, 60));
    EXPECT_EQ(changes[2][0].value<COLORREF>(), RGB(255, 0, 0));
    EXPECT_EQ(changes[3][0].value<COLORREF>(), RGB(1, 2, 3));
    // The index goes from Black to Custom, to Red and back to Custom. currentIndexChanged alone
    // would therefore miss a change from one custom colour to another.
    EXPECT_EQ(indexChanges.count(), 3) << "the second custom colour changes no index";
    // A colour put into the selected item is a change as well.
    combo.SetItemColor(combo.currentIndex(), RGB(9, 9, 9));
    ASSERT_EQ(changes.count(), 5);
    EXPECT_EQ(changes[4][0].value<COLORREF>(), RGB(9, 9, 9));
}

TEST(ColorComboBox, CancelledDialogChangesNothing)
{
    CColorComboBox combo;
    combo.SetColor(RGB(0, 128, 0));
    QSignalSpy changes(&combo, &QComboBox::activated);
    // Without this flag the test would also pass if the dialog had never opened.
    bool seen = false;
    controls_test::OnNextModal([&](QWidget* modal) {
        seen = true;
        static_cast<QDialog*>(modal)->reject();
    });
    combo.OpenPopup();
    combo.Popup()->findChild<QPushButton*>("customButton")->click();
    QTRY_VERIFY(seen);
    // Lets events that are still queued run first, so that a late signal would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(combo.GetColor(), RGB(0, 128, 0));
}

// The field's look: full-width swatch, or a 25-pixel swatch and "Automatic".
TEST(ColorComboBox, AutomaticColourShowsNarrowSwatch)
{
    struct Case
    {
        bool automatic;
        bool narrow;
    };
    // Not one of the named colours, so a pixel that matches it comes from the swatch.
    const COLORREF colour = RGB(10, 200, 30);
    const Case cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.automatic);
        CColorComboBox combo;
        combo.resize(140, 26);
        if (c.automatic)
            combo.SetAutomaticColor(colour);
        combo.SetColor(colour);
        // grab() draws the widget into a picture without showing it on screen.
        const QImage image = combo.grab().toImage();
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        // Asks the style for the edit field, since frame and arrow widths differ from style to
        // style and the offsets below count from the field's left edge.
        const QRect field =
            combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        const int y = field.center().y();
        EXPECT_EQ(image.pixelColor(field.left() + 12, y), ToQColor(colour));
        // 12 pixels in is inside the swatch either way; 29 is past a 25-pixel swatch but still
        // inside a full-width one. So the colour is found here exactly when the swatch is not
        // narrow.
        EXPECT_EQ(image.pixelColor(field.left() + 29, y) == ToQColor(colour), !c.narrow);
    }
}

} // namespace
