// Table geometry: even distribution, resizing, boundary drags, hit testing.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "tables_env.h"

using namespace tables_test;

namespace {

struct LayoutCase
{
    CRect rect;
    int columns, rows, border, spacing;
    std::vector<int> widths, heights;
};

} // namespace

TEST(TableLayout, SetLayoutDistributesTheRectangle)
{
    const LayoutCase cases[] = {
        {{0, 0, 300, 100}, 3, 2, 2, 1, {97, 97, 98}, {46, 47}},
        {{10, 20, 160, 170}, 2, 2, 1, 1, {72, 73}, {72, 73}},
        // Counts below 1 build one cell.
        {{0, 0, 100, 50}, 0, -3, 0, 2, {96}, {46}},
    };
    for (const LayoutCase& c : cases) {
        CWebTable table(c.rect);
        table.SetLayout(c.columns, c.rows, c.border, 0, c.spacing);
        EXPECT_EQ(Widths(table), c.widths);
        EXPECT_EQ(Heights(table), c.heights);
        EXPECT_EQ(table.GetGridSize(), c.rect.Size());
        for (int col = 0; col < table.GetColumns(); ++col)
            for (int row = 0; row < table.GetRows(); ++row)
                EXPECT_EQ(table.Cell(col, row)->GetHtmlText(), CWebTableCell::kDefaultText);
    }
    CWebTable table(CRect(0, 0, 300, 100));
    table.SetLayout(3, 2, 2, 0, 1);
    // Cells are placed inside the border and spacing, two pixels narrower.
    EXPECT_EQ(table.Cell(0, 0)->GetRect(), CRect(3, 3, 98, 47));
    EXPECT_EQ(table.Cell(2, 1)->GetRect(), CRect(199, 50, 295, 95));
}

TEST(TableLayout, ResizeSharesTheChangeAndKeepsTheMinimums)
{
    FakeView view;
    CWebTable table(CRect(0, 0, 300, 100));
    table.SetLayout(3, 2, 2, 0, 1);

    // Same size elsewhere: a move keeps every width and height.
    table.SetRect(CRect(40, 30, 340, 130), &view);
    EXPECT_EQ(table.GetRect(), CRect(40, 30, 340, 130));
    EXPECT_EQ(Widths(table), (std::vector<int>{97, 97, 98}));
    EXPECT_EQ(Heights(table), (std::vector<int>{46, 47}));

    // 100 wider: each column grows in proportion to the inner width 292
    // (97 + 100 x 97 / 292 = 130.2, 98 + 33.6 = 131.6, then rounded).
    table.SetRect(CRect(40, 30, 440, 130), &view);
    EXPECT_EQ(Widths(table), (std::vector<int>{130, 130, 132}));
    EXPECT_EQ(table.GetRect().Width(), 400);

    // Far too small: columns stay 3 wide, rows as high as their text, and
    // the rectangle grows back from the edges that did not move.
    table.SetRect(CRect(40, 30, 45, 35), &view);
    for (int w : Widths(table))
        EXPECT_GE(w, 3);
    const int textHeight = table.Cell(0, 0)->GetNaturalSize(table.Cell(0, 0)->MeasureWidth()).cy + 2;
    for (int h : Heights(table))
        EXPECT_GE(h, textHeight);
    EXPECT_EQ(table.GetRect().TopLeft(), CPoint(40, 30));
    EXPECT_EQ(table.GetRect().Size(), table.GetGridSize());
}

TEST(TableLayout, ResizingAGridWithoutInnerSizeDoesNotDivideByZero)
{
    FakeView view;
    // Border 2 and spacing 1 take all 8 x 6 pixels: no inner width or height
    // (a new table grows to usable cells; a page's record may hold this).
    CWebTable table(CRect(0, 0, 8, 6));
    table.SetLayout(3, 1, 2, 0, 1);
    for (int c = 0; c < 3; ++c)
        table.SetColumnWidth(c, 0);
    table.SetRowHeight(0, 0);
    table.SetRectDirect(CRect(0, 0, 8, 6));
    ASSERT_EQ(Widths(table), (std::vector<int>{0, 0, 0}));
    ASSERT_EQ(Heights(table), (std::vector<int>{0}));
    table.SetRect(CRect(0, 0, 100, 50), &view);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(std::isfinite(table.ColumnWidth(c)));
    EXPECT_EQ(Widths(table), (std::vector<int>{31, 31, 31}));
    EXPECT_EQ(Heights(table), (std::vector<int>{44}));
    // Three rounded-up columns need one pixel more than asked for.
    EXPECT_EQ(table.GetRect(), CRect(0, 0, 101, 50));
}

