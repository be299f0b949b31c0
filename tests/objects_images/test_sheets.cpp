// The picture kinds' sheets, driven offscreen: their "General" pages, and
// the whole sheets with the shared "Link" and "Events" pages, answered in
// place of a user.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <functional>

#include "controls/colorcombobox.h"
#include "controls/historycombobox.h"
#include "model/veltranodoc.h"
#include "modeldlg/eventsdlg.h"
#include "modeldlg/linkdlg.h"
#include "modeldlg/propertysheet.h"
#include "objects/images/hotspotdlg.h"
#include "objects/images/picturefile.h"
#include "objects/images/webimagebuttondlg.h"
#include "objects/images/webimagedlg.h"
#include "objects/images/weblinedlg.h"
#include "objects/images/webrolloverdlg.h"
#include "objects/text/webbookmark.h"
#include "controls/numberedit.h"
#include "shell/shellui.h"
#include "support/colorswatch.h"

// Looks a control up by object name and type. T may also be a base class, which is why id_167 can
// be fetched both as a CNumberEdit and as a QSpinBox. A missing control is recorded as a failure,
// but the null pointer still goes back to the caller.
template <typename T>
T* Control(QWidget& page, const char* id)
{
    T* control = page.findChild<T*>(id);
    EXPECT_NE(control, nullptr) << id;
    return control;
}

TEST(ImageSheet, GeneralPageShowsAndReturnsTheValues)
{
    // In order: file, stretch, alternative text, border and border colour. Stretch 0 belongs to
    // the button id_164 and 1 to id_165.
    const ImageGeneralValues in{"C:\\a.gif", 0, "Alt", 4, RGB(0, 0, 255)};
    CWebImageDlg page(in);
    EXPECT_EQ(Control<QLineEdit>(page, "id_127")->text(), "C:\\a.gif");
    EXPECT_TRUE(Control<QRadioButton>(page, "id_164")->isChecked());
    // This limit applies to the arrows alone.
    EXPECT_EQ(Control<CNumberEdit>(page, "id_167")->ArrowMaximum(), 100);
    EXPECT_EQ(Control<CColorComboBox>(page, "id_149")->GetColor(), RGB(0, 0, 255));

    Control<QLineEdit>(page, "id_127")->setText("/pics/b.png");
    // Checking this button releases id_164, which is what turns stretch from 0 into 1.
    Control<QRadioButton>(page, "id_165")->setChecked(true);
    Control<QLineEdit>(page, "id_166")->setText("New");
    Control<QSpinBox>(page, "id_167")->setValue(7);
    Control<CColorComboBox>(page, "id_149")->SetColor(0);
    const ImageGeneralValues out = page.Values();
    EXPECT_EQ(out.file, "/pics/b.png");
    EXPECT_EQ(out.stretch, 1);
    EXPECT_EQ(out.alt, "New");
    EXPECT_EQ(out.border, 7);
    EXPECT_EQ(out.borderColor, 0u) << "\"Default\"";
    EXPECT_EQ(Control<CColorComboBox>(page, "id_149")->itemText(0), "Default");
}

