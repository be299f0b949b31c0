// What a user does with a layer on a real view: draw it, put objects into
// it, move it, change its opacity and hide and show it in the Layer Manager,
// undo each step, save, reopen and generate.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QSlider>
#include <QTreeWidget>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "containers_env.h"
#include "model/veltranodoc.h"
#include "objects/containers/layermanager.h"
#include "objects/containers/webinlineframe.h"
#include "objects/containers/weblayer.h"
#include "objects/text/webmarquee.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/mainframe.h"
#include "shell/shellui.h"

using namespace containers_test;

namespace {

// Drives a canvas view and a Layer Manager over one document with simulated mouse and list
// actions, and checks that canvas, list, undo history and output agree. The manager reaches the
// view through a callback, and both work on the fixture's document. Drag feeds mouse events to the
// view, Find looks objects up by type and SelectRow picks a row as a user would. Objects are
// looked up again after an undo or redo, not through earlier pointers. The last two tests use a
// whole main frame and look at the manager inside its bar.
class LayerFlow : public testing::Test
{
protected:
    LayerFlow()
    {
        // Canvas settings and tool state are shared by the process, so they are set to known
        // values here and no test inherits those of the one before.
        CanvasSettings() = CAppSettings();
        CanvasSettings().m_bEnableDragDrop = TRUE;
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(700, 500);
        view->OnInitialUpdate();
        SetShellUi(&ui);
        // The callback reads the member each time it is called, so the manager gets whatever view
        // exists at that moment.
        manager = std::make_unique<CLayerManagerDlg>([this] { return view.get(); });
    }
    ~LayerFlow() override
    {
        // The manager goes first because its callback uses the view, and the view goes before the
        // document it shows.
        manager.reset();
        // The shell keeps a pointer to the ui member, so it is cleared before that member is
        // destroyed.
        SetShellUi(nullptr);
        view.reset();
        CDrawTool::ResetState();
    }
    // Tool 0 leaves the current tool alone, which makes the drag a select and move. The points are
    // client coordinates, so callers convert page positions with Client first.
    void Drag(int tool, CPoint from, CPoint to)
    {
        if (tool)
            view->OnToolCommand(tool);
        view->HandleLButtonDown(0, from);
        // A stop halfway gives the view a real movement before the end point, as a hand would.
        view->HandleMouseMove(0, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        view->HandleMouseMove(0, to);
        view->HandleLButtonUp(0, to);
    }
    // The view converts rectangles, so a point is passed as an empty one and its corner is read
    // back.
    CPoint Client(int x, int y) const { return view->PageToClient(CRect(x, y, x, y)).TopLeft(); }
    template <typename T>
    T* Find() const
    {
        // Takes the first match in document order; with two layers that is the one in row 0.
        // Returns null when there is none.
        for (const auto& obj : doc.GetObjects())
            if (auto* hit = dynamic_cast<T*>(obj.get()))
                return hit;
        return nullptr;
    }
    QTreeWidgetItem* Row(int i) const { return manager->List()->topLevelItem(i); }
    void SelectRow(int i) const
    {
        // The row is made both current and selected, as a click on it would do.
        manager->List()->setCurrentItem(Row(i));
        Row(i)->setSelected(true);
    }

    CShellUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
    std::unique_ptr<CLayerManagerDlg> manager;
};

TEST_F(LayerFlow, DrawFillMoveOpacityHideUndoSaveReopenGenerate)
{
    EXPECT_EQ(manager->RowCount(), 0);
    EXPECT_FALSE(manager->DeleteAction()->isEnabled());
    EXPECT_FALSE(manager->Slider()->isEnabled());

    // Tool 5043 draws a layer; 5035 and 5004 further down draw an inline frame and a marquee.
    Drag(5043, Client(50, 50), Client(400, 300));
    auto* layer = Find<CWebLayer>();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(manager->RowCount(), 1) << "a new layer is listed at once";
    EXPECT_EQ(Row(0)->text(1), "Layer1");
    EXPECT_EQ(Row(0)->checkState(0), Qt::Checked);

    // Both objects are drawn within the layer's rectangle, and that is what makes them its
    // children, listed in the order of drawing.
    Drag(5035, Client(100, 100), Client(250, 200));
    Drag(5004, Client(100, 220), Client(300, 260));
    auto* frame = Find<CWebInlineFrame>();
    auto* marquee = Find<CWebMarquee>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(marquee, nullptr);
    EXPECT_EQ(layer->GetChildIds(), (std::vector<int>{frame->GetId(), marquee->GetId()}));

    // The drag starts on a bare part of the layer, beyond the frame and the marquee, so it grabs
    // the layer itself. It moves by 20 each way: 50,50 becomes 70,70.
    Drag(0, Client(350, 280), Client(370, 300));
    EXPECT_EQ(layer->GetNormalizedRect(), CRect(70, 70, 420, 320));
    EXPECT_EQ(frame->GetNormalizedRect(), CRect(120, 120, 270, 220)) << "the children follow the layer";
    // The steps that follow are counted from here: opacity, hiding and showing add one each.
    const int afterMove = doc.GetUndoCount();

    // Opacity from the slider: at once on the layer, one undo step, modified.
    SelectRow(0);
    EXPECT_TRUE(manager->Slider()->isEnabled());
    EXPECT_EQ(manager->Slider()->value(), 100);
    // Cleared so that the slider alone can be the cause of the modified flag.
    doc.SetModifiedFlag(FALSE);
    manager->Slider()->setValue(40);
    EXPECT_EQ(layer->GetOpacity(), 40);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), afterMove + 1);

