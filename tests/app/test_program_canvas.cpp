// The canvas in the running program: object commands that change saved
// fields, the mouse landing on the exact pixel, the rulers over the canvas,
// printing with the Print Setup choices, Tab in the text editor, the format
// bar's fields, the advanced button's editor and the Layer Manager following
// the active page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <cstdlib>
#include <functional>

#include "canvas/canvassettings.h"
#include "canvas/inplaceeditor.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "objects/text/webadvancedbutton.h"
#include "platform/paths.h"
#include "program_env.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/rulerview.h"

using namespace program_test;

namespace {

// Insert command ids, which Add hands to the object factory to choose the kind of object.
constexpr int kText = 5002;
constexpr int kAdvancedButton = 5027;

class Canvas : public ProgramTest
{
protected:
    QWidget* EditorWidget() const
    {
        // Null while no text is being edited, so a test can assert that the editor really opened.
        CInPlaceEditor* editor = view->GetTextEditor();
        return editor ? editor->Widget() : nullptr;
    }
    // A double click: its first click has selected the object.
    void StartEditing(CWebBase* obj)
    {
        view->Select(obj);
        // The object's page rectangle is turned into client coordinates first, because the mouse
        // handler takes client points. Five pixels in from the top left corner is inside the
        // object.
        const CRect client = view->PageToClient(obj->GetNormalizedRect());
        view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 5, client.top + 5));
        Settle();
    }
};

TEST_F(Canvas, LockAndGroupCommandsMarkThePageModifiedAndTakeOneUndoStep)
{
    CWebBase* a = Add(kText, CRect(20, 20, 160, 60));
    CWebBase* b = Add(kText, CRect(20, 100, 160, 140));
    ASSERT_TRUE(a && b);
    struct Case
    {
        int command;
        std::function<bool()> changed;
    };
    // The order matters, as each command works on the state the previous one left: UnlockAll needs
    // the locks of Lock or LockAll, and Ungroup needs the group made just before it. A group id of
    // -1 means that the object is in no group.
    const Case cases[] = {
        {cmd::Lock, [&] { return a->IsLocked() && b->IsLocked(); }},
        {cmd::UnlockAll, [&] { return !a->IsLocked() && !b->IsLocked(); }},
        {cmd::LockAll, [&] { return a->IsLocked() && b->IsLocked(); }},
        {cmd::UnlockAll, [&] { return !a->IsLocked(); }},
        {cmd::Group, [&] { return a->GetGroupId() != -1 && a->GetGroupId() == b->GetGroupId(); }},
        {cmd::Ungroup, [&] { return a->GetGroupId() == -1 && b->GetGroupId() == -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The selection is rebuilt for each command: the first call selects a, the second adds b
        // to it. The modified flag is cleared as well, so that a change left by an earlier case
        // cannot pass for this one's.
        view->Select(a);
        view->Select(b, true);
        Doc()->SetModifiedFlag(FALSE);
        // The count is compared with its value just before the command, because the two Add calls
        // and the earlier cases have already taken snapshots.
        const int steps = Doc()->GetUndoCount();
        ASSERT_TRUE(frame->Router()->Execute(c.command));
        EXPECT_TRUE(c.changed());
        EXPECT_TRUE(Doc()->IsModified()) << "a close would lose the change";
        EXPECT_EQ(Doc()->GetUndoCount(), steps + 1);
    }
    // Undo brings the group back: the snapshot holds the change.
    ASSERT_TRUE(frame->Router()->Execute(cmd::Undo));
    // The last command was Ungroup, so one Undo leads back to the state after Group. The objects
    // are fetched from the document again, so the check does not rely on a and b still being the
    // document's objects after the undo.
    const CWebBase* first = Doc()->GetObjects().GetAt(0);
    const CWebBase* second = Doc()->GetObjects().GetAt(1);
    EXPECT_NE(first->GetGroupId(), -1);
    EXPECT_EQ(first->GetGroupId(), second->GetGroupId());
}

TEST_F(Canvas, RightClickHitsTheObjectAtTheExactPixel)
{
    CWebBase* obj = Add(kText, CRect(100, 100, 200, 160));
    ASSERT_NE(obj, nullptr);
    struct Case
    {
        QPoint at;
        bool hits;
    };
    // The left and top edges belong to the object, the right and bottom ones do not. For 100,100
    // to 200,160 the first pixel inside is 100,100 and the last is 199,159; 99,130 is one pixel
    // too far left and 150,99 one too high.
    const Case cases[] = {{{100, 100}, true}, {{199, 159}, true}, {{99, 130}, false}, {{150, 99}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        view->ClearSelection();
        QContextMenuEvent event(QContextMenuEvent::Mouse, c.at, view->viewport()->mapToGlobal(c.at));
        QApplication::sendEvent(view->viewport(), &event);
        Settle();
        EXPECT_EQ(view->IsSelected(obj), c.hits);
        // A menu left open would take part in the next case's click. The loop goes on until no
        // popup is active, as closing one can leave another open beneath it.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

TEST_F(Canvas, DroppedPictureLandsAtTheDropPixel)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("drop.bmp"));
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));

    // With the page at its origin, client pixel 50,60 is also page position 50,60, so the drop
    // point can be compared with the object's rectangle directly.
    view->ScrollTo(0, 0);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(picture)});
    const QPoint at(50, 60);
    // As a drag delivers it: enter, then drop.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    Settle();
    // The page started blank, so the one object on it must be the dropped picture.
    ASSERT_EQ(Doc()->GetObjectCount(), 1);
    const CRect r = Doc()->GetObjects().GetAt(0)->GetNormalizedRect();
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
}

