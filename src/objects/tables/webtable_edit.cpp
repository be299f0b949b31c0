// The table's cell commands: current cell and selection, Tab, inserting and
// deleting rows and columns, merging and splitting cells, and the cell
// sheet and cell HTML applied to several cells.
#include <algorithm>

#include "canvas/canvassettings.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"

namespace {

// The selected cells (visible and selected), rows outer, columns inner.
struct SelectionEnds
{
    int firstColumn = -1, firstRow = -1, lastColumn = -1, lastRow = -1;
    bool Any() const { return firstColumn >= 0; }
};

// Rows are the outer loop, so the ends are the first and last hit in reading order, not the
// corners of a box. Cells selected at column 3, row 0 and column 1, row 2 give firstColumn 3 and
// lastColumn 1, so callers compare the rows before they use the columns as a range. If both ends
// are the same slot, exactly one cell is selected.
SelectionEnds FindSelection(const CWebTable& t)
{
    SelectionEnds e;
    for (int r = 0; r < t.GetRows(); ++r)
        for (int c = 0; c < t.GetColumns(); ++c) {
            const TableCellSlot& slot = t.Slot(c, r);
            if (!slot.visible || !slot.selected)
                continue;
            if (!e.Any()) {
                e.firstColumn = c;
                e.firstRow = r;
            }
            e.lastColumn = c;
            e.lastRow = r;
        }
    return e;
}

} // namespace

// Tests m_cursorPoint, which the mouse handlers store first, and ignores the view. On a miss
// column and row keep what the caller put there. Covered slots are passed over because their cells
// still exist and still have rectangles.
BOOL CWebTable::CellFromCursor(CPageViewInterface* view, int& column, int& row)
{
    (void)view;
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r)
            if (m_grid[c][r].visible && m_grid[c][r].cell->GetNormalizedRect().PtInRect(m_cursorPoint)) {
                column = c;
                row = r;
                return TRUE;
            }
    return FALSE;
}

// Covered slots are cleared too, since a click on a strip marks them along with the visible ones.
void CWebTable::ClearSelection()
{
    for (auto& column : m_grid)
        for (auto& slot : column)
            slot.selected = FALSE;
}

void CWebTable::SetCurrentCell(int column, int row, BOOL keepSelection)
{
    // The numbers are stored unchecked, so a pair such as -1, -1 leaves the table without a
    // current cell. The InGrid test below then keeps the selection mark from indexing outside the
    // grid.
    m_currentColumn = column;
    m_currentRow = row;
    if (!keepSelection)
        ClearSelection();
    if (InGrid(column, row))
        m_grid[column][row].selected = TRUE;
    UpdateAllViews();
}

void CWebTable::OnLButtonDown(CPageViewInterface* view, UINT flags, CPoint point)
{
    // Page points, from the select tool and the context menu alike.
    m_downPoint = point;
    m_cursorPoint = point;
    const int hit = HitTest(point, view, TRUE);
    // The context click value is compared as a whole before the Ctrl bit is tested, so a context
    // click never counts as adding to the selection.
    const bool add = flags != kContextClickFlags && (flags & kMkControl);
    if (hit == kColumnStrip && m_hitColumn >= 0 && m_hitColumn < m_columns) {
        if (!add)
            ClearSelection();
        // The whole column is marked, covered slots included, but the current cell must be one
        // that can be seen. The row therefore starts at -1 and takes the first visible slot on the
        // way down.
        m_currentColumn = m_hitColumn;
        m_currentRow = -1;
        for (int r = 0; r < m_rows; ++r) {
            m_grid[m_hitColumn][r].selected = TRUE;
            if (m_currentRow < 0 && m_grid[m_hitColumn][r].visible)
                m_currentRow = r;
        }
        ClampCurrentCell();
        UpdateAllViews();
    } else if (hit == kRowStrip && m_hitRow >= 0 && m_hitRow < m_rows) {
        if (!add)
            ClearSelection();
        // The same as for a column, turned round: the row is fixed and the first visible slot from
        // the left gives the current column.
        m_currentRow = m_hitRow;
        m_currentColumn = -1;
        for (int c = 0; c < m_columns; ++c) {
            m_grid[c][m_hitRow].selected = TRUE;
            if (m_currentColumn < 0 && m_grid[c][m_hitRow].visible)
                m_currentColumn = c;
        }
        ClampCurrentCell();
        UpdateAllViews();
    }
}

