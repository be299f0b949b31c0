/*
 * Keeps a table on the page as a grid of owned cells, indexed column first, and lays it out,
 * draws, resizes, copies and stores it. A column's width and a row's height live in the cells
 * themselves, repeated in each cell of the line; the cells' rectangles are derived from those
 * sizes by PlaceCells and again by Draw. Code that changes sizes therefore ends by fitting the
 * table's rectangle to the grid or the grid to the rectangle. Dragging a boundary takes two steps:
 * HitTest records the column and row that were hit, and MoveHandleTo reads them.
 */
#include "objects/tables/webtable.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "canvas/canvassettings.h"
#include "canvas/veltranoview.h"
#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtablecell.h"
#include "platform/archivelimits.h"
#include "platform/exceptions.h"
#include "platform/syscolors.h"

IMPLEMENT_SERIAL(CWebTable, CWebBase, 0)

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// All bits set stands for "no colour": a cell then falls back to the table's border colour, and a
// table without one to the system's 3D colours.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// Whole pixels, halves upward; a whole value stays as it is.
double RoundHalfUp(double v) { return std::floor(v + 0.5); }

// The page area a painter reaches: its device mapped back through the world
// transform, narrowed to its clip; null when that cannot be told.
QRect PaintedArea(const QPainter* painter)
{
    const QPaintDevice* device = painter->device();
    bool invertible = false;
    const QTransform toPage = painter->worldTransform().inverted(&invertible);
    // Draw takes the null rectangle as "unknown" and then draws the whole grid rather than skip a
    // cell it should have shown.
    if (!device || !invertible)
        return QRect();
    // At a scale of 2 a device 800 pixels wide maps back to 400 page units, the same units the
    // cell rectangles use.
    QRectF area = toPage.mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter->hasClipping())
        area &= painter->clipBoundingRect();
    // A pixel more on each side for the rounding of a scaled device.
    return area.toAlignedRect().adjusted(-1, -1, 1, 1);
}

} // namespace

