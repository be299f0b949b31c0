// What a user does with a table on a real canvas: insert it, type into a
// cell, Tab to the next, merge, split, drag a column boundary, undo each
// step, save, reopen and generate the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/inplaceeditor.h"
#include "canvas/veltranoview.h"
#include "controls/richtexteditor.h"
#include "model/richhtml.h"
#include "model/veltranodoc.h"
#include "objects/tables/webbullets.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "output/htmlgenerator.h"
#include "output/publishcommand.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/commandids.h"
#include "tables_env.h"

using namespace tables_test;

namespace {

// Gives each test its own document and a shown view of 700 by 500 pixels, with mouse and editor
// helpers. The view is built with the document's address, so doc is declared first and outlives
// it.
class TableFlow : public testing::Test
{
protected:
    TableFlow()
    {
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(700, 500);
        view->show();
        view->OnInitialUpdate();
    }
    ~TableFlow() override
    {
        // The view is destroyed by hand, before the members would be, so that the tool state is
        // reset only once this view is no longer there to use it.
        view.reset();
        CDrawTool::ResetState();
    }
    // Null while the document is empty. The cast is unchecked, so the caller must know what it
    // inserted. The tests ask again after a command or an undo, so that they look at the object
    // the document holds now.
    CWebTable* Table() { return doc.GetObjectCount() ? static_cast<CWebTable*>(doc.GetObjects().GetHead()) : nullptr; }
    CPoint ClientInCell(int c, int r)
    {
        const CRect cell = view->PageToClient(Table()->Cell(c, r)->GetNormalizedRect());
        return CPoint(cell.left + 4, cell.top + 4);
    }
    void Click(CPoint client, unsigned flags = 0)
    {
        // The button flag is set on the press and left out on the release, as in real mouse
        // messages; flags carries keys such as Ctrl through both.
        view->HandleLButtonDown(kMkLButton | flags, client);
        view->HandleLButtonUp(flags, client);
    }
    CRichTextEditor* Editor()
    {
        CInPlaceEditor* editor = view->GetTextEditor();
        return editor ? qobject_cast<CRichTextEditor*>(editor->Widget()) : nullptr;
    }

    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

} // namespace

TEST_F(TableFlow, InsertTypeMergeSplitResizeUndoSaveReopenGenerate)
{
    AnsweringUi ui;
    // Runs while the insert command waits for its dialog, so the values must be set before accept
    // closes it.
    ui.answer = [](QDialog* d) {
        d->findChild<QSpinBox*>(QStringLiteral("columns"))->setValue(3);
        d->findChild<QSpinBox*>(QStringLiteral("rows"))->setValue(2);
        d->accept();
        return static_cast<int>(QDialog::Accepted);
    };
    view->OnToolCommand(5021);
    ASSERT_NE(Table(), nullptr);
    ASSERT_TRUE(ui.titles.contains(QStringLiteral("Insert Table")));
    ASSERT_EQ(Table()->GetColumns(), 3);
    ASSERT_EQ(Table()->GetRows(), 2);
    doc.TakeSnapshot();

    // A double click on a cell edits it; Tab carries the editing on.
    const CPoint first = ClientInCell(0, 0);
    // The single click comes first because a real double click starts with an ordinary press and
    // release.
    Click(first);
    view->HandleLButtonDblClk(kMkLButton, first);
    CRichTextEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Hello");
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(view->IsTextEditing());
    EXPECT_EQ(Table()->GetCurrentColumn(), 1);
    // Editor() is called again because Tab moved the editing to another cell, and the earlier
    // pointer may belong to an editor that is gone.
    QTest::keyClicks(Editor(), "World");
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(view->IsTextEditing());
    EXPECT_NE(Table()->Cell(0, 0)->GetHtmlText().Find("Hello"), -1);
    EXPECT_NE(Table()->Cell(1, 0)->GetHtmlText().Find("World"), -1);
    view->OnEditUndo();
    EXPECT_EQ(Table()->Cell(1, 0)->GetHtmlText().Find("World"), -1);
    view->OnEditRedo();
    EXPECT_NE(Table()->Cell(1, 0)->GetHtmlText().Find("World"), -1);

    // Merge the first two cells of row 0, then undo and redo it.
    view->Select(Table(), false);
    view->Repaint();
    Click(ClientInCell(0, 0));
    // Ctrl adds the second cell to the first, which gives the merge its two cells.
    Click(ClientInCell(1, 0), kMkControl);
    CCmdUI merge(cmd::MergeCells);
    ASSERT_TRUE(view->OnUpdateCommand(merge));
    EXPECT_TRUE(merge.m_enabled);
    ASSERT_TRUE(view->OnCommand(cmd::MergeCells));
    EXPECT_EQ(Table()->Cell(0, 0)->GetColSpan(), 2);
    // The merged cell must take over the text of the cell it swallows, not only its width.
    EXPECT_NE(Table()->Cell(0, 0)->GetHtmlText().Find("World"), -1);
    view->OnEditUndo();
    EXPECT_EQ(Table()->Cell(0, 0)->GetColSpan(), 1);
    view->OnEditRedo();
    ASSERT_EQ(Table()->Cell(0, 0)->GetColSpan(), 2);

    // Split it again.
    view->Select(Table(), false);
    view->Repaint();
    Click(ClientInCell(0, 0));
    CCmdUI split(cmd::SplitCells);
    ASSERT_TRUE(view->OnUpdateCommand(split));
    EXPECT_TRUE(split.m_enabled);
    ASSERT_TRUE(view->OnCommand(cmd::SplitCells));
    // Splitting gives back the single-column span but not the old texts: both words stay in the
    // first cell, as the page check at the end relies on.
    EXPECT_EQ(Table()->Cell(0, 0)->GetColSpan(), 1);
    view->OnEditUndo();
    EXPECT_EQ(Table()->Cell(0, 0)->GetColSpan(), 2);
    view->OnEditRedo();
    EXPECT_EQ(Table()->Cell(0, 0)->GetColSpan(), 1);

    // Drag the boundary left of column 2 in row 1 twenty pixels to the left.
    view->Select(Table(), false);
    view->Repaint();
    CWebTable* table = Table();
    const double before = table->ColumnWidth(1);
    const CRect r = table->GetNormalizedRect();
    const int b = table->GetBorder(), s = table->GetCellSpacing();
    // Adds up border, gap, column 0, gap, column 1 and gap, so x0 is the left edge of column 2.
    // The pixel before it, x0 - 1, lies in the gap; y is 5 pixels into row 1.
    const int x0 = r.left + b + s + static_cast<int>(table->ColumnWidth(0)) + s + static_cast<int>(before) + s;
    const int y = r.top + b + s + static_cast<int>(table->RowHeight(0)) + s + 5;
    const CPoint down = view->PageToClient(CRect(x0 - 1, y, x0, y + 1)).TopLeft();
    // Checks the sum above against the table's own hit test, so a wrong point fails here and not
    // as a puzzling width later.
    ASSERT_EQ(table->HitTest(view->ClientToPage(down), view.get(), TRUE), CWebTable::kColumnBoundary);
    view->HandleLButtonDown(kMkLButton, down);
    view->HandleMouseMove(kMkLButton, CPoint(down.x - 20, down.y));
    view->HandleLButtonUp(0, CPoint(down.x - 20, down.y));
    // The boundary follows the pointer's position, not the distance moved. Pressed at x0 - 1 and
    // released at x0 - 21, it brings column 2's left edge from x0 to x0 - 21, so the width drops
    // by 21, not 20. The table narrows by the same amount.
    EXPECT_EQ(Table()->ColumnWidth(1), before - 21);
    EXPECT_EQ(Table()->GetRect().Width(), r.Width() - 21);
    view->OnEditUndo();
    EXPECT_EQ(Table()->ColumnWidth(1), before);
    view->OnEditRedo();
    EXPECT_EQ(Table()->ColumnWidth(1), before - 21);

    const CString documents = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(documents);
    const CString file = documents + "table.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebTable*>(reopened.GetObjects().GetHead());
    // The cast above checks nothing, so the kind is tested before the table's own members are
    // used.
    ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CWebTable)));
    EXPECT_EQ(loaded->ColumnWidth(1), before - 21);
    EXPECT_EQ(loaded->GetHTML(FALSE, FALSE), Table()->GetHTML(FALSE, FALSE));

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(reopened.GetObjects(), out + "page.html", FALSE));
    QFile page(paths::ToDiskPath(out + "page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("<table width=\"100%\" border=\"1\" cellpadding=\"0\" cellspacing=\"1\" id=\"Table1\">"));
    // The merged cell holds both typed words, with the space that the
    // canvas's wrap puts where a word does not fit the column.
    const CString merged = loaded->Cell(0, 0)->GetCellHTML(FALSE);
    EXPECT_TRUE(html.contains(QByteArray(">") + merged.c_str() + "</td>")) << html.toStdString();
    // Spaces are removed because their place depends on where the text wrapped; only the words and
    // their order are checked.
    CString words = RichHtml::PlainText(merged);
    words.Replace(" ", "");
    EXPECT_EQ(words, "HelloWorld");
}