void CWebTable::OnLButtonUp(CPageViewInterface* view, UINT flags, CPoint point)
{
    // Only a release on the very point of the press counts as a click; after a drag the current
    // cell and the selection stay as they were.
    if (point != m_downPoint)
        return;
    m_cursorPoint = point;
    int c = -1, r = -1;
    // A release over no visible cell keeps the selection that the button press may have made on a
    // strip.
    if (!CellFromCursor(view, c, r))
        return;
    m_currentColumn = c;
    m_currentRow = r;
    const bool ctrl = flags != kContextClickFlags && (flags & kMkControl);
    // A context click adds the cell under it but keeps the other selected cells, so a menu command
    // can still act on all of them. A plain click starts afresh.
    if (!ctrl && flags != kContextClickFlags)
        ClearSelection();
    if (ctrl) {
        // Ctrl toggles the cell. Switching it off leaves no current cell, even when other cells
        // are still selected.
        m_grid[c][r].selected = !m_grid[c][r].selected;
        if (!m_grid[c][r].selected)
            m_currentColumn = m_currentRow = -1;
    } else {
        m_grid[c][r].selected = TRUE;
    }
    UpdateAllViews();
}

BOOL CWebTable::SelectNextCell(BOOL edit, BOOL backwards)
{
    if (!InGrid(m_currentColumn, m_currentRow))
        return FALSE;
    // The walk below trusts the visible flags, so they are brought up to date with the spans
    // first.
    UpdateVisibility();
    int c = m_currentColumn, r = m_currentRow;
    // The cell in column 0 of row 0 is always visible, so the walk ends.
    do {
        // The step runs along the row and wraps at the ends of the table. With 3 columns and 2
        // rows, going forward from column 2, row 1 makes c 3 and then 0, and r 2 and then 0, which
        // is the first cell; going backwards from there returns to column 2, row 1.
        if (!backwards) {
            if (++c >= m_columns) {
                c = 0;
                if (++r >= m_rows)
                    r = 0;
            }
        } else {
            if (--c < 0) {
                c = m_columns - 1;
                if (--r < 0)
                    r = m_rows - 1;
            }
        }
    } while (!m_grid[c][r].visible);
    m_currentColumn = c;
    m_currentRow = r;
    ClearSelection();
    m_grid[c][r].selected = TRUE;
    UpdateAllViews();
    if (edit && m_pView)
        m_grid[c][r].cell->OnDoubleClick(m_pView);
    return TRUE;
}

// ---------------------------------------------------------- rows, columns

bool CWebTable::CanInsert(int count, BOOL rows) const
{
    // Worked out in 64 bits, so that a huge count cannot overflow and slip under the limit. A
    // table of 10 columns and 20 rows that gets 2 more columns is tested as 12 * 20 = 240 cells. A
    // negative count is refused.
    const int64_t columns = int64_t{m_columns} + (rows ? 0 : count);
    const int64_t cellRows = int64_t{m_rows} + (rows ? count : 0);
    return count >= 0 && columns * cellRows <= kMaxCells;
}

void CWebTable::InsertColumns(int count, BOOL after)
{
    if (count <= 0 || m_columns == 0 || !CanInsert(count, FALSE))
        return;
    // Without a current cell the last one is made current, and the new columns go beside it.
    if (!InGrid(m_currentColumn, m_currentRow))
        SetCurrentCell(m_columns - 1, m_rows - 1, FALSE);
    const int cur = m_currentColumn;
    const int first = after ? cur + 1 : cur;
    std::vector<std::vector<TableCellSlot>> grid(m_columns + count);
    // Read before the loop below moves the columns out of m_grid, because the width is kept in the
    // cells themselves.
    const double width = ColumnWidth(cur);
    // With 4 columns, cur 1 and count 2, inserting after keeps columns 0 and 1, moves 2 and 3 to 4
    // and 5, and leaves 2 and 3 free. Inserting before keeps only column 0, moves 1 to 3 up to 3
    // to 5, and leaves 1 and 2 free.
    for (int k = 0; k < m_columns; ++k) {
        const bool moves = after ? k > cur : k >= cur;
        grid[moves ? k + count : k] = std::move(m_grid[k]);
    }
    // The template column is where the current column went.
    const int from = after ? cur : cur + count;
    for (int n = 0; n < count; ++n) {
        grid[first + n].resize(m_rows);
        for (int r = 0; r < m_rows; ++r) {
            // Each new cell starts as a copy of its neighbour in the same row and then gets the
            // default text. The clone is made without a document, so the document and the owning
            // table are set here before the slot takes ownership.
            auto* cell = static_cast<CWebTableCell*>(grid[from][r].cell->Clone(nullptr));
            cell->SetCellHTML(CWebTableCell::kDefaultText);
            cell->SetWidth(width);
            cell->SetDocument(m_pDocument);
            cell->SetTable(this);
            grid[first + n][r].cell.reset(cell);
        }
    }
    // The grid and its count change together, before ClampSpans, since the other methods index
    // m_grid by m_columns. The current column number is not moved here: after an insert in front
    // it names the first new column.
    m_grid = std::move(grid);
    m_columns += count;
    ClampSpans();
    for (CPageViewInterface* view : PageViews())
        FitRectToGrid(view);
}

