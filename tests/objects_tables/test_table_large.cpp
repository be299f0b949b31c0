// Large tables on a real, scrolled canvas: a new one made in a small
// rectangle has cells a user can see, click and type into; the view draws
// the cells on the screen, keeps the pictures of their texts only for them
// and no laid-out document after a paint; typing into a cell emptied for
// editing keeps the default cell font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QSpinBox>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "tables_env.h"

using namespace tables_test;

namespace {

const CString kTypedCell = "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">abc</font>";

CString CellText(int c, int r)
{
    return CString::Formatted("<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">%d,%d</font>", c, r);
}

class LargeTable : public testing::Test
{
protected:
    LargeTable()
    {
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(600, 400);
        view->show();
        view->OnInitialUpdate();
    }
    ~LargeTable() override
    {
        view.reset();
        CDrawTool::ResetState();
    }

    // A table made by the insert command and its dialog, in the rectangle
    // a new object gets.
    CWebTable* Insert(int columns, int rows)
    {
        AnsweringUi ui;
        ui.answer = [&](QDialog* d) {
            d->findChild<QSpinBox*>(QStringLiteral("columns"))->setValue(columns);
            d->findChild<QSpinBox*>(QStringLiteral("rows"))->setValue(rows);
            d->accept();
            return static_cast<int>(QDialog::Accepted);
        };
        view->OnToolCommand(5021);
        QApplication::processEvents();   // the view takes the new extent in
        return doc.GetObjectCount() == 1 ? static_cast<CWebTable*>(doc.GetObjects().GetHead()) : nullptr;
    }
    // A table of columns x rows cells of 40 x 20 pixels; many cells share a
    // text, in one of three alignments.
    CWebTable* Filled(int columns, int rows)
    {
        auto* table = new CWebTable(CRect(10, 10, 10 + columns * 40, 10 + rows * 20));
        doc.AddObject(table);
        table->SetView(view.get());
        table->SetLayout(columns, rows, 1, 0, 1);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                table->Cell(c, r)->SetCellHTML(CellText(c % 7, r % 5));
                table->Cell(c, r)->SetHorzAlign((c + r) % 3);
            }
        view->OnObjectsChanged();
        QApplication::processEvents();   // the view takes the table's extent in
        return table;
    }
    QImage Render() const
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        view->viewport()->render(&image);
        return image;
    }
    // Scrolls the cell into the middle of the view and paints the view.
    QImage Show(const CWebTable* table, int c, int r)
    {
        const CRect cell = table->Cell(c, r)->GetNormalizedRect();
        view->ScrollTo(cell.left - 250, cell.top - 150);
        return Render();
    }
    // The dark pixels of the picture inside the cell, where the view shows it.
    int Ink(const QImage& image, const CWebTableCell* cell) const
    {
        const CRect r = view->PageToClient(cell->GetNormalizedRect());
        int dark = 0;
        for (int y = std::max(r.top, 0); y < std::min<int>(r.bottom, image.height()); ++y)
            for (int x = std::max(r.left, 0); x < std::min<int>(r.right, image.width()); ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    }
    static int Count(const CWebTable* table, bool (*has)(CWebTableCell*))
    {
        int n = 0;
        for (int c = 0; c < table->GetColumns(); ++c)
            for (int r = 0; r < table->GetRows(); ++r)
                n += has(table->Cell(c, r)) ? 1 : 0;
        return n;
    }
    static bool HasDocument(CWebTableCell* cell) { return cell->Renderer().HasDocument(); }
    static bool HasPicture(CWebTableCell* cell) { return cell->Renderer().HasPicture(); }

    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

} // namespace

// 200 x 200 cells in the 150 x 150 rectangle of a new object once gave every
// column no width and the last a negative one: the canvas showed the cell
// borders packed into a grey block, and no cell could be seen or clicked.
TEST_F(LargeTable, NewLargestTableHasCellsToSeeClickAndTypeInto)
{
    CWebTable* table = Insert(200, 200);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColumns(), 200);
    ASSERT_EQ(table->GetRows(), 200);