TEST_F(TableFlow, ListInsertionAndTableCommandsForLists)
{
    AnsweringUi ui;
    ui.answer = [](QDialog* d) {
        if (auto* items = d->findChild<QSpinBox*>()) {
            items->setValue(3);
        }
        d->accept();
        return static_cast<int>(QDialog::Accepted);
    };
    view->OnToolCommand(5042);
    auto* list = static_cast<CWebBullets*>(Table());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsKindOf(RUNTIME_CLASS(CWebBullets)));
    EXPECT_EQ(list->GetRows(), 3);
    EXPECT_EQ(list->GetBulletStyle(), BulletDisc);

    // Table commands are off for a list; Insert Item and Delete Item are on.
    for (int id : {cmd::MergeCells, cmd::SplitCells, cmd::InsertRowsCols, cmd::DeleteColumn, cmd::CellProperties}) {
        CCmdUI ui(id);
        ASSERT_TRUE(view->OnUpdateCommand(ui));
        EXPECT_FALSE(ui.m_enabled) << id;
    }
    CCmdUI insertItem(52976);
    ASSERT_TRUE(view->OnUpdateCommand(insertItem));
    EXPECT_TRUE(insertItem.m_enabled);
    list->SetCurrentCell(1, 2, FALSE);
    // From here dialogs are accepted as they stand, so the insert uses the count the dialog
    // offers, and 3 items become 4.
    ui.answer = [](QDialog* d) {
        d->accept();
        return static_cast<int>(QDialog::Accepted);
    };
    ASSERT_TRUE(view->OnCommand(52976));
    list = static_cast<CWebBullets*>(Table());
    EXPECT_EQ(list->GetRows(), 4);
    list->SetCurrentCell(1, 0, FALSE);
    ASSERT_TRUE(view->OnCommand(52977));
    EXPECT_EQ(static_cast<CWebBullets*>(Table())->GetRows(), 3);
    view->OnEditUndo();
    EXPECT_EQ(static_cast<CWebBullets*>(Table())->GetRows(), 4);
}

