/*
 * Registers the shared widget environment for the tests, reads a table's laid-out sizes back as
 * plain vectors, and types into a cell by sending the view the same mouse calls a user's double
 * click produces.
 */
#include "tables_env.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "canvas/canvassettings.h"
#include "canvas/inplaceeditor.h"
#include "canvas/veltranoview.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "widgetenv.h"

namespace {

// Built during static initialisation, so the environment is registered before the tests run;
// googletest takes ownership of the pointer.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_tables"));

} // namespace

namespace tables_test {

std::vector<int> Widths(const CWebTable& table)
{
    std::vector<int> out;
    for (int c = 0; c < table.GetColumns(); ++c)
        out.push_back(static_cast<int>(table.ColumnWidth(c)));
    return out;
}

std::vector<int> Heights(const CWebTable& table)
{
    std::vector<int> out;
    for (int r = 0; r < table.GetRows(); ++r)
        out.push_back(static_cast<int>(table.RowHeight(r)));
    return out;
}

bool TypeIntoCell(CVeltranoView& view, CWebTable& table, int column, int row, const char* text)
{
    const CRect cell = view.PageToClient(table.Cell(column, row)->GetNormalizedRect());
    const CPoint at(cell.left + 4, cell.top + 4);
    view.HandleLButtonDown(kMkLButton, at);
    view.HandleLButtonUp(0, at);
    view.HandleLButtonDblClk(kMkLButton, at);
    CInPlaceEditor* editor = view.GetTextEditor();
    if (!editor)
        return false;
    QTest::keyClicks(editor->Widget(), text);
    QTest::keyClick(editor->Widget(), Qt::Key_Escape);
    // Lets queued events run first, so the check below sees the state after Esc.
    QApplication::processEvents();
    return !view.IsTextEditing();
}

} // namespace tables_test
