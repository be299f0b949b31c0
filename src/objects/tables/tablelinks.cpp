// The anchors of a table's cells for link verification: every cell of the
// grid, those hidden by a span included, column by column.
#include "model/objectlinks.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"

namespace {

// Registers a pair of functions for CWebTable during static initialisation: one collects the links
// found in the cells' HTML, the other writes a changed link back into its cell. Both rely on one
// part number per cell, column * rows + row, so a collected link leads back to its cell only while
// the table keeps the same number of rows.
const bool s_registered = [] {
    RegisterObjectLinkList(RUNTIME_CLASS(CWebTable),
                           {[](CWebBase* obj, std::vector<PageLink>& out) {
                                auto* table = static_cast<CWebTable*>(obj);
                                for (int c = 0; c < table->GetColumns(); ++c)
                                    for (int r = 0; r < table->GetRows(); ++r)
                                        if (CWebTableCell* cell = table->Cell(c, r))
                                            TextLinks::Collect(cell->GetHtmlText(), obj, "Text",
                                                               c * table->GetRows() + r, out);
                            },
                            [](CWebBase* obj, const PageLink& row) {
                                auto* table = static_cast<CWebTable*>(obj);
                                if (table->GetRows() <= 0)
                                    return false;
                                // Reverses the collector's numbering: with 3 rows, column 2, row 1
                                // was collected as part 7, and 7 / 3 = 2, 7 % 3 = 1. The row test
                                // above keeps the divisor from being zero.
                                CWebTableCell* cell = table->Cell(row.part / table->GetRows(), row.part % table->GetRows());
                                if (!cell)
                                    return false;
                                CString html = cell->GetHtmlText();
                                if (!TextLinks::Rewrite(html, row.index, row.link, row.target, row.cls))
                                    return false;
                                // Rewrite worked on a local string, so a failed rewrite leaves the
                                // cell as it was.
                                cell->SetHTML(html);
                                return true;
                            }});
    return true;
}();

} // namespace
