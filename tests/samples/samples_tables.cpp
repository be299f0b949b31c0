// Samples of the table kinds: a table with a merged cell, colours and a cell
// picture, and a numbered list in roman numerals.
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"

namespace {

// Wraps text in a fixed 13px Arial font tag. The text goes in unescaped, which lets callers pass
// tags such as <b>, but they must write entities such as &amp; themselves.
CString Font(const char* text)
{
    return CString("<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">") + text + "</font>";
}

} // namespace

REGISTER_KIND_SAMPLE(CWebTable, 300, 100, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* table = ctx.Add(new CWebTable(r));
    table->SetView(ctx.view);
    // Three columns by two rows. Cell takes the column first and then the row, both from zero, so
    // Cell(2, 0) is the last cell of the top row.
    table->SetLayout(3, 2, 2, 1, 1);
    table->SetBorderColor(RGB(0x33, 0x66, 0x99));
    table->Cell(0, 0)->SetCellHTML(Font("Name"));
    table->Cell(1, 0)->SetCellHTML(Font("<b>Size</b>"));
    table->Cell(2, 0)->SetCellHTML(Font("Kind &amp; use"));
    // Inheriting is switched off so that the cell's own colour, set next, is the one that counts.
    table->Cell(2, 0)->SetInheritBackColor(FALSE);
    table->Cell(2, 0)->SetOwnBackColor(RGB(0xFF, 0xEE, 0xCC));
    table->Cell(0, 1)->SetBackgroundImage(ctx.MakePicture("sample-cell.png", 6, 6));
    table->Cell(0, 1)->SetBackRepeat(3);
    table->Cell(1, 1)->SetCellHTML(Font("Two columns wide"));
    // Starting at column 1, the cell covers columns 1 and 2, which is why Cell(2, 1) gets no
    // content here.
    table->Cell(1, 1)->SetColSpan(2);
    table->Cell(1, 1)->SetHorzAlign(1);
    return table;
});

REGISTER_KIND_SAMPLE(CWebBullets, 160, 80, [](const CRect& r, kindsamples::Context& ctx) -> CWebBase* {
    auto* list = ctx.Add(new CWebBullets(r));
    list->SetView(ctx.view);
    list->SetupList(3, BulletUpperRoman, "Arial", 12, RGB(0x99, 0x00, 0x00), CString());
    // Row 1 is the second of the three items, as rows count from zero.
    list->Cell(1, 1)->SetCellHTML(Font("Second <i>item</i>"));
    return list;
});