// Serial creation starts here with no cells; Serialize then reads the counts and builds the grid.
CWebTable::CWebTable()
{
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

// Sets the rectangle but makes no cells. SetLayout or CopyTableTo must follow to fill the grid,
// and both replace the border of 2.
CWebTable::CWebTable(const CRect& rect) : CWebBase(rect)
{
    m_border = 2;
    m_nHorzAlign = 0;
    m_nVertAlign = 0;
}

CWebTable::~CWebTable() = default;

CString CWebTable::GetTypeName() const { return "Table"; }

// ------------------------------------------------------------------- grid

CWebTableCell* CWebTable::Cell(int column, int row) const
{
    // The pointer stays owned by the grid and dies with the next CreateCells or DestroyCells, so
    // don't keep it across a change of layout.
    if (!InGrid(column, row))
        return nullptr;
    return m_grid[column][row].cell.get();
}

// The cell in row 0 speaks for its whole column, and the cell in column 0 for its whole row. This
// holds only while sizes are changed through SetColumnWidth, SetRowHeight or ApplyColumnWidth,
// which write the entire line. Outside the grid the answer is 0.
double CWebTable::ColumnWidth(int column) const { return Cell(column, 0) ? Cell(column, 0)->GetWidth() : 0; }
double CWebTable::RowHeight(int row) const { return Cell(0, row) ? Cell(0, row)->GetHeight() : 0; }

// Changes the stored width and leaves the rectangles alone; they catch up in PlaceCells or the
// next Draw. The column isn't checked, so it must lie in the grid.
void CWebTable::SetColumnWidth(int column, double width)
{
    for (int r = 0; r < m_rows; ++r)
        m_grid[column][r].cell->SetWidth(width);
}

void CWebTable::SetRowHeight(int row, double height)
{
    for (int c = 0; c < m_columns; ++c)
        m_grid[c][row].cell->SetHeight(height);
}

void CWebTable::DestroyCells()
{
    m_grid.clear();
}

// Replaces the whole grid, losing the old contents. It reads the counts, the padding and the
// document from the members, so callers set those first.
void CWebTable::CreateCells()
{
    DestroyCells();
    if (m_columns <= 0 || m_rows <= 0)
        return;
    m_grid.resize(m_columns);
    for (int c = 0; c < m_columns; ++c) {
        m_grid[c].resize(m_rows);
        for (int r = 0; r < m_rows; ++r) {
            auto cell = std::make_unique<CWebTableCell>();
            cell->SetInset(m_cellPadding);
            cell->SetDocument(m_pDocument);
            cell->SetTable(this);
            cell->SetCellHTML(CWebTableCell::kDefaultText);
            m_grid[c][r].cell = std::move(cell);
        }
    }
}

// Counts below 1 become 1. The current cell is forgotten because its cell is about to be
// destroyed. The cells must exist before DistributeEvenly can give them sizes, and
// GrowToUsableCells then corrects sizes that came out too small, or negative, in a small
// rectangle.
void CWebTable::SetLayout(int columns, int rows, int border, int padding, int spacing)
{
    m_columns = std::max(columns, 1);
    m_rows = std::max(rows, 1);
    m_border = border;
    m_cellPadding = padding;
    m_cellSpacing = spacing;
    m_currentColumn = m_currentRow = -1;
    CreateCells();
    DistributeEvenly();
    GrowToUsableCells();
    UpdateAllViews();
}

void CWebTable::GrowToUsableCells()
{
    if (m_columns == 0 || m_rows == 0)
        return;
    // Every cell holds the default text: one line of it, with the padding,
    // is the least a row needs, and a column gets as much, so each cell
    // shows its text and can be clicked.
    constexpr int kOneLine = 1000;   // wide enough for the default text
    // One cell can stand for all because they have just been created with the same text and
    // padding. The 2 makes up for a cell's rectangle being 2 smaller than its stored size.
    const int least = m_grid[0][0].cell->GetNaturalSize(kOneLine).cy + 2;
    bool grown = false;
    for (int c = 0; c < m_columns; ++c)
        if (ColumnWidth(c) < least) {
            SetColumnWidth(c, least);
            grown = true;
        }
    for (int j = 0; j < m_rows; ++j)
        if (RowHeight(j) < least) {
            SetRowHeight(j, least);
            grown = true;
        }
    if (!grown)
        return;
    // The top left corner stays and the table grows right and down. The rectangle is set directly
    // because this class's SetRect would scale the columns once more.
    const CRect r = GetNormalizedRect();
    const CSize g = GetGridSize();
    SetRectDirect(CRect(r.left, r.top, r.left + g.cx, r.top + g.cy));
    PlaceCells();
}

// Splits the space inside the border after taking out one gap per column plus one. The last column
// and row take the remainder of the division. For a table from 0 to 100 with border 2, spacing 2
// and 3 columns, 88 pixels are left: 29, 29 and 30.
void CWebTable::DistributeEvenly()
{
    if (m_columns == 0 || m_rows == 0)
        return;
    CRect r = GetNormalizedRect();
    r.DeflateRect(m_border, m_border);
    const int s = m_cellSpacing;
    const int w = (r.right - s * (m_columns + 1) - r.left) / m_columns;
    const int h = (r.bottom - s * (m_rows + 1) - r.top) / m_rows;
    for (int c = 0; c < m_columns; ++c)
        SetColumnWidth(c, c + 1 < m_columns ? w : r.right - (m_columns - 1) * w - r.left - (m_columns + 1) * s);
    for (int j = 0; j < m_rows; ++j)
        SetRowHeight(j, j + 1 < m_rows ? h : r.bottom - (m_rows - 1) * h - r.top - (m_rows + 1) * s);
    PlaceCells();
}

// Lays the cells out from the stored sizes, leaving each rectangle 2 less than its slot in both
// directions. That is why sizes worked out from a rectangle or from text add 2 back. Spans aren't
// considered here; Draw widens spanning cells when it places them.
void CWebTable::PlaceCells()
{
    CRect r = GetNormalizedRect();
    r.DeflateRect(m_border, m_border);
    const int s = m_cellSpacing;
    int x = r.left + s;
    for (int c = 0; c < m_columns; ++c) {
        const int cw = static_cast<int>(ColumnWidth(c));
        int y = r.top + s;
        for (int j = 0; j < m_rows; ++j) {
            const int ch = static_cast<int>(RowHeight(j));
            m_grid[c][j].cell->SetRectDirect(CRect(x, y, x + cw - 2, y + ch - 2));
            y += ch + s;
        }
        x += cw + s;
    }
}

// The inverse of DistributeEvenly: both borders, one gap more than there are columns, and the
// widths. Border 2, spacing 2 and columns of 29, 29 and 30 give 6 + 31 + 31 + 32 = 100. Fractions
// are summed first and cut off once at the end.
CSize CWebTable::GetGridSize() const
{
    double w = 2.0 * m_border + m_cellSpacing;
    for (int c = 0; c < m_columns; ++c)
        w += ColumnWidth(c) + m_cellSpacing;
    double h = 2.0 * m_border + m_cellSpacing;
    for (int j = 0; j < m_rows; ++j)
        h += RowHeight(j) + m_cellSpacing;
    return {static_cast<int>(w), static_cast<int>(h)};
}

// Keeps the top left corner and lets the grid decide the size. It must call the base class, since
// CWebTable::SetRect would take the new size as a drag and scale the columns that were just set.
void CWebTable::FitRectToGrid(CPageViewInterface* view)
{
    const CRect r = GetNormalizedRect();
    const CSize g = GetGridSize();
    CWebBase::SetRect(CRect(r.left, r.top, r.left + g.cx, r.top + g.cy), view);
}

std::vector<CPageViewInterface*> CWebTable::PageViews() const
{
    std::vector<CPageViewInterface*> views;
    if (m_pDocument)
        for (CPageViewInterface* v : m_pDocument->GetViews())
            if (dynamic_cast<CVeltranoView*>(v))
                views.push_back(v);
    return views;
}

// Null when the table has no view or its view is of another kind; Draw tests for that before
// asking about the selection.
CVeltranoView* CWebTable::CanvasView() const { return dynamic_cast<CVeltranoView*>(m_pView); }

// The least height that holds the tallest text of the row. The flag chooses the width at which the
// text is wrapped: the cell's own MeasureWidth, or the width of its present rectangle. With false,
// the rectangles must already reflect the current column width.
int CWebTable::RowContentHeight(int row, bool atMeasureWidth)
{
    int m = 0;
    for (int c = 0; c < m_columns; ++c) {
        CWebTableCell* cell = m_grid[c][row].cell.get();
        const int width = atMeasureWidth ? cell->MeasureWidth() : cell->GetNormalizedRect().Width();
        m = std::max(m, cell->GetNaturalSize(width).cy + 2);
    }
    return m;
}

// Unlike SetColumnWidth this also moves the right edge of each cell's rectangle, so a
// RowContentHeight call that follows wraps the text at the new width. Columns further right keep
// their old position until the grid is placed again.
void CWebTable::ApplyColumnWidth(int column, double width, CPageViewInterface* view)
{
    for (int r = 0; r < m_rows; ++r) {
        CWebTableCell* cell = m_grid[column][r].cell.get();
        cell->SetWidth(width);
        const CRect cr = cell->GetRect();
        cell->SetRect(CRect(cr.left, cr.top, cr.left + static_cast<int>(width) - 2, cr.bottom), view);
    }
}

// Scaling leaves fractions in the sizes. GetGridSize cuts off only the total while Draw cuts off
// each cell, so whole sizes keep the two in step: 40.4 becomes 40 and 40.5 becomes 41.
void CWebTable::RoundGrid()
{
    for (int c = 0; c < m_columns; ++c)
        SetColumnWidth(c, RoundHalfUp(ColumnWidth(c)));
    for (int j = 0; j < m_rows; ++j)
        SetRowHeight(j, RoundHalfUp(RowHeight(j)));
}

// The order matters: the cells get the new inset first, then the columns their width, and the rows
// are measured last, because the height of wrapped text depends on both.
void CWebTable::SetPadding(CPageViewInterface* view, int padding)
{
    // Even with the same padding the rectangle is refitted, since the border and spacing count in
    // the grid's size too.
    if (padding == m_cellPadding) {
        FitRectToGrid(view);
        return;
    }
    const int d = padding - m_cellPadding;
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r)
            m_grid[c][r].cell->SetInset(padding);
    for (int c = 0; c < m_columns; ++c)
        ApplyColumnWidth(c, std::max(ColumnWidth(c) + d, 3.0), view);
    // Less padding makes a row lower only as far as its text allows; the measured content is the
    // floor.
    for (int j = 0; j < m_rows; ++j)
        SetRowHeight(j, std::max(RowHeight(j) + d, static_cast<double>(RowContentHeight(j, false))));
    FitRectToGrid(view);
    m_cellPadding = padding;
}

