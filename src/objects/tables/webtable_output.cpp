// The table in the page: its HTML, the cell pictures it copies, and the
// pictures a template carries for it.
#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "model/utils.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "output/outputfiles.h"
#include "platform/outputnames.h"

namespace {

// Values other than 1 and 2 fall back to left and top, so each cell gets both attributes whatever
// its record holds.
CString AlignAttributes(int horz, int vert)
{
    CString s = horz == 1 ? " align=\"center\"" : horz == 2 ? " align=\"right\"" : " align=\"left\"";
    s += vert == 1 ? " valign=\"middle\"" : vert == 2 ? " valign=\"bottom\"" : " valign=\"top\"";
    return s;
}

// A COLORREF keeps red in its lowest byte, so the parts are taken out one by one: 0x0000FF is
// written as #FF0000. The value -1 stands for no colour and has to be filtered out by the caller.
CString ColorAttribute(const char* name, COLORREF c)
{
    return CString::Formatted(" %s=\"#%02X%02X%02X\"", name, GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// With bare set, the user's own HTML before, inside and after the table and its cells is left out.
// The preview argument is not used.
CString CWebTable::GetHTML(BOOL bare, BOOL)
{
    // The loops skip covered slots by their visible flag. A stale flag would write a cell under
    // another one's span and push the rest of the row aside.
    UpdateVisibility();
    CString html = bare ? CString() : m_strHtmlBefore;
    html.AppendFormat("<table width=\"100%%\" border=\"%d\" cellpadding=\"%d\" cellspacing=\"%d\"", m_border,
                      m_cellPadding, m_cellSpacing);
    if (m_borderColor != static_cast<COLORREF>(-1))
        html += ColorAttribute("bordercolor", m_borderColor);
    html += " id=\"" + m_strName + "\"";
    if (!bare && !m_strHtmlInside.IsEmpty())
        html += " " + m_strHtmlInside;
    html += ">\r\n";
    for (int r = 0; r < m_rows; ++r) {
        // The row is written even when none of its cells is visible, because a rowspan from above
        // counts the rows in the page.
        html += "<tr>\r\n";
        for (int c = 0; c < m_columns; ++c) {
            if (!m_grid[c][r].visible)
                continue;
            CWebTableCell* cell = m_grid[c][r].cell.get();
            if (!bare)
                html += cell->GetHtmlBefore();
            html += "<td" + AlignAttributes(cell->GetHorzAlign(), cell->GetVertAlign());
            const CString color = cell->GetBackColorCSS();
            if (!color.IsEmpty())
                html += " bgcolor=\"" + color + "\"";
            const CString& picture = cell->GetBackgroundImage();
            if (!picture.IsEmpty())
                html += " background=\"" + RichHtml::EscapeAddress(paths::PageReference(picture)) + "\"";
            if (cell->GetBorderColor() != static_cast<COLORREF>(-1))
                html += ColorAttribute("bordercolor", cell->GetBorderColor());
            // A cell carries the width of its own column only, so a spanning cell gets no width:
            // over two columns of 100 it would claim 100 instead of 200. Rows and heights below
            // follow the same rule. The cast drops fractions, so 99.5 becomes 99.
            if (cell->GetColSpan() > 1)
                html.AppendFormat(" colspan=\"%d\"", cell->GetColSpan());
            else
                html.AppendFormat(" width=\"%d\"", static_cast<int>(cell->GetWidth()));
            if (cell->GetRowSpan() > 1)
                html.AppendFormat(" rowspan=\"%d\"", cell->GetRowSpan());
            else
                html.AppendFormat(" height=\"%d\"", static_cast<int>(cell->GetHeight()));
            // Repeat 0 is plain tiling, which browsers do without a style. The position is written
            // only together with one of the other repeat modes.
            if (!picture.IsEmpty() && cell->GetBackRepeat() != 0) {
                const int repeat = cell->GetBackRepeat();
                html += " style=\"background-repeat:";
                html += repeat == 1 ? "repeat-x;" : repeat == 2 ? "repeat-y;" : "no-repeat;";
                html += ";background-position:";
                html += cell->GetBackPosX() == 1 ? "center " : cell->GetBackPosX() == 2 ? "right " : "left ";
                html += cell->GetBackPosY() == 1 ? "center" : cell->GetBackPosY() == 2 ? "bottom" : "top";
                html += "\"";
            }
            if (!bare && !cell->GetHtmlInside().IsEmpty())
                html += " " + cell->GetHtmlInside();
            html += ">" + cell->GetCellHTML(FALSE) + "</td>\r\n";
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

// Covered cells are included. A picture at a web address is not copied, as the page refers to it
// there. The first failed copy ends the export with FALSE, and files copied before it stay in the
// folder.
BOOL CWebTable::ExportFiles(const CString& folder)
{
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            const CString& path = m_grid[c][r].cell->GetBackgroundImage();
            if (path.IsEmpty() || paths::IsWebAddress(path))
                continue;
            // The path comes from the page file: only a bare name may reach the disk.
            if (!CopyIntoOutputFolder(path, folder))
                return FALSE;
        }
    return TRUE;
}

void CWebTable::SerializeEmbeddedFile(CArchive& ar)
{
    CVeltranoDoc* doc = m_pDocument;
    // A table not yet attached to a document uses the archive's, after a check that it is of the
    // right class for the cast.
    if (!doc && ar.m_pDocument && ar.m_pDocument->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)))
        doc = static_cast<CVeltranoDoc*>(ar.m_pDocument);
    if (!doc)
        return;
    // Writing and reading must use the same order: the table's picture, then the cells row by row.
    // Cells without a picture and covered cells take their turn too, so 2 columns by 2 rows always
    // make 5 entries. Skipping one would give later cells the wrong picture.
    if (ar.IsStoring()) {
        doc->WriteEmbeddedFile(ar, m_backImage);
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < m_columns; ++c)
                doc->WriteEmbeddedFile(ar, m_grid[c][r].cell->GetBackgroundImage());
        return;
    }
    m_backImage = doc->ReadEmbeddedFile(ar);
    // The grid must already have its final size here, since m_rows and m_columns decide how many
    // entries are read.
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            CWebTableCell* cell = m_grid[c][r].cell.get();
            cell->SetBackgroundImagePath(doc->ReadEmbeddedFile(ar));
        }
}
