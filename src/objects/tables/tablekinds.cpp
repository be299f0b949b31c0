// How the canvas reaches tables and lists: their insert commands, the
// dialogs that finish a new one, the Table menu commands and Tab.
#include <QDialog>
#include <QMetaObject>
#include <algorithm>
#include <cstdint>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/kindhooks.h"
#include "canvas/objectfactory.h"
#include "canvas/veltranoview.h"
#include "canvasdlg/insertbulletedlistdlg.h"
#include "canvasdlg/insertbulletitemsdlg.h"
#include "canvasdlg/insertrowscolumnsdlg.h"
#include "canvasdlg/inserttabledlg.h"
#include "model/veltranodoc.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "objects/text/webtextdlg.h"
#include "shell/commandids.h"
#include "shell/shellui.h"

namespace {

// The bulleted list's Insert Item and Delete Item.
constexpr int kInsertItem = 52976;
constexpr int kDeleteItem = 52977;

// Runs one of the canvas's insert dialogs through the shell, so a test can
// answer it like every other dialog.
template <class Dialog>
class CShellDialog : public Dialog
{
public:
    using Dialog::Dialog;
    // The first call hands the dialog to the shell. If the shell then calls exec() on it, the
    // virtual call lands here again, and the flag sends it on to the real dialog loop; without the
    // flag the two would call each other endlessly. Clearing it afterwards lets the same object be
    // run again.
    int exec() override
    {
        if (m_inShell)
            return Dialog::exec();
        m_inShell = true;
        const int result = ShellUi().Exec(this);
        m_inShell = false;
        return result;
    }

private:
    bool m_inShell = false;
};

void TellTooManyCells(CVeltranoView* view)
{
    ShellUi().Message(view, QMessageBox::Warning, QString(), QString::fromLatin1(CWebTable::kTooManyCellsText),
                      QMessageBox::Ok);
}

// A new table or list beyond the cell limit is not made (the user is told):
// the page would save and never open again.
bool WithinCellLimit(CVeltranoView* view, int columns, int rows)
{
    // Widened before multiplying, because large entries overflow an int: 50000 columns by 50000
    // rows is 2,500,000,000, above the 32-bit limit of 2,147,483,647. A product equal to the limit
    // is still allowed.
    if (int64_t{columns} * rows <= CWebTable::kMaxCells)
        return true;
    TellTooManyCells(view);
    return false;
}

// Completes a table that has been created but has no grid yet. False means it was not completed,
// either because the dialog was cancelled or because the grid would be too big.
bool FinishTable(CWebBase* obj, CVeltranoView* view)
{
    CShellDialog<CInsertTableDlg> dialog(view);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    // Zero or negative entries count as 1 for the check, so 0 columns by 5 rows is tested as 5
    // cells. Otherwise a zero or negative factor would pass the limit whatever the other number
    // was.
    if (!WithinCellLimit(view, std::max(dialog.m_nColumns, 1), std::max(dialog.m_nRows, 1)))
        return false;
    // The cast is valid because the registration below pairs this function with a creator that
    // makes a CWebTable.
    auto* table = static_cast<CWebTable*>(obj);
    table->SetView(view);
    table->SetLayout(dialog.m_nColumns, dialog.m_nRows, dialog.m_nBorder, dialog.m_nPadding, dialog.m_nSpacing);
    return true;
}

bool FinishBullets(CWebBase* obj, CVeltranoView* view)
{
    CShellDialog<CInsertBulletedListDlg> dialog(view);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    // Each item is a row of two cells: the bullet and the text.
    if (!WithinCellLimit(view, 2, std::max(dialog.m_nItems, 1)))
        return false;
    // Asked for only after the size check, so nobody picks a picture for a list that is then
    // refused. The picture stays empty for the other styles, and the list is set up even if none
    // is chosen.
    CString picture;
    if (dialog.m_nStyle == BulletCustomImage)
        picture = ChooseWebPicture(view, CString());
    auto* list = static_cast<CWebBullets*>(obj);
    list->SetView(view);
    const CVeltranoDoc* doc = view->GetDocument();
    list->SetupList(dialog.m_nItems, dialog.m_nStyle, doc->GetSettings().m_strDefaultFont,
                    doc->GetSettings().m_nDefaultFontSize, doc->GetSettings().m_crText, picture);
    return true;
}

// The one selected object when it is a table (lists included).
CWebTable* SoleTable(CVeltranoView* view)
{
    // With several objects selected there is no single target, so the callers get null, just as
    // for an object of another kind.
    if (view->Selection().size() != 1)
        return nullptr;
    CWebBase* obj = view->Selection().front();
    return obj->IsKindOf(RUNTIME_CLASS(CWebTable)) ? static_cast<CWebTable*>(obj) : nullptr;
}

// The one selected table that is not a list.
CWebTable* SolePlainTable(CVeltranoView* view)
{
    // Lists derive from CWebTable and pass SoleTable, so they are ruled out here. This keeps the
    // table commands and the list's own item commands apart.
    CWebTable* table = SoleTable(view);
    return table && !table->IsKindOf(RUNTIME_CLASS(CWebBullets)) ? table : nullptr;
}

CWebBullets* SoleList(CVeltranoView* view)
{
    CWebTable* table = SoleTable(view);
    return table && table->IsKindOf(RUNTIME_CLASS(CWebBullets)) ? static_cast<CWebBullets*>(table) : nullptr;
}

// A completed change of the grid is one undo step.
void Changed(CVeltranoView* view)
{
    // Call it only after the grid has really changed: a cancelled dialog or a refused insertion
    // returns earlier and so leaves no empty undo step.
    view->GetDocument()->RecordEdit();
    view->InvalidateAll();
}

void InsertRowsOrColumns(CVeltranoView* view)
{
    view->EndTextEditing();
    CShellDialog<CInsertRowsColumnsDlg> dialog(view);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    // Looked up after the dialog has closed, so the pointer comes from the selection as it is now
    // and is not carried across the dialog.
    CWebTable* table = SolePlainTable(view);
    if (!table)
        return;
    // A kind of 1 means rows and any other value columns, here and in the branch below. The check
    // has to come before the insertion, so that a refusal leaves the grid untouched.
    if (!table->CanInsert(dialog.m_nCount, dialog.m_nKind == 1)) {
        TellTooManyCells(view);
        return;
    }
    if (dialog.m_nKind == 1)
        table->InsertRows(dialog.m_nCount, dialog.m_nPosition == 1);
    else
        table->InsertColumns(dialog.m_nCount, dialog.m_nPosition == 1);
    Changed(view);
}

void InsertItems(CVeltranoView* view)
{
    view->EndTextEditing();
    CShellDialog<CInsertBulletItemsDlg> dialog(view);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    // SoleList rather than SoleTable, so the items can only go into a list even if the selection
    // is no longer what it was when the command was enabled.
    CWebBullets* list = SoleList(view);
    if (!list)
        return;
    // A list is a table of one column: its items are cells.
    if (!list->CanInsert(dialog.m_nItems, TRUE)) {
        TellTooManyCells(view);
        return;
    }
    list->InsertRows(dialog.m_nItems, dialog.m_nPosition == 1);
    Changed(view);
}

void DeleteRowOf(CVeltranoView* view, CWebTable* table)
{
    view->EndTextEditing();
    if (!table)
        return;
    // Comparing the count before and after shows whether a row really went. If 4 rows are still 4,
    // no undo step is recorded; if they are 3, one is.
    const int rows = table->GetRows();
    table->DeleteRow(-1);
    if (table->GetRows() != rows)
        Changed(view);
}

bool SelectNextCell(CWebBase* obj, bool editing, bool backwards)
{
    // False tells the caller that no cell was selected, which is also the answer for any object
    // that is not a table.
    if (!obj->IsKindOf(RUNTIME_CLASS(CWebTable)))
        return false;
    return static_cast<CWebTable*>(obj)->SelectNextCell(editing, backwards) != FALSE;
}

// Every command that changes cells ends the editing of a cell first, so no
// editor stays over a grid that changed under it.
struct Registration
{
    Registration()
    {
        KindHooks().selectNextCell = &SelectNextCell;
        // Each command is registered as an action with a function that enables it. These two serve
        // the commands that need nothing more than a selected plain table or a selected list.
        auto plain = [](CVeltranoView* view, CCmdUI& ui) { ui.Enable(SolePlainTable(view) != nullptr); };
        auto list = [](CVeltranoView* view, CCmdUI& ui) { ui.Enable(SoleList(view) != nullptr); };
        RegisterCanvasCommand(cmd::InsertRowsCols, {&InsertRowsOrColumns, plain});
        RegisterCanvasCommand(cmd::DeleteRow, {[](CVeltranoView* v) { DeleteRowOf(v, SolePlainTable(v)); }, plain});
        RegisterCanvasCommand(cmd::DeleteColumn, {[](CVeltranoView* v) {
                                                      v->EndTextEditing();
                                                      CWebTable* table = SolePlainTable(v);
                                                      if (!table)
                                                          return;
                                                      // The same before-and-after test as for rows: the
                                                      // undo step depends on the column count having
                                                      // changed.
                                                      const int columns = table->GetColumns();
                                                      table->DeleteColumn(-1);
                                                      if (table->GetColumns() != columns)
                                                          Changed(v);
                                                  },
                                                  plain});
        // Records a step whenever a plain table is selected, without looking at the outcome.
        // Whether there is anything to merge is decided by the enabling function below, through
        // CanMergeCellsInRow.
        RegisterCanvasCommand(cmd::MergeCells, {[](CVeltranoView* v) {
                                                    v->EndTextEditing();
                                                    if (CWebTable* table = SolePlainTable(v)) {
                                                        table->MergeCellsInRow();
                                                        Changed(v);
                                                    }
                                                },
                                                [](CVeltranoView* v, CCmdUI& ui) {
                                                    CWebTable* table = SolePlainTable(v);
                                                    ui.Enable(table && table->CanMergeCellsInRow());
                                                }});
        RegisterCanvasCommand(cmd::SplitCells, {[](CVeltranoView* v) {
                                                    v->EndTextEditing();
                                                    CWebTable* table = SolePlainTable(v);
                                                    if (!table)
                                                        return;
                                                    // A split adds to the grid, so it can run into the
                                                    // cell limit too. False is reported to the user as
                                                    // that limit, and no undo step follows.
                                                    if (!table->SplitSelectedCell()) {
                                                        TellTooManyCells(v);
                                                        return;
                                                    }
                                                    Changed(v);
                                                },
                                                [](CVeltranoView* v, CCmdUI& ui) {
                                                    CWebTable* table = SolePlainTable(v);
                                                    ui.Enable(table && table->CanSplitCell());
                                                }});
        RegisterCanvasCommand(cmd::CellProperties, {[](CVeltranoView* v) {
                                                        v->EndTextEditing();
                                                        CWebTable* table = SolePlainTable(v);
                                                        // A table in a document opens its sheet through the
                                                        // document's RunSheet, and one without a document
                                                        // opens it directly. Neither way calls Changed here,
                                                        // unlike the commands that alter the grid.
                                                        if (table && table->GetDocument())
                                                            table->GetDocument()->RunSheet(
                                                                [table] { table->CellProperties(); });
                                                        else if (table)
                                                            table->CellProperties();
                                                    },
                                                    plain});
        RegisterCanvasCommand(cmd::CellHtml, {[](CVeltranoView* v) {
                                                  v->EndTextEditing();
                                                  if (CWebTable* table = SolePlainTable(v))
                                                      table->EditCellHTML();
                                              },
                                              plain});
        RegisterCanvasCommand(cmd::TableProperties, {[](CVeltranoView* v) { v->OnEditProperties(); },
                                                     [](CVeltranoView* v, CCmdUI& ui) {
                                                         // Both conditions are needed: with a drawing tool
                                                         // active the command stays off even though a table
                                                         // is selected. The action itself goes to the view's
                                                         // general properties command, not to the table.
                                                         ui.Enable(SolePlainTable(v) &&
                                                                   CDrawTool::CurrentTool() == CDrawTool::kSelectTool);
                                                     }});
        RegisterCanvasCommand(cmd::TableHtml, {[](CVeltranoView* v) { v->OnEditHtml(); },
                                               [](CVeltranoView* v, CCmdUI& ui) {
                                                   ui.Enable(SolePlainTable(v) &&
                                                             CDrawTool::CurrentTool() == CDrawTool::kSelectTool);
                                               }});
        // Items are the list's rows, so deleting one shares DeleteRowOf with the table command;
        // only the lookup that supplies the target differs.
        RegisterCanvasCommand(kInsertItem, {&InsertItems, list});
        RegisterCanvasCommand(kDeleteItem, {[](CVeltranoView* v) { DeleteRowOf(v, SoleList(v)); }, list});
    }
};

// Nothing uses this object by name. Constructing it at program start is what registers the hook
// and the commands.
const Registration s_registration;

} // namespace

// Ties the class to its creator and its finishing function. The finishing function casts without
// checking, so the two have to agree on the class, here and in the entry below.
REGISTER_OBJECT_KIND(5021, CWebTable, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebTable(r); },
                     FinishTable);
REGISTER_OBJECT_KIND(5042, CWebBullets, [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebBullets(r); },
                     FinishBullets);

// Tab and Shift+Tab while a cell is edited move the editing to the next
// cell: the view ends the edit and the table starts the next one, after the
// key has left the editor.
BOOL CWebTable::OnEditKeyDown(UINT key, UINT, UINT)
{
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so no modifier has to be tested.
    // FALSE leaves every other key to the editor, and so does a table without a view.
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return FALSE;
    CVeltranoView* view = CanvasView();
    if (!view)
        return FALSE;
    const bool backwards = key == Qt::Key_Backtab;
    // Queued, so it runs from the event loop once this handler has returned; a direct call would
    // end the edit while its editor is still handling the key. The view is also the context
    // object, so Qt drops the call if the view is destroyed first.
    QMetaObject::invokeMethod(view, [view, backwards] { view->SelectNextObject(backwards); }, Qt::QueuedConnection);
    return TRUE;
}