// Called for a cell whose rectangle has taken a new height. The row grows when the cell no longer
// fits and is never made lower here. A cell that reports no place in the grid is ignored.
void CWebTable::OnCellHeightChanged(CWebTableCell* cell)
{
    const int i = cell->GetColumnIndex();
    const int j = cell->GetRowIndex();
    if (i < 0 || j < 0)
        return;
    // The rows a spanning cell covers below its own already give it room, so only what is missing
    // goes to its own row. With a rectangle 48 high, 50 are wanted; if its row is 20 and the
    // spanned one 15, the row becomes 50 - 15 = 35.
    int below = 0;
    for (int k = j + 1; k < std::min(j + cell->GetRowSpan(), m_rows); ++k)
        below += static_cast<int>(RowHeight(k));
    const int wanted = cell->GetNormalizedRect().Height() + 2;
    if (wanted > below + cell->GetHeight()) {
        SetRowHeight(j, wanted - below);
        FitRectToGrid(m_pView);
    }
}

// Works the flags out afresh from the spans, so nothing else needs to maintain them. A cell at
// column 0, row 0 spanning 2 by 2 hides both cells of column 1 in the first loop and the one below
// itself in the second.
void CWebTable::UpdateVisibility()
{
    for (auto& column : m_grid)
        for (auto& slot : column)
            slot.visible = TRUE;
    for (int c = 0; c < m_columns; ++c) {
        for (int j = 0; j < m_rows; ++j) {
            TableCellSlot& slot = m_grid[c][j];
            // A cell that is itself covered must not hide others: its span has no effect until the
            // covering one is gone.
            if (!slot.visible)
                continue;
            const int cs = slot.cell->GetColSpan(), rs = slot.cell->GetRowSpan();
            if (cs > 1)
                for (int k = c + 1; k < std::min(c + cs, m_columns); ++k)
                    for (int l = j; l < std::min(j + rs, m_rows); ++l)
                        m_grid[k][l].visible = FALSE;
            if (rs > 1)
                for (int l = j + 1; l < std::min(j + rs, m_rows); ++l)
                    m_grid[c][l].visible = FALSE;
        }
    }
}