TEST(TableLayout, ControlResizeChangesOnlyTheLastColumnAndRow)
{
    FakeView view;
    CWebTable table(CRect(0, 0, 300, 100));
    table.SetLayout(3, 2, 2, 0, 1);
    table.ResizeLastColumnAndRow(CRect(0, 0, 350, 130), &view);
    EXPECT_EQ(Widths(table), (std::vector<int>{97, 97, 148}));
    EXPECT_EQ(Heights(table), (std::vector<int>{46, 77}));
    EXPECT_EQ(table.GetRect(), CRect(0, 0, 350, 130));
}

TEST(TableLayout, HitTestFindsStripsAndBoundaries)
{
    CWebTable table(CRect(0, 0, 300, 100));
    table.SetLayout(3, 2, 2, 0, 1);
    struct Hit
    {
        CPoint point;
        int result, column, row;
    } hits[] = {
        {{2, 30}, CWebTable::kRowStrip, 0, 0},
        {{2, 70}, CWebTable::kRowStrip, 0, 1},
        {{120, 2}, CWebTable::kColumnStrip, 1, 0},
        {{100, 20}, CWebTable::kColumnBoundary, 1, 0},
        {{200, 70}, CWebTable::kColumnBoundary, 2, 1},
        {{50, 49}, CWebTable::kRowBoundary, 0, 1},
        {{50, 20}, 0, -1, -1},
        {{400, 20}, 0, -1, -1},
    };
    for (const Hit& h : hits) {
        EXPECT_EQ(table.HitTest(h.point, nullptr, TRUE), h.result) << h.point.x << "," << h.point.y;
        EXPECT_EQ(table.GetHitColumn(), h.column) << h.point.x << "," << h.point.y;
        EXPECT_EQ(table.GetHitRow(), h.row) << h.point.x << "," << h.point.y;
    }
    // A boundary covered by a span is no boundary to drag.
    table.Cell(0, 0)->SetColSpan(2);
    table.UpdateVisibility();
    EXPECT_EQ(table.HitTest(CPoint(100, 20), nullptr, TRUE), 0);
}

TEST(TableLayout, DraggingBoundariesKeepsTheMinimums)
{
    FakeView view;
    CWebTable table(CRect(0, 0, 300, 100));
    table.SetLayout(3, 2, 2, 0, 1);
    ASSERT_EQ(table.HitTest(CPoint(100, 20), &view, TRUE), CWebTable::kColumnBoundary);
    table.MoveHandleTo(CWebTable::kColumnBoundary, CPoint(60, 20), &view);
    EXPECT_EQ(Widths(table), (std::vector<int>{56, 97, 98}));
    EXPECT_EQ(table.GetRect(), CRect(0, 0, 259, 100));
    table.MoveHandleTo(CWebTable::kColumnBoundary, CPoint(-50, 20), &view);
    EXPECT_EQ(Widths(table)[0], 3);

    ASSERT_EQ(table.HitTest(CPoint(150, 49), &view, TRUE), CWebTable::kRowBoundary);
    table.MoveHandleTo(CWebTable::kRowBoundary, CPoint(150, 10), &view);
    const int text = table.Cell(0, 0)->GetNaturalSize(table.Cell(0, 0)->GetRect().Width()).cy + 2;
    EXPECT_EQ(Heights(table)[0], std::max(10, text));
    EXPECT_EQ(table.GetRect().Height(), table.GetGridSize().cy);

    // With padding 2 no column gets narrower than 40.
    CWebTable padded(CRect(0, 0, 300, 100));
    padded.SetLayout(3, 2, 2, 2, 1);
    ASSERT_EQ(padded.HitTest(CPoint(100, 20), &view, TRUE), CWebTable::kColumnBoundary);
    padded.MoveHandleTo(CWebTable::kColumnBoundary, CPoint(0, 20), &view);
    EXPECT_EQ(Widths(padded)[0], 40);
}
