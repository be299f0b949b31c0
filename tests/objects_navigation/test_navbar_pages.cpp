// The navigation bar's pages on their own: the style lists and the preview
// with its sound, and the button list's moves and spacing steppers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>

#include "controls/colorcombobox.h"
#include "controls/historycombobox.h"
#include "controls/colorpopup.h"
#include "navigation_env.h"
#include "objects/navigation/linkitemdlg.h"
#include "objects/navigation/navbuttonlistpage.h"
#include "objects/navigation/soundpreview.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/navigation/webnavigationbarpage2.h"
#include "platform/archivelimits.h"
#include "platform/cp1252.h"
#include "shell/loadablemodule.h"
#include "shell/shellui.h"
#include "support/requiretool.h"

using namespace nav_test;

TEST(NavBarStylePage, ListsMarkTheStoredStylesAndThePreviewSwapsAndSounds)
{
    // The stored paths use folders that don't exist here, so the lists can only match on the file
    // name. GREEN.GIF selects the entry green.gif, while unknown.gif matches nothing and falls
    // back to index 0.
    NavBarStyleValues values;
    values.stylePath = "C:\\old\\place\\GREEN.GIF";   // matched by name, ignoring case
    values.hoverStylePath = "/gone/unknown.gif";       // not listed: the built-in style
    values.hoverColor = RGB(255, 0, 0);
    CWebNavigationBarPage2 page(values);
    page.resize(400, 500);
    page.OnInitPage();
    EXPECT_EQ(page.NormalList()->currentText(), "green.gif");
    EXPECT_EQ(page.HoverList()->currentIndex(), 0);
    EXPECT_EQ(page.NormalList()->itemText(0), "Built-in");
    // findText gives -1 for a missing entry and index 0 is the built-in style, so at least 1 means
    // a listed picture.
    EXPECT_GE(page.NormalList()->findText("orange_hover.gif"), 1);
    // Painting takes the lists' choices as the paths.
    page.show();
    // grab() paints at once, without waiting for the event loop. The checks below rely on that
    // paint having written the list choices into m_values and loaded the picture.
    page.Preview()->grab();
    EXPECT_TRUE(page.m_values.stylePath.Find("green.gif") >= 0) << page.m_values.stylePath.str();
    ASSERT_TRUE(page.NormalPicture().IsValid());
    const QRect button = page.Preview()->ButtonRect();
    EXPECT_EQ(button.size(), QSize(124, 30));

    const QString folder = TempFolder();
    // The file exists but is no wave file, so the status must speak of the kind of file and not of
    // a missing one.
    QFile sound(folder + "ding.aif");
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.write("FORM");
    sound.close();
    page.SoundEdit()->setText(folder + "ding.aif");
    // PointerAt stands in for a mouse move: entering the button turns hover on and tries the sound
    // in the edit field.
    page.Preview()->PointerAt(button.center());
    EXPECT_TRUE(page.Preview()->IsHover());
    page.Preview()->grab();
    EXPECT_TRUE(page.m_values.hoverStylePath.IsEmpty()) << "the built-in style";
    // This file cannot be played here, and the page says so.
    const QString said = page.SoundStatus()->text();
    EXPECT_FALSE(said.isEmpty());
    EXPECT_EQ(said, CSoundPreview::IsAvailable() ? QString("Only wave files can be previewed here.")
                                                 : QString("Sounds cannot be previewed: this build has no multimedia "
                                                           "support."));
    // The pointer leaves the button first, so that the next move onto it is a fresh entry that
    // tries the new sound path.
    page.Preview()->PointerAt(QPoint(0, 0));
    EXPECT_FALSE(page.Preview()->IsHover());
    // none.wav is never created. The message expected for it doesn't depend on IsAvailable(), so a
    // missing file is reported even in a build without multimedia.
    page.SoundEdit()->setText(folder + "none.wav");
    page.Preview()->PointerAt(button.center());
    EXPECT_TRUE(page.SoundStatus()->text().contains("does not exist"));
    // Applying keeps the typed path although the file is missing: the failed preview doesn't
    // reject the value.
    page.OnApply();
    EXPECT_EQ(toQString(page.m_values.soundPath), folder + "none.wav");
}

TEST(NavBarStylePage, SwatchesAndPreviewShowTheKeyColourTransparent)
{
    NavBarStyleValues values;
    values.stylePath = "blue.gif";
    CWebNavigationBarPage2 page(values);
    page.resize(400, 500);
    page.OnInitPage();
    ASSERT_EQ(page.NormalList()->currentText(), "blue.gif");
    const QRgb magenta = qRgb(255, 0, 255);
    for (int i = 0; i < page.NormalList()->count(); ++i) {
        SCOPED_TRACE(page.NormalList()->itemText(i).toStdString());
        const QImage swatch = page.NormalList()->itemIcon(i).pixmap(QSize(96, 24)).toImage();
        // A null image has no rows, so the loops below would pass without checking a single pixel.
        ASSERT_FALSE(swatch.isNull());
        // Setting the alpha bits makes the comparison depend on colour alone: a see-through
        // 0x00FF00FF becomes 0xFFFF00FF and still counts as magenta. A fully cleared pixel becomes
        // opaque black and passes.
        for (int y = 0; y < swatch.height(); ++y)
            for (int x = 0; x < swatch.width(); ++x)
                ASSERT_NE(swatch.pixel(x, y) | 0xFF000000u, magenta) << x << "," << y;
    }
    page.show();
    const QImage preview = page.Preview()->grab().toImage();
    const QRect button = page.Preview()->ButtonRect();
    ASSERT_EQ(button.size(), QSize(124, 30));
    // Opposite corners are sampled. QRect's bottomRight() is inclusive, so for a 124 by 30 button
    // it is the pixel 123 right and 29 down from topLeft, still inside the button.
    EXPECT_NE(preview.pixel(button.topLeft()) | 0xFF000000u, magenta);
    EXPECT_NE(preview.pixel(button.bottomRight()) | 0xFF000000u, magenta);
}