// Limits each span to what is left of the grid from its cell on: in a table of 3 columns, a cell
// in column 1 can span at most 2. Zero and negative spans become 1.
void CWebTable::ClampSpans()
{
    for (int c = 0; c < m_columns; ++c)
        for (int j = 0; j < m_rows; ++j) {
            CWebTableCell* cell = m_grid[c][j].cell.get();
            cell->SetColSpan(std::clamp(cell->GetColSpan(), 1, m_columns - c));
            cell->SetRowSpan(std::clamp(cell->GetRowSpan(), 1, m_rows - j));
        }
}

// For use after the grid has shrunk; -1 in both members means that no cell is current.
void CWebTable::ClampCurrentCell()
{
    if (!InGrid(m_currentColumn, m_currentRow))
        m_currentColumn = m_currentRow = -1;
}

// ---------------------------------------------------------------- record

void CWebTable::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        // The field order and the column-first order of the cells are the file format. The reading
        // half below must match them exactly.
        ar << static_cast<DWORD>(m_border) << static_cast<DWORD>(m_cellPadding) << static_cast<DWORD>(m_cellSpacing)
           << m_backImage << static_cast<DWORD>(m_borderColor) << static_cast<DWORD>(m_columns)
           << static_cast<DWORD>(m_rows);
        for (int c = 0; c < m_columns; ++c)
            for (int r = 0; r < m_rows; ++r)
                m_grid[c][r].cell->Serialize(ar);
        return;
    }
    DWORD border = 0, padding = 0, spacing = 0, color = 0, columns = 0, rows = 0;
    ar >> border >> padding >> spacing >> m_backImage >> color >> columns >> rows;
    // A table has at least one column and one row (a grid with no cells
    // would be drawn and edited through cells that do not exist), and every
    // cell record is at least CWebTableCell::MinRecordBytes long: counts the
    // rest of the file cannot hold are damage, refused before anything is
    // allocated for them.
    const uint64_t cells = static_cast<uint64_t>(columns) * rows;
    // The product is formed in 64 bits because 65536 columns by 65537 rows would wrap to a
    // harmless-looking 65536 in 32 bits.
    CheckArchiveLimit(ar, cells, kMaxCells, kTooManyCellsText);
    if (cells == 0 || cells > ar.BytesRemaining() / CWebTableCell::MinRecordBytes(GetFileVersion()))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The sheet offers 0 to 100; a record's value far outside would overflow
    // the sums of cell sizes, so it is brought within a wide range of that.
    auto gap = [](DWORD v) { return static_cast<int>(std::clamp<int32_t>(static_cast<int32_t>(v), 0, kMaxGap)); };
    // A stored -1 arrives as a huge unsigned number; the signed cast in the helper turns it back
    // into -1, which is then raised to 0.
    m_border = gap(border);
    m_cellPadding = gap(padding);
    m_cellSpacing = gap(spacing);
    m_borderColor = color;
    m_columns = static_cast<int>(columns);
    m_rows = static_cast<int>(rows);
    m_currentColumn = m_currentRow = -1;
    // Needs the counts and padding assigned just above. The new cells start with default text,
    // which their own records then overwrite.
    CreateCells();
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r)
            m_grid[c][r].cell->Serialize(ar);
    // Has to wait until the cells are loaded, as each span comes from its cell's record.
    ClampSpans();
}

CWebBase* CWebTable::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebTable(m_rcPosition);
    CopyTableTo(*copy, true);
    if (doc)
        doc->AddObject(copy);
    // The cells were created before the copy was added to a document, so they are given the copy's
    // document again here.
    for (auto& column : copy->m_grid)
        for (auto& slot : column)
            slot.cell->SetDocument(copy->m_pDocument);
    return copy;
}

// Rebuilds the target's grid and copies settings and contents, but not the table's rectangle,
// which stays the target's own. Without cellExtras the spans, the extra HTML and the background
// placement keep the values of a fresh cell.
void CWebTable::CopyTableTo(CWebTable& other, bool cellExtras) const
{
    other.m_nHorzAlign = m_nHorzAlign;
    other.m_nVertAlign = m_nVertAlign;
    other.m_strHtmlBefore = m_strHtmlBefore;
    other.m_strHtmlInside = m_strHtmlInside;
    other.m_strHtmlAfter = m_strHtmlAfter;
    other.m_crBackColor = m_crBackColor;
    other.m_bInheritBackColor = m_bInheritBackColor;
    other.m_strName = m_strName;
    other.m_border = m_border;
    other.m_cellPadding = m_cellPadding;
    other.m_cellSpacing = m_cellSpacing;
    other.m_columns = m_columns;
    other.m_rows = m_rows;
    other.m_backImage = m_backImage;
    other.m_borderColor = m_borderColor;
    // Must come after the counts and padding are copied, because it sizes the new grid from them,
    // and before the loop, which writes into the new cells.
    other.CreateCells();
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r) {
            const CWebTableCell& from = *m_grid[c][r].cell;
            CWebTableCell& to = *other.m_grid[c][r].cell;
            to.SetRectDirect(from.GetRect());
            to.SetWidth(from.GetWidth());
            to.SetHeight(from.GetHeight());
            to.SetInset(from.GetInset());
            to.SetCellHTML(from.GetHtmlText());
            to.SetInheritBackColor(from.GetInheritBackColor());
            to.SetOwnBackColor(from.GetOwnBackColor());
            to.SetBorderColor(from.GetBorderColor());
            to.SetHorzAlign(from.GetHorzAlign());
            to.SetVertAlign(from.GetVertAlign());
            to.SetHtmlBefore(from.GetHtmlBefore());
            to.SetHtmlInside(from.GetHtmlInside());
            to.SetHtmlAfter(from.GetHtmlAfter());
            to.SetBackgroundImage(from.GetBackgroundImage());
            if (cellExtras) {
                to.SetExtraHTML(from.GetExtraHTML());
                to.SetBackRepeat(from.GetBackRepeat());
                to.SetBackPosX(from.GetBackPosX());
                to.SetBackPosY(from.GetBackPosY());
                to.SetColSpan(from.GetColSpan());
                to.SetRowSpan(from.GetRowSpan());
            }
        }
}

