/*
 * Checks helper functions shared by the controls: fitting list columns, drawing a stretched image,
 * accepting a chosen folder and keeping the colour dialog's custom colours. The column tests
 * compare section widths with the view's own measurements, and the incremental fitter is also held
 * to a count of cells measured. The drawing test reads single pixels on both sides of each edge.
 * The custom colour test moves values between the profile and the colour dialog's process-wide
 * slots, so the order of its loads and saves matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QColorDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "controls/imagelist.h"
#include "controls/listcolumnfit.h"
#include "controls/widgetutils.h"
#include "controls_env.h"
#include "platform/profile.h"

namespace {

TEST(AutoSizeListColumns, TakesTheWiderOfContentAndHeaderAtLeastTen)
{
    QTreeWidget list;
    list.setHeaderLabels({"Event", "A much longer header text", ""});
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{"OnMouseOver with a long name", "x", ""}));
    // A stretched last section would take up the remaining width and hide the size chosen for
    // column 2.
    list.header()->setStretchLastSection(false);
    list.header()->resizeSection(0, 5);
    list.header()->resizeSection(1, 5);
    // Starts far too wide while the other two start too narrow, so both growing and shrinking are
    // tested.
    list.header()->resizeSection(2, 200);
    AutoSizeListColumns(&list);
    const int header1 = list.header()->sectionSizeHint(1);
    EXPECT_GE(list.header()->sectionSize(0), list.fontMetrics().horizontalAdvance("OnMouseOver with a long name"));
    // The cell holds just "x", so the header decides this width.
    EXPECT_EQ(list.header()->sectionSize(1), header1);
    EXPECT_GE(list.header()->sectionSize(2), 10);
    EXPECT_LT(list.header()->sectionSize(2), 200) << "a column also shrinks to fit";
    // If the function holds back painting while it works, it must allow it again before returning.
    EXPECT_TRUE(list.updatesEnabled());
}

TEST(ListColumnFit, FitsEveryRowOnceAndThenMeasuresOnlyTheRowThatChanges)
{
    QTreeWidget list;
    list.setHeaderLabels({"Name", "A much longer header text", "Value", "Hidden"});
    list.header()->setStretchLastSection(false);
    list.setColumnHidden(3, true);
    const QString wide(80, QLatin1Char('W'));
    // The widest name stands in the middle, away from the rows the view's
    // own measure samples; the values differ in width by fractions of a
    // pixel as well as by whole digits.
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < 3000; ++i)
        rows << new QTreeWidgetItem(
            QStringList{i == 1500 ? wide : QStringLiteral("row %1").arg(i), "x", QStringLiteral("v%1").arg(i * 7), ""});
    CListColumnFit fit(&list);
    fit.Fill(rows);
    ASSERT_EQ(list.topLevelItemCount(), 3000);
    // All 3000 rows are taken in with a single fit, not one fit per row.
    EXPECT_EQ(fit.Fits(), 1);
    // Each fitted column is as wide as the view needs for its widest row,
    // so no row's text is cut short.
    for (int column : {0, 2}) {
        int widest = 0;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            widest = std::max(widest, list.sizeHintForIndex(list.model()->index(i, column)).width());
        EXPECT_EQ(list.header()->sectionSize(column), widest) << "column " << column;
    }
    EXPECT_EQ(list.header()->sectionSize(1), list.header()->sectionSizeHint(1)) << "the header is wider";
    EXPECT_TRUE(list.isColumnHidden(3)) << "a hidden column stays hidden";

    // One row added or changed is measured alone: three shown columns.
    const long long measured = fit.Measured();
    // Column 3 is hidden, so one new row costs three measurements and not four.
    fit.Append(new QTreeWidgetItem(QStringList{"added", "x", "v", ""}));
    EXPECT_EQ(fit.Measured() - measured, 3);
    EXPECT_EQ(fit.Fits(), 2);

    // The widest row made short: the column shrinks to the next widest.
    QTreeWidgetItem* middle = list.topLevelItem(1500);
    // Must come before the text changes: the old width has to be taken out of the counts while the
    // row still has its old text. Count then enters the new one.
    fit.Forget(middle);
    middle->setText(0, "w");
    fit.Count(middle);
    fit.Fit();
    EXPECT_LT(list.header()->sectionSize(0), list.fontMetrics().horizontalAdvance(wide));
    EXPECT_GE(list.header()->sectionSize(0), list.fontMetrics().horizontalAdvance("row 2999"));
    // The three shown columns are measured twice, once for the old text and once for the new. Had
    // the fit gone through all the rows again, the number would run into thousands.
    EXPECT_EQ(fit.Measured() - measured, 3 + 6);

    // A row removed leaves the counts: the next fit no longer makes room
    // for it.
    QTreeWidgetItem* longest = new QTreeWidgetItem(QStringList{wide + wide, "x", "", ""});
    fit.Append(longest);
    EXPECT_GE(list.header()->sectionSize(0), list.fontMetrics().horizontalAdvance(wide + wide));
    // Needs the item alive with its text unchanged, so it comes before the delete, which also
    // takes the row out of the tree.
    fit.Forget(longest);
    delete longest;
    // The column keeps its width until the next fit, so the shrinking is checked only after this
    // call.
    fit.Fit();
    EXPECT_LT(list.header()->sectionSize(0), list.fontMetrics().horizontalAdvance(wide));
}

TEST(DrawImageListStretched, FillsTransparentPartsAndStretchesWithoutSmoothing)
{
    // A 2 x 2 image: left column opaque red, right column transparent.
    QImage source(2, 2, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    source.setPixelColor(0, 0, Qt::red);
    source.setPixelColor(0, 1, Qt::red);
    CImageList images(2, 2);
    images.Add(QPixmap::fromImage(source));

    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        QPainter p(&target);
        // Smoothing is asked for on the painter, and the drawing must ignore it; blended pixels
        // along the colour edge would fail the exact comparisons below.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretches 2 x 2 to 8 x 8 at (4, 4), so each source pixel covers 4 x 4. Red fills x from
        // 4 to 7, and the given background shows through from 8 to 11.
        DrawImageListStretched(p, 4, 4, 8, 8, images, 0, 2, 2, RGB(0xE6, 0xE6, 0xE6));
    }
    EXPECT_EQ(target.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(7, 11), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(8, 4), QColor(0xE6, 0xE6, 0xE6));
    EXPECT_EQ(target.pixelColor(11, 11), QColor(0xE6, 0xE6, 0xE6));
    EXPECT_EQ(target.pixelColor(12, 12), QColor(Qt::black)) << "nothing outside the destination";
    EXPECT_EQ(target.pixelColor(3, 3), QColor(Qt::black));
}

TEST(BrowseForFolder, AcceptsOnlyExistingFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty path stands for a cancelled choice and gives an empty result with no message.
    EXPECT_EQ(AcceptBrowsedFolder(nullptr, ""), "") << "cancel";
    EXPECT_EQ(AcceptBrowsedFolder(nullptr, dir.path()), CString(dir.path().toLocal8Bit().constData()));

    QString message;
    // Set up before the call, because the message box blocks until it is closed. The hook stores
    // its text and accepts it so that the call can return.
    controls_test::OnNextModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            message = box->text();
            box->accept();
        }
    });
    // The parent folder exists but the last part does not, so the result is empty and the user is
    // told.
    EXPECT_EQ(AcceptBrowsedFolder(nullptr, dir.path() + "/not-there"), "");
    EXPECT_EQ(message, "Failed to get directory");
}

TEST(CustomColors, WhiteSlotsAreNotStoredAndReadBackAsWhite)
{
    ProfileStore& profile = AppProfile();
    // Starts from an empty section, so the count of stored values further down is exact.
    profile.DeleteSection("CustomColors");
    profile.WriteProfileInt("CustomColors", "color0", static_cast<int>(RGB(1, 2, 3)));
    profile.WriteProfileInt("CustomColors", "color15", static_cast<int>(RGB(250, 0, 5)));
    LoadDialogCustomColors();
    EXPECT_EQ(QColorDialog::customColor(0), QColor(1, 2, 3));
    EXPECT_EQ(QColorDialog::customColor(15), QColor(250, 0, 5));
    // Slot 7 has nothing stored and must load as white.
    EXPECT_EQ(QColorDialog::customColor(7), QColor(Qt::white));

    // Saving has to delete the value stored for this slot earlier, not merely skip it; otherwise
    // the old colour would return at the next load.
    QColorDialog::setCustomColor(0, Qt::white);
    QColorDialog::setCustomColor(9, QColor(0, 0, 0));
    SaveDialogCustomColors();
    EXPECT_FALSE(profile.HasValue("CustomColors", "color0"));
    // Black is stored as 0, so the default of -1 is what tells it from a value that is absent.
    EXPECT_EQ(profile.GetProfileInt("CustomColors", "color9", -1), 0) << "black is a colour, not an empty slot";
    EXPECT_EQ(profile.GetProfileInt("CustomColors", "color15", -1), static_cast<int>(RGB(250, 0, 5)));
    // Slots 9 and 15 are the two left that are not white.
    EXPECT_EQ(profile.EnumValues("CustomColors").size(), 2u);

    // Turns all sixteen slots white, so the save must remove the last two values as well.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    SaveDialogCustomColors();
    EXPECT_TRUE(profile.EnumValues("CustomColors").empty());
}

} // namespace