void CWebTable::InsertRows(int count, BOOL after)
{
    if (count <= 0 || m_rows == 0 || !CanInsert(count, TRUE))
        return;
    if (!InGrid(m_currentColumn, m_currentRow))
        SetCurrentCell(m_columns - 1, m_rows - 1, FALSE);
    const int cur = m_currentRow;
    const int first = after ? cur + 1 : cur;
    // Taken before any column is rebuilt, because the moves empty the slots of the old row.
    const double height = RowHeight(cur);
    // Each column is its own vector, so the rows are opened up column by column. m_rows keeps the
    // old count until the last column is done, as the loops still read the old layout with it.
    for (int c = 0; c < m_columns; ++c) {
        std::vector<TableCellSlot> column(m_rows + count);
        for (int k = 0; k < m_rows; ++k) {
            const bool moves = after ? k > cur : k >= cur;
            column[moves ? k + count : k] = std::move(m_grid[c][k]);
        }
        const int from = after ? cur : cur + count;
        for (int n = 0; n < count; ++n) {
            auto* cell = static_cast<CWebTableCell*>(column[from].cell->Clone(nullptr));
            cell->SetCellHTML(CWebTableCell::kDefaultText);
            cell->SetHeight(height);
            cell->SetDocument(m_pDocument);
            cell->SetTable(this);
            column[first + n].cell.reset(cell);
        }
        m_grid[c] = std::move(column);
    }
    m_rows += count;
    ClampSpans();
    for (CPageViewInterface* view : PageViews())
        FitRectToGrid(view);
}

// Touches neither the spans nor the current cell. Callers shorten the spans that reach over the
// column first, while the old column numbers still hold, and clamp afterwards.
void CWebTable::RemoveColumn(int index)
{
    m_grid.erase(m_grid.begin() + index);
    --m_columns;
}

void CWebTable::DeleteColumn(int index)
{
    // The last remaining column cannot be deleted, so this command never leaves the grid empty.
    if (m_columns < 2)
        return;
    // An index of -1 asks for the current column. If there is none, the index is still -1 at the
    // next test and the last column is taken.
    if (index == -1)
        index = m_currentColumn;
    if (index < 0 || index >= m_columns)
        index = m_columns - 1;
    // Every cell further left whose span reaches into the column loses that
    // column, not only those right next to it.
    for (int c = 0; c < index; ++c)
        for (int r = 0; r < m_rows; ++r) {
            CWebTableCell* cell = m_grid[c][r].cell.get();
            // c plus the span is the first column past the cell. A cell in column 0 with span 3
            // covers 0 to 2: deleting column 2 gives 3 > 2 and the span becomes 2, while deleting
            // column 3 leaves it alone.
            if (c + cell->GetColSpan() > index)
                cell->SetColSpan(std::max(1, cell->GetColSpan() - 1));
        }
    RemoveColumn(index);
    ClampSpans();
    ClampCurrentCell();
    for (CPageViewInterface* view : PageViews())
        FitRectToGrid(view);
}

void CWebTable::DeleteRow(int index)
{
    if (m_rows < 2)
        return;
    if (index == -1)
        index = m_currentRow;
    if (index < 0 || index >= m_rows)
        index = m_rows - 1;
    // The row has to go from every column vector before m_rows drops, or the columns would differ
    // in length.
    for (auto& column : m_grid)
        column.erase(column.begin() + index);
    --m_rows;
    // A span that reached the last row would now reach past it.
    ClampSpans();
    ClampCurrentCell();
    for (CPageViewInterface* view : PageViews())
        FitRectToGrid(view);
}

// ----------------------------------------------------------- merge, split

