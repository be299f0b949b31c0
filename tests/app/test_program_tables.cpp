// Tables and lists under the real mouse: a click selects the cell under the
// pointer, a double click edits it and a boundary drag moves that boundary,
// on a scrolled page and inside a form or a layer; the cell commands end the
// editing of a cell before they change the grid.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "canvas/drawtool.h"
#include "canvas/inplaceeditor.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "program_env.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"

using namespace program_test;

namespace {

constexpr int kForm = 5011;
constexpr int kTable = 5021;
constexpr int kLayer = 5043;
constexpr int kList = 5042;

class Tables : public ProgramTest
{
protected:
    // A 3 x 3 table (border 2, spacing 3) or a list of three items on rect,
    // inside a new container of the given kind when there is one.
    CWebTable* Place(int kind, const CRect& rect, int container)
    {
        if (container != 0) {
            EXPECT_NE(Add(container, CRect(rect.left - 40, rect.top - 40, rect.right + 200, rect.bottom + 200)),
                      nullptr);
        }
        auto* table = static_cast<CWebTable*>(Add(kind, rect));
        if (!table)
            return nullptr;
        if (kind == kList)
            static_cast<CWebBullets*>(table)->SetupList(3, BulletDisc, "Arial", 12, 0, CString());
        else
            table->SetLayout(3, 3, 2, 0, 3);
        UpdateFormMembership(view, table);
        Doc()->TakeSnapshot();
        Doc()->SetModifiedFlag(FALSE);
        view->OnObjectsChanged();
        view->viewport()->update();
        Settle();
        return table;
    }
    // Where the cell lies on the page, from the grid alone (the table's
    // rectangle, border, spacing, widths and heights), not from the cell
    // rectangles the table keeps.
    static CRect CellOnPage(const CWebTable& t, int column, int row)
    {
        const bool list = t.IsKindOf(RUNTIME_CLASS(CWebBullets));
        const CRect r = t.GetNormalizedRect();
        const int inset = list ? 0 : t.GetBorder();
        const int s = t.GetCellSpacing();
        double x = r.left + inset + s, y = r.top + inset + s;
        for (int c = 0; c < column; ++c)
            x += t.ColumnWidth(c) + s;
        for (int j = 0; j < row; ++j)
            y += t.RowHeight(j) + s;
        const int left = static_cast<int>(x), top = static_cast<int>(y);
        return CRect(left, top, left + static_cast<int>(t.ColumnWidth(column)),
                     top + static_cast<int>(t.RowHeight(row)));
    }
    QPoint ClientCentre(const CRect& page) const
    {
        const CRect c = view->PageToClient(page);
        return QPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2);
    }
    void Click(const QPoint& at)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    }
    void DoubleClick(const QPoint& at)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
    }
    void Drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->viewport()->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
        Settle();
    }
    // Scrolls the page down by dy when the view can.
    void ScrollBy(int dy)
    {
        view->verticalScrollBar()->setValue(dy);
        Settle();
        ASSERT_EQ(view->verticalScrollBar()->value(), dy) << "the page is long enough to scroll";
    }
    void EmptyPage()
    {
        view->EndTextEditing();
        view->ClearSelection();
        for (int guard = 0; guard < 20 && !Doc()->GetObjects().IsEmpty(); ++guard)
            view->DeleteObject(Doc()->GetObjects().GetHead());
        ASSERT_TRUE(Doc()->GetObjects().IsEmpty());
        Settle();
    }
    QWidget* Editor() const
    {
        CInPlaceEditor* editor = view->GetTextEditor();
        return editor ? editor->Widget() : nullptr;
    }
};

