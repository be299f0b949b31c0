// A table on a real view: the table and cell sheets (what OK writes back,
// that it is one undo step, what Cancel leaves), how a selected cell looks,
// and that the pictures cells keep of their texts never go stale.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "controls/colorcombobox.h"
#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"
#include "tables_env.h"

using namespace tables_test;

namespace {

// Fixture with a document, a real shown view and one selected table of 3 columns and 2 rows. Tests
// reach the table through Table(), click its cells through ClickCell() and compare painted pixels
// through Render(); the sheets are filled in by the ui.answer of the test.
class TableView : public testing::Test
{
protected:
    TableView()
    {
        // Settings and tool state are global, so they are reset first; a tool left active by an
        // earlier test could otherwise change what the clicks of this one do.
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(500, 300);
        view->show();
        view->OnInitialUpdate();
        auto* table = new CWebTable(CRect(20, 20, 320, 120));
        doc.AddObject(table);
        // Border 2 on both sides and four gaps of 1 leave 300 - 4 - 4 = 292 for the columns,
        // shared as 97, 97 and 98. The rows get 100 - 4 - 3 = 93, shared as 46 and 47. Later
        // expectations start from these numbers.
        table->SetLayout(3, 2, 2, 0, 1);
        view->Select(table, false);
        // The snapshot follows the layout, so undo in a test returns to this table and not to an
        // empty page. Clearing the flag last lets IsModified() report only what the test did.
        doc.TakeSnapshot();
        doc.SetModifiedFlag(FALSE);
    }
    ~TableView() override
    {
        // The view goes before the tool state is reset, and before doc, which it points to.
        view.reset();
        CDrawTool::ResetState();
    }
    // Looks up the head of the object list on every call, so the result still holds if undo has
    // put another object there. The table must stay the first object.
    CWebTable* Table() const { return static_cast<CWebTable*>(doc.GetObjects().GetHead()); }
    void ClickCell(int c, int r, unsigned flags = 0)
    {
        // Cell rectangles are in page coordinates, mouse points in client coordinates. Four pixels
        // inside the corner keeps the click clear of the boundaries that can be dragged.
        const CRect cell = view->PageToClient(Table()->Cell(c, r)->GetNormalizedRect());
        const CPoint at(cell.left + 4, cell.top + 4);
        view->HandleLButtonDown(kMkLButton | flags, at);
        view->HandleLButtonUp(flags, at);
    }
    QImage Render() const
    {
        // Smaller than the 500 x 300 view, but large enough for the table, which ends at (320,
        // 120). The gray fill gives known pixels wherever nothing is painted, so two renders can
        // be compared as a whole.
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::gray);
        view->viewport()->render(&image);
        return image;
    }
    static void PickColor(QDialog* d, const char* name, COLORREF color)
    {
        auto* combo = d->findChild<CColorComboBox*>(name);
        ASSERT_NE(combo, nullptr) << name;
        // Qt sends activated only for a choice by the user, not for a change by program, so the
        // signal is sent by hand after SetColor(). The ASSERT above leaves only this helper, not
        // the calling test.
        combo->SetColor(color);
        emit combo->activated(combo->currentIndex());
    }

    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

TEST_F(TableView, TableSheetOkRefitsTheGridAsOneStep)
{
    AnsweringUi ui;
    const CString picture = paths::FromDiskPath(TempFolder()) + "back.gif";
    // Runs while the command has the sheet open. The three spin boxes come back in the HTML as
    // border 4, cellpadding 3 and cellspacing 2, up from 2, 0 and 1; id_148 is the background
    // colour and id_149 the border colour.
    ui.answer = [&](QDialog* d) {
        d->findChild<QSpinBox*>("id_167")->setValue(4);
        d->findChild<QSpinBox*>("id_1417")->setValue(3);
        d->findChild<QSpinBox*>("id_1005")->setValue(2);
        d->findChild<QLineEdit*>("id_182")->setText(toQString(picture));
        PickColor(d, "id_148", RGB(0, 128, 0));
        PickColor(d, "id_149", RGB(255, 0, 0));
        d->accept();
        return static_cast<int>(QDialog::Accepted);
    };
    const int steps = doc.GetUndoCount();
    ASSERT_TRUE(view->OnCommand(cmd::TableProperties));
    ASSERT_TRUE(ui.titles.contains("Table Properties"));

    CWebTable* table = Table();
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(table->GetBackImagePath(), picture);
    EXPECT_FALSE(table->GetInheritBackColor());
    EXPECT_EQ(table->GetBackColorCSS(), "#008000");
    // The padding grows every column and row by the change (3) and becomes
    // every cell's inset; border and spacing refit the rectangle.
    EXPECT_EQ(Widths(*table), (std::vector<int>{100, 100, 101}));
    EXPECT_EQ(Heights(*table), (std::vector<int>{49, 50}));
    EXPECT_EQ(table->Cell(2, 1)->GetInset(), 3);
    // Twice the border (8) and the first gap (2), then each column with the gap after it: 102 +
    // 102 + 103. That is 317, so the right edge is 337. The rows give 8 + 2 + 51 + 52 = 113 and a
    // bottom of 133. The top left corner stays.
    EXPECT_EQ(table->GetRect(), CRect(20, 20, 20 + 8 + 2 + 102 + 102 + 103, 20 + 8 + 2 + 51 + 52));
    // Position 0 means the HTML starts with this tag.
    EXPECT_EQ(table->GetHTML(TRUE, FALSE).Find("<table width=\"100%\" border=\"4\" cellpadding=\"3\" "
                                               "cellspacing=\"2\" bordercolor=\"#FF0000\" id=\"Table1\">\r\n"),
              0);

    view->OnEditUndo();
    // Looked up again, since the pointer from before the undo need not be the restored table.
    table = Table();
    EXPECT_EQ(table->GetBorder(), 2);
    EXPECT_EQ(table->GetCellPadding(), 0);
    EXPECT_EQ(Widths(*table), (std::vector<int>{97, 97, 98}));
    EXPECT_TRUE(table->GetInheritBackColor());
    // -1 is the border colour of a table that has none of its own, as before the sheet set red.
    EXPECT_EQ(table->GetBorderColor(), static_cast<COLORREF>(-1));
}

TEST_F(TableView, CancelledTableSheetChangesNothing)
{
    AnsweringUi ui;
    // Controls are changed before the answer is Rejected, so a sheet that wrote to the table while
    // being edited would be caught below.
    ui.answer = [](QDialog* d) {
        d->findChild<QSpinBox*>("id_167")->setValue(9);
        PickColor(d, "id_148", RGB(0, 128, 0));
        return static_cast<int>(QDialog::Rejected);
    };
    const int steps = doc.GetUndoCount();
    ASSERT_TRUE(view->OnCommand(cmd::TableProperties));
    EXPECT_EQ(Table()->GetBorder(), 2);
    EXPECT_TRUE(Table()->GetInheritBackColor());
    EXPECT_EQ(doc.GetUndoCount(), steps);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(TableView, CellSheetOkReachesEverySelectedCellAsOneStep)
{
    ClickCell(0, 0);
    // Control adds the second cell to the selection instead of replacing it, and the cell clicked
    // last becomes the current one, hence column 1.
    ClickCell(1, 0, kMkControl);
    ASSERT_EQ(Table()->GetCurrentColumn(), 1);
    AnsweringUi ui;
    const CString picture = paths::FromDiskPath(TempFolder()) + "c.gif";
    ui.answer = [&](QDialog* d) {
        PickColor(d, "id_148", RGB(0, 128, 0));
        PickColor(d, "id_150", RGB(255, 0, 0));
        d->findChild<QLineEdit*>("id_182")->setText(toQString(picture));
        // Ids belong to their sheet: id_149 picks the border colour in the table sheet but is a
        // list choice here, where id_150 has the border colour.
        d->findChild<QComboBox*>("id_505")->setCurrentIndex(3);
        d->findChild<QComboBox*>("id_2013")->setCurrentIndex(2);
        d->findChild<QComboBox*>("id_2014")->setCurrentIndex(1);
        d->findChild<QComboBox*>("id_141")->setCurrentIndex(1);
        d->findChild<QComboBox*>("id_149")->setCurrentIndex(2);
        d->accept();
        return static_cast<int>(QDialog::Accepted);
    };
    const int steps = doc.GetUndoCount();
    ASSERT_TRUE(view->OnCommand(cmd::CellProperties));
    ASSERT_TRUE(ui.titles.contains("Cell Properties"));
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_TRUE(doc.IsModified());

    // Both selected cells carry every value; the third cell of the row none.
    const CString cell =
        "<td align=\"center\" valign=\"bottom\" bgcolor=\"#008000\" background=\"c.gif\" bordercolor=\"#FF0000\" "
        "width=\"97\" height=\"46\" style=\"background-repeat:no-repeat;;background-position:right center\">";
    const CString html = Table()->GetHTML(TRUE, FALSE);
    // The second search starts one past the first hit, so it succeeds only on another cell with
    // the same tag. The third cell is known by its width of 98.
    const int first = html.Find(cell);
    ASSERT_GE(first, 0) << html.str();
    EXPECT_GT(html.Find(cell, first + 1), first) << html.str();
    EXPECT_NE(html.Find("<td align=\"left\" valign=\"top\" width=\"98\" height=\"46\">"), -1) << html.str();
    // The cell keeps the full path, while the HTML names only the file.
    EXPECT_EQ(Table()->Cell(0, 0)->GetBackgroundImage(), picture);

    view->OnEditUndo();
    for (int c : {0, 1}) {
        EXPECT_TRUE(Table()->Cell(c, 0)->GetInheritBackColor()) << c;
        EXPECT_EQ(Table()->Cell(c, 0)->GetHorzAlign(), 0) << c;
        EXPECT_EQ(Table()->Cell(c, 0)->GetBorderColor(), static_cast<COLORREF>(-1)) << c;
    }
}

TEST_F(TableView, SelectedCellIsDrawnInvertedAndNothingElseChanges)
{
    // The cell's whole rectangle, text and background, is inverted once;
    // its border, the other cells and the selected table's handles stay.
    const QImage plain = Render();
    // The table was already selected for the first picture, so its handles are in both and only
    // the cell's selection is new.
    ClickCell(1, 0);
    ASSERT_TRUE(Table()->Slot(1, 0).selected);
    const QImage selected = Render();
    const CRect cell = view->PageToClient(Table()->Cell(1, 0)->GetNormalizedRect());
    const QRect inverted(cell.left, cell.top, cell.Width(), cell.Height());
    // With an empty rectangle the loop would expect no inversion at all and prove nothing.
    ASSERT_GT(inverted.width(), 10);
    int wrong = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            // The mask drops the unused top byte, which the complement below would otherwise flip
            // as well. Gray 808080 is expected to turn into 7F7F7F.
            const QRgb was = plain.pixel(x, y) & 0xFFFFFF;
            const QRgb now = selected.pixel(x, y) & 0xFFFFFF;
            const QRgb expected = inverted.contains(x, y) ? (~was & 0xFFFFFF) : was;
            // Every wrong pixel is counted but only the first five are printed.
            if (now != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << now << ", expected " << expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(TableView, KeptTextPicturesFollowEveryChange)
{
    CWebTable* table = Table();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r)
            table->Cell(c, r)->SetCellHTML(CString::Formatted(
                "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">cell <b>%d</b> row %d</font>", c, r));
    // What the cells paint without their pictures.
    const auto direct = [&] {
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                table->Cell(c, r)->Renderer().SetKeepPicture(false);
        const QImage image = Render();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                table->Cell(c, r)->Renderer().SetKeepPicture(true);
        return image;
    };
    // The changes add up on the same table: the column narrowed in the third step is still narrow
    // when its text is centred. The first entry changes nothing and covers the first painting.
    const struct
    {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"first paint", [] {}},
        {"new text", [&] { table->Cell(1, 0)->SetCellHTML("<font color=\"#FF0000\">other words</font>"); }},
        {"narrower column", [&] { table->SetColumnWidth(1, 40); }},
        {"centred", [&] { table->Cell(1, 0)->SetHorzAlign(1); }},
        {"lower row", [&] { table->SetRowHeight(0, 12); }},
        {"bottom aligned", [&] { table->Cell(2, 0)->SetVertAlign(2); }},
    };
    // Each change is painted with kept pictures, painted again from them, and then painted
    // without. A difference in the last comparison means a picture no longer fits its cell.
    for (const auto& c : changes) {
        c.apply();
        const QImage kept = Render();
        // Without this check the comparisons would also pass if no picture were kept.
        ASSERT_TRUE(table->Cell(1, 0)->Renderer().HasPicture()) << c.change;
        EXPECT_TRUE(kept == Render()) << c.change << ": painting from the pictures again";
        EXPECT_TRUE(kept == direct()) << c.change;
    }
}

} // namespace

TEST_F(TableView, BackgroundPictureStaysOnThePageWhenTheViewIsScrolled)
{
    // A 3 x 2 picture whose every pixel differs, behind cells with spacing.
    QImage tile(3, 2, QImage::Format_RGB32);
    // Red is 60, 120 or 180 by column and green 90 or 190 by row, so a shift by one pixel either
    // way shows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tile.setPixel(x, y, qRgb(60 + 60 * x, 90 + 100 * y, 200));
    const QString path = TempFolder() + "tile.png";
    ASSERT_TRUE(tile.save(path, "PNG"));
    Table()->SetLayout(3, 2, 2, 0, 5);
    Table()->SetBackImagePath(fromQString(path));
    view->Select(Table(), false);
    const CRect table = Table()->GetNormalizedRect();

    const QImage still = Render();
    // The picture shows between the cells.
    EXPECT_EQ(still.pixel(table.left + 2, table.top + 2), tile.pixel(2 % 3, 2 % 2));
    // Each distance that is not 0 leaves a remainder against the tile size (7 and 13 by 3, 11 and
    // 5 by 2), so a picture fixed to the view instead of the page would look different.
    for (const QPoint scroll : {QPoint(7, 0), QPoint(13, 11), QPoint(0, 5)}) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll.x() << "," << scroll.y());
        view->ScrollTo(scroll.x(), scroll.y());
        // A scroll cut short by the page size would put the comparison below off by the missing
        // distance.
        ASSERT_EQ(view->ScrollPosition(), scroll);
        const QImage scrolled = Render();
        // Every pixel of the table where it was, the picture's included.
        int wrong = 0;
        for (int y = table.top; y < table.bottom; ++y)
            for (int x = table.left; x < table.right; ++x) {
                // A page pixel appears to the left and above by the scroll distance. The table's
                // corner at 20 stays inside the image even for 13 and 11.
                const QRgb was = still.pixel(x, y), now = scrolled.pixel(x - scroll.x(), y - scroll.y());
                if (now != was && ++wrong <= 3)
                    ADD_FAILURE() << "page pixel " << x << "," << y << " is " << std::hex << now << ", was " << was;
            }
        EXPECT_EQ(wrong, 0);
    }
}