BOOL CWebTable::CanMergeCellsInRow() const
{
    const SelectionEnds e = FindSelection(*this);
    if (!e.Any() || e.firstRow != e.lastRow || e.firstColumn == e.lastColumn)
        return FALSE;
    // The selected cells must follow one another without an unselected visible cell between them.
    // With columns 0, 1 and 3 selected, column 2 sets gap and column 3 then refuses the merge.
    // Covered slots do not count as a gap.
    bool gap = false;
    for (int c = e.firstColumn; c < m_columns; ++c) {
        const TableCellSlot& slot = m_grid[c][e.firstRow];
        if (!slot.visible)
            continue;
        if (!slot.selected)
            gap = true;
        else if (gap)
            return FALSE;
    }
    return TRUE;
}

// Passes on only the two ends of the selection, so an unselected visible cell between them would
// be merged as well. CanMergeCellsInRow is the test that rules this out.
void CWebTable::MergeCellsInRow()
{
    UpdateVisibility();
    const SelectionEnds e = FindSelection(*this);
    if (!e.Any() || e.firstRow != e.lastRow)
        return;
    if (e.firstColumn != e.lastColumn)
        MergeCells(e.firstRow, e.firstColumn, e.lastColumn);
    UpdateAllViews();
}

// Gathers the text and spans of the visible cells from first to last into the cell at first, which
// must itself be visible. The others stay in the grid as covered, empty cells.
void CWebTable::MergeCells(int row, int first, int last)
{
    if (!InGrid(first, row) || !InGrid(last, row) || first > last)
        return;
    UpdateVisibility();
    CString merged;
    int spans = 0;
    // Going from right to left and putting each text in front keeps the reading order: C, then BC,
    // then ABC. Both sums are complete when the loop reaches first. Spans are added, not cells
    // counted: spans of 1, 1 and 2 give 4.
    for (int c = last; c >= first; --c) {
        TableCellSlot& slot = m_grid[c][row];
        if (!slot.visible)
            continue;
        CWebTableCell* cell = slot.cell.get();
        merged = cell->GetHtmlText() + merged;
        spans += cell->GetColSpan();
        if (c == first) {
            cell->SetColSpan(spans);
            cell->SetCellHTML(merged);
        } else {
            slot.visible = FALSE;
            slot.selected = FALSE;
            cell->SetCellHTML(CString());
        }
        cell->MarkReload();
    }
    ClampSpans();
    // A column that no longer holds a cell of its own is folded into the
    // column on its left.
    for (int c = 0; c < m_columns; ++c) {
        // If every cell of column c has the same span above 1, no row starts a cell in column c +
        // 1. In a table of two rows whose cells both span columns 0 and 1, column 1 goes, the
        // spans drop to 1 and two widths of 100 become 200.
        const int s = m_grid[c][0].cell->GetColSpan();
        bool same = s > 1 && c + 1 < m_columns;
        for (int r = 1; same && r < m_rows; ++r)
            same = m_grid[c][r].cell->GetColSpan() == s;
        if (!same)
            continue;
        const double width = ColumnWidth(c) + ColumnWidth(c + 1);
        for (int r = 0; r < m_rows; ++r) {
            m_grid[c][r].cell->SetColSpan(s - 1);
            m_grid[c][r].cell->SetWidth(width);
        }
        // Cells further left that reach over column c + 1 lose one column too. With c 1, a cell in
        // column 0 with span 3 gives 3 > 2 and drops to 2. This must come before RemoveColumn, as
        // the test uses the old numbers.
        for (int k = 0; k < c; ++k)
            for (int r = 0; r < m_rows; ++r) {
                CWebTableCell* cell = m_grid[k][r].cell.get();
                if (k + cell->GetColSpan() > c + 1)
                    cell->SetColSpan(std::max(1, cell->GetColSpan() - 1));
            }
        RemoveColumn(c + 1);
        for (CPageViewInterface* view : PageViews())
            FitRectToGrid(view);
    }
    // The merged cell becomes the current one.
    m_currentColumn = first;
    m_currentRow = row;
    ClampSpans();
    ClampCurrentCell();
    UpdateVisibility();
}

BOOL CWebTable::CanSplitCell() const
{
    const SelectionEnds e = FindSelection(*this);
    return e.Any() && e.firstColumn == e.lastColumn && e.firstRow == e.lastRow;
}

// False means only that the cell limit refused the split. A selection that is empty, or that holds
// more than one cell, splits nothing and still returns true.
bool CWebTable::SplitSelectedCell()
{
    UpdateVisibility();
    const SelectionEnds e = FindSelection(*this);
    if (!e.Any() || e.firstRow != e.lastRow)
        return true;
    if (e.firstColumn == e.lastColumn && !SplitCell(e.firstRow, e.firstColumn))
        return false;
    UpdateAllViews();
    return true;
}

