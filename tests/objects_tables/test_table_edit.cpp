// The cell commands: selection by mouse, Tab, inserting and deleting rows
// and columns, merging and splitting.
#include <gtest/gtest.h>

#include "canvas/canvassettings.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "tables_env.h"

using namespace tables_test;

namespace {

// A table whose cells hold "[c,r]" and whose columns have the given widths.
std::unique_ptr<CWebTable> Grid(int columns, int rows, std::vector<double> widths = {}, int spacing = 1)
{
    // The arguments after the grid size are border 1, padding 0 and the spacing between cells.
    auto table = std::make_unique<CWebTable>(CRect(0, 0, 300, 100));
    table->SetLayout(columns, rows, 1, 0, spacing);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            table->Cell(c, r)->SetCellHTML(CString::Formatted("[%d,%d]", c, r));
    // The list may be shorter than the grid: columns without an entry keep the width SetLayout
    // gave them. It must not be longer, as each entry is used as a column index.
    for (size_t c = 0; c < widths.size(); ++c)
        table->SetColumnWidth(static_cast<int>(c), widths[c]);
    return table;
}

// Sets the selected flags straight on the slots, without mouse or keyboard handling, after
// clearing the earlier selection and refreshing which slots the spans cover.
void Select(CWebTable& t, std::initializer_list<std::pair<int, int>> cells)
{
    t.ClearSelection();
    t.UpdateVisibility();
    for (auto [c, r] : cells)
        t.Slot(c, r).selected = TRUE;
}

// Gives one entry per grid column, covered slots included, so a row whose cell 1 spans two of four
// columns reads {1, 2, 1, 1} and the third entry belongs to the covered cell.
std::vector<int> ColSpans(const CWebTable& t, int row)
{
    std::vector<int> spans;
    for (int c = 0; c < t.GetColumns(); ++c)
        spans.push_back(t.Cell(c, row)->GetColSpan());
    return spans;
}

// The mouse handlers take points in the same coordinates as the cell rectangles, so the centre can
// be passed on as it is.
CPoint Inside(const CWebTable& t, int c, int r) { return t.Cell(c, r)->GetNormalizedRect().CenterPoint(); }

} // namespace