// A list that leaves the custom-picture style keeps the path in its sheet
// for a later return, but only that style names the picture: publishing
// neither copies the stale picture nor reports it when it is gone.
TEST_F(TableFlow, ListThatLeftThePictureStyleNamesNoPicture)
{
    const QString folder = TempFolder();
    QImage dot(5, 5, QImage::Format_RGB32);
    dot.fill(Qt::blue);
    ASSERT_TRUE(dot.save(folder + "dot.png"));
    AnsweringUi ui;
    ui.answer = [](QDialog* d) {
        d->accept();
        return static_cast<int>(QDialog::Accepted);
    };
    view->OnToolCommand(5042);
    auto* list = static_cast<CWebBullets*>(Table());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsKindOf(RUNTIME_CLASS(CWebBullets)));
    // Sets up the answer first and then opens the properties, whose dialog calls it. An empty
    // picture leaves the path field alone, so the old path is still in the sheet when the list
    // goes back to discs.
    const auto chooseStyle = [&](int style, const QString& picture) {
        ui.answer = [style, picture](QDialog* d) {
            auto* styles = d->findChild<QComboBox*>("id_381");
            styles->setCurrentIndex(style);
            emit styles->activated(style);
            if (!picture.isEmpty())
                d->findChild<QLineEdit*>("id_490")->setText(picture);
            d->accept();
            return d->result();
        };
        static_cast<CWebBullets*>(Table())->Properties();
    };
    chooseStyle(BulletCustomImage, folder + "dot.png");
    list = static_cast<CWebBullets*>(Table());
    ASSERT_EQ(list->GetBulletStyle(), BulletCustomImage);
    // Publishing with the picture style first proves that the picture does get copied, so its
    // absence later means something.
    const PublishFolder withPicture = WritePublishFolder(doc, FALSE);
    EXPECT_TRUE(withPicture.errors.IsEmpty());
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(withPicture.folder) + "/dot.png"));

    chooseStyle(BulletDisc, QString());
    list = static_cast<CWebBullets*>(Table());
    ASSERT_EQ(list->GetBulletStyle(), BulletDisc);
    // With the source gone, a list that still named the picture would report a failed copy.
    ASSERT_TRUE(QFile::remove(folder + "dot.png"));
    const PublishFolder out = WritePublishFolder(doc, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty()) << (out.errors.IsEmpty() ? "" : out.errors[0].str());
    EXPECT_FALSE(QFile::exists(paths::ToDiskPath(out.folder) + "/dot.png"));
}

TEST_F(TableFlow, CancellingTheInsertDialogLeavesNoTable)
{
    // No answer is set here, and the dialog then counts as cancelled.
    AnsweringUi ui;
    view->OnToolCommand(5021);
    EXPECT_EQ(doc.GetObjectCount(), 0);
    // Shows that the dialog did open, so the empty document comes from cancelling and not from a
    // command that did nothing.
    EXPECT_TRUE(ui.titles.contains(QStringLiteral("Insert Table")));
}
