/*
 * Exercises a set of small widgets: a link label, a label with a hover style, combo boxes that
 * show bitmaps or images, and a tab control with pages. Most tests set a widget up, send it a
 * mouse, hover or key event where one is needed, and read the outcome from its public state, its
 * palette and font, or its rendered pixels. Links are caught by a handler object instead of being
 * opened on the desktop, and that handler is registered for the whole process until it is removed.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QUrl>

#include "controls/bitmapcombobox.h"
#include "controls/colorlabel.h"
#include "controls/imagecombobox.h"
#include "controls/imagelist.h"
#include "controls/linklabel.h"
#include "controls/pagetabctrl.h"
#include "controls/widgetutils.h"

namespace {

// Receives the addresses the link label asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Called by name through Qt's meta-object system, so it must remain a slot, keep this name and
    // take a QUrl.
    void open(const QUrl& url) { opened << url; }
};

TEST(LinkLabel, OpensItsTargetAndAlwaysReportsTheClick)
{
    UrlCatcher catcher;
    // From here on https addresses go to the catcher; other schemes are not affected.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    CLinkLabel label("Visit");
    QSignalSpy clicks(&label, &CLinkLabel::clicked);

    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_TRUE(catcher.opened.isEmpty()) << "no target: only the notification";
    // The signal comes even though there was nothing to open, so an owner can handle the click
    // itself.
    EXPECT_EQ(clicks.count(), 1);

    label.SetLink("https://www.example.com/");
    QTest::mouseClick(&label, Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl("https://www.example.com/"));
    EXPECT_EQ(clicks.count(), 2);
    // The handler refers to a local object, so it is removed before the catcher goes out of scope.
    QDesktopServices::unsetUrlHandler("https");
}

TEST(LinkLabel, LooksLikeALinkInTheDialogsFont)
{
    QWidget dialog;
    QFont dialogFont("Liberation Serif");
    dialogFont.setPixelSize(17);
    dialog.setFont(dialogFont);
    // The font is set on the parent only. The label has to add its underline without fixing family
    // or size, or it would stop following the dialog.
    auto* label = new CLinkLabel("Browse for a file", &dialog);
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->font().family(), "Liberation Serif");
    EXPECT_EQ(label->font().pixelSize(), 17);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
}

TEST(ColorLabel, HoverStyleTakesOverWhileTheMouseIsOver)
{
    CColorLabel label("Preview");
    label.SetTextColor(RGB(0, 0, 255));
    label.SetBackColor(RGB(255, 255, 255));
    label.SetUnderline(true);
    // As the checks below show, the arguments are text colour, back colour, bold, italic and
    // underline, in that order.
    label.SetHoverStyle(RGB(255, 0, 0), RGB(255, 255, 0), true, true, false);

    struct State
    {
        QColor text, back;
        bool bold, italic, underline;
    };
    // Reads palette and font afresh at each call, so the same lambda serves before, during and
    // after hovering.
    auto state = [&] {
        return State{label.palette().color(QPalette::WindowText), label.palette().color(QPalette::Window),
                     label.font().bold(), label.font().italic(), label.font().underline()};
    };
    State normal = state();
    EXPECT_EQ(normal.text, QColor(0, 0, 255));
    EXPECT_EQ(normal.back, QColor(255, 255, 255));
    EXPECT_FALSE(normal.bold);
    EXPECT_TRUE(normal.underline);

    // The event is sent straight to the label, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&label, &enter);
    State hover = state();
    EXPECT_TRUE(label.IsHovering());
    EXPECT_EQ(hover.text, QColor(255, 0, 0));
    EXPECT_EQ(hover.back, QColor(255, 255, 0));
    EXPECT_TRUE(hover.bold);
    EXPECT_TRUE(hover.italic);
    // The hover style replaces the normal one entirely: its underline is off although the normal
    // style has it on.
    EXPECT_FALSE(hover.underline);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    // Leaving must bring back the normal colours and underline, so they have to be kept while the
    // hover style is shown.
    EXPECT_EQ(state().text, QColor(0, 0, 255));
    EXPECT_TRUE(state().underline);
}

TEST(ColorLabel, WithoutHoverStyleTheMouseChangesNothing)
{
    CColorLabel label("Plain");
    label.SetTextColor(RGB(0, 128, 0));
    // The colour set before must survive a mouse enter when no hover style was given.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

QPixmap Solid(int w, int h, QColor c)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

TEST(BitmapComboBox, TallerBitmapRaisesEveryItem)
{
    CBitmapComboBox combo;
    EXPECT_EQ(combo.AddBitmap(Solid(40, 10, Qt::red)), 0);
    EXPECT_EQ(combo.AddBitmap(Solid(20, 12, Qt::green)), 1);
    // Rows are 6 pixels higher than the tallest bitmap: 12 + 6 = 18 here, and 30 + 6 = 36 once the
    // blue one is in.
    EXPECT_EQ(combo.view()->sizeHintForRow(0), 18);
    EXPECT_EQ(combo.InsertBitmap(0, Solid(30, 30, Qt::blue)), 0);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(combo.view()->sizeHintForRow(row), 36) << row;
    // Width and height are taken separately: 40 comes from the red bitmap and 30 from the blue.
    EXPECT_EQ(combo.LargestBitmap(), QSize(40, 30));
    // Inserting at 0 moved the red bitmap from index 0 to 1, and it keeps its own size.
    EXPECT_EQ(combo.GetBitmap(1).size(), QSize(40, 10));
    EXPECT_GE(combo.sizeHint().height(), 36);
}

TEST(BitmapComboBox, FieldShowsTheSelectedBitmapCentred)
{
    CBitmapComboBox combo;
    combo.AddBitmap(Solid(16, 8, QColor(200, 10, 10)));
    combo.resize(120, combo.sizeHint().height());
    combo.setCurrentIndex(0);
    const QImage image = combo.grab().toImage();
    bool found = false;
    // Walks along the middle row of the field until the bitmap's colour turns up. The bitmap is
    // only 8 pixels high, so it is found there only if it sits near the vertical centre.
    for (int x = 0; x < image.width() && !found; ++x)
        found = image.pixelColor(x, image.height() / 2) == QColor(200, 10, 10);
    EXPECT_TRUE(found);
}

TEST(ImageComboBox, ItemsNeedAnExistingImage)
{
    CImageList images(24, 8);
    images.Add(Solid(24, 8, Qt::black));
    images.Add(Solid(24, 8, Qt::gray));
    CImageComboBox combo;
    EXPECT_EQ(combo.AddItem(0, 5), -1) << "no image list yet";
    // The return value is the list used before, and there was none yet.
    EXPECT_EQ(combo.SetImageList(&images), nullptr);

    struct Case
    {
        int image;
        int expected;
    };
    // Only images 0 and 1 exist. One past the end and a negative index are both refused with -1
    // and add no row.
    const Case cases[] = {{0, 0}, {1, 1}, {2, -1}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(combo.AddItem(c.image, 100 + c.image), c.expected) << c.image;
    ASSERT_EQ(combo.count(), 2);
    // Row 1 was added with 100 + 1 as its data.
    EXPECT_EQ(combo.GetItemData(1), 101);
    EXPECT_EQ(combo.GetItemImage(1), 1);
    EXPECT_TRUE(combo.SetItemData(1, 7));
    EXPECT_EQ(combo.GetItemData(1), 7);
    // Data and image are kept apart, so changing one leaves the other.
    EXPECT_EQ(combo.GetItemImage(1), 1);
    EXPECT_EQ(combo.GetItemData(5), -1);
    EXPECT_EQ(combo.findText("anything"), -1);
}

TEST(ImageComboBox, ItemHeightNeverBelowTheImage)
{
    // Declared before the combo, which is given only a pointer to it, so it is destroyed after the
    // combo.
    CImageList images(24, 10);
    images.Add(Solid(24, 10, Qt::black));
    CImageComboBox combo;
    combo.SetImageList(&images);
    combo.AddItem(0, 1);
    // The 10-pixel image plus 3 gives the lowest height; asking for 5 below has no effect, while
    // 20 is taken as given.
    EXPECT_EQ(combo.GetItemHeight(), 13);
    combo.SetItemHeight(5);
    EXPECT_EQ(combo.GetItemHeight(), 13);
    combo.SetItemHeight(20);
    EXPECT_EQ(combo.view()->sizeHintForRow(0), 20);
}

TEST(PageTabCtrl, ThePageFollowsTheTabAlsoFromTheKeyboard)
{
    CPageTabCtrl tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    EXPECT_EQ(tabs.AddPage("Text", first), 0);
    EXPECT_EQ(tabs.AddPage("Image", second), 1);
    tabs.resize(300, 200);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    // The first page added is shown without anyone choosing it.
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    tabs.tabBar()->setFocus();
    // Changes the tab from the keyboard, with no mouse click on it. The shown index and the
    // visibility of both pages must follow.
    QTest::keyClick(tabs.tabBar(), Qt::Key_Right);
    EXPECT_EQ(tabs.ShownIndex(), 1);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
}

} // namespace

#include "test_smallcontrols.moc"