TEST(NavBarStylePage, ASecondCustomColourIsKeptOnOk)
{
    // Emits the popup's signal directly in place of a click on a colour. The ASSERT returns from
    // the lambda only, so after a failure the test itself goes on.
    const auto pick = [](CColorComboBox* combo, COLORREF color) {
        combo->OpenPopup();
        ASSERT_NE(combo->Popup(), nullptr);
        emit combo->Popup()->colorChosen(color);
    };
    // The braces matter: with round ones this line would declare a function instead of a page.
    CWebNavigationBarPage2 page{NavBarStyleValues()};
    page.OnInitPage();
    pick(page.TextColorCombo(), RGB(18, 52, 86));
    // Each combo gets two custom colours in a row, and the later one must be what OnApply stores,
    // not the first.
    pick(page.TextColorCombo(), RGB(20, 40, 60));
    pick(page.HoverColorCombo(), RGB(11, 22, 33));
    pick(page.HoverColorCombo(), RGB(44, 55, 66));
    page.OnApply();
    EXPECT_EQ(page.m_values.textColor, RGB(20, 40, 60));
    EXPECT_EQ(page.m_values.hoverColor, RGB(44, 55, 66));
}

// The player comes from the sound module on the first sound; where the
// module is missing or is no module, the page says so instead of playing.
TEST(SoundPreview, MissingOrBrokenModuleIsSaid)
{
    if (!CSoundPreview::IsAvailable())
        SKIP_OR_FAIL_IN_CI("this build has no sound module");
    const QString empty = TempFolder() + "nomodule";
    const QString broken = TempFolder() + "brokenmodule";
    ASSERT_TRUE(QDir().mkpath(empty) && QDir().mkpath(broken));
    // This is the file name the loader looks for, so the search succeeds here and the failure
    // comes from loading the garbage content.
    const QString brokenFile = broken + "/libveltrano_soundpreview.so";
    QFile garbage(brokenFile);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a shared object");
    garbage.close();
    QFile wave(TempFolder() + "ding.wav");
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.write("RIFF");
    wave.close();

    // The second text stops at the colon because the loader's own reason follows it, which is why
    // the results are compared with startsWith.
    const struct {
        QString folder;
        QString said;
    } cases[] = {
        {empty, "Sounds cannot be previewed: The module libveltrano_soundpreview.so was not found in " + empty + "."},
        {broken, "Sounds cannot be previewed: The module " + brokenFile + " cannot be loaded: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // The variable belongs to the whole process, so it is set just for this Play call and
        // removed before the check. Each case uses a new player, since the module is fetched on a
        // player's first sound.
        qputenv(modules::kPathVariable, c.folder.toLocal8Bit());
        CSoundPreview player;
        const QString said = player.Play(wave.fileName());
        qunsetenv(modules::kPathVariable);
        EXPECT_TRUE(said.startsWith(c.said)) << said.toStdString();
    }
    // From the build's own folder the module loads and takes the file.
    CSoundPreview player;
    // Only module trouble is ruled out: the file holds just the four bytes RIFF, so some other
    // message may still come back.
    const QString said = player.Play(TempFolder() + "ding.wav");
    EXPECT_FALSE(said.contains("module")) << said.toStdString();
}

TEST(NavBarGeneralPage, MovesKeepEveryColumnAndSteppersStayInRange)
{
    CNavButtonListPage page(false);
    // An entry is one string of five fields split by '|': text, address, target, picture and
    // alternative text. Entry B leaves the last three empty, and they must survive the move as
    // well.
    page.m_buttons.Add("A|a.html|_top|wz1.gif|Alt A");
    page.m_buttons.Add("B|b.html|||");
    page.m_nSpacing = 24;
    page.OnInitPage();
    QTreeWidget* list = page.List();
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(0)->setSelected(true);
    page.OnMove(1);
    EXPECT_EQ(list->currentItem()->text(0), "A");
    page.OnMove(1);   // already last: nothing
    // The first step goes from 24 to 25 and the second changes nothing, so 25 is the upper end of
    // the range; the step down from 0 below checks the lower end.
    page.OnSpacingStep(1);
    page.OnSpacingStep(1);
    EXPECT_EQ(page.SpacingEdit()->text(), "25");
    page.SpacingEdit()->setText("0");
    page.OnSpacingStep(-1);
    EXPECT_EQ(page.SpacingEdit()->text(), "0");
    page.OnApply();
    ASSERT_EQ(page.m_buttons.GetSize(), 2);
    EXPECT_EQ(page.m_buttons[0], "B|b.html|||");
    EXPECT_EQ(page.m_buttons[1], "A|a.html|_top|wz1.gif|Alt A");
    EXPECT_EQ(page.m_nSpacing, 0);
    // Without a selection nothing is removed.
    list->clearSelection();
    // clearSelection() leaves the current item in place, so this shows that removal goes by the
    // selection and not by the current row.
    page.OnRemove();
    EXPECT_EQ(list->topLevelItemCount(), 2);
}

namespace {

// Replaces the running of the button dialog with a callback, so OnAdd can be tested without a
// user. With no callback set it acts like a cancelled dialog.
class ScriptedButtonPage : public CNavButtonListPage
{
public:
    using CNavButtonListPage::CNavButtonListPage;
    std::function<int(CAddButtonDlg&)> answer;

protected:
    int RunButtonDialog(CAddButtonDlg& dialog) override
    {
        // The dialog is never run modally, so its fields are set up here, before the callback
        // edits them.
        dialog.InitDialog();
        return answer ? answer(dialog) : QDialog::Rejected;
    }
};

} // namespace

// A '|' typed into a button's text, address or alternative text stays in its
// field, for the navigation bar and the text menu alike.
TEST(NavBarGeneralPage, BarsTypedIntoAButtonStayInTheirFields)
{
    for (const bool textMenu : {false, true}) {
        SCOPED_TRACE(textMenu ? "text menu" : "navigation bar");
        ScriptedButtonPage page(textMenu);
        // A '|' inside a field is stored as &#124;, its character code, because a bare one would
        // end the field. The list shows it decoded.
        page.m_buttons.Add("Old &#124; kept|old.html|_top|wz1.gif|Alt");
        page.OnInitPage();
        EXPECT_EQ(page.List()->topLevelItem(0)->text(0), "Old | kept");
        page.answer = [](CAddButtonDlg& dialog) {
            dialog.TextEdit()->setText("A | B");
            dialog.UrlCombo()->setEditText("find.php?q=a|b");
            dialog.AltEdit()->setText("x|y");
            dialog.accept();
            return dialog.result();
        };
        page.OnAdd();
        page.OnApply();
        ASSERT_EQ(page.m_buttons.GetSize(), 2);
        // The untouched entry must come back exactly as stored: decoded once for the list and
        // encoded once on apply.
        EXPECT_EQ(page.m_buttons[0], "Old &#124; kept|old.html|_top|wz1.gif|Alt");
        const CString added = page.m_buttons[1];
        // Fields count from 1. Unencoded, "A | B" would be split, giving "A " as field 1 and " B"
        // as field 2, and pushing the address and everything after it along.
        EXPECT_EQ(CWebNavigationBar::Field(added, 1), "A &#124; B");
        EXPECT_EQ(CWebNavigationBar::Field(added, 2), "find.php?q=a&#124;b");
        EXPECT_EQ(CWebNavigationBar::Field(added, 5), "x&#124;y");
    }
}

// A navigation bar or a text menu at its limit takes no new entry and the
// user is told: both are read back by the navigation bar's reader, which
// refuses one more.
TEST(NavBarGeneralPage, AddStopsAtTheButtonLimit)
{
    // Takes the place of the shell's message boxes for the life of this object: it records each
    // text and answers Ok. The destructor unhooks it even when an ASSERT leaves the test early.
    class Ui : public CShellUi
    {
    public:
        Ui() { SetShellUi(this); }
        ~Ui() override { SetShellUi(nullptr); }
        QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                            QMessageBox::StandardButtons) override
        {
            messages << text;
            return QMessageBox::Ok;
        }
        QStringList messages;
    } ui;
    for (const bool textMenu : {false, true}) {
        SCOPED_TRACE(textMenu ? "text menu" : "navigation bar");
        // The recorder outlives both passes, so the first pass's message must go before the second
        // one counts its own.
        ui.messages.clear();
        ScriptedButtonPage page(textMenu);
        // Fills the list exactly to the limit, B0 up to kMaxButtons - 1, so the very next add is
        // the one refused.
        for (DWORD i = 0; i < kMaxButtons; ++i)
            page.m_buttons.Add(CString::Formatted("B%u|p.html|||", i));
        page.OnInitPage();
        int asked = 0;
        // Would add an entry if it were ever called; the count proves that OnAdd turns the user
        // away before opening the dialog.
        page.answer = [&asked](CAddButtonDlg& dialog) {
            ++asked;
            dialog.TextEdit()->setText("One more");
            dialog.accept();
            return dialog.result();
        };
        page.OnAdd();
        page.OnApply();
        EXPECT_EQ(page.m_buttons.GetSize(), static_cast<int>(kMaxButtons));
        EXPECT_EQ(asked, 0) << "refused before the dialog opens";
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0], QString::fromLatin1(textMenu ? kTooManyLinksText : kTooManyButtonsText));
    }
}
