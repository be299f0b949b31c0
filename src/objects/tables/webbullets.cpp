/*
 * Builds, lays out, draws, exports and stores a two-column list. Style, face, size and colour are
 * the source of the bullet: UpdateFont turns them into the canvas font, and ItemLabel supplies the
 * same label text to BulletHTML for the page and to BulletCanvasText for the canvas. Draw and
 * GetHTML walk the grid and take column 0 from these, the other column from the cells. SetRect
 * derives column widths and row heights from the bullet and the items. After style, face, size or
 * weight change, UpdateFont has to run before the canvas shows it, and a new picture path needs an
 * emptied image holder.
 */
#include "objects/tables/webbullets.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "canvas/veltranoview.h"
#include "model/richhtml.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtablecell.h"
#include "output/outputfiles.h"
#include "platform/cp1252.h"
#include "platform/textmetrics.h"
#include "platform/outputnames.h"

IMPLEMENT_SERIAL(CWebBullets, CWebTable, 0)

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The symbol fonts are not on this system: the canvas shows the glyph they
// hold at that byte with a font that has it.
QString SymbolGlyph(int style)
{
    // Only the first three styles have a glyph. The default serves the square, as callers come
    // here for styles up to BulletSquare.
    switch (style) {
    case BulletCircle: return QString(QChar(0x25CB));   // Wingdings 0xA1
    case BulletDisc: return QString(QChar(0x2022));     // Symbol 0xB7
    default: return QString(QChar(0x25A0));             // Wingdings 'n'
    }
}

bool IsSymbolFace(const CString& face)
{
    return paths::EqualNoCase(face, "Symbol") || paths::EqualNoCase(face, "Wingdings");
}

} // namespace

CWebBullets::CWebBullets()
{
    m_border = 0;
    m_cellPadding = 0;
    m_cellSpacing = 0;
}

CWebBullets::CWebBullets(const CRect& rect) : CWebTable(rect)
{
    m_border = 0;
    m_cellPadding = 0;
    m_cellSpacing = 0;
}

CString CWebBullets::GetTypeName() const { return "BulletedList"; }
int CWebBullets::GetTypeCode() const { return 40; }

// Changes the name only; m_font keeps the old face until UpdateFont runs.
void CWebBullets::SetFontFace(const CString& face) { m_faceName = face.Left(kMaxFaceLength); }

// Lets the style decide the face, then rebuilds m_font. Circle and square force Wingdings, disc
// forces Symbol; for the other styles a symbol face left behind becomes Arial, since labels in it
// would be unreadable. The forced face overwrites m_faceName, so a list in Verdana switched to
// disc and then to numbered ends in Arial.
void CWebBullets::UpdateFont()
{
    if (m_bulletStyle == BulletCircle || m_bulletStyle == BulletSquare)
        m_faceName = "Wingdings";
    else if (m_bulletStyle == BulletDisc)
        m_faceName = "Symbol";
    else if (IsSymbolFace(m_faceName))
        m_faceName = "Arial";
    m_font = QFont(toQString(m_faceName));
    // Qt accepts only pixel sizes above zero, so a tiny or zero point size is raised to 1.
    m_font.setPixelSize(std::max(1, PointsToPixels(m_fontSize)));
    m_font.setWeight(m_weight >= 700 ? QFont::Bold : QFont::Normal);
    m_font.setItalic(m_italic);
    m_font.setUnderline(m_underline);
}

// Measures one line by face and size alone; weight and italics do not enter. SetRect uses the
// result as the lowest height of a row.
int CWebBullets::BulletTextHeight() const
{
    TextFont font;
    font.face = m_faceName;
    font.pointSize = m_fontSize;
    return TextMetrics().LineHeight(font);
}

// ----------------------------------------------------------------- labels

CString CWebBullets::ItemLabel(int row) const
{
    // Rows count from 0 and labels from 1, so row 0 reads "1." in the numbered style. Symbol and
    // picture styles end in the default and have an empty label.
    const int n = row + 1;
    switch (m_bulletStyle) {
    case BulletNumbered: return CString::Formatted("%d.", n);
    case BulletLowerAlpha: return FormatLetterNumber(n, 'a');
    case BulletUpperAlpha: return FormatLetterNumber(n, 'A');
    case BulletLowerRoman: return FormatRomanNumber(n, kRomanLower);
    case BulletUpperRoman: return FormatRomanNumber(n, kRomanUpper);
    default: return CString();
    }
}