TEST(ImageSheet, DefaultBorderColourShowsNoColourUnlikeBlack)
{
    const auto swatch = testsupport::SwatchColour;
    // One row holds the stored colour, the colour the box then shows and the colour the page gives
    // back.
    struct Case
    {
        COLORREF stored;
        QColor shown;
        COLORREF returned;
    };
    // RGB(0, 0, 0) is 0 as well, so the stored value cannot tell black from "Default"; the box
    // shows 0 as no colour.
    const Case cases[] = {
        {0, Qt::white, 0},   // "Default": the window shows through an empty box
        {RGB(0, 0, 255), Qt::blue, RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CWebImageDlg page({"a.gif", 0, "", 2, c.stored});
        // The page is not shown, so it gets a size by hand before its colour box is examined.
        page.resize(400, 300);
        auto* combo = Control<CColorComboBox>(page, "id_149");
        EXPECT_EQ(swatch(combo), c.shown);
        EXPECT_EQ(page.Values().borderColor, c.returned);
    }
    // Black chosen in the palette is stored as the image stores black.
    CWebImageDlg page({"a.gif", 0, "", 2, RGB(0, 0, 255)});
    // The page starts out blue, so a returned 0 can only come from this choice.
    Control<CColorComboBox>(page, "id_149")->SetColor(0);
    EXPECT_EQ(page.Values().borderColor, 0u);
}

TEST(ImageButtonSheet, GeneralPageShowsAndReturnsTheValues)
{
    // Starts with stretch 1 so that checking id_164 makes a visible change to 0, while the name
    // has to come back untouched.
    CWebImageButtonDlg page({"go", "C:\\b.gif", 1});
    EXPECT_EQ(Control<QLineEdit>(page, "id_142")->text(), "go");
    EXPECT_EQ(Control<QLineEdit>(page, "id_285")->text(), "C:\\b.gif");
    Control<QRadioButton>(page, "id_164")->setChecked(true);
    const ImageButtonValues out = page.Values();
    EXPECT_EQ(out.name, "go");
    EXPECT_EQ(out.stretch, 0);
}

TEST(LineSheet, TheColourFollowsTheSolidBox)
{
    // Colour, height and solid, in that order. With solid at 0 the colour and its label start out
    // disabled, but the colour itself is not lost, as the last check shows.
    CWebLineDlg page({RGB(0, 128, 0), 3, 0});
    auto* solid = Control<QCheckBox>(page, "id_159");
    auto* color = Control<CColorComboBox>(page, "id_147");
    auto* label = Control<QLabel>(page, "id_162");
    EXPECT_FALSE(color->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    // The box takes effect at once, without the page being applied.
    solid->setChecked(true);
    EXPECT_TRUE(color->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(page.Values().solid, 1);
    EXPECT_EQ(page.Values().color, RGB(0, 128, 0));
}

TEST(LineSheet, TheArrowsStopAt100ButATypedHeightIsKept)
{
    // The height starts one below the arrows' limit: 99 + 5 would be 104 and stops at 100, and 100
    // - 200 stops at 1.
    CWebLineDlg page({0, 99, 1});
    auto* height = Control<QSpinBox>(page, "id_160");
    height->stepBy(5);
    EXPECT_EQ(height->value(), 100);
    height->stepBy(-200);
    EXPECT_EQ(height->value(), 1);
    // QSpinBox cuts a value to its own range, so that range must reach beyond the 100 at which the
    // arrows stop. Otherwise a taller line would shrink merely because its sheet was opened.
    height->setValue(250);
    EXPECT_EQ(page.Values().height, 250);
}

TEST(RollOverSheet, GeneralPagePassesTheLinkThrough)
{
    // The link's address and target travel in the same values as the pictures. This page has to
    // hand them back unchanged, or pressing OK would wipe the link.
    CWebRollOverDlg page({"C:\\a.gif", "", 0, "x.html", "_top"});
    EXPECT_EQ(Control<QLineEdit>(page, "id_263")->text(), "C:\\a.gif");
    Control<QLineEdit>(page, "id_129")->setText("C:\\b.gif");
    Control<QRadioButton>(page, "id_165")->setChecked(true);
    const RollOverValues out = page.Values();
    EXPECT_EQ(out.overImage, "C:\\b.gif");
    EXPECT_EQ(out.sizeMode, 1);
    EXPECT_EQ(out.linkUrl, "x.html");
    EXPECT_EQ(out.linkTarget, "_top");
}

namespace {

// Answers the sheets with a script instead of a user.
class AnsweringUi : public CShellUi
{
public:
    // The title is noted before the answer is given, so cancelled sheets are counted too.
    int Exec(QDialog* dialog) override
    {
        titles << dialog->windowTitle();
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    std::function<int(QDialog*)> answer;
    QStringList titles;
};

// A dialog that is no property sheet gives an empty list, which then fails the comparison with the
// expected titles.
QStringList PageTitles(QDialog* dialog)
{
    QStringList titles;
    if (auto* sheet = qobject_cast<CPropertySheet*>(dialog))
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            titles << sheet->GetPage(i)->Title();
    return titles;
}

// Calls accept() for the work the sheet does on OK and returns the result it sets; a bare Accepted
// would leave that work out.
int Accept(QDialog* dialog)
{
    dialog->accept();
    return dialog->result();
}

// An entry with just an event and a target, enough for the tests to count whether entries are kept
// or removed.
CEventEx ClickShows(const char* target)
{
    CEventEx entry;
    entry.m_strEvent = "onClick";
    entry.m_strTarget = target;
    return entry;
}

class ObjectSheet : public testing::Test
{
protected:
    // No view is needed here: the sheets are opened through the objects' own Properties. The path
    // is set because the Link page shows it as its base path.
    ObjectSheet()
    {
        SetShellUi(&ui);
        doc.SetPathName("/pages/site/page.wzq");
    }
    // Takes ui away from the shell before the member is destroyed.
    ~ObjectSheet() override { SetShellUi(nullptr); }

    // Adds a bookmark named name to the page.
    void AddBookmark(const char* name)
    {
        auto* mark = new CWebBookmark(CRect(0, 0, 18, 18));
        doc.AddObject(mark);
        mark->SetAnchorName(name);
    }

    AnsweringUi ui;
    CVeltranoDoc doc;
};

} // namespace

TEST_F(ObjectSheet, ImageSheetCarriesTheSharedLinkAndEventsPages)
{
    auto* image = new CWebImage(CRect(0, 0, 40, 20));
    doc.AddObject(image);
    // The bookmark is there to be left out: the sheet's Link page must not offer it for an image,
    // although the Link command on an image does list the page's bookmarks.
    AddBookmark("top");
    image->SetLinkUrl("a.html");
    image->SetLinkTarget("_top");
    image->GetEvents().Add(ClickShows("Box"));
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();

    QStringList pages;
    // Filled in by the answer while the sheet is open. After Properties returns they serve only as
    // a sign that both pages were found and are not followed.
    CLinkDlg* link = nullptr;
    CEventsDlg* events = nullptr;
    ui.answer = [&](QDialog* d) {
        pages = PageTitles(d);
        link = d->findChild<CLinkDlg*>();
        events = d->findChild<CEventsDlg*>();
        if (!link || !events)
            return int(QDialog::Rejected);
        EXPECT_EQ(link->AddressCombo()->currentText(), "a.html");
        EXPECT_EQ(link->TargetCombo()->currentText(), "_top");
        EXPECT_EQ(link->m_strBasePath, "/pages/site/page.wzq");
        EXPECT_EQ(link->m_pDocument, &doc);
        EXPECT_TRUE(link->StyleCombo()->isHidden()) << "no style controls on an object's link";
        EXPECT_EQ(link->BookmarkCombo()->count(), 0) << "the image's link offers no bookmarks";
        EXPECT_EQ(events->m_nToolId, 5003);
        EXPECT_EQ(events->m_pDocument, &doc);
        EXPECT_EQ(events->GetRowCount(), 1);
        link->AddressCombo()->setEditText("b.html");
        link->TargetCombo()->setEditText("_blank");
        // Empties the page's own list; the image's events change only once the sheet is accepted.
        events->OnRemoveAll();
        return Accept(d);
    };
    image->Properties();
    EXPECT_EQ(ui.titles, QStringList{"Image Properties"});
    EXPECT_EQ(pages, (QStringList{"General", "Link", "Events"}));
    ASSERT_TRUE(link && events);
    EXPECT_EQ(image->GetLinkUrl(), "b.html");
    EXPECT_EQ(image->GetLinkTarget(), "_blank");
    EXPECT_EQ(image->GetEvents().GetSize(), 0);
    EXPECT_TRUE(doc.IsModified());
    // Link, target and events are changed together and must come back with a single undo.
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST_F(ObjectSheet, CancellingTheImageSheetKeepsLinkAndEvents)
{
    auto* image = new CWebImage(CRect(0, 0, 40, 20));
    doc.AddObject(image);
    image->SetLinkUrl("a.html");
    image->GetEvents().Add(ClickShows("Box"));
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();
    // Makes the same kind of edits as the test above but returns without accept(), which shows
    // that the pages work on copies.
    ui.answer = [](QDialog* d) {
        if (auto* link = d->findChild<CLinkDlg*>())
            link->AddressCombo()->setEditText("b.html");
        if (auto* events = d->findChild<CEventsDlg*>())
            events->OnRemoveAll();
        return int(QDialog::Rejected);
    };
    image->Properties();
    EXPECT_EQ(image->GetLinkUrl(), "a.html");
    EXPECT_EQ(image->GetEvents().GetSize(), 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), steps);
}

TEST_F(ObjectSheet, RollOverSheetOffersThePagesBookmarksOnItsLinkPage)
{
    auto* roll = new CWebRollOver(CRect(0, 0, 40, 20));
    doc.AddObject(roll);
    AddBookmark("top");
    AddBookmark("middle");
    // The address names a bookmark by "#" and its name, and the Link page has to find "top" in its
    // list from that.
    roll->SetLinkUrl("#top");
    doc.TakeSnapshot();
    const int steps = doc.GetUndoCount();

    QStringList pages, bookmarks;
    bool styleHidden = false;
    CString base;
    ui.answer = [&](QDialog* d) {
        pages = PageTitles(d);
        auto* link = d->findChild<CLinkDlg*>();
        if (!link)
            return int(QDialog::Rejected);
        for (int i = 0; i < link->BookmarkCombo()->count(); ++i)
            bookmarks << link->BookmarkCombo()->itemText(i);
        EXPECT_EQ(link->BookmarkCombo()->currentText(), "top") << "the address names it";
        styleHidden = link->StyleCombo()->isHidden();
        base = link->m_strBasePath;
        // Index 0 is "middle", because the list is sorted by name and not by the order of adding.
        // The handler is then called by hand, as the step that turns the choice into the address
        // "#middle".
        link->BookmarkCombo()->setCurrentIndex(0);
        link->OnBookmarkChange();
        link->TargetCombo()->setEditText("_self");
        return Accept(d);
    };
    roll->Properties();
    EXPECT_EQ(ui.titles, QStringList{"RollOver Image Properties"});
    EXPECT_EQ(pages, (QStringList{"General", "Link"}));
    EXPECT_EQ(bookmarks, (QStringList{"middle", "top"}));
    EXPECT_TRUE(styleHidden);
    EXPECT_EQ(base, "/pages/site/page.wzq");
    EXPECT_EQ(roll->GetLinkUrl(), "#middle");
    EXPECT_EQ(roll->GetLinkTarget(), "_self");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST_F(ObjectSheet, ButtonAndLineSheetsHaveTheirGeneralPageOnly)
{
    auto* button = new CWebImageButton(CRect(0, 0, 40, 20));
    doc.AddObject(button);
    auto* line = new CWebLine(CRect(0, 40, 200, 43));
    doc.AddObject(line);
    std::vector<QStringList> pages;
    // One answer serves both sheets: each field is looked up and set only where the sheet has it.
    ui.answer = [&](QDialog* d) {
        pages.push_back(PageTitles(d));
        if (auto* name = d->findChild<QLineEdit*>("id_142"))
            name->setText("send");
        if (auto* height = d->findChild<QSpinBox*>("id_160"))
            height->setValue(7);
        return Accept(d);
    };
    button->Properties();
    line->Properties();
    EXPECT_EQ(ui.titles, (QStringList{"Image Button Properties", "Line Properties"}));
    // Stops here if a sheet did not open, since the next lines index into the list.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], QStringList{"General"});
    EXPECT_EQ(pages[1], QStringList{"General"});
    // The sheet's name field ends up as the button's alternative text.
    EXPECT_EQ(button->GetAltText(), "send");
    // The line keeps its height in its rectangle: 43 - 40 = 3 before, 7 after OK.
    EXPECT_EQ(line->GetNormalizedRect().Height(), 7);
}

TEST(SheetSupport, TheFilterBecomesQtNameFilters)
{
    // Qt wants the patterns of one group separated by spaces inside brackets, and the groups
    // separated by two semicolons.
    EXPECT_EQ(ToQtNameFilters(kWebImagesFilter),
              "Web Images (*.gif *.jpg *.jpeg *.png *.bmp);;All Files (*.*)");
}

namespace {

// Answers the open-file dialog with one path and counts the questions.
class PickingUi : public CShellUi
{
public:
    // An empty path means Cancel, as with Qt's own file dialogs, so clearing picked is how a test
    // cancels.
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return picked;
    }
    QString picked;
    int asked = 0;
};

} // namespace

// Every picture path field's ".." button fills its own field from the picture
// dialog and marks its page modified; Cancel leaves both alone.
TEST(PictureSheets, BrowseButtonsFillTheirFieldAndMarkThePage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath("chosen.png");
    // Writes a real picture, so the chosen path names a file that exists and can be loaded.
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(picture));
    PickingUi ui;
    SetShellUi(&ui);

    CWebImageDlg image(ImageGeneralValues{});
    CWebImageButtonDlg button(ImageButtonValues{});
    CWebRollOverDlg rollOver(RollOverValues{});
    struct Case
    {
        CPropertyPage* page;
        const char* buttonId;
        const char* fieldId;
    };
    // id_128 occurs on several pages, so each button is looked up within its own page. The
    // roll-over appears twice because its two buttons must not fill each other's fields.
    const Case cases[] = {{&image, "id_128", "id_127"},
                          {&button, "id_128", "id_285"},
                          {&rollOver, "id_128", "id_263"},
                          {&rollOver, "id_130", "id_129"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldId);
        auto* field = Control<QLineEdit>(*c.page, c.fieldId);
        auto* browse = Control<QPushButton>(*c.page, c.buttonId);
        ASSERT_TRUE(field && browse);
        field->setText("before.gif");
        // Cleared after the text is set, since that change may itself mark the page; from here on
        // the flag tells about the button alone.
        c.page->SetModified(false);
        ui.picked.clear();
        browse->click();
        EXPECT_EQ(field->text(), "before.gif") << "Cancel";
        EXPECT_FALSE(c.page->IsModified());
        ui.picked = picture;
        browse->click();
        EXPECT_EQ(field->text(), picture);
        EXPECT_TRUE(c.page->IsModified());
    }
    // Four fields with two clicks each: every click asks exactly once, the cancelled ones
    // included.
    EXPECT_EQ(ui.asked, 8);
    SetShellUi(nullptr);
}

// Each General page shows its stored values again when the sheet opens, and
// OK leaves what its controls show in them.
TEST(PictureSheets, PagesShowTheirValuesOnOpenAndKeepTheControlsOnOk)
{
    CWebImageDlg image(ImageGeneralValues{"C:\\a.gif", 0, "", 0, 0});
    CWebImageButtonDlg button(ImageButtonValues{"", "C:\\a.gif", 0});
    CWebRollOverDlg rollOver(RollOverValues{"C:\\a.gif", "", 0, "", ""});
    struct Case
    {
        CPropertyPage* page;
        const char* fieldId;
        // A function and not a copied value, so the page's field is read after OnApply has run.
        std::function<CString()> stored;
    };
    const Case cases[] = {{&image, "id_127", [&] { return image.m_values.file; }},
                          {&button, "id_285", [&] { return button.m_values.file; }},
                          {&rollOver, "id_263", [&] { return rollOver.m_values.initialImage; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldId);
        auto* field = Control<QLineEdit>(*c.page, c.fieldId);
        ASSERT_NE(field, nullptr);
        // Typed but not applied, so the stored value is still a.gif and OnInitPage has to bring it
        // back over the typed text.
        field->setText("C:\\typed.gif");
        c.page->OnInitPage();
        EXPECT_EQ(field->text(), "C:\\a.gif");
        field->setText("C:\\b.gif");
        // The other direction: what the control shows now replaces the stored value.
        c.page->OnApply();
        EXPECT_EQ(c.stored(), "C:\\b.gif");
    }
}

namespace {

// Sets the numbered spin boxes of a hot-spot dialog, after noting what they
// showed, and presses OK.
class SpinUi : public CShellUi
{
public:
    int Exec(QDialog* dialog) override
    {
        // Runs in the order of typed, so shown lines up with it. A missing box is reported and
        // skipped, which leaves the remaining boxes checked.
        for (const auto& [id, value] : typed) {
            auto* box = dialog->findChild<QSpinBox*>(QStringLiteral("id_%1").arg(id));
            EXPECT_NE(box, nullptr) << id;
            if (!box)
                continue;
            // The value is read before it is overwritten, because it is the proof of what SetFrom
            // put there.
            shown.push_back(box->value());
            box->setValue(value);
        }
        dialog->accept();
        return dialog->result();
    }
    std::vector<std::pair<int, int>> typed;   // spin box id, value typed
    std::vector<int> shown;
};

} // namespace

// The circle and rectangle dialogs show each number of the hot spot in its
// own box and store each box back into its own number.
TEST(HotSpotDialogs, NumbersGoToTheirBoxesAndBack)
{
    SpinUi ui;
    SetShellUi(&ui);
    CHotSpot circle;
    circle.m_nRadius = 5;
    circle.m_nX = 6;
    circle.m_nY = 7;
    CAddCircleHotSpotDlg circleDlg;
    // SetFrom fills the dialog before it runs and StoreInto takes the numbers out afterwards; the
    // hot spot is not connected to the dialog in between.
    circleDlg.SetFrom(circle);
    // Radius, X and Y. The numbers all differ, so two boxes that were swapped would show up both
    // in shown and in the stored hot spot.
    ui.typed = {{471, 50}, {472, 60}, {1004, 70}};
    circleDlg.DoModal();
    EXPECT_EQ(ui.shown, (std::vector<int>{5, 6, 7}));
    circleDlg.StoreInto(circle);
    EXPECT_EQ(circle.m_nKind, CHotSpot::Circle);
    EXPECT_EQ(circle.m_nRadius, 50);
    EXPECT_EQ(circle.m_nX, 60);
    EXPECT_EQ(circle.m_nY, 70);

    CHotSpot rect;
    rect.m_nX = 1;
    rect.m_nY = 2;
    rect.m_nWidth = 3;
    rect.m_nHeight = 4;
    CAddRectangleHotSpotDlg rectDlg;
    rectDlg.SetFrom(rect);
    // The list grows with each dialog, so the circle's numbers have to go first.
    ui.shown.clear();
    // X, Y, width and height; the ids do not follow that order, so the pairs must be kept as they
    // are.
    ui.typed = {{474, 10}, {473, 20}, {163, 30}, {160, 40}};
    rectDlg.DoModal();
    EXPECT_EQ(ui.shown, (std::vector<int>{1, 2, 3, 4}));
    rectDlg.StoreInto(rect);
    // Both hot spots start out default-made, so the different kinds at the end come from the two
    // dialogs.
    EXPECT_EQ(rect.m_nKind, CHotSpot::Rectangle);
    EXPECT_EQ(rect.m_nX, 10);
    EXPECT_EQ(rect.m_nY, 20);
    EXPECT_EQ(rect.m_nWidth, 30);
    EXPECT_EQ(rect.m_nHeight, 40);
    SetShellUi(nullptr);
}
