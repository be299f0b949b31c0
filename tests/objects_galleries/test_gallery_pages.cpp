// The gallery sheets' pages on their own: the picture list (add, reorder,
// titles, preview), the thumbnail size box, the frame style list and what
// each choice enables.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "controls/colorcombobox.h"
#include "controls/colorpopup.h"
#include "controls/numberedit.h"
#include "galleries_env.h"
#include "objects/galleries/gallerypages.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/shellui.h"

using namespace gallery_test;

namespace {

// Works the pages of the gallery sheets without a sheet, a view or a document around them. A page
// is built from a set of values, filled by OnInitPage and then operated through its controls; the
// outcome is read from the controls or from m_values. Some choices reach m_values at once, while
// the picture list is checked there after OnApply. File choices and messages go through the shell,
// so a test that needs them installs this object, which returns prepared files and records what
// was said, and takes it out before it goes out of scope.
class FilesUi : public CShellUi
{
public:
    QStringList OpenFileNames(QWidget*, const QString& title, const QString&, const QString&) override
    {
        titles << title;
        return files;
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    QStringList files, titles, messages;
};

// The pictures are real files, so a preview can be loaded from them. An entry is the path, a bar
// and the title, and the titles differ from the file names in their capital letter, which tells
// the two columns apart.
GalleryValues ThreePictures(const QString& folder)
{
    GalleryValues v;
    v.pictures.Add(MakePicture(folder, "one.png", 40, 30) + "|One");
    v.pictures.Add(MakePicture(folder, "two.png", 30, 40) + "|Two");
    v.pictures.Add(MakePicture(folder, "three.png", 20, 20) + "|Three");
    return v;
}

// A failed ASSERT leaves this helper, not the test that called it: the test is marked as failed
// and goes on without the click.
void Click(QWidget* page, const char* id)
{
    auto* button = page->findChild<QPushButton*>(id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Qt keeps the current item and the selection apart, so both are set, as a mouse click would do.
// The row must exist, because topLevelItem gives null outside the list.
void Select(QTreeWidget* list, int row)
{
    list->clearSelection();
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
}

} // namespace

TEST(GalleryImagesPage, ThumbnailSizeText)
{
    struct Case { const char* text; int w, h; };
    // Either case of x separates the numbers. Text without a separator gives -1 for both sizes,
    // even when it is a number such as 200, while a missing number beside a separator reads as 0:
    // x40 gives 0 and 40.
    for (const Case& c : {Case{"200X150", 200, 150}, Case{"200", -1, -1}, Case{"Variable", -1, -1},
                          Case{"90x90", 90, 90}, Case{"x40", 0, 40}}) {
        // Both start at 0, so a result of -1 must have been written by the call.
        int w = 0, h = 0;
        CGalleryImagesPage::ParseThumbnailSize(c.text, w, h);
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
}

TEST(GalleryImagesPage, ListEditingAndApply)
{
    GalleryValues values = ThreePictures(TempFolder());
    values.thumbWidth = 120;
    values.thumbHeight = 120;
    CWebPhotoGalleryPage1 page(values);
    page.OnInitPage();
    QTreeWidget* list = page.List();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(CGalleryImagesPage::ColFile), "one.png");
    EXPECT_EQ(page.ThumbnailSizeCombo()->currentText(), "120x120");

    // Without a selection and at the ends, the moves change nothing.
    list->clearSelection();
    // id_292 moves the selected picture down and id_291 moves it up. With nothing selected there
    // is nothing to move.
    Click(&page, "id_292");
    // The first row cannot go up, nor can the last go down.
    Select(list, 0);
    Click(&page, "id_291");
    Select(list, 2);
    Click(&page, "id_292");
    EXPECT_EQ(list->topLevelItem(0)->text(CGalleryImagesPage::ColTitle), "One");
    EXPECT_EQ(list->topLevelItem(2)->text(CGalleryImagesPage::ColTitle), "Three");

    // A title typed for the selected picture stays with it when it moves.
    Select(list, 1);
    EXPECT_EQ(page.TitleEdit()->text(), "Two");
    page.TitleEdit()->setText("Second");
    // setText does not send Qt's textEdited signal, which is kept for typing, so the handler is
    // called by hand.
    page.OnTitleEdited("Second");
    Click(&page, "id_291");
    // The moved row stays both current and selected, so another click on the button would move the
    // same picture again.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
    EXPECT_TRUE(page.PreviewPicture().IsValid());

    // Index 0 is the Variable entry, stored as a width of -1 in place of the earlier 120. Columns
    // count from one, so index 4 is stored as 5.
    page.ThumbnailSizeCombo()->setCurrentIndex(0);
    page.ColumnsCombo()->setCurrentIndex(4);
    page.OnApply();
    ASSERT_EQ(page.m_values.pictures.GetSize(), 3);
    // The list order becomes the stored order: the second picture moved to the front with its new
    // title, and the first one follows it.
    EXPECT_TRUE(page.m_values.pictures[0].Find("two.png|Second") > 0);
    EXPECT_TRUE(page.m_values.pictures[1].Find("one.png|One") > 0);
    EXPECT_EQ(page.m_values.thumbWidth, -1) << "Variable after a fixed size";
    EXPECT_EQ(page.m_values.columns, 5);

    // id_1347 removes the selected picture, leaving two of three; id_303 then empties the list
    // without a selection being made.
    Select(list, 2);
    Click(&page, "id_1347");
    EXPECT_EQ(list->topLevelItemCount(), 2);
    Click(&page, "id_303");
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST(GalleryImagesPage, AddTakesTitlesFromTheNamesAndRefusesTooMany)
{
    FilesUi ui;
    SetShellUi(&ui);
    CWebLightBoxPage1 page(GalleryValues{});
    page.OnInitPage();
    const QString folder = TempFolder();
    const QString tower = toQString(MakePicture(folder, "tower.png", 20, 30));
    ui.files = {toQString(MakePicture(folder, "harbour.view.jpg", 30, 20)), tower};
    Click(&page, "id_1239");
    ASSERT_EQ(page.List()->topLevelItemCount(), 2);
    // Only the last extension is cut from the name, so harbour.view.jpg keeps its inner dot and
    // becomes harbour.view.
    EXPECT_EQ(page.List()->topLevelItem(0)->text(CGalleryImagesPage::ColTitle), "harbour.view");
    EXPECT_EQ(page.List()->topLevelItem(1)->text(CGalleryImagesPage::ColPath), tower);
    EXPECT_EQ(ui.titles.value(0), "Select one or more files");
    EXPECT_TRUE(ui.messages.isEmpty());

    // These files do not exist, but the first message is about their number. The whole choice is
    // refused, and the two pictures added before stay.
    ui.files.clear();
    for (int i = 0; i < 400; ++i)
        ui.files << QString("/a/long/folder/name/picture%1.png").arg(i);
    Click(&page, "id_1239");
    EXPECT_EQ(ui.messages.value(0), "Too many files selected!");
    EXPECT_EQ(page.List()->topLevelItemCount(), 2);
    EXPECT_EQ(page.TargetCombo(), nullptr) << "the lightbox has no link target";
    SetShellUi(nullptr);
}

TEST(GalleryImagesPage, AddRefusesMorePicturesThanAGalleryMayHold)
{
    FilesUi ui;
    SetShellUi(&ui);
    GalleryValues values;
    // Leaves room for exactly one more picture. The made-up paths still appear in the list, as the
    // count below shows; entries handed to the page are not dropped for lacking a file.
    for (int i = 0; i < gallery::kMaxPictures - 1; ++i)
        values.pictures.Add(CString::Formatted("/pictures/p%d.png|p%d", i, i));
    CWebPhotoGalleryPage1 page(values);
    page.OnInitPage();
    const QString folder = TempFolder();
    const QString one = toQString(MakePicture(folder, "one.png", 10, 10));
    const QString two = toQString(MakePicture(folder, "two.png", 10, 10));
    ui.files = {one, two};
    Click(&page, "id_1239");
    // Two files for one free place are refused together: the first is not taken on its own. A
    // single file then fits and brings the list exactly to the limit.
    EXPECT_EQ(ui.messages.value(0), gallery::kTooManyPicturesText);
    EXPECT_EQ(page.List()->topLevelItemCount(), gallery::kMaxPictures - 1);
    ui.messages.clear();
    ui.files = {one};
    Click(&page, "id_1239");
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(page.List()->topLevelItemCount(), gallery::kMaxPictures);
    SetShellUi(nullptr);
}

TEST(GalleryImagesPage, AFileThatIsNotAPictureIsLeftOutAndNamed)
{
    const QString folder = TempFolder();
    // One file has a picture's extension but holds text, the other is empty, so the extension
    // alone cannot decide what is taken.
    ASSERT_TRUE(test_support::WriteFile(folder + "notes.gif", "plain words, not a picture\n"));
    ASSERT_TRUE(test_support::WriteFile(folder + "empty.png", QByteArray()));
    const QString picture = toQString(MakePicture(folder, "real.png", 20, 20));
    FilesUi ui;
    SetShellUi(&ui);
    CWebPhotoGalleryPage1 gallery(GalleryValues{});
    CWebLightBoxPage1 lightbox(GalleryValues{});
    for (CGalleryImagesPage* page : {static_cast<CGalleryImagesPage*>(&gallery), static_cast<CGalleryImagesPage*>(&lightbox)}) {
        page->OnInitPage();
        // Both pages share one shell object, so the messages of the first must be cleared before
        // those of the second are counted.
        ui.messages.clear();
        // The good picture stands between the two bad ones, which shows that a refused file does
        // not stop the rest. Both refusals come in one message, a line for each, in the order
        // chosen.
        ui.files = {folder + "notes.gif", picture, folder + "empty.png"};
        Click(page, "id_1239");
        ASSERT_EQ(page->List()->topLevelItemCount(), 1);
        EXPECT_EQ(page->List()->topLevelItem(0)->text(CGalleryImagesPage::ColPath), picture);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0], "notes.gif is not a picture Veltrano can read\n"
                                  "empty.png is not a picture Veltrano can read");
    }
    SetShellUi(nullptr);
}

TEST(GalleryImagesPage, NoPreviewWhenSwitchedOff)
{
    AppProfile().WriteProfileInt("Settings", "ShowPreview", 0);
    CWebPhotoGalleryPage1 page(ThreePictures(TempFolder()));
    // The setting is deleted before OnInitPage, yet the page still shows no preview: it is read
    // when the page is built. Deleting it here also keeps it from reaching later tests.
    AppProfile().DeleteValue("Settings", "ShowPreview");
    page.OnInitPage();
    Select(page.List(), 0);
    EXPECT_EQ(page.ShowPreview(), 0);
    EXPECT_FALSE(page.PreviewPicture().IsValid());
}

TEST(GalleryImagesPage, TargetAndThumbnailControlsEnableTheirFields)
{
    CWebPhotoGalleryPage1 page(GalleryValues{});
    page.OnInitPage();
    EXPECT_FALSE(page.WindowNameEdit()->isEnabled());
    EXPECT_FALSE(page.PrefixEdit()->isEnabled());
    // Index 3 is the target that needs a window name, and the check box opens the prefix field. No
    // handler is called by hand, so the page must react to the signals that these setters send.
    page.TargetCombo()->setCurrentIndex(3);
    page.GenerateCheck()->setChecked(true);
    EXPECT_TRUE(page.WindowNameEdit()->isEnabled());
    EXPECT_TRUE(page.PrefixEdit()->isEnabled());
}

TEST(GalleryImagesPage, APrefixHoldingAFolderIsRefusedWithAMessage)
{
    FilesUi ui;
    SetShellUi(&ui);
    CWebPhotoGalleryPage1 page(GalleryValues{});
    page.OnInitPage();
    page.GenerateCheck()->setChecked(true);
    struct Case { const char* prefix; bool taken; };
    // A slash or a backslash is what makes a prefix unfit, since it would lead to another folder.
    // Two dots alone are taken: put before photo.png they give ..photo.png, an ordinary file name.
    for (const Case& c : {Case{"thumbs/", false}, Case{"..\\", false}, Case{"../../", false}, Case{"small_", true},
                          Case{"..", true}}) {
        SCOPED_TRACE(c.prefix);
        ui.messages.clear();
        page.PrefixEdit()->setText(c.prefix);
        // OnKillActive tells whether the page may be left. A refusal must come with one message,
        // and an accepted prefix with none.
        EXPECT_EQ(page.OnKillActive(), c.taken);
        EXPECT_EQ(ui.messages.size(), c.taken ? 0 : 1);
        if (!c.taken)
            EXPECT_TRUE(ui.messages.value(0).contains("prefix"));
    }
    SetShellUi(nullptr);
}

TEST(GalleryStylePage, FrameStylesAndWhatTheyEnable)
{
    GalleryValues values;
    values.frameWidth = 3;
    CWebPhotoGalleryPage2 page(values);
    page.OnInitPage();
    const QStringList styles = CGalleryStylePage::FrameStyles();
    EXPECT_EQ(styles.value(0), "Default");
    for (const char* shipped : {"Gold", "Shadow", "Silver", "Wood"})
        EXPECT_TRUE(styles.contains(shipped)) << shipped;
    // An empty style name is shown as Default, where the frame is a plain line and its width, 3
    // here, can be edited.
    EXPECT_EQ(page.FrameStyleCombo()->currentText(), "Default");
    EXPECT_TRUE(page.WidthEdit()->isEnabled());
    EXPECT_EQ(page.WidthEdit()->value(), 3);

    page.FrameStyleCombo()->setCurrentIndex(page.FrameStyleCombo()->findText("Wood"));
    page.OnFrameStyleChange();
    EXPECT_EQ(page.m_values.frameStyle, "Wood");
    // A picture frame brings its own sizes and colours, so the fields for the plain line are
    // switched off. The sample's left width of 12 comes from the shipped Wood pieces.
    EXPECT_FALSE(page.WidthEdit()->isEnabled());
    EXPECT_FALSE(page.FrameColorCombo()->isEnabled());
    EXPECT_TRUE(page.SampleFrame().IsLoaded());
    EXPECT_EQ(page.SampleFrame().LeftWidth(), 12);

    // Captions: the check box enables their controls; the choices are taken.
    EXPECT_FALSE(page.SizeCombo()->isEnabled());
    page.CaptionsCheck()->setChecked(true);
    EXPECT_TRUE(page.SizeCombo()->isEnabled());
    page.SizeCombo()->setCurrentIndex(page.SizeCombo()->findText("14"));
    // setCurrentIndex does not send activated, so the test sends it, as a user's choice would.
    emit page.SizeCombo()->activated(page.SizeCombo()->currentIndex());
    page.FontStyleCombo()->setCurrentIndex(3);
    emit page.FontStyleCombo()->activated(3);
    EXPECT_EQ(page.m_values.captionSize, 14);
    // The fourth font style is bold italic, stored as weight 700 with italic 1.
    EXPECT_EQ(page.m_values.font.weight, 700);
    EXPECT_EQ(page.m_values.font.italic, 1);
    EXPECT_EQ(page.m_values.captions, 1);

    CWebLightBoxPage2 lightbox(values);
    lightbox.OnInitPage();
    // The lightbox page has no style list, so its border width stays open for editing, and a new
    // value reaches m_values without OnApply.
    EXPECT_EQ(lightbox.FrameStyleCombo(), nullptr);
    EXPECT_TRUE(lightbox.WidthEdit()->isEnabled());
    lightbox.WidthEdit()->setValue(5);
    EXPECT_EQ(lightbox.m_values.frameWidth, 5);
}

TEST(GalleryStylePage, ASecondCustomColourIsKeptOnOk)
{
    // The colour field's "Custom" item stays selected from the first custom
    // colour to the second; the page must take the second all the same.
    const auto pick = [](CColorComboBox* combo, COLORREF color) {
        // The popup exists once it has been opened. Sending its signal takes the place of a click
        // on a colour, so no colour dialog is needed.
        combo->OpenPopup();
        ASSERT_NE(combo->Popup(), nullptr);
        emit combo->Popup()->colorChosen(color);
    };
    GalleryValues values;
    CWebPhotoGalleryPage2 gallery(values);
    CWebLightBoxPage2 lightbox(values);
    for (CGalleryStylePage* page : {static_cast<CGalleryStylePage*>(&gallery), static_cast<CGalleryStylePage*>(&lightbox)}) {
        page->OnInitPage();
        page->CaptionsCheck()->setChecked(true);
        pick(page->CaptionColorCombo(), RGB(18, 52, 86));
        // The second pick leaves the combo box on the same item, so no change of index is sent. A
        // page that listened for that alone would still hold RGB(18, 52, 86) at the check below.
        pick(page->CaptionColorCombo(), RGB(20, 40, 60));
        pick(page->FrameColorCombo(), RGB(11, 22, 33));
        pick(page->FrameColorCombo(), RGB(44, 55, 66));
        page->OnApply();
        EXPECT_EQ(page->m_values.captionColor, RGB(20, 40, 60));
        EXPECT_EQ(page->m_values.frameColor, RGB(44, 55, 66));
    }
}