// An inherited background gives an empty string. A COLORREF holds red in its lowest byte, so
// 0xFF8000 comes out as "#0080FF".
CString CWebTable::GetBackColorCSS() const
{
    if (m_bInheritBackColor)
        return CString();
    return CString::Formatted("#%02X%02X%02X", GetRValue(m_crBackColor), GetGValue(m_crBackColor),
                              GetBValue(m_crBackColor));
}

CString CWebTable::GetBackImage() const { return m_backImage; }


// --------------------------------------------------------------- drawing

void CWebTable::DrawBackgroundArea(QPainter* painter, const CRect& r)
{
    // A picture takes precedence over the colour. With no picture and an inherited colour nothing
    // is painted, and whatever lies beneath the table shows through.
    if (!m_backImage.IsEmpty()) {
        CPictureSourceAdapter<CImageHolder> source(m_imageHolder);
        DrawTiledImage(painter, r, source, m_backImage, TRUE);
    } else if (!m_bInheritBackColor) {
        painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(m_crBackColor));
    }
}

void CWebTable::DrawBorder(QPainter* painter, const CRect& R)
{
    const int b = m_border;
    if (b <= 0)
        return;
    const int w = R.Width(), h = R.Height();
    if (m_borderColor != kNone) {
        const QColor c = ToQColor(m_borderColor);
        // The top and left bars run the full length; the other two start b pixels in, so they
        // don't paint the top left, top right and bottom left corners again.
        painter->fillRect(QRect(R.left, R.top, w, b), c);
        painter->fillRect(QRect(R.left, R.top, b, h), c);
        painter->fillRect(QRect(R.right - b, R.top + b, b, h - b), c);
        painter->fillRect(QRect(R.left + b, R.bottom - b, w - b, b), c);
        return;
    }
    // Light above and left, shadow below and right make the table look raised. Draw uses the two
    // the other way round for cells, which look sunken.
    const QColor light = ToQColor(GetSysColor(COLOR_3DLIGHT));
    const QColor shadow = ToQColor(GetSysColor(COLOR_BTNSHADOW));
    painter->fillRect(QRect(R.left, R.top, w, b), light);
    painter->fillRect(QRect(R.left, R.top, b, h), light);
    painter->save();
    painter->setPen(shadow);
    painter->setBrush(shadow);
    // These triangles split the two corners where light meets shadow along the diagonal. With the
    // right edge at 100, the top at 0 and a border of 4, the first has its points at (99,1),
    // (99,4) and (96,4).
    const QPoint top[3] = {{R.right - 1, R.top + 1}, {R.right - 1, R.top + b}, {R.right - b, R.top + b}};
    const QPoint bottom[3] = {{R.left + 1, R.bottom - 1}, {R.left + b, R.bottom - 1}, {R.left + b, R.bottom - b}};
    painter->drawPolygon(top, 3);
    painter->drawPolygon(bottom, 3);
    painter->restore();
    painter->fillRect(QRect(R.right - b, R.top + b, b, h - b), shadow);
    painter->fillRect(QRect(R.left + b, R.bottom - b, w - b, b), shadow);
}