    // One line of the default text, as a row's content needs it.
    CWebTableCell probe;
    probe.SetCellHTML(CWebTableCell::kDefaultText);
    const int line = probe.GetNaturalSize(1000).cy + 2;
    ASSERT_GT(line, 10);
    int narrow = 0, low = 0;
    for (int i = 0; i < 200; ++i) {
        narrow += table->ColumnWidth(i) < line ? 1 : 0;
        low += table->RowHeight(i) < line ? 1 : 0;
    }
    EXPECT_EQ(narrow, 0);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(table->GetNormalizedRect().Size(), table->GetGridSize()) << "the table holds its grid";

    // A cell far into the table shows its text and is the one a click hits.
    CWebTableCell* far = table->Cell(150, 170);
    far->SetCellHTML(CellText(8, 8));
    const QImage image = Show(table, 150, 170);
    EXPECT_GT(Ink(image, far), 0);
    EXPECT_EQ(Ink(image, table->Cell(151, 170)), 0) << "its neighbour holds the default text";
    view->Select(table, false);
    const CRect cell = view->PageToClient(far->GetNormalizedRect());
    view->HandleLButtonDown(kMkLButton, CPoint(cell.left + 4, cell.top + 4));
    view->HandleLButtonUp(0, CPoint(cell.left + 4, cell.top + 4));
    EXPECT_EQ(table->GetCurrentColumn(), 150);
    EXPECT_EQ(table->GetCurrentRow(), 170);
}

TEST_F(LargeTable, ScrolledViewDrawsTheCellsOnTheScreenAndKeepsNoLayouts)
{
    CWebTable* table = Filled(60, 60);
    const struct
    {
        int c, r;      // shown in the middle of the view
        int oc, orow;  // far off the view
    } places[] = {{0, 0, 50, 50}, {50, 50, 0, 0}, {30, 5, 2, 55}};
    for (const auto& p : places) {
        SCOPED_TRACE(testing::Message() << "cell " << p.c << "," << p.r);
        const QImage image = Show(table, p.c, p.r);
        EXPECT_GT(Ink(image, table->Cell(p.c, p.r)), 0) << "the text is drawn";
        EXPECT_TRUE(table->Cell(p.c, p.r)->Renderer().HasPicture());
        EXPECT_FALSE(table->Cell(p.oc, p.orow)->Renderer().HasPicture());
        // Pictures for what the 600 x 400 view shows, not for 3,600 cells.
        EXPECT_LT(Count(table, HasPicture), 16 * 22);
        EXPECT_EQ(Count(table, HasDocument), 0) << "layouts are released after the paint";
    }
    // Cells laid out one after the other from the shared documents paint
    // what each paints with a document of its own, made afresh.
    const QImage shared = Show(table, 30, 5);
    for (int c = 0; c < 60; ++c)
        for (int r = 0; r < 60; ++r) {
            table->Cell(c, r)->Renderer().SetKeepPicture(false);
            table->Cell(c, r)->Renderer().SetKeepDocument(true);
        }
    EXPECT_TRUE(shared == Render());
}

// The default cell text is an empty 13 px font once editing starts; typed
// text took the page's 16 px default instead.
TEST_F(LargeTable, TypingIntoAnEmptiedCellKeepsTheDefaultCellFont)
{
    CWebTable* table = Filled(30, 40);
    CWebTableCell* cell = table->Cell(20, 30);
    cell->SetCellHTML(CWebTableCell::kDefaultText);
    Show(table, 20, 30);
    view->Select(table, false);
    ASSERT_TRUE(TypeIntoCell(*view, *table, 20, 30, "abc"));
    EXPECT_EQ(cell->GetHtmlText(), kTypedCell);
    EXPECT_EQ(cell->GetCellHTML(FALSE), kTypedCell);

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(doc.GetObjects(), out + "page.html", FALSE));
    QFile page(paths::ToDiskPath(out + "page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains(QByteArray(">") + kTypedCell.c_str() + "</td>"));
}