// Columns of the ruler's picture that are black over the ruler's whole
// thickness: the hundred ticks.
std::vector<int> FullTicks(const QImage& ruler)
{
    std::vector<int> columns;
    for (int x = 0; x < ruler.width(); ++x) {
        bool full = true;
        // The scan of a column ends at its first pixel that is not black, so shorter ticks and
        // digits do not count.
        for (int y = 0; y < ruler.height() && full; ++y)
            full = ruler.pixelColor(x, y) == Qt::black;
        if (full)
            columns.push_back(x);
    }
    return columns;
}

TEST_F(Canvas, RulersStandOverTheCanvasAndTheMarkFollowsTheMouseWhenScrolled)
{
    frame->ActivePageFrame()->ShowRulers(true);
    // The page must be larger than the window, or the view could not scroll by 250 pixels below.
    view->SetPageSize(CSize(3000, 3000));
    Settle(50);
    auto* ruler = frame->findChild<CRulerView*>(QStringLiteral("horizontalRuler"));
    ASSERT_NE(ruler, nullptr);
    ASSERT_TRUE(ruler->isVisible());

    // The tick of page x 100 stands over the canvas's pixel 100.
    view->ScrollTo(0, 0);
    Settle();
    const std::vector<int> ticks = FullTicks(ruler->grab().toImage());
    ASSERT_FALSE(ticks.empty());
    // Ruler and viewport have different origins, so both positions are compared in screen
    // coordinates. The first full tick has to be the one for 100, which also means that no full
    // tick may stand before it.
    EXPECT_EQ(ruler->mapToGlobal(QPoint(ticks.front(), 0)).x(), view->viewport()->mapToGlobal(QPoint(100, 0)).x());

    // Scrolled 250 pixels, the mouse at client x 120 still marks x 120.
    view->ScrollTo(250, 0);
    Settle();
    // This picture is taken after scrolling and before the mouse moves, so the mark is the one
    // thing that should differ between the two.
    const QImage without = ruler->grab().toImage();
    view->HandleMouseMove(0, CPoint(120, 40));
    Settle();
    const QImage with = ruler->grab().toImage();
    ASSERT_EQ(with.size(), without.size());
    std::vector<int> changed;
    // One row is enough to find the mark, since it crosses the ruler; row 2 lies near the top
    // edge.
    for (int x = 0; x < with.width(); ++x)
        if (with.pixelColor(x, 2) != without.pixelColor(x, 2))
            changed.push_back(x);
    ASSERT_EQ(changed.size(), 1u) << "one column of the ruler shows the mark";
    // At this scroll position client x 120 is page x 370. The mark has to stand over 120, so a
    // scroll offset added or subtracted once too often would show here.
    EXPECT_EQ(ruler->mapToGlobal(QPoint(changed.front(), 0)).x(), view->viewport()->mapToGlobal(QPoint(120, 0)).x());
}