// Does more than paint: it refreshes the visibility flags, gives visible cells their rectangle and
// view, and drops the cell selection of a table that isn't selected. Code that reads cell
// rectangles relies on this having run since the last change of sizes.
void CWebTable::Draw(QPainter* painter)
{
    if (!painter)
        return;
    // The loop below reads the flags, and spans may have changed since the last drawing.
    UpdateVisibility();
    CRect r = GetNormalizedRect();
    DrawBackgroundArea(painter, r);
    DrawBorder(painter, r);
    r.DeflateRect(m_border, m_border);
    const int s = m_cellSpacing;
    CVeltranoView* view = CanvasView();
    if (view && !view->IsSelected(this)) {
        m_currentColumn = m_currentRow = -1;
        ClearSelection();
    }
    // Only the cells in the painted area are drawn; the others forget the
    // picture of their text, so a large table holds the pictures of what
    // is on the screen. Every cell still takes its place, where hit
    // testing and the page's HTML find it.
    const QRect painted = PaintedArea(painter);
    double x = r.left + s;
    for (int c = 0; c < m_columns; ++c) {
        double y = r.top + s;
        for (int j = 0; j < m_rows; ++j) {
            TableCellSlot& slot = m_grid[c][j];
            CWebTableCell* cell = slot.cell.get();
            int w = static_cast<int>(cell->GetWidth());
            int h = static_cast<int>(cell->GetHeight());
            // A spanning cell also covers the gaps between its columns: widths 40 and 30 with
            // spacing 2 make 72.
            for (int k = c + 1; k < std::min(c + cell->GetColSpan(), m_columns); ++k)
                w += static_cast<int>(m_grid[k][j].cell->GetWidth()) + s;
            for (int l = j + 1; l < std::min(j + cell->GetRowSpan(), m_rows); ++l)
                h += static_cast<int>(m_grid[c][l].cell->GetHeight());
            if (slot.visible) {
                // Cells that start in the last column or row reach to the inner edge of the
                // border, so a table larger than its grid shows no empty strip there.
                if (c == m_columns - 1)
                    w = r.right - static_cast<int>(x) - s;
                if (j == m_rows - 1)
                    h = r.bottom - static_cast<int>(y) - s;
                const int ix = static_cast<int>(x), iy = static_cast<int>(y);
                CRect cr(ix, iy, ix + w, iy + h);
                cr.DeflateRect(1, 1);
                cell->SetRectDirect(cr);
                cell->SetView(m_pView);
                // The extra pixel allows for the dotted outline, which reaches one past the cell's
                // size. The rectangle is normalized because stretching to the edge can give a
                // negative size when the table is smaller than its grid.
                if (!painted.isNull() && !painted.intersects(QRect(ix, iy, w + 1, h + 1).normalized())) {
                    cell->Renderer().ReleaseLayout();
                    // The position must advance here as well, since continue skips the step at the
                    // end of the loop.
                    y += cell->GetHeight() + s;
                    continue;
                }
                if (m_border != 0) {
                    // The cell's own colour comes first, then the table's; if neither is set, the
                    // 3D colours are used.
                    const COLORREF color = cell->GetBorderColor() != kNone ? cell->GetBorderColor() : m_borderColor;
                    painter->save();
                    if (color == kNone) {
                        painter->fillRect(QRect(ix, iy, w, 1), ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                        painter->fillRect(QRect(ix, iy, 1, h), ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                        painter->fillRect(QRect(ix, iy + h - 1, w, 1), ToQColor(GetSysColor(COLOR_3DLIGHT)));
                        painter->fillRect(QRect(ix + w - 1, iy, 1, h), ToQColor(GetSysColor(COLOR_3DLIGHT)));
                    } else {
                        painter->setPen(ToQColor(color));
                        painter->setBrush(Qt::NoBrush);
                        // An outline drawn with a one pixel pen covers one pixel more than the
                        // size given, hence the 1 taken off to stay inside the cell.
                        painter->drawRect(QRect(ix, iy, w - 1, h - 1));
                    }
                    painter->restore();
                } else if (CanvasSettings().m_bTableCellOutlines) {
                    painter->save();
                    QPen pen(Qt::black, 1, Qt::DotLine);
                    painter->setPen(pen);
                    painter->setBrush(Qt::NoBrush);
                    // The full size is meant here: the right line of one cell falls on the left
                    // line of the next when the spacing is 0, so they look like one line.
                    painter->drawRect(QRect(ix, iy, w, h));
                    painter->restore();
                }
                // The table's parent id is lent to the cell for the length of its drawing and
                // reset to -1 right after.
                cell->SetParentId(m_nParentId);
                cell->Draw(painter);
                cell->SetParentId(-1);
                if (slot.selected && !cell->IsEditing()) {
                    painter->save();
                    // Selection shows as inverted pixels. This mode ignores the source colour, so
                    // the black passed to fillRect has no influence.
                    painter->setCompositionMode(QPainter::RasterOp_NotDestination);
                    painter->fillRect(QRect(cr.left, cr.top, cr.Width(), cr.Height()), Qt::black);
                    painter->restore();
                }
            }
            // Advances by the cell's own row height, not by the spanned h, so the next row starts
            // where it does in the other columns. Hidden cells advance it too.
            y += cell->GetHeight() + s;
        }
        x += m_grid[c][0].cell->GetWidth() + s;
    }
}

// ------------------------------------------------------------ hit testing

int CWebTable::HitTest(CPoint p, CPageViewInterface* view, BOOL handles)
{
    // Cleared first so that a miss in an earlier column or row can't be mistaken for this one.
    // MoveHandleTo depends on the values left here.
    m_hitColumn = m_hitRow = -1;
    if (!handles)
        return CWebBase::HitTest(p, view, FALSE);
    // The base class's handles win over the table's strips and boundaries where they overlap.
    const int handle = CWebBase::HitTest(p, view, TRUE);
    if (handle != 0)
        return handle;
    const CRect R = GetNormalizedRect();
    if (!R.PtInRect(p) || m_columns == 0 || m_rows == 0)
        return 0;
    const int s = m_cellSpacing;
    // The left strip is tried before the top one, so a point in the corner that matches a row
    // counts as a row. If no row matches, the test goes on.
    if (p.x <= R.left + m_border + s) {
        double y0 = R.top + s;
        for (int j = 0; j < m_rows; ++j) {
            const double h = RowHeight(j);
            if (static_cast<int>(y0) <= p.y && p.y <= static_cast<int>(y0 + h)) {
                m_hitColumn = 0;
                m_hitRow = j;
                return kRowStrip;
            }
            y0 += h + s;
        }
    }
    if (p.y <= R.top + m_border + s) {
        double x0 = R.left + s;
        for (int c = 0; c < m_columns; ++c) {
            const double w = ColumnWidth(c);
            if (static_cast<int>(x0) <= p.x && p.x <= static_cast<int>(x0 + w)) {
                m_hitColumn = c;
                m_hitRow = 0;
                return kColumnStrip;
            }
            x0 += w + s;
        }
    }
    CRect r = R;
    r.DeflateRect(m_border, m_border);
    double x0 = r.left + s;
    for (int c = 0; c < m_columns; ++c) {
        const double w = ColumnWidth(c);
        double y0 = r.top + s;
        for (int j = 0; j < m_rows; ++j) {
            const double h = RowHeight(j);
            // The gap before a column is widened by 2 on each side, so the boundary can be grabbed
            // even at spacing 0. With spacing 2 and a column starting at 50, it takes the points
            // from 46 to 51.
            CRect left(static_cast<int>(x0) - s, static_cast<int>(y0), static_cast<int>(x0),
                       static_cast<int>(y0 + h));
            left.InflateRect(2, 0);
            CRect above(static_cast<int>(x0), static_cast<int>(y0) - s, static_cast<int>(x0 + w),
                        static_cast<int>(y0));
            above.InflateRect(0, 2);
            if (left.PtInRect(p) && c > 0) {
                // The hit column is the one to the right of the boundary; MoveHandleTo resizes the
                // one before it. A boundary beside a cell hidden under a span isn't offered, and
                // the search continues.
                m_hitColumn = c;
                m_hitRow = j;
                if (m_grid[c][j].visible)
                    return kColumnBoundary;
            } else if (above.PtInRect(p) && j > 0) {
                m_hitColumn = c;
                m_hitRow = j;
                return kRowBoundary;
            }
            y0 += h + s;
        }
        x0 += w + s;
    }
    return 0;
}

Qt::CursorShape CWebTable::GetHandleCursor(int handle) const
{
    switch (handle) {
    case kColumnBoundary: return Qt::SplitHCursor;
    case kRowBoundary: return Qt::SplitVCursor;
    case kColumnStrip: return Qt::DragMoveCursor;   // pointing into the column
    case kRowStrip: return Qt::DragCopyCursor;      // pointing into the row
    default: return CWebBase::GetHandleCursor(handle);
    }
}

// ---------------------------------------------------------------- resizing

void CWebTable::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // With Ctrl held the change goes to the last column and row alone; otherwise it is shared
    // among all of them.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
        ResizeLastColumnAndRow(rect, view);
        return;
    }
    if (rect.left > rect.right || rect.top > rect.bottom)
        return;
    CRect N = rect;
    N.NormalizeRect();
    if (m_columns == 0 || m_rows == 0) {
        CWebBase::SetRect(N, view);
        return;
    }
    const CRect O = GetNormalizedRect();
    const double dW = N.Width() - O.Width();
    const double dH = N.Height() - O.Height();
    // The width the columns share, without borders and gaps. For a table 100 wide with border 2,
    // spacing 2 and columns of 29, 29 and 30 it is 88; widening the table by 88 then doubles each
    // column.
    const double IW = O.Width() - 2.0 * m_border - m_cellSpacing * (m_columns + 1.0);
    const double IH = O.Height() - 2.0 * m_border - m_cellSpacing * (m_rows + 1.0);
    for (int c = 0; c < m_columns; ++c) {
        const double w = ColumnWidth(c);
        // A grid with no inner width shares the change evenly instead of
        // dividing by nothing.
        const double grow = IW > 0 ? dW * w / IW : dW / m_columns;
        ApplyColumnWidth(c, std::max(w + grow, 3.0), view);
    }
    for (int j = 0; j < m_rows; ++j) {
        const double h = RowHeight(j);
        const double p = h + (IH > 0 ? dH * h / IH : dH / m_rows);
        // Runs after all columns have their new width, because narrower columns wrap text into
        // more lines. A row doesn't become lower than its content.
        SetRowHeight(j, std::max(static_cast<double>(RowContentHeight(j, true)), p));
    }
    TakeResizedRect(N, O, view);
}

