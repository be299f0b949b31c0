// The cell limit on the real command path: a table or list that the
// commands would take past it is refused as a whole, the user is told, and
// the page is neither changed nor marked, so every page the program saves
// opens again.
#include <gtest/gtest.h>

#include <QDialog>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "platform/archivelimits.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"
#include "tables_env.h"

using namespace tables_test;

namespace {

using test_support::AcceptNumbers;

class TableLimits : public testing::Test
{
protected:
    TableLimits()
    {
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(700, 500);
        view->OnInitialUpdate();
    }
    ~TableLimits() override
    {
        view.reset();
        CDrawTool::ResetState();
    }
    // Runs the command on the one selected table and checks it was refused
    // whole: the message, the same record, no mark, no undo step.
    void ExpectRefused(CWebTable* table, int command, int column, int row)
    {
        view->Select(table);
        table->SetCurrentCell(column, row, FALSE);
        doc.SetModifiedFlag(FALSE);
        const std::vector<uint8_t> before = doc.SaveToBytes();
        const int steps = doc.GetUndoCount();
        ui.messages.clear();
        ASSERT_TRUE(view->OnCommand(command));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0], QString::fromLatin1(kTooManyCellsText));
        EXPECT_TRUE(doc.SaveToBytes() == before) << "nothing of the table changed";
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.GetUndoCount(), steps);
    }

    test_support::AnsweringUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

} // namespace

// At the limit, splitting a cell of one column needs a column more: refused,
// where it once widened every other row's cell over a column never made.
// A cell spanning two columns still splits, since no column is added.
TEST_F(TableLimits, SplitCellsAtTheCellLimitIsRefusedWhole)
{
    auto* table = new CWebTable(CRect(0, 0, 4000, 2000));
    doc.AddObject(table);
    table->SetView(view.get());
    table->SetLayout(kMaxTableCells / 200, 200, 1, 0, 1);
    ASSERT_EQ(int64_t{table->GetColumns()} * table->GetRows(), kMaxTableCells);
    ExpectRefused(table, cmd::SplitCells, 3, 7);
    EXPECT_EQ(table->Cell(3, 8)->GetColSpan(), 1);

    table->MergeCells(7, 3, 4);
    ASSERT_EQ(table->Cell(3, 7)->GetColSpan(), 2);
    table->SetCurrentCell(3, 7, FALSE);
    ui.messages.clear();
    ASSERT_TRUE(view->OnCommand(cmd::SplitCells));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(table->Cell(3, 7)->GetColSpan(), 1);
    EXPECT_TRUE(doc.IsModified());
}

// Insert Bullet Items past the limit: each item is a row of two cells.
TEST_F(TableLimits, InsertBulletItemsPastTheLimitIsRefused)
{
    auto* list = new CWebBullets(CRect(0, 0, 300, 2000));
    doc.AddObject(list);
    list->SetView(view.get());
    list->SetupList(kMaxTableCells / 2 - 1, BulletDisc, "Arial", 3, 0, CString());
    ui.answer = AcceptNumbers({{"items", 2}});
    ExpectRefused(list, 52976, 1, 0);

    // One more item fits.
    ui.answer = AcceptNumbers({{"items", 1}});
    ui.messages.clear();
    ASSERT_TRUE(view->OnCommand(52976));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(int64_t{list->GetColumns()} * list->GetRows(), kMaxTableCells);
}

// A new table or list beyond the limit is not made.
TEST_F(TableLimits, NewTablesAndListsBeyondTheLimitAreNotMade)
{
    struct Case
    {
        int tool;
        std::vector<std::pair<const char*, int>> answer;
    };
    for (const Case& c : {Case{5021, {{"columns", 201}, {"rows", 200}}}, Case{5042, {{"items", kMaxTableCells / 2 + 1}}}}) {
        SCOPED_TRACE(c.tool);
        ui.answer = AcceptNumbers(c.answer);
        ui.messages.clear();
        view->OnToolCommand(c.tool);
        EXPECT_EQ(doc.GetObjectCount(), 0);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0], QString::fromLatin1(kTooManyCellsText));
    }
}