TEST_F(Canvas, PrintAndPrintPreviewUseThePrintSetupChoices)
{
    Add(kText, CRect(20, 20, 160, 60));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    // The start values differ from the Landscape and A5 chosen in the setup dialog. If a print
    // dialog never opens, or opens with its own defaults, the comparisons at the end fail.
    QPageLayout::Orientation printOrientation = QPageLayout::Portrait, previewOrientation = QPageLayout::Portrait;
    QPageSize::PageSizeId printSize = QPageSize::A4, previewSize = QPageSize::A4;
    // One handler serves all three dialogs and tells them apart by type. Setup changes its
    // printer's layout, while print and preview just report the layout they were given. Preview
    // then falls through to Rejected, because nothing in it needs accepting.
    ui.onDialog = [&](QDialog* dialog) {
        if (auto* setup = qobject_cast<QPageSetupDialog*>(dialog)) {
            setup->printer()->setPageOrientation(QPageLayout::Landscape);
            setup->printer()->setPageSize(QPageSize(QPageSize::A5));
            return int(QDialog::Accepted);
        }
        if (auto* print = qobject_cast<QPrintDialog*>(dialog)) {
            printOrientation = print->printer()->pageLayout().orientation();
            printSize = print->printer()->pageLayout().pageSize().id();
            // Writing to a PDF file lets the print run without a printer and leaves a result whose
            // size can be checked.
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        }
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog)) {
            previewOrientation = preview->printer()->pageLayout().orientation();
            previewSize = preview->printer()->pageLayout().pageSize().id();
        }
        return int(QDialog::Rejected);
    };
    // Setup has to run first, as the other two dialogs are expected to open with its choices.
    ASSERT_TRUE(frame->Router()->Execute(cmd::PrintSetup));
    ASSERT_TRUE(frame->Router()->Execute(cmd::Print));
    ASSERT_TRUE(frame->Router()->Execute(cmd::PrintPreview));
    EXPECT_EQ(printOrientation, QPageLayout::Landscape);
    EXPECT_EQ(printSize, QPageSize::A5);
    EXPECT_EQ(previewOrientation, QPageLayout::Landscape);
    EXPECT_EQ(previewSize, QPageSize::A5);
    EXPECT_GT(QFileInfo(pdf).size(), 0) << "the page was printed";
    EXPECT_TRUE(unroutedDialogs.isEmpty()) << unroutedDialogs.join(", ").toStdString();
}

TEST_F(Canvas, TabInTheTextEditorMovesTheSelectionOn)
{
    CWebBase* a = Add(kText, CRect(20, 20, 200, 60));
    CWebBase* b = Add(kText, CRect(20, 100, 200, 140));
    CWebBase* c = Add(kText, CRect(20, 180, 200, 220));
    struct Case
    {
        CWebBase* edited;
        Qt::KeyboardModifiers modifiers;
        CWebBase* selectedAfter;
    };
    // Tab follows the order in which the objects were added: from a to b, and with Shift from b
    // back to a. From c, the last one, it wraps round to a.
    const Case cases[] = {{a, Qt::NoModifier, b}, {b, Qt::ShiftModifier, a}, {c, Qt::NoModifier, a}};
    for (const Case& t : cases) {
        StartEditing(t.edited);
        QWidget* editor = EditorWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Tab, t.modifiers);
        Settle();
        EXPECT_FALSE(view->IsTextEditing());
        EXPECT_TRUE(view->IsSelected(t.selectedAfter));
        // The object that was edited must have left the selection, not just been joined by the
        // next one.
        EXPECT_EQ(view->Selection().size(), 1u);
    }
}

TEST_F(Canvas, FormatBarFieldsWorkOnlyWhileTextIsEdited)
{
    CWebBase* text = Add(kText, CRect(20, 20, 200, 60));
    // The two colour buttons are found by their object name, "id_" followed by the command id. A
    // missing button gives null, which the first loop asserts against before the second one uses
    // the fields.
    auto fields = [&] {
        std::vector<QWidget*> all = {frame->FontNameField(), frame->FontSizeField()};
        for (int id : {cmd::TextColor, cmd::HighlightColor})
            all.push_back(frame->findChild<QToolButton*>(QStringLiteral("id_%1").arg(id)));
        return all;
    };
    view->Select(text);
    frame->UpdateFormatBar();
    for (QWidget* field : fields()) {
        ASSERT_NE(field, nullptr);
        // isEnabledTo looks at the field and its parents below the frame, so the state of the
        // frame itself does not affect the result.
        EXPECT_FALSE(field->isEnabledTo(frame)) << field->objectName().toStdString() << " without an editor";
    }
    StartEditing(text);
    ASSERT_TRUE(view->IsTextEditing());
    frame->UpdateFormatBar();
    for (QWidget* field : fields())
        EXPECT_TRUE(field->isEnabledTo(frame)) << field->objectName().toStdString() << " while editing";
}