    // Hiding and showing in the list.
    Row(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(layer->GetVisibleFlag());
    // A hidden layer leaves the canvas selection, and showing it again below selects it once more.
    EXPECT_FALSE(view->IsSelected(layer));
    EXPECT_EQ(doc.GetUndoCount(), afterMove + 2);
    Row(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(layer->GetVisibleFlag());
    EXPECT_TRUE(view->IsSelected(layer));
    EXPECT_EQ(doc.GetUndoCount(), afterMove + 3);

    // Each step undoes on its own; the list follows the restored page.
    view->OnEditUndo();
    // Undo runs backwards, so the first one takes back the showing and the layer is hidden again.
    EXPECT_FALSE(Find<CWebLayer>()->GetVisibleFlag());
    ASSERT_EQ(manager->RowCount(), 1);
    EXPECT_EQ(Row(0)->checkState(0), Qt::Unchecked);
    view->OnEditUndo();
    EXPECT_TRUE(Find<CWebLayer>()->GetVisibleFlag());
    EXPECT_EQ(Find<CWebLayer>()->GetOpacity(), 40);
    view->OnEditUndo();
    // The third undo takes back the slider's change, from 40 to the 100 of a new layer.
    EXPECT_EQ(Find<CWebLayer>()->GetOpacity(), 100);
    view->OnEditUndo();
    EXPECT_EQ(Find<CWebLayer>()->GetNormalizedRect(), CRect(50, 50, 400, 300));
    // The children went along with the layer in one step, so a single undo brings them back too.
    EXPECT_EQ(Find<CWebInlineFrame>()->GetNormalizedRect(), CRect(100, 100, 250, 200));
    // Four redos, one for each undo above, lead back to the state that is saved below.
    for (int i = 0; i < 4; ++i)
        view->OnEditRedo();
    // The earlier pointer is not used after undo and redo; the layer is fetched anew from the
    // document.
    layer = Find<CWebLayer>();
    EXPECT_EQ(layer->GetOpacity(), 40);
    EXPECT_TRUE(layer->GetVisibleFlag());
    EXPECT_EQ(layer->GetNormalizedRect(), CRect(70, 70, 420, 320));

    const CString folder = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(folder);
    const CString file = folder + "layer.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 3);

    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    const CString page = generator.GetPageHTML(reopened.GetObjects(), nullptr);
    // The size is 420 - 70 and 320 - 70, so 350 by 250. The style shows the 40 per cent from the
    // slider, and no visibility entry, since the layer is shown.
    const int layerAt = page.Find("<div style=\"position:absolute;opacity:0.40;-moz-opacity:0.40;-khtml-opacity:0.40;"
                                  "filter:alpha(opacity=40);left:70px;top:70px;width:350px;height:250px;z-index:");
    ASSERT_GE(layerAt, 0) << page.str();
    // The frame moved to 120,120 and its layer to 70,70, so it is written at 50,50 inside the
    // layer.
    const int frameAt = page.Find("<iframe name=\"\" id=\"InlineFrame1\" style=\"position:absolute;left:50px;top:50px;");
    EXPECT_GT(frameAt, layerAt) << page.str();
    const int marqueeAt = page.Find("<marquee direction=\"left\"");
    EXPECT_GT(marqueeAt, layerAt);
    // A closing div after both children shows that the layer's div was still open when they were
    // written.
    EXPECT_GT(page.Find("</div>", std::max(frameAt, marqueeAt)), marqueeAt);
}

TEST_F(LayerFlow, ManagerButtonsInsertDeleteAndRefuseLocked)
{
    EXPECT_TRUE(manager->InsertAction()->isEnabled());
    manager->OnInsert();
    manager->OnInsert();
    ASSERT_EQ(manager->RowCount(), 2);
    EXPECT_EQ(Row(1)->text(1), "Layer2");

    // The setter goes straight to the layer and past the undo history, so the count taken next is
    // a clean starting point.
    Find<CWebLayer>()->SetOpacity(30);
    const int steps = doc.GetUndoCount();
    // Row 1 comes first so that going to row 0 really moves the slider from 100 to 30. That
    // movement must not be taken for an edit by the user.
    SelectRow(1);
    EXPECT_EQ(manager->Slider()->value(), 100);
    SelectRow(0);
    EXPECT_EQ(manager->Slider()->value(), 30) << "the slider shows the selected layer's opacity";
    EXPECT_EQ(Find<CWebLayer>()->GetOpacity(), 30);
    EXPECT_EQ(doc.GetUndoCount(), steps) << "showing a row's opacity records nothing";

    Find<CWebLayer>()->SetLocked(TRUE);
    // Stands in for the message box: it keeps the text and answers at once, where a real box would
    // wait for a click.
    struct CountingUi : CShellUi
    {
        QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                            QMessageBox::StandardButtons) override
        {
            said = text;
            return QMessageBox::Ok;
        }
        QString said;
    } answering;
    SetShellUi(&answering);
    // Row 0 is still selected and its layer is locked, so a message appears and nothing is
    // removed.
    manager->OnDelete();
    EXPECT_EQ(answering.said, "One or more objects are locked and can not be deleted!");
    EXPECT_EQ(manager->RowCount(), 2);
    SelectRow(1);
    manager->OnDelete();
    EXPECT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(manager->RowCount(), 1);
    // The local ui ends with this test, so the fixture's own is put back before the shell is left
    // with a dangling pointer.
    SetShellUi(&ui);
}

TEST_F(LayerFlow, HiddenLayerTakesNoNewChildren)
{
    Drag(5043, Client(50, 50), Client(400, 300));
    ASSERT_EQ(manager->RowCount(), 1);
    Row(0)->setCheckState(0, Qt::Unchecked);
    // The same place made the frame a child in the first test; here the layer is hidden, so the
    // frame gets no parent, which is -1.
    Drag(5035, Client(100, 100), Client(250, 200));
    auto* frame = Find<CWebInlineFrame>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetParentId(), -1);
    EXPECT_TRUE(Find<CWebLayer>()->GetChildIds().empty());
    Row(0)->setCheckState(0, Qt::Checked);
    Drag(5004, Client(100, 220), Client(300, 260));
    EXPECT_EQ(Find<CWebMarquee>()->GetParentId(), Find<CWebLayer>()->GetId()) << "shown again, it takes them";
}

