#pragma once
// CWebTable: a grid of columns by rows of table cells inside the object's
// rectangle. The table owns its cells, lays them out, draws them, writes one
// HTML table and keeps the cells inside its own record. Column widths and
// row heights are doubles kept in the cells (every cell of a column carries
// the column's width, every cell of a row the row's height). The cell
// commands (current cell, selection, Tab, rows and columns, merge, split)
// are in webtable_edit.cpp.
#include <memory>
#include <vector>

#include "model/webbase.h"
#include "platform/archivelimits.h"
#include "render/imageholder.h"

class CWebTableCell;
class CVeltranoView;

// One grid entry. A slot covered by another cell's span is not visible: its
// cell still exists and is stored, but is not drawn, hit, selected or written.
struct TableCellSlot
{
    std::unique_ptr<CWebTableCell> cell;
    BOOL visible = TRUE;
    BOOL selected = FALSE;
};

class CWebTable : public CWebBase
{
    DECLARE_SERIAL(CWebTable)
public:
    // Hit-test results beyond the size handles.
    enum { kColumnBoundary = 10, kRowBoundary = 11, kColumnStrip = 12, kRowStrip = 13 };

    // The largest border, cell padding and cell spacing a record may give.
    static constexpr int kMaxGap = 1000;
    // The most cells a table may have (platform/archivelimits.h).
    static constexpr int kMaxCells = kMaxTableCells;
    static constexpr const char* kTooManyCellsText = ::kTooManyCellsText;

    CWebTable();
    explicit CWebTable(const CRect& rect);
    ~CWebTable() override;

    void Serialize(CArchive& ar) override;
    CString GetTypeName() const override;
    Qt::CursorShape GetHandleCursor(int handle) const override;
    void Draw(QPainter* painter) override;
    void SetRect(const CRect& rect, CPageViewInterface* view) override;
    int HitTest(CPoint point, CPageViewInterface* view, BOOL handles) override;
    void MoveHandleTo(int handle, CPoint point, CPageViewInterface* view) override;
    void OnDoubleClick(CPageViewInterface* view) override;
    void Properties() override;
    CWebBase* Clone(CVeltranoDoc* doc) const override;
    void OnLButtonDown(CPageViewInterface* view, UINT flags, CPoint point) override;
    void OnLButtonUp(CPageViewInterface* view, UINT flags, CPoint point) override;
    void SerializeEmbeddedFile(CArchive& ar) override;
    CString GetBackColorCSS() const override;
    CString GetBackImage() const override;
    BOOL ExportFiles(const CString& folder) override;
    CString GetHTML(BOOL bare, BOOL preview) override;
    void ForEachImagePath(const std::function<void(CString&)>& visit) override;

    // --- the table family's own virtuals ---
    virtual BOOL SelectNextCell(BOOL edit, BOOL backwards);
    virtual void SetLayout(int columns, int rows, int border, int padding, int spacing);
    virtual BOOL OnEditKeyDown(UINT key, UINT repeatCount, UINT flags);

    // --- layout ---
    void CreateCells();
    void DestroyCells();
    void DistributeEvenly();
    void FitRectToGrid(CPageViewInterface* view);
    CSize GetGridSize() const;
    void SetPadding(CPageViewInterface* view, int padding);
    void OnCellHeightChanged(CWebTableCell* cell);
    void UpdateVisibility();
    // Ctrl + resize: only the last column and row change.
    void ResizeLastColumnAndRow(const CRect& rect, CPageViewInterface* view);

    // --- cell commands (webtable_edit.cpp) ---
    // The visible cell under the last mouse point handed to the table.
    BOOL CellFromCursor(CPageViewInterface* view, int& column, int& row);
    void SetCurrentCell(int column, int row, BOOL keepSelection);
    void ClearSelection();
    // Both do nothing when the table would have more than kMaxCells cells.
    void InsertColumns(int count, BOOL after);
    void InsertRows(int count, BOOL after);
    // Whether count more columns (or rows) keep the table within kMaxCells.
    bool CanInsert(int count, BOOL rows) const;
    void DeleteColumn(int index);
    void DeleteRow(int index);
    BOOL CanMergeCellsInRow() const;
    void MergeCellsInRow();
    void MergeCells(int row, int first, int last);
    BOOL CanSplitCell() const;
    // Both split as a whole or not at all: false, with nothing changed, when
    // the split needs a new column and the table would have more than
    // kMaxCells cells.
    bool SplitSelectedCell();
    bool SplitCell(int row, int column);
    int CellProperties();
    int EditCellHTML();