TEST(TableEdit, MergingARowJoinsTheTextsInColumnOrder)
{
    auto t = Grid(3, 2);
    Select(*t, {{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(t->CanMergeCellsInRow());
    t->MergeCellsInRow();
    // Row 1 still has cells of its own in columns 1 and 2, so no column can be folded away and
    // only the span grows.
    EXPECT_EQ(t->GetColumns(), 3);
    EXPECT_EQ(t->Cell(0, 0)->GetColSpan(), 3);
    EXPECT_EQ(t->Cell(0, 0)->GetHtmlText(), "[0,0][1,0][2,0]");
    EXPECT_EQ(t->Cell(1, 0)->GetHtmlText(), "");
    EXPECT_EQ(ColSpans(*t, 1), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(t->GetCurrentColumn(), 0);
}

TEST(TableEdit, MergingAWholeRowFoldsTheEmptyColumn)
{
    auto t = Grid(3, 1, {100, 80, 60});
    t->SetName("T");
    Select(*t, {{0, 0}, {1, 0}, {2, 0}});
    t->MergeCellsInRow();
    // With a single row, nothing starts in column 1 after the merge. It is folded into column 0,
    // whose width becomes 100 + 80 = 180, and the span drops from 3 to 2. Column 2 stays, covered,
    // at 60.
    ASSERT_EQ(t->GetColumns(), 2);
    EXPECT_EQ(t->Cell(0, 0)->GetColSpan(), 2);
    EXPECT_EQ(t->ColumnWidth(0), 180);
    EXPECT_EQ(t->ColumnWidth(1), 60);
    EXPECT_FALSE(t->Slot(1, 0).visible);
    const CString html = t->GetHTML(TRUE, FALSE);
    // The inner search finds the first cell tag and the outer one starts just past it, so -1 means
    // no second cell is written.
    EXPECT_EQ(html.Find("<td", html.Find("<td") + 1), -1) << html.c_str();
    EXPECT_NE(html.Find("colspan=\"2\""), -1);
}

TEST(TableEdit, MergeNeedsOneRowAndNeighbours)
{
    // All cases share this table, which works because Select drops the previous selection and the
    // two queries are only asked, not carried out.
    auto t = Grid(3, 2);
    struct Case
    {
        std::initializer_list<std::pair<int, int>> cells;
        bool merge, split;
    } cases[] = {
        {{{0, 0}, {1, 0}}, true, false},
        {{{0, 0}, {2, 0}}, false, false},   // a gap
        {{{0, 0}, {1, 1}}, false, false},   // two rows
        {{{1, 1}}, false, true},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        Select(*t, c.cells);
        EXPECT_EQ(t->CanMergeCellsInRow() != FALSE, c.merge);
        EXPECT_EQ(t->CanSplitCell() != FALSE, c.split);
    }
}

TEST(TableEdit, SplittingACellAddsAColumnOrShortensASpan)
{
    auto t = Grid(3, 3, {101, 101, 101}, 1);
    Select(*t, {{1, 1}});
    t->SplitSelectedCell();
    ASSERT_EQ(t->GetColumns(), 4);
    // The two halves and the new gap share the old width: (101 - 1) / 2 = 50 with a spacing of 1.
    EXPECT_EQ(t->ColumnWidth(1), 50);
    EXPECT_EQ(t->ColumnWidth(2), 50);
    // Rows that were not split must still fill the wider grid, so their cell in column 1 now spans
    // both halves.
    EXPECT_EQ(ColSpans(*t, 0), (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(ColSpans(*t, 1), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(ColSpans(*t, 2), (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(t->Cell(3, 1)->GetHtmlText(), "[2,1]");
    EXPECT_EQ(t->Cell(2, 1)->GetHtmlText(), CWebTableCell::kDefaultText);

    // A cell that already spans columns gives up its last one instead: span 3 becomes 2, slot 2
    // shows again, slot 1 stays covered and the grid keeps three columns.
    auto wide = Grid(3, 1);
    wide->Cell(0, 0)->SetColSpan(3);
    Select(*wide, {{0, 0}});
    wide->SplitSelectedCell();
    EXPECT_EQ(wide->Cell(0, 0)->GetColSpan(), 2);
    wide->UpdateVisibility();
    EXPECT_FALSE(wide->Slot(1, 0).visible);
    EXPECT_TRUE(wide->Slot(2, 0).visible);
    EXPECT_EQ(wide->GetColumns(), 3);
}

TEST(TableEdit, TabWalksVisibleCellsAndWraps)
{
    auto t = Grid(3, 2);
    // Leaves five cells to visit, row by row: (0, 0), (1, 0), (0, 1), (1, 1), (2, 1).
    t->Cell(1, 0)->SetColSpan(2);
    EXPECT_FALSE(t->SelectNextCell(FALSE, FALSE)) << "no current cell";
    struct Step
    {
        int fromColumn, fromRow;
        bool backwards;
        int column, row;
    } steps[] = {
        {2, 1, false, 0, 0},
        {0, 0, true, 2, 1},
        {0, 0, false, 1, 0},
        {1, 0, false, 0, 1},   // (2, 0) is covered
        {0, 1, true, 1, 0},
    };
    for (const Step& s : steps) {
        t->SetCurrentCell(s.fromColumn, s.fromRow, FALSE);
        ASSERT_TRUE(t->SelectNextCell(FALSE, s.backwards));
        EXPECT_EQ(t->GetCurrentColumn(), s.column);
        EXPECT_EQ(t->GetCurrentRow(), s.row);
        EXPECT_TRUE(t->Slot(s.column, s.row).selected);
        EXPECT_FALSE(t->Slot(s.fromColumn, s.fromRow).selected);
    }
}

TEST(TableEdit, DeletingColumnsAndRowsKeepsSpansAndTheCurrentCellInside)
{
    // Spans of cells further left are shortened as well as those next to it.
    auto t = Grid(3, 2);
    t->Cell(1, 0)->SetColSpan(2);
    t->Cell(0, 1)->SetColSpan(3);
    // Both spans reach column 2, so each loses one: 2 becomes 1 in row 0, and 3 becomes 2 in row
    // 1, though that cell starts two columns to the left.
    t->DeleteColumn(2);
    EXPECT_EQ(t->GetColumns(), 2);
    EXPECT_EQ(ColSpans(*t, 0), (std::vector<int>{1, 1}));
    EXPECT_EQ(ColSpans(*t, 1), (std::vector<int>{2, 1}));

    // The current column is removed: no current cell, and Tab has nothing to read.
    auto u = Grid(3, 2);
    u->SetCurrentCell(2, 1, FALSE);
    // Here -1 removes column 2, which holds the current cell.
    u->DeleteColumn(-1);
    EXPECT_EQ(u->GetColumns(), 2);
    EXPECT_EQ(u->GetCurrentColumn(), -1);
    EXPECT_FALSE(u->SelectNextCell(FALSE, FALSE));
    u->SetCurrentCell(1, 1, FALSE);
    u->DeleteRow(-1);
    EXPECT_EQ(u->GetRows(), 1);
    EXPECT_EQ(u->GetCurrentRow(), -1);
    EXPECT_EQ(u->Cell(0, 0)->GetHtmlText(), "[0,0]");

    // A row span that reached the deleted last row is cut to the grid.
    auto v = Grid(2, 3);
    // The span covers rows 1 and 2, so only one row of it is left once row 2 is gone.
    v->Cell(0, 1)->SetRowSpan(2);
    v->DeleteRow(2);
    EXPECT_EQ(v->Cell(0, 1)->GetRowSpan(), 1);

    // The only column or row stays.
    auto one = Grid(1, 1);
    one->DeleteColumn(0);
    one->DeleteRow(0);
    EXPECT_EQ(one->GetColumns(), 1);
    EXPECT_EQ(one->GetRows(), 1);
    // Out-of-range indexes mean the last one.
    auto w = Grid(3, 1);
    w->DeleteColumn(7);
    EXPECT_EQ(w->Cell(1, 0)->GetHtmlText(), "[1,0]");
    EXPECT_EQ(w->GetColumns(), 2);
}

TEST(TableEdit, InsertedRowsAndColumnsCopyTheCurrentCells)
{
    auto t = Grid(2, 2, {60, 90});
    t->Cell(0, 1)->SetInheritBackColor(FALSE);
    t->Cell(0, 1)->SetOwnBackColor(RGB(1, 2, 3));
    t->SetCurrentCell(0, 0, FALSE);
    // TRUE inserts after the current column: the copies become columns 1 and 2 with its width of
    // 60, and the old column 1 moves to 3.
    t->InsertColumns(2, TRUE);
    ASSERT_EQ(t->GetColumns(), 4);
    EXPECT_EQ(t->ColumnWidth(1), 60);
    EXPECT_EQ(t->ColumnWidth(3), 90);
    EXPECT_EQ(t->Cell(1, 0)->GetHtmlText(), CWebTableCell::kDefaultText);
    EXPECT_EQ(t->Cell(3, 0)->GetHtmlText(), "[1,0]");
    // Each new cell takes its format from the current column's cell in the same row, here (0, 1),
    // but gets the default text rather than a copy of the words.
    EXPECT_EQ(t->Cell(2, 1)->GetOwnBackColor(), RGB(1, 2, 3));
    EXPECT_EQ(t->Cell(2, 1)->GetTable(), t.get());
    EXPECT_FALSE(t->Slot(1, 0).selected);

    t->SetCurrentCell(0, 1, FALSE);
    // Read before the insert, because FALSE puts the new row in front and index 1 then means the
    // new row.
    const double height = t->RowHeight(1);
    t->InsertRows(1, FALSE);
    ASSERT_EQ(t->GetRows(), 3);
    EXPECT_EQ(t->Cell(0, 2)->GetHtmlText(), "[0,1]");
    EXPECT_EQ(t->Cell(0, 1)->GetHtmlText(), CWebTableCell::kDefaultText);
    EXPECT_EQ(t->RowHeight(1), height);

    // Without a current cell the last cell becomes current.
    auto u = Grid(2, 2);
    u->InsertRows(1, TRUE);
    EXPECT_EQ(u->GetRows(), 3);
    EXPECT_EQ(u->GetCurrentColumn(), 1);
    EXPECT_EQ(u->GetCurrentRow(), 1);
    EXPECT_TRUE(u->Slot(1, 1).selected);
    EXPECT_EQ(u->Cell(1, 2)->GetHtmlText(), CWebTableCell::kDefaultText);
}

TEST(TableEdit, ClicksSelectCellsAndStrips)
{
    auto t = Grid(3, 2);
    // A cell is selected only when press and release hit the same one, so a click needs both
    // calls.
    auto click = [&](CPoint p, UINT flags) {
        t->OnLButtonDown(nullptr, flags, p);
        t->OnLButtonUp(nullptr, flags, p);
    };
    click(Inside(*t, 1, 0), 0);
    EXPECT_EQ(t->GetCurrentColumn(), 1);
    EXPECT_TRUE(t->Slot(1, 0).selected);

    click(Inside(*t, 2, 1), kMkControl);
    EXPECT_TRUE(t->Slot(1, 0).selected);
    EXPECT_TRUE(t->Slot(2, 1).selected);
    click(Inside(*t, 2, 1), kMkControl);
    EXPECT_FALSE(t->Slot(2, 1).selected);
    // The second Ctrl click deselects the cell that was current, so there is no current cell
    // although (1, 0) is still selected.
    EXPECT_EQ(t->GetCurrentColumn(), -1);

    // Released somewhere else: nothing changes.
    t->OnLButtonDown(nullptr, 0, Inside(*t, 0, 0));
    t->OnLButtonUp(nullptr, 0, Inside(*t, 0, 1));
    EXPECT_FALSE(t->Slot(0, 0).selected);
    EXPECT_TRUE(t->Slot(1, 0).selected);

    // The context click keeps the others.
    click(Inside(*t, 0, 1), kContextClickFlags);
    EXPECT_TRUE(t->Slot(1, 0).selected);
    EXPECT_TRUE(t->Slot(0, 1).selected);

    // The strip above column 2 selects all of it.
    t->Cell(0, 0)->SetColSpan(3);
    t->UpdateVisibility();
    // The x comes from row 1 because (2, 0) is now covered by the span; y = 1 lies above the first
    // row of cells.
    const CPoint above(Inside(*t, 2, 1).x, 1);
    // A strip acts on the press alone. It replaces the old selection and flags covered slots too,
    // while the current cell must be a visible one, hence row 1.
    t->OnLButtonDown(nullptr, 0, above);
    EXPECT_TRUE(t->Slot(2, 0).selected);
    EXPECT_TRUE(t->Slot(2, 1).selected);
    EXPECT_FALSE(t->Slot(1, 0).selected);
    EXPECT_EQ(t->GetCurrentColumn(), 2);
    EXPECT_EQ(t->GetCurrentRow(), 1) << "the first visible slot of the column";
}