// The first row of dark pixels inside r of the view's picture.
int InkTop(const QImage& image, const QRect& r)
{
    // Rows are searched from the top, and both ends are included because QRect's bottom and right
    // are the last pixels inside it. A grey value below 100 counts as ink: black text is 0, while
    // a light button face stays above the limit. Without any ink the result is -1.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return y;
    return -1;
}

TEST_F(Canvas, AdvancedButtonCaptionStaysInPlaceWhenEditingStarts)
{
    auto* button = dynamic_cast<CWebAdvancedButton*>(Add(kAdvancedButton, CRect(40, 40, 240, 140)));
    ASSERT_NE(button, nullptr);
    button->SetHTML("<font face=\"Arial\" style=\"font-size:16px\" color=\"#000000\">Send</font>");
    button->SetRect(CRect(40, 40, 240, 140), view);
    view->viewport()->update();
    Settle();
    const CRect client = view->PageToClient(button->GetNormalizedRect());
    // Inside the raised edge, away from its dark lines.
    const QRect face(client.left + 4, client.top + 4, client.Width() - 8, client.Height() - 8);
    const int before = InkTop(view->viewport()->grab().toImage(), face);
    // This also rules out -1, the result for a caption that was not drawn at all, so the
    // comparison below has a real row to start from.
    ASSERT_GT(before, face.top() + 10) << "the caption sits in the middle of the button";

    StartEditing(button);
    auto* editor = qobject_cast<QTextEdit*>(EditorWidget());
    ASSERT_NE(editor, nullptr);
    // A visible text cursor is dark and could be taken for the top of the caption, so it is given
    // no width.
    editor->setCursorWidth(0);
    Settle();
    const int after = InkTop(view->viewport()->grab().toImage(), face);
    // One pixel of difference is allowed between the button's own drawing and the editor's. A
    // caption that vanished would give -1, far from the row found before, and fail as well.
    EXPECT_LE(std::abs(after - before), 1) << "before " << before << ", while editing " << after;
}

} // namespace

TEST_F(Canvas, LayerManagerFollowsTheActivePagesSelection)
{
    constexpr int kLayer = 5043;
    frame->LayerManagerBar()->show();
    auto* list = frame->LayerManagerBar()->findChild<QTreeWidget*>("id_534");
    ASSERT_NE(list, nullptr);
    CChildFrame* firstPage = frame->ActivePageFrame();
    // The fixture's view keeps pointing at the first page after another one is opened, whereas
    // Doc() follows the active page. The name makes clear which page is meant from here on.
    CVeltranoView* firstView = view;
    CWebBase* first = Add(kLayer, CRect(20, 20, 200, 150));
    CWebBase* second = Add(kLayer, CRect(250, 20, 400, 150));
    // Add tells the view that its objects changed, and the list must show both layers without
    // waiting for events. The rows follow the order of adding: first is row 0, second is row 1.
    ASSERT_EQ(list->topLevelItemCount(), 2);

    firstView->Select(second);
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 1);

    // Another page shows its own (empty) list; the first page's selection
    // no longer reaches the list.
    ASSERT_TRUE(frame->Router()->Execute(cmd::NewBlankPage));
    Settle();
    ASSERT_NE(frame->ActivePageFrame(), firstPage);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // The selection moves from second to first while this page is in the background. The list must
    // stay empty now, yet show the new choice later.
    firstView->Select(first);
    EXPECT_EQ(list->topLevelItemCount(), 0);

    // Back on the first page the list shows its layers with the selected one's row.
    frame->ActivatePageFrame(firstPage);
    Settle();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    ASSERT_NE(list->currentItem(), nullptr);
    // Row 0 is the layer selected in the background. Row 1 would mean that the list had kept the
    // selection from before the page change.
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 0);
}