    // --- access ---
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    CWebTableCell* Cell(int column, int row) const;
    TableCellSlot& Slot(int column, int row) { return m_grid[column][row]; }
    const TableCellSlot& Slot(int column, int row) const { return m_grid[column][row]; }
    int GetBorder() const { return m_border; }
    void SetBorder(int border) { m_border = border; }
    int GetCellPadding() const { return m_cellPadding; }
    int GetCellSpacing() const { return m_cellSpacing; }
    void SetCellSpacing(int spacing) { m_cellSpacing = spacing; }
    const CString& GetBackImagePath() const { return m_backImage; }
    void SetBackImagePath(const CString& path) { m_backImage = path; }
    COLORREF GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(COLORREF color) { m_borderColor = color; }
    int GetCurrentColumn() const { return m_currentColumn; }
    int GetCurrentRow() const { return m_currentRow; }
    int GetHitColumn() const { return m_hitColumn; }
    int GetHitRow() const { return m_hitRow; }
    // The column width and row height as the cells carry them.
    double ColumnWidth(int column) const;
    double RowHeight(int row) const;
    void SetColumnWidth(int column, double width);
    void SetRowHeight(int row, double height);
    // Whether the cell lies inside the grid.
    bool InGrid(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_columns && row < m_rows;
    }

protected:
    // The view of the last draw or mouse call, as the canvas view, or null.
    CVeltranoView* CanvasView() const;
    void DrawBorder(QPainter* painter, const CRect& r);
    void DrawBackgroundArea(QPainter* painter, const CRect& r);
    // Every view of the document that is a canvas view.
    std::vector<CPageViewInterface*> PageViews() const;
    // The largest natural height + 2 of a row's cells; at each cell's measure
    // width, or at its rectangle width.
    int RowContentHeight(int row, bool atMeasureWidth);
    // Gives every cell of the column its width through its own SetRect.
    void ApplyColumnWidth(int column, double width, CPageViewInterface* view);
    // Brings widths and heights to whole pixels (halves upward).
    void RoundGrid();
    // Ends a resize: rounds the grid and sets the rectangle, never smaller than the grid.
    void TakeResizedRect(CRect newRect, const CRect& oldRect, CPageViewInterface* view);
    // Widens the columns and heightens the rows that the even distribution
    // left smaller than one line of the default cell text, and grows the
    // table around them (a new grid of many cells in a small rectangle).
    void GrowToUsableCells();
    // Sets every cell's rectangle from the column widths and row heights,
    // inside the border and the spacing, two pixels smaller than its slot.
    void PlaceCells();
    // Keeps spans inside the grid (loading, deletions).
    void ClampSpans();
    // Keeps the current cell inside the grid, or none.
    void ClampCurrentCell();
    // Copies the table fields and the cells into another table.
    void CopyTableTo(CWebTable& other, bool cellExtras) const;
    // Removes column index from the grid, deleting its cells.
    void RemoveColumn(int index);

    int m_hitColumn = -1;
    int m_hitRow = -1;
    CPoint m_downPoint;
    CPoint m_cursorPoint{-1, -1};   // page point of the last mouse call
    int m_currentColumn = -1;
    int m_currentRow = -1;
    CImageHolder m_imageHolder;
    std::vector<std::vector<TableCellSlot>> m_grid;   // [column][row]
    int m_columns = 0;
    int m_rows = 0;
    int m_border = 1;
    int m_cellPadding = 0;
    int m_cellSpacing = 1;
    CString m_backImage;
    COLORREF m_borderColor = static_cast<COLORREF>(-1);
};