// Rounds the grid and takes the new rectangle, grown to the grid where it
// is smaller, on the side the user dragged; a drag that moved neither
// side keeps the old width.
void CWebTable::TakeResizedRect(CRect N, const CRect& O, CPageViewInterface* view)
{
    // Rounding comes first so that the size compared with N below is the one the grid keeps.
    RoundGrid();
    const CSize g = GetGridSize();
    if (N.Width() < g.cx) {
        // An unmoved left side means the right one was dragged, so the right gives way; otherwise
        // the left does. If the left was dragged to give 40 to 100 and the grid needs 80, the
        // rectangle becomes 20 to 100.
        if (N.left == O.left) {
            if (N.right == O.right) {
                N.left = m_rcPosition.left;
                N.right = m_rcPosition.right;
            } else {
                N.right = N.left + g.cx;
            }
        } else {
            N.left = N.right - g.cx;
        }
    }
    if (N.Height() < g.cy) {
        if (N.top == O.top)
            N.bottom = N.top + g.cy;
        else
            N.top = N.bottom - g.cy;
    }
    CWebBase::SetRect(N, view);
}

// The other columns and rows keep their sizes. If the result is smaller than the grid, the
// rectangle returns to its old left or top and takes the grid's size from there, whichever side
// was dragged.
void CWebTable::ResizeLastColumnAndRow(const CRect& rect, CPageViewInterface* view)
{
    if (rect.left > rect.right || rect.top > rect.bottom)
        return;
    CRect N = rect;
    N.NormalizeRect();
    if (m_columns == 0 || m_rows == 0) {
        CWebBase::SetRect(N, view);
        return;
    }
    const CRect O = GetNormalizedRect();
    const int dW = N.Width() - O.Width();
    const int dH = N.Height() - O.Height();
    const int last = m_columns - 1;
    ApplyColumnWidth(last, std::max(ColumnWidth(last) + dW, 3.0), view);
    const int lastRow = m_rows - 1;
    SetRowHeight(lastRow,
                 std::max(static_cast<double>(RowContentHeight(lastRow, false)), RowHeight(lastRow) + dH));
    const CSize g = GetGridSize();
    if (N.Width() < g.cx) {
        N.left = O.left;
        N.right = O.left + g.cx;
    }
    if (N.Height() < g.cy) {
        N.top = O.top;
        N.bottom = O.top + g.cy;
    }
    CWebBase::SetRect(N, view);
}