TEST_F(LayerFlow, RowsAndCanvasSelectionFollowEachOther)
{
    manager->OnInsert();
    manager->OnInsert();
    Drag(5035, Client(500, 100), Client(600, 200));
    ASSERT_EQ(manager->RowCount(), 2);
    // These pointers can be kept for the whole test, as it makes no undo that could replace the
    // objects.
    CWebLayer* first = manager->LayerAt(0);
    CWebLayer* second = manager->LayerAt(1);
    auto* frame = Find<CWebInlineFrame>();
    ASSERT_TRUE(first && second && frame);
    // The frame has to be independent of both layers, since it serves below as the object that is
    // something else.
    ASSERT_EQ(frame->GetParentId(), -1);

    // Selecting a layer on the canvas, by click or by command, selects its row.
    const CPoint inFirst = view->PageToClient(first->GetNormalizedRect()).TopLeft();
    // Press and release at one point, 5 pixels inside the corner, make a click without a drag.
    view->HandleLButtonDown(0, CPoint(inFirst.x + 5, inFirst.y + 5));
    view->HandleLButtonUp(0, CPoint(inFirst.x + 5, inFirst.y + 5));
    ASSERT_TRUE(view->IsSelected(first));
    EXPECT_EQ(manager->SelectedLayer(), first);
    view->Select(second);
    EXPECT_EQ(manager->SelectedLayer(), second);
    EXPECT_TRUE(manager->Slider()->isEnabled());
    // Anything else selected leaves the row as it was.
    view->Select(frame);
    EXPECT_EQ(manager->SelectedLayer(), second);

    // Picking a row selects its layer on the canvas alone.
    SelectRow(0);
    EXPECT_EQ(view->Selection(), (std::vector<CWebBase*>{first}));

    // A hidden layer's row can be picked; the canvas keeps what it had.
    Row(1)->setCheckState(0, Qt::Unchecked);
    // The frame is selected first so that the canvas has something to keep when the hidden layer's
    // row is picked.
    view->Select(frame);
    SelectRow(1);
    EXPECT_EQ(manager->SelectedLayer(), second);
    EXPECT_EQ(view->Selection(), (std::vector<CWebBase*>{frame}));
    // Deleting follows the picked row, even though the canvas has the frame selected.
    EXPECT_TRUE(manager->DeleteAction()->isEnabled());
}