TEST_F(Tables, MouseReachesTheCellUnderThePointerWhereverTheTableStands)
{
    struct Case
    {
        const char* name;
        int kind;
        int container;
        int scroll;
    };
    const Case cases[] = {
        {"table on a scrolled page", kTable, 0, 700},
        {"table in a form", kTable, kForm, 0},
        {"table in a layer on a scrolled page", kTable, kLayer, 700},
        {"list on a scrolled page", kList, 0, 700},
        {"list in a form", kList, kForm, 0},
        {"list in a layer", kList, kLayer, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyPage();
        view->verticalScrollBar()->setValue(0);
        // Far enough down that a scroll is needed to reach it; a long
        // object below makes the page scroll far enough.
        const int top = c.scroll + 120;
        view->SetPageSize(CSize(800, 2400));
        CWebTable* t = Place(c.kind, CRect(150, top, 450, top + 150), c.container);
        ASSERT_NE(t, nullptr);
        if (c.container != 0) {
            ASSERT_NE(t->GetParentId(), -1) << "the table went into its container";
        }
        if (c.scroll != 0)
            ScrollBy(c.scroll);
        view->ClearSelection();
        Settle();

        // A click selects the object; the second one, on the selected table,
        // makes the cell under the pointer current.
        const int column = c.kind == kList ? 1 : 2;
        const CRect target = CellOnPage(*t, column, 1);
        Click(ClientCentre(target));
        Click(ClientCentre(target));
        EXPECT_EQ(t->GetCurrentColumn(), column);
        EXPECT_EQ(t->GetCurrentRow(), 1);

        // A double click edits that cell, with the editor over it.
        DoubleClick(ClientCentre(target));
        CWebTableCell* cell = t->Cell(column, 1);
        EXPECT_TRUE(cell->IsEditing());
        for (int r = 0; r < t->GetRows(); ++r)
            if (r != 1) {
                EXPECT_FALSE(t->Cell(column, r)->IsEditing()) << "row " << r;
            }
        QWidget* editor = Editor();
        ASSERT_NE(editor, nullptr);
        const CRect client = view->PageToClient(target);
        const QRect onView(client.left, client.top, client.Width(), client.Height());
        EXPECT_TRUE(onView.contains(editor->geometry().topLeft()))
            << editor->geometry().x() << "," << editor->geometry().y() << " " << editor->width() << "x"
            << editor->height() << " cell " << client.left << "," << client.top << " " << client.Width() << "x"
            << client.Height();
        view->EndTextEditing();
        Settle();

        // Dragging the boundary left of the target column moves that one.
        const double before = t->ColumnWidth(column - 1);
        const CRect boundary = view->PageToClient(target);
        const QPoint grab(boundary.left - 1, (boundary.top + boundary.bottom) / 2);
        Drag(grab, grab + QPoint(24, 0));
        EXPECT_NEAR(t->ColumnWidth(column - 1), before + 24, 1.0);
    }
}

TEST_F(Tables, CellCommandsEndTheEditingFirst)
{
    struct Case
    {
        int command;
        bool twoCells;      // cells 0 and 1 of row 0 selected, else cell 0 alone
        int columnsAfter;   // visible cells of row 0 afterwards
    };
    const Case cases[] = {{cmd::MergeCells, true, 2}, {cmd::SplitCells, false, 4}, {cmd::CellHtml, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EmptyPage();
        CWebTable* t = Place(kTable, CRect(40, 40, 340, 190), 0);
        ASSERT_NE(t, nullptr);
        view->Select(t);
        Settle();
        // Cell 0 of row 0 current and edited in place.
        t->SetCurrentCell(0, 0, FALSE);
        if (c.twoCells) {
            t->SetCurrentCell(1, 0, TRUE);
            t->SetCurrentCell(0, 0, TRUE);
        }
        Settle();
        t->Cell(0, 0)->OnDoubleClick(view);
        Settle();
        ASSERT_TRUE(t->Cell(0, 0)->IsEditing());
        ASSERT_TRUE(frame->Router()->Update(c.command).m_enabled);
        ui.onDialog = [](QDialog*) { return int(QDialog::Rejected); };
        ASSERT_TRUE(frame->Router()->Execute(c.command));
        Settle();
        ui.onDialog = nullptr;
        EXPECT_EQ(view->GetTextEditor(), nullptr);
        EXPECT_FALSE(view->IsTextEditing());
        int visible = 0;
        for (int col = 0; col < t->GetColumns(); ++col)
            visible += t->Slot(col, 0).visible ? 1 : 0;
        EXPECT_EQ(visible, c.columnsAfter);
    }
}

} // namespace