CString CWebBullets::BulletHTML(int row) const
{
    const CString size = PointsToCssPixels(m_fontSize);
    const int r = GetRValue(m_bulletColor), g = GetGValue(m_bulletColor), b = GetBValue(m_bulletColor);
    switch (m_bulletStyle) {
    // The symbol is written as a single byte of the symbol font, not as a Unicode character. A hex
    // escape in C++ takes in every hex digit that follows it; the '<' ends it here, so text placed
    // after \xA1 must not begin with a hex digit.
    case BulletCircle:
        return CString::Formatted("<font style=\"font-size:%spx;\" color=\"#%02X%02X%02X\" face=\"Wingdings\">",
                                  size.c_str(), r, g, b) + "\xA1</font>";
    case BulletDisc:
        return CString::Formatted("<font style=\"font-size:%spx;\" color=\"#%02X%02X%02X\" face=\"Symbol\">",
                                  size.c_str(), r, g, b) + "\xB7</font>";
    case BulletSquare:
        return CString::Formatted("<font style=\"font-size:%spx;\" color=\"#%02X%02X%02X\" face=\"Wingdings\">n</font>",
                                  size.c_str(), r, g, b);
    // The tag is built from the path alone, whether or not the holder has loaded the picture.
    case BulletCustomImage: {
        const CString picture = paths::PageReference(m_bulletImage);
        return "<img src=\"" + RichHtml::EscapeAddress(picture) + "\" alt=\"\">";
    }
    // The face can be free text from a page file or the dialog, so it is escaped before it goes
    // into the style attribute.
    default:
        return CString::Formatted("<font style=\"font-size:%spx;color:#%02X%02X%02X;font-family:%s;\">%s</font>",
                                  size.c_str(), r, g, b, RichHtml::EscapeAttribute(m_faceName).c_str(),
                                  ItemLabel(row).c_str());
    }
}

QString CWebBullets::BulletCanvasText(int row) const
{
    // Relies on the order of BulletStyle: circle, disc and square come first as 0 to 2. The labels
    // of 3 to 7 are plain text, the same as on the page.
    if (m_bulletStyle <= BulletSquare)
        return SymbolGlyph(m_bulletStyle);
    return toQString(ItemLabel(row));
}

// ------------------------------------------------------------------ set-up