TEST_F(LayerFlow, ButtonsShowOwnPicturesAndTips)
{
    const struct
    {
        QAction* action;
        const char* name;
        const char* tip;
    } buttons[] = {{manager->InsertAction(), "id_32983", "Insert Layer"},
                   {manager->DeleteAction(), "id_32984", "Delete Layer"},
                   {manager->PropertiesAction(), "id_32986", "Layer Properties"}};
    // Starts as a null image, so the first picture, already known not to be null, differs from it.
    // After that each is compared with the one before.
    QImage previous;
    for (const auto& b : buttons) {
        EXPECT_EQ(b.action->objectName(), b.name);
        EXPECT_EQ(b.action->toolTip(), b.tip);
        const QImage picture = b.action->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(picture.isNull()) << b.name;
        int inked = 0;
        // Counts the pixels that are not fully transparent; an icon that was blank would give 0.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(inked, 30) << b.name << " draws a picture";
        EXPECT_NE(picture, previous) << b.name << " has a picture of its own";
        previous = picture;
    }
    EXPECT_EQ(manager->Slider()->toolTip(), "Opacity");
}

TEST(LayerManagerBar, FillsTheMainFramesBar)
{
    CMainFrame frame;
    ASSERT_TRUE(frame.Create());
    // The cast gives null for a missing widget and for one of another class, so either may stand
    // here before the first showing.
    frame.show();
    // The bar starts hidden and gets its Layer Manager when first shown.
    EXPECT_EQ(qobject_cast<CLayerManagerDlg*>(frame.LayerManagerBar()->widget()), nullptr);
    frame.LayerManagerBar()->show();
    auto* dlg = qobject_cast<CLayerManagerDlg*>(frame.LayerManagerBar()->widget());
    ASSERT_NE(dlg, nullptr) << "the bar holds the Layer Manager, not a placeholder";
    EXPECT_EQ(dlg->RowCount(), 0);
    EXPECT_FALSE(dlg->InsertAction()->isEnabled()) << "no page is open";
    EXPECT_FALSE(dlg->Slider()->isEnabled());
}

TEST(LayerManagerBar, TheOpacitySliderCanBeReachedAtTheBarsWidth)
{
    CMainFrame frame;
    ASSERT_TRUE(frame.Create());
    frame.resize(1000, 700);
    frame.show();
    frame.LayerManagerBar()->show();
    auto* dlg = qobject_cast<CLayerManagerDlg*>(frame.LayerManagerBar()->widget());
    ASSERT_NE(dlg, nullptr);
    // Pending layout events must run before the manager's width is read for the loop below.
    QApplication::processEvents();
    // The bar's usual width, and one narrower still.
    for (int width : {dlg->width(), 160}) {
        SCOPED_TRACE(width);
        dlg->resize(width, dlg->height());
        // The resize reaches the child widgets through events, so they are processed before the
        // slider is measured.
        QApplication::processEvents();
        QSlider* slider = dlg->Slider();
        ASSERT_TRUE(slider->isVisible()) << "not hidden behind a bar's extension arrow";
        // The slider's corner is translated into the manager's coordinates, because its own
        // position is relative to its direct parent.
        const QRect inDialog(slider->mapTo(dlg, QPoint(0, 0)), slider->size());
        EXPECT_TRUE(dlg->rect().contains(inDialog)) << "wholly inside the Layer Manager";
        // At the narrower width of 160 the slider must still be at least 80 pixels wide.
        EXPECT_GE(slider->width(), width / 2) << "wide enough to set a value";
    }
}

} // namespace