// Reads the column and row recorded by HitTest, so that call must come first. Moving an inner
// boundary resizes the line before it and the table with it; the lines after it keep their size.
void CWebTable::MoveHandleTo(int handle, CPoint point, CPageViewInterface* view)
{
    CRect r = GetNormalizedRect();
    r.DeflateRect(m_border, m_border);
    const int s = m_cellSpacing;
    if (handle == kColumnBoundary) {
        const int c = m_hitColumn;
        if (c < 1 || c >= m_columns)
            return;
        // Finds where the hit column starts now; the distance from there to the pointer is the
        // change. With the inside starting at 2, spacing 2 and a first column of 29, column 1
        // starts at 35, so a pointer at 45 widens column 0 to 39.
        double X = r.left + s;
        for (int k = 0; k < c; ++k)
            X += ColumnWidth(k) + s;
        const int d = point.x - static_cast<int>(X);
        // The least width follows the padding: 3 pixels at padding 0, 40 at padding 2.
        const double minimum = std::max(20 * m_cellPadding, 3);
        ApplyColumnWidth(c - 1, std::max(ColumnWidth(c - 1) + d, minimum), view);
        // Text that wraps into more lines pushes its row higher, but widening a column doesn't
        // make rows lower again.
        for (int j = 0; j < m_rows; ++j)
            SetRowHeight(j, std::max(RowHeight(j), static_cast<double>(RowContentHeight(j, true))));
        FitRectToGrid(view);
        return;
    }
    if (handle == kRowBoundary) {
        const int r0 = m_hitRow;
        if (r0 < 1 || r0 >= m_rows)
            return;
        double Y = r.top + s;
        for (int k = 0; k < r0; ++k)
            Y += RowHeight(k) + s;
        const int d = point.y - static_cast<int>(Y);
        // Even an empty row keeps twice the padding plus 10, so it can still be seen and clicked.
        const int m = std::max(2 * m_cellPadding + 10, RowContentHeight(r0 - 1, false));
        SetRowHeight(r0 - 1, std::max(RowHeight(r0 - 1) + d, static_cast<double>(m)));
        FitRectToGrid(view);
        return;
    }
    // The strips mark a whole column or row and have nothing to drag, so they end here instead of
    // reaching the base class.
    if (handle == kColumnStrip || handle == kRowStrip)
        return;
    CWebBase::MoveHandleTo(handle, point, view);
}

// Passes the double click on to the cell under the cursor; outside the cells nothing happens.
void CWebTable::OnDoubleClick(CPageViewInterface* view)
{
    int c = -1, r = -1;
    if (CellFromCursor(view, c, r))
        m_grid[c][r].cell->OnDoubleClick(view);
}

// Gathering on save takes the table's own background picture; the cells
// are not page objects and keep their paths.
void CWebTable::ForEachImagePath(const std::function<void(CString&)>& visit) { visit(m_backImage); }