void CWebBullets::SetupList(int items, int style, const CString& face, int size, COLORREF color,
                            const CString& picture)
{
    // A count of zero or less still gives one row. Draw reads the first cell of each column for
    // the step to the next one, so a column without rows would have nothing to read.
    m_rows = std::max(items, 1);
    m_columns = 2;
    m_cellSpacing = 2;
    m_border = 0;
    m_cellPadding = 0;
    // An out-of-range style goes to the nearest end: -1 becomes the circle, 12 the custom picture.
    // Serialize treats an unknown style differently and falls back to the disc.
    m_bulletStyle = std::clamp(style, 0, 8);
    m_bulletColor = color;
    SetFontFace(face);
    m_fontSize = size;
    // Reads style, face and size, so all three are set by now.
    UpdateFont();
    m_bulletImage = picture;
    // A cell chosen in the former grid means nothing in the new one.
    m_currentColumn = m_currentRow = -1;
    CreateCells();
    // The items take the face handed in; UpdateFont may have turned the
    // bullet's face into a symbol font, which would show the items in Greek.
    const CString hex = CString::Formatted("%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    for (int r = 0; r < m_rows; ++r)
        m_grid[1][r].cell->SetCellHTML(CString::Formatted(
            "<font style=\"font-size:%spx\" color=\"#%s\" face=\"%s\">Item %d</font>",
            PointsToCssPixels(size).c_str(), hex.c_str(), RichHtml::EscapeAttribute(face).c_str(), r + 1));
    DistributeEvenly();
    // Comes before SetRect, which asks the loaded picture for its width and height.
    EnsureBulletPicture();
    CRect r = m_rcPosition;
    r.right += 1;
    r.bottom += 1;
    SetRect(r, m_pView);
    UpdateAllViews();
}

// Tests the style as well as the holder, because a holder may still be filled after the style has
// moved away from the custom picture.
bool CWebBullets::HasBulletPicture() const
{
    return m_bulletStyle == BulletCustomImage && m_bulletImageHolder.IsValid();
}

// Loads at most once: a holder that is already valid is kept, even if the path has changed since.
// Whoever changes the path must clear the holder first, as Serialize and Properties do. A failed
// load leaves the holder and path for another try, which the next Draw makes.
void CWebBullets::EnsureBulletPicture()
{
    if (m_bulletStyle != BulletCustomImage || m_bulletImage.IsEmpty() || m_bulletImageHolder.IsValid())
        return;
    if (!m_bulletImageHolder.Load(m_bulletImage))
        return;
    // From here on the list refers to the local file the holder reports, so HTML and export use
    // that path instead of the one first given.
    CString local;
    if (m_bulletImageHolder.GetLocalFile(local) && !local.IsEmpty())
        m_bulletImage = local;
}

// ----------------------------------------------------------------- drawing

void CWebBullets::DrawBullet(QPainter* painter, const CRect& cell, int row)
{
    if (m_bulletStyle == BulletCustomImage) {
        if (!HasBulletPicture())
            return;
        const CSize size = m_bulletImageHolder.GetSize();
        // Replaces the default set in Draw; MoveHandleTo later uses it as the basis for the
        // narrowest bullet column.
        m_bulletWidth = size.cx;
        m_bulletImageHeight = size.cy;
        // The picture keeps its own size and is only shifted. Centred in a cell from 100 to 140,
        // one 16 wide starts at 100 + 20 - 8 = 112. Alignment 0 stays at the left and top edges.
        int left = cell.left, top = cell.top;
        if (m_nHorzAlign == 1)
            left = cell.left + cell.Width() / 2 - size.cx / 2;
        else if (m_nHorzAlign == 2)
            left = cell.right - size.cx;
        if (m_nVertAlign == 1)
            top = cell.top + cell.Height() / 2 - size.cy / 2;
        else if (m_nVertAlign == 2)
            top = cell.bottom - size.cy;
        m_bulletImageHolder.Draw(*painter, CRect(left, top, left + size.cx, top + size.cy));
        return;
    }
    painter->save();
    QFont font = m_font;
    // m_font names a symbol font here, while BulletCanvasText returns ordinary Unicode characters.
    // Only the pixel size is carried over, so weight and italics do not affect symbol bullets on
    // the canvas.
    if (m_bulletStyle <= BulletSquare) {
        font = QFont(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(m_font.pixelSize());
    }
    painter->setFont(font);
    painter->setPen(ToQColor(m_bulletColor));
    const QRect r(cell.left, cell.top, cell.Width(), cell.Height());
    int flags = Qt::TextSingleLine;
    flags |= m_nHorzAlign == 1 ? Qt::AlignHCenter : m_nHorzAlign == 2 ? Qt::AlignRight : Qt::AlignLeft;
    flags |= m_nVertAlign == 1 ? Qt::AlignVCenter : m_nVertAlign == 2 ? Qt::AlignBottom : Qt::AlignTop;
    // A label too wide for its column is shortened with an ellipsis on the canvas; the page gets
    // it in full. A negative width counts as zero.
    const QString text = painter->fontMetrics().elidedText(BulletCanvasText(row), Qt::ElideRight, std::max(r.width(), 0));
    painter->drawText(r, flags, text);
    painter->restore();
}

void CWebBullets::Draw(QPainter* painter)
{
    if (!painter)
        return;
    const CRect R = GetNormalizedRect();
    DrawBackgroundArea(painter, R);
    // The width assumed for text bullets. DrawBullet overwrites it when a picture is drawn, so the
    // value depends on the latest drawing.
    m_bulletWidth = 10;
    EnsureBulletPicture();
    const int s = m_cellSpacing;
    CVeltranoView* view = CanvasView();
    // Without a canvas view the list counts as selected, so drawing it elsewhere does not drop the
    // current cell. The dotted frame below still needs a view.
    const bool selected = !view || view->IsSelected(this);
    if (!selected)
        m_currentColumn = m_currentRow = -1;
    // Positions are summed as fractions and cut to whole pixels per cell, so rounding does not
    // pile up. From top 0 with spacing 2 and rows 10.5 high, y runs 2, 14.5, 27 and the cells
    // start at 2, 14, 27; summing whole numbers would put the third at 26.
    double x = R.left + s;
    for (int c = 0; c < m_columns; ++c) {
        double y = R.top + s;
        for (int j = 0; j < m_rows; ++j) {
            CWebTableCell* cell = m_grid[c][j].cell.get();
            int w = static_cast<int>(cell->GetWidth());
            const int h = static_cast<int>(cell->GetHeight());
            // The last column reaches to the right edge less the spacing, whatever its stored
            // width, so fractions lost on the way leave no gap.
            if (c == m_columns - 1)
                w = R.right - static_cast<int>(x) - s;
            const int ix = static_cast<int>(x), iy = static_cast<int>(y);
            const CRect cr(ix, iy, ix + w, iy + h);
            cell->SetRectDirect(cr);
            cell->SetView(m_pView);
            if (c >= 1) {
                // The cell borrows the list's parent for the time of its drawing and is set back
                // to -1 straight after.
                cell->SetParentId(m_nParentId);
                cell->Draw(painter);
                cell->SetParentId(-1);
            } else {
                DrawBullet(painter, cr, j);
            }
            if (selected && view && c == m_currentColumn && j == m_currentRow && !cell->IsEditing()) {
                painter->save();
                painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(QRect(ix, iy, w, h));
                painter->restore();
            }
            y += cell->GetHeight() + s;
        }
        x += m_grid[c][0].cell->GetWidth() + s;
    }
}

// ---------------------------------------------------------------- geometry

void CWebBullets::SetRect(const CRect& rect, CPageViewInterface* view)
{
    // An inverted rectangle is refused and the list stays as it is; one of zero width or height
    // passes.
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
    // The width the columns share, without borders and the gaps around and between them. A list
    // 206 wide with no border, spacing 2 and two columns has 206 - 6 = 200.
    const double IW = O.Width() - 2.0 * m_border - m_cellSpacing * (m_columns + 1.0);
    const bool picture = HasBulletPicture();
    const int bulletWidth = picture ? m_bulletImageHolder.GetSize().cx : m_bulletWidth;
    // The bullet column takes no share in the change of width. It is widened if the bullet does
    // not fit and is never narrowed here.
    ApplyColumnWidth(0, std::max(ColumnWidth(0), static_cast<double>(bulletWidth)), view);
    // Each item column grows by its part of the inner width: with dW = 50, IW = 200 and a column
    // of 160 it gains 40 and becomes 200. Shrinking stops at 10.
    for (int c = 1; c < m_columns; ++c) {
        const double w = ColumnWidth(c);
        // No inner width: the change is shared evenly instead of divided by nothing.
        const double grow = IW > 0 ? dW * w / IW : dW / (m_columns - 1);
        ApplyColumnWidth(c, std::max(w + grow, 10.0), view);
    }
    const int pictureHeight = picture ? m_bulletImageHolder.GetSize().cy : 0;
    const int bulletHeight = BulletTextHeight() + 2;
    // Rows take their height from the content, not from the rectangle handed in. The columns are
    // settled first because an item's natural height is asked for at its cell's width. A bullet
    // line of 15 and an item of 30 give max(17, 32) = 32.
    for (int j = 0; j < m_rows; ++j) {
        int h = std::max(pictureHeight, bulletHeight);
        for (int c = 1; c < m_columns; ++c) {
            CWebTableCell* cell = m_grid[c][j].cell.get();
            h = std::max(h, cell->GetNaturalSize(cell->GetNormalizedRect().Width()).cy + 2);
        }
        SetRowHeight(j, h);
    }
    TakeResizedRect(N, O, view);
}

int CWebBullets::HitTest(CPoint point, CPageViewInterface* view, BOOL handles)
{
    // Row heights follow the content in SetRect, so a row boundary is reported as no hit and
    // cannot be dragged.
    const int hit = CWebTable::HitTest(point, view, handles);
    return hit == kRowBoundary ? 0 : hit;
}

void CWebBullets::MoveHandleTo(int handle, CPoint point, CPageViewInterface* view)
{
    if (handle != kColumnBoundary) {
        CWebBase::MoveHandleTo(handle, point, view);
        return;
    }
    const int c = m_hitColumn;
    // The boundary lies to the left of column c and the drag resizes column c - 1, so there must
    // be a column on either side.
    if (c < 1 || c >= m_columns)
        return;
    CRect r = GetNormalizedRect();
    r.DeflateRect(m_border, m_border);
    // X becomes the left edge of column c, and d the pointer's distance from it. With left 100, no
    // border, spacing 2 and a bullet column of 30, X is 134; a pointer at 150 widens that column
    // by 16 to 46.
    double X = r.left + m_cellSpacing;
    for (int k = 0; k < c; ++k)
        X += ColumnWidth(k) + m_cellSpacing;
    const int d = point.x - static_cast<int>(X);
    // With a bullet width of 10 the limit is 10 without padding and 30 with padding 1. The 3
    // counts while nothing has been drawn and m_bulletWidth is still 0.
    const double minimum = std::max(m_bulletWidth + 20 * m_cellPadding, 3);
    ApplyColumnWidth(c - 1, std::max(ColumnWidth(c - 1) + d, minimum), view);
    // A narrower column can need more lines, so rows grow to their content; they are not made
    // lower here.
    for (int j = 0; j < m_rows; ++j)
        SetRowHeight(j, std::max(RowHeight(j), static_cast<double>(RowContentHeight(j, false))));
    FitRectToGrid(view);
}

// ------------------------------------------------------------ current cell

void CWebBullets::OnLButtonUp(CPageViewInterface* view, UINT, CPoint point)
{
    // A release away from the point of the press ends a drag and does not choose a cell.
    if (point != m_downPoint)
        return;
    m_cursorPoint = point;
    int c = -1, r = -1;
    if (!CellFromCursor(view, c, r))
        return;
    // A click on a bullet chooses the item beside it, as column 0 has nothing to edit.
    m_currentColumn = std::max(c, 1);
    m_currentRow = r;
    UpdateAllViews();
}

void CWebBullets::OnDoubleClick(CPageViewInterface* view)
{
    int c = -1, r = -1;
    if (CellFromCursor(view, c, r) && c == 1)
        m_grid[c][r].cell->OnDoubleClick(view);
}

BOOL CWebBullets::SelectNextCell(BOOL edit, BOOL)
{
    // Without a current cell there is nothing to move on from, and the caller is told so.
    if (!InGrid(m_currentColumn, m_currentRow))
        return FALSE;
    int c = m_currentColumn + 1, r = m_currentRow;
    // Past the last column it goes to the next row, and past the last row back to the first,
    // skipping the bullets. In a list of 3 rows, column 1, row 2 leads to column 1, row 0.
    if (c >= m_columns) {
        c = 0;
        if (++r >= m_rows)
            r = 0;
    }
    if (c == 0)
        c = 1;
    m_currentColumn = c;
    m_currentRow = r;
    UpdateAllViews();
    if (edit && m_pView)
        m_grid[c][r].cell->OnDoubleClick(m_pView);
    return TRUE;
}

// -------------------------------------------------------------------- HTML

CString CWebBullets::GetHTML(BOOL bare, BOOL)
{
    // The bare form leaves out the user's own HTML before, inside and after the table and its
    // cells; rows, cells and their contents are the same in both forms.
    CString html = bare ? CString() : m_strHtmlBefore;
    html.AppendFormat("<table width=\"100%%\" border=\"0\" cellpadding=\"%d\" cellspacing=\"%d\"", m_cellPadding,
                      m_cellSpacing);
    html += " id=\"" + m_strName + "\"";
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">\r\n";
    for (int r = 0; r < m_rows; ++r) {
        html += "<tr>\r\n";
        for (int c = 0; c < m_columns; ++c) {
            CWebTableCell* cell = m_grid[c][r].cell.get();
            const bool item = c >= 1;
            if (item && !bare)
                html += cell->GetHtmlBefore();
            // Bullets follow the list's alignment, as in DrawBullet, while items follow their own
            // cell's.
            const int horz = item ? cell->GetHorzAlign() : m_nHorzAlign;
            const int vert = item ? cell->GetVertAlign() : m_nVertAlign;
            html += "<td";
            html += horz == 1 ? " align=\"center\"" : horz == 2 ? " align=\"right\"" : " align=\"left\"";
            html += vert == 1 ? " valign=\"middle\"" : vert == 2 ? " valign=\"bottom\"" : " valign=\"top\"";
            const CString color = cell->GetBackColorCSS();
            if (!color.IsEmpty())
                html += " bgcolor=\"" + color + "\"";
            if (!cell->GetBackgroundImage().IsEmpty())
                html += " background=\"" + RichHtml::EscapeAddress(paths::PageReference(cell->GetBackgroundImage())) +
                        "\"";
            const COLORREF border = cell->GetBorderColor();
            // -1 marks a cell without a border colour; testing for it keeps the attribute from
            // being written as a real colour.
            if (border != static_cast<COLORREF>(-1))
                html.AppendFormat(" bordercolor=\"#%02X%02X%02X\"", GetRValue(border), GetGValue(border),
                                  GetBValue(border));
            html.AppendFormat(" width=\"%d\" height=\"%d\"", static_cast<int>(cell->GetWidth()),
                              static_cast<int>(cell->GetHeight()));
            if (!bare && !cell->GetHtmlInside().IsEmpty())
                html += " " + cell->GetHtmlInside();
            html += ">";
            html += item ? cell->GetCellHTML(FALSE) : BulletHTML(r);
            html += "</td>\r\n";
            if (!bare)
                html += cell->GetHtmlAfter();
        }
        html += "</tr>\r\n";
    }
    html += "</table>";
    if (!bare)
        html += m_strHtmlAfter;
    return html;
}

BOOL CWebBullets::ExportFiles(const CString& folder)
{
    // Only the custom-picture style names its picture: a path kept from an
    // earlier choice of that style is not the page's. No picture, or one on
    // the web, is nothing to copy and no failure.
    if (m_bulletStyle != BulletCustomImage || m_bulletImage.IsEmpty() || paths::IsWebAddress(m_bulletImage))
        return TRUE;
    // The path comes from the page file: only a bare name may reach the disk.
    return CopyIntoOutputFolder(m_bulletImage, folder) ? TRUE : FALSE;
}

void CWebBullets::SerializeEmbeddedFile(CArchive& ar)
{
    // The list's own document comes first, then the one attached to the archive. With neither,
    // nothing is read or written and the path stays.
    CVeltranoDoc* doc = m_pDocument;
    if (!doc && ar.m_pDocument && ar.m_pDocument->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)))
        doc = static_cast<CVeltranoDoc*>(ar.m_pDocument);
    if (!doc)
        return;
    if (ar.IsStoring())
        doc->WriteEmbeddedFile(ar, m_bulletImage);
    else
        m_bulletImage = doc->ReadEmbeddedFile(ar);
}