bool CWebTable::SplitCell(int row, int column)
{
    if (!InGrid(column, row))
        return true;
    CWebTableCell* cell = m_grid[column][row].cell.get();
    // A cell of one column splits by a new column, and every other row's
    // cell there widens over it: refused before anything changes, or the
    // other rows would take the span of a column that never came.
    if (cell->GetColSpan() == 1 && !CanInsert(1, FALSE))
        return false;
    // InsertColumns works beside the current column, so the cell to split has to be the current
    // one before it is called.
    m_currentColumn = column;
    m_currentRow = row;
    // A merged cell needs no new column: it gives back the last one it covers. With span 3 in
    // column 1 it becomes 2, and the slot in column 3 is uncovered.
    if (cell->GetColSpan() != 1) {
        cell->SetColSpan(cell->GetColSpan() - 1);
        UpdateVisibility();
        return true;
    }
    UpdateVisibility();
    // The two halves and the spacing between them fill the old width: 101 with spacing 1 gives 50
    // and 50. The half width is set before the insert because InsertColumns copies the current
    // column's width.
    const double width = (ColumnWidth(column) - m_cellSpacing) * 0.5;
    SetColumnWidth(column, width);
    InsertColumns(1, TRUE);
    for (int r = 0; r < m_rows; ++r) {
        if (r == row)
            continue;
        // In each other row the cell that covers this column is widened over the new one, so that
        // row looks unchanged. If the slot is covered, the walk goes left to its owner: a cell in
        // column 0 with span 2 over column 1 gets span 3.
        int c = column;
        while (c > 0 && !m_grid[c][r].visible)
            --c;
        CWebTableCell* cover = m_grid[c][r].cell.get();
        cover->SetColSpan(cover->GetColSpan() + 1);
    }
    ClampSpans();
    UpdateVisibility();
    return true;
}

// ---------------------------------------------------------- cell sheets

int CWebTable::CellProperties()
{
    if (PageViews().empty() || !InGrid(m_currentColumn, m_currentRow))
        return 0;
    // The result tells whether the sheet could be shown, not whether it was accepted: a cancelled
    // sheet also returns 1, with no copying and no snapshot.
    CWebTableCell* current = m_grid[m_currentColumn][m_currentRow].cell.get();
    // One undo step holds the current cell's sheet and the copies.
    if (!current->RunPropertySheet())
        return 1;
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r) {
            // Only look and alignment go to the other selected cells; their text and sizes stay
            // their own. Covered cells are left out.
            const TableCellSlot& slot = m_grid[c][r];
            if (!slot.visible || !slot.selected || slot.cell.get() == current)
                continue;
            CWebTableCell* cell = slot.cell.get();
            cell->SetBackPosX(current->GetBackPosX());
            cell->SetBackRepeat(current->GetBackRepeat());
            cell->SetBackPosY(current->GetBackPosY());
            cell->SetInheritBackColor(current->GetInheritBackColor());
            cell->SetOwnBackColor(current->GetOwnBackColor());
            cell->SetBorderColor(current->GetBorderColor());
            cell->SetHorzAlign(current->GetHorzAlign());
            cell->SetVertAlign(current->GetVertAlign());
            cell->SetBackgroundImage(current->GetBackgroundImage());
        }
    UpdateAllViews();
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(TRUE);
        m_pDocument->TakeSnapshot();
    }
    return 1;
}

int CWebTable::EditCellHTML()
{
    if (PageViews().empty() || m_columns == 0 || m_rows == 0)
        return 0;
    if (InGrid(m_currentColumn, m_currentRow)) {
        m_grid[m_currentColumn][m_currentRow].cell->EditObjectHTML();
        return 1;
    }
    // With no current cell, the first cell stands for the whole table: its HTML is edited and then
    // copied to every other cell, covered ones included.
    CWebTableCell* first = m_grid[0][0].cell.get();
    first->EditObjectHTML();
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r) {
            CWebTableCell* cell = m_grid[c][r].cell.get();
            if (cell == first)
                continue;
            cell->SetHtmlAfter(first->GetHtmlAfter());
            cell->SetHtmlBefore(first->GetHtmlBefore());
            cell->SetHtmlInside(first->GetHtmlInside());
            cell->SetExtraHTML(first->GetExtraHTML());
        }
    return 1;
}
