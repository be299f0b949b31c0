/*
 * Checks how a resizable dialog moves and stretches its controls from a table of ids and flags. A
 * small subclass creates plain widgets at fixed rectangles and supplies the table; InitResizing
 * then takes those rectangles and the dialog's size as the starting point, so it must come after
 * both are set. Each later resize is worked out from that start, and the tests compare the
 * resulting rectangles, limits and grip with figures computed by hand.
 */
#include <gtest/gtest.h>

#include <QSizeGrip>
#include <QTest>

#include "controls/resizabledlg.h"

namespace {

using Entry = CResizableDlg::LayoutEntry;

// A dialog that places its controls itself and declares a table.
class TableDialog : public CResizableDlg
{
public:
    TableDialog(std::vector<Entry> table, const std::vector<std::pair<int, QRect>>& controls) : m_table(std::move(table))
    {
        for (const auto& [id, rect] : controls) {
            auto* w = new QWidget(this);
            // Rect finds the widgets by this name, so the two formats must agree.
            w->setObjectName(QStringLiteral("id_%1").arg(id));
            w->setGeometry(rect);
        }
        // The figures in the tests count added width and height from 300 x 220.
        resize(300, 220);
    }

    QRect Rect(int id) const { return findChild<QWidget*>(QStringLiteral("id_%1").arg(id))->geometry(); }

protected:
    // The table is a member of the derived class and is built after the base class, so it can be
    // read only once construction is over, as InitResizing does.
    std::vector<Entry> GetLayoutTable() const override { return m_table; }

private:
    std::vector<Entry> m_table;
};

void ResizeTo(QWidget& w, int width, int height)
{
    w.resize(width, height);
    // Lets pending resize events be handled before the caller reads any rectangle.
    QCoreApplication::processEvents();
}

TEST(ResizableDlg, ControlsFollowTheirFlagsAlone)
{
    // The favorites picker: the tree stretches, OK moves down, Cancel moves both ways.
    TableDialog dialog({{262, 0x3}, {1, 0x8}, {2, 0xC}, {-1, 0}},
                       {{262, QRect(10, 10, 200, 160)}, {1, QRect(10, 180, 80, 24)}, {2, QRect(210, 180, 80, 24)}});
    dialog.InitResizing(true, true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Adds 40 to the width and 30 to the height. 0x3 stretches the tree by both, 0x8 moves OK down
    // by 30, and 0xC moves Cancel right by 40 and down by 30.
    ResizeTo(dialog, 340, 250);

    EXPECT_EQ(dialog.Rect(262), QRect(10, 10, 240, 190));
    EXPECT_EQ(dialog.Rect(1), QRect(10, 210, 80, 24));
    EXPECT_EQ(dialog.Rect(2), QRect(250, 210, 80, 24));

    // Going back must restore the rectangles exactly; steps added to the current positions could
    // build up rounding errors.
    ResizeTo(dialog, 300, 220);
    EXPECT_EQ(dialog.Rect(262), QRect(10, 10, 200, 160)) << "placing starts from the initial rectangles";
}

TEST(ResizableDlg, GroupSharesAddedHeightInProportion)
{
    // The HTML dialog: two edits stretch across alone and share the height as a group.
    TableDialog dialog({{193, 0x1}, {194, 0x1}, {196, 0xC}, {2, 0xC}, {-1, 0x1000}, {193, 0x2}, {194, 0x2},
                        {-1, 0x2000}, {-1, 0}},
                       {{193, QRect(10, 10, 200, 100)},
                        {194, QRect(10, 120, 200, 50)},
                        {196, QRect(130, 185, 80, 24)},
                        {2, QRect(220, 185, 70, 24)}});
    dialog.InitResizing(false, false);
    // Nine table rows give six items: the group's start and end and the closing row make none,
    // while each edit counts twice, once for width and once for height.
    EXPECT_EQ(dialog.LayoutItemCount(), 6);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ResizeTo(dialog, 340, 300);   // +40, +80; the group is 160 high and grows to 240

    // The lower edit's bottom was 170, or 160 below the group's top, so it goes to 10 + 240 = 250.
    // With the top at 175 that leaves a height of 75.
    EXPECT_EQ(dialog.Rect(194), QRect(10, 175, 240, 75));   // top 10 + 110 * 240 / 160
    // The upper edit ends at 175 - 10 = 165, so its height is 155 rather than the 150 that plain
    // scaling of 100 would give.
    EXPECT_EQ(dialog.Rect(193), QRect(10, 10, 240, 155));   // keeps its 10-pixel gap to the lower edit
    EXPECT_EQ(dialog.Rect(196), QRect(170, 265, 80, 24));
    EXPECT_EQ(dialog.Rect(2), QRect(260, 265, 70, 24));
}

TEST(ResizableDlg, MissingControlsHaveNoItem)
{
    // Ids 338 and 124 have no widget. Their rows are skipped and the ones after them still count,
    // which leaves two items.
    TableDialog dialog({{336, 0x3}, {338, 0x8}, {124, 0x8}, {1, 0xC}, {-1, 0}}, {{336, QRect(5, 5, 100, 100)}, {1, QRect(200, 190, 80, 24)}});
    dialog.InitResizing(false, false);
    EXPECT_EQ(dialog.LayoutItemCount(), 2);
}

TEST(ResizableDlg, MinimumSizeIsTheInitialSize)
{
    // This table has no closing {-1, 0} row; the end of the vector ends it too.
    TableDialog dialog({{262, 0x3}}, {{262, QRect(10, 10, 200, 160)}});
    dialog.InitResizing(true, true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 220));
    // Asks for less than the minimum in both directions, and the dialog stays at its initial size.
    ResizeTo(dialog, 150, 100);
    EXPECT_EQ(dialog.size(), QSize(300, 220));

    TableDialog free({{262, 0x3}}, {{262, QRect(10, 10, 200, 160)}});
    // Differs from the dialog above only in the second argument, and without it the window may
    // become smaller than it started.
    free.InitResizing(true, false);
    free.show();
    ResizeTo(free, 250, 200);
    EXPECT_EQ(free.size(), QSize(250, 200));
}

TEST(ResizableDlg, GripSitsInTheCornerAndHidesWhenMaximised)
{
    // The table is empty, so the grip does not depend on there being anything to lay out.
    TableDialog dialog({}, {});
    dialog.InitResizing(true, true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSizeGrip* grip = dialog.findChild<QSizeGrip*>("id_59393");
    ASSERT_NE(grip, nullptr);
    // Both corners are in the dialog's own coordinates.
    EXPECT_EQ(grip->geometry().bottomRight(), dialog.rect().bottomRight());
    EXPECT_TRUE(grip->isVisible());

    dialog.setWindowState(Qt::WindowMaximized);
    // The state change reaches the dialog through events, so the grip is read only after they are
    // handled.
    QCoreApplication::processEvents();
    EXPECT_FALSE(grip->isVisible());
    dialog.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grip->isVisible());
}

TEST(ResizableDlg, MinimisingMovesNothing)
{
    // Control 1 would move with either dimension, so a layout done for a minimised window would
    // show in its position.
    TableDialog dialog({{262, 0x3}, {1, 0xC}}, {{262, QRect(10, 10, 200, 160)}, {1, QRect(200, 180, 80, 24)}});
    dialog.InitResizing(true, true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect before = dialog.Rect(1);
    dialog.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Rect(1), before);
}

} // namespace