// ------------------------------------------------------------------ record

void CWebBullets::Serialize(CArchive& ar)
{
    // The table's part comes first, then the list's fields. Reading below takes the same fields in
    // the same order and widths, so a change to one side must be made to the other or the rest of
    // the archive is misread.
    CWebTable::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_bulletStyle) << static_cast<DWORD>(m_bulletColor) << m_bulletImage
           << m_faceName.Left(kMaxFaceLength) << static_cast<DWORD>(m_fontSize) << static_cast<BYTE>(m_italic ? 1 : 0)
           << static_cast<BYTE>(m_underline ? 1 : 0) << static_cast<DWORD>(m_weight);
        return;
    }
    DWORD style = 0, color = 0, size = 0, weight = 0;
    BYTE italic = 0, underline = 0;
    CString face;
    ar >> style >> color >> m_bulletImage >> face >> size >> italic >> underline >> weight;
    // A style above 8 becomes the disc, so later comparisons and the dialog's list meet only known
    // values.
    m_bulletStyle = style <= BulletCustomImage ? static_cast<int>(style) : BulletDisc;
    m_bulletColor = color;
    SetFontFace(face);
    // The limit is applied while the value is unsigned; a huge one would otherwise turn negative
    // in the cast.
    m_fontSize = static_cast<int>(std::min<DWORD>(size, 1000));
    m_italic = italic != 0;
    m_underline = underline != 0;
    m_weight = static_cast<int>(std::min<DWORD>(weight, 1000));
    // Drops the picture of the former path, so that the next Draw loads the one just read.
    m_bulletImageHolder.Clear();
    UpdateFont();
}

CWebBase* CWebBullets::Clone(CVeltranoDoc* doc) const
{
    auto* copy = new CWebBullets(m_rcPosition);
    copy->m_bulletStyle = m_bulletStyle;
    copy->m_bulletColor = m_bulletColor;
    copy->m_bulletImage = m_bulletImage;
    copy->m_faceName = m_faceName;
    copy->m_weight = m_weight;
    copy->m_italic = m_italic;
    copy->m_underline = m_underline;
    copy->m_fontSize = m_fontSize;
    // Copies the settings, not the loaded picture: the copy's holder is empty and fills when it is
    // first drawn.
    copy->UpdateFont();
    CopyTableTo(*copy, false);
    if (doc)
        doc->AddObject(copy);
    // Runs after AddObject, so the cells are given whichever document the copy has by then.
    for (int c = 0; c < copy->m_columns; ++c)
        for (int r = 0; r < copy->m_rows; ++r)
            copy->m_grid[c][r].cell->SetDocument(copy->m_pDocument);
    return copy;
}
