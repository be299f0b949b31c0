// What a user does with an image map and a rotator on a real view: insert,
// add a hot spot of each shape through its dialog, select and drag one with
// the mouse, undo, delete, save, reopen and generate; the sheets' OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <vector>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/images/hotspotdlg.h"
#include "objects/images/hotspotspage.h"
#include "objects/images/webimagemap.h"
#include "objects/images/webrotatingimage.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "shell/commandrouter.h"
#include "shell/shellui.h"

using namespace images_test;

namespace {

// Takes the place of the interactive shell so that a test can answer for the user. File choosers
// return the preset picture or pictures, and Exec passes each dialog to the function held in
// answer instead of showing it. Titles and messages are recorded for the test to read afterwards.
class AnsweringUi : public CShellUi
{
public:
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return picture; }
    QStringList OpenFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        // Counted so that the rotator test can tell that the chooser for several files was asked,
        // and asked once.
        ++askedForMany;
        return pictures;
    }
    int Exec(QDialog* dialog) override
    {
        // The title is recorded before the answer is looked up, so a cancelled dialog leaves its
        // title too. The first test relies on this.
        titles << dialog->windowTitle();
        // Calling an empty std::function would throw, so a test that has set no answer gets
        // Cancel.
        if (!answer)
            return QDialog::Rejected;
        return answer(dialog);
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messages << text;
        return QMessageBox::Ok;
    }
    QStringList messages;
    QString picture;
    QStringList pictures;
    int askedForMany = 0;
    QStringList titles;
    // Stays in force until it is replaced, so one assignment can serve several dialogs in a row.
    // It runs before the dialog closes and may change its controls first.
    std::function<int(QDialog*)> answer;
};

// Exec runs no event loop, so nobody presses OK. Calling accept() runs the dialog's own OK
// handling, and the returned code tells the caller that it was accepted.
int Accept(QDialog* dialog)
{
    dialog->accept();
    return QDialog::Accepted;
}

// Asks the way a menu does: a CCmdUI for the command goes through the view's update handler, and
// the flag left in it is the answer.
bool Enabled(CVeltranoView& view, int id)
{
    CCmdUI ui(id);
    view.OnUpdateCommand(ui);
    return ui.m_enabled;
}

class MapFlow : public testing::Test
{
protected:
    MapFlow()
    {
        // The settings and the drawing tool's state are shared by the whole process, so both are
        // reset before the view exists. Otherwise an earlier test could change how this one
        // behaves.
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(700, 500);
        view->OnInitialUpdate();
        folder = TempFolder();
        // The shell receives the address of a member of this fixture, so the destructor has to
        // withdraw it before ui is destroyed.
        SetShellUi(&ui);
    }
    ~MapFlow() override
    {
        SetShellUi(nullptr);
        // The view goes while doc is still alive and before the tool state is reset, so nothing it
        // does while closing carries over into the next test.
        view.reset();
        CDrawTool::ResetState();
    }
    AnsweringUi ui;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
    QString folder;
};

} // namespace

TEST_F(MapFlow, InsertDrawMoveUndoSaveReopenGenerate)
{
    // A file chooser returns a path in the disk's own form, while the objects keep theirs in the
    // program's form, hence the conversion.
    ui.picture = paths::ToDiskPath(WritePicture(folder, "world.bmp", 200, 100));
    view->OnToolCommand(5041);
    ASSERT_EQ(doc.GetObjectCount(), 1);
    auto* map = static_cast<CWebImageMap*>(doc.GetObjects().GetHead());
    ASSERT_TRUE(map->IsKindOf(RUNTIME_CLASS(CWebImageMap)));
    EXPECT_EQ(map->GetNormalizedRect().Size(), CSize(200, 100));
    // 52975 edits the selected hot spot and so depends on one being selected. 52971 adds one and
    // needs only the map.
    EXPECT_FALSE(Enabled(*view, 52975)) << "no hot spot selected";
    ASSERT_TRUE(Enabled(*view, 52971));

    // A dialog cancelled adds nothing.
    view->OnCommand(52971);
    EXPECT_EQ(map->GetHotSpots().GetSize(), 0);
    EXPECT_EQ(ui.titles.back(), "Add Circle HotSpot");

    ui.answer = &Accept;
    // The order fixes the indexes checked below: 52971 adds the circle at 0, 52972 the rectangle
    // at 1 and 52970 the polygon at 2.
    for (int command : {52971, 52972, 52970})
        view->OnCommand(command);
    ASSERT_EQ(map->GetHotSpots().GetSize(), 3);
    const CHotSpot& circle = map->GetHotSpots()[0];
    EXPECT_EQ(circle.m_nKind, CHotSpot::Circle);
    // A new shape is centred on the 200 by 100 map: half of each side gives 100,50.
    EXPECT_EQ(CPoint(circle.m_nX, circle.m_nY), CPoint(100, 50));
    EXPECT_EQ(circle.m_nRadius, 25);
    EXPECT_EQ(circle.m_strLink, "ftp://") << "a new hot spot starts with the prefix of its link type";
    const CHotSpot& rect = map->GetHotSpots()[1];
    // CRect serves here only to compare four numbers, and the last two are width and height, not
    // right and bottom. The shape leaves a quarter of the map free on each side: 200/4 = 50 and
    // 100/4 = 25.
    EXPECT_EQ(CRect(rect.m_nX, rect.m_nY, rect.m_nWidth, rect.m_nHeight), CRect(50, 25, 100, 50));
    const CHotSpot& polygon = map->GetHotSpots()[2];
    ASSERT_EQ(polygon.m_points.GetSize(), 4);
    // The corner opposite the first one: 50 + 100 = 150 and 25 + 50 = 75.
    EXPECT_EQ(polygon.m_points[2], CPoint(150, 75));

    // Press on the circle's centre and drag it with the real mouse.
    view->show();
    const CRect at = map->GetNormalizedRect();
    // Mouse events carry viewport positions while the map's rectangle is in page units, so the
    // press point is worked out from the converted rectangle.
    const CRect client = view->PageToClient(at);
    QWidget* vp = view->viewport();
    const int steps = doc.GetUndoCount();
    const QPoint centre(client.left + 100, client.top + 50);
    QTest::mousePress(vp, Qt::LeftButton, {}, centre);
    // Checked before any movement: the press itself selects the hot spot.
    EXPECT_EQ(map->GetSelectedHotSpot(), 0);
    // Five moves, from (2,1) to (10,5), take the circle from 100,50 to 110,55. An undo step taken
    // per move would show up as five steps instead of one.
    for (int d = 2; d <= 10; d += 2)
        QTest::mouseMove(vp, centre + QPoint(d, d / 2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, centre + QPoint(10, 5));
    EXPECT_EQ(map->GetNormalizedRect(), at) << "the map stays";
    EXPECT_EQ(CPoint(map->GetHotSpots()[0].m_nX, map->GetHotSpots()[0].m_nY), CPoint(110, 55));
    EXPECT_EQ(doc.GetUndoCount(), steps + 1) << "one drag, one step";
    EXPECT_TRUE(Enabled(*view, 52975));

    view->OnEditUndo();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    // The map is fetched from the document again, so nothing below depends on the old pointer
    // surviving the undo.
    map = static_cast<CWebImageMap*>(doc.GetObjects().GetHead());
    EXPECT_EQ(CPoint(map->GetHotSpots()[0].m_nX, map->GetHotSpots()[0].m_nY), CPoint(100, 50));

    // The canvas's Delete removes the selected hot spot, not the map.
    view->Select(map);
    // Index 1 is the rectangle. Once it is gone the polygon moves down from index 2 to 1, which
    // shows that the right one was removed.
    map->SetSelectedHotSpot(1);
    view->OnEditClear();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(map->GetHotSpots().GetSize(), 2);
    EXPECT_EQ(map->GetHotSpots()[1].m_nKind, CHotSpot::Polygon);

    const CString documents = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(documents);
    // Paths are joined by plain concatenation, which relies on the temporary folder's name ending
    // in a separator.
    const CString file = documents + "map.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    // A second document is used so that the hot spots checked can only have come from the file.
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebImageMap*>(reopened.GetObjects().GetHead());
    ASSERT_EQ(loaded->GetHotSpots().GetSize(), 2);

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    // The z-index counter belongs to the class, not to one generator, so it is restarted before a
    // page is written.
    CHTMLGenerator::ResetZIndex();
    ASSERT_TRUE(generator.WritePage(reopened.GetObjects(), out + "page.html", FALSE));
    QFile page(paths::ToDiskPath(out + "page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    // The circle is back at 100,50 because the drag was undone before saving.
    EXPECT_TRUE(html.contains("<area shape=\"circle\" coords=\"100,50,25\" href=\"ftp://\""));
    EXPECT_TRUE(html.contains("<area shape=\"polygon\" coords=\"50,25,150,25,150,75,50,75\""));
    EXPECT_TRUE(QFile::exists(paths::ToDiskPath(out + "world.bmp")));
}

TEST_F(MapFlow, EditDialogAndSheetWriteBack)
{
    auto* map = new CWebImageMap(CRect(0, 0, 200, 100));
    doc.AddObject(map);
    CHotSpot spot;
    spot.m_nKind = CHotSpot::Rectangle;
    spot.m_strLink = "http://old.example/";
    map->AddHotSpot(spot);
    view->Select(map);
    map->SetSelectedHotSpot(0);
    // Taken after the set-up, so the counts below cover only the two accepted dialogs.
    const int steps = doc.GetUndoCount();
    ui.answer = [](QDialog* dialog) {
        // The controls are found by object name: id_163 holds the width and id_148 the link type.
        dialog->findChild<QSpinBox*>("id_163")->setValue(33);
        auto* type = dialog->findChild<QComboBox*>("id_148");
        type->setCurrentIndex(4);
        static_cast<CHotSpotDlg*>(dialog)->OnLinkTypeChange();
        return Accept(dialog);
    };
    view->OnCommand(52975);
    EXPECT_EQ(ui.titles.back(), "Edit Rectangle");
    EXPECT_EQ(map->GetHotSpots()[0].m_nWidth, 33);
    EXPECT_EQ(map->GetHotSpots()[0].m_strLink, "mailto:old.example/");
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);

    // The sheet: the HotSpots page's rows become the map's list.
    ui.answer = [](QDialog* sheet) {
        auto* page = sheet->findChild<CHotSpotsPage*>();
        // Removal works on the current row, so one has to be chosen first. The map itself is
        // changed by the sheet's OK.
        page->List()->setCurrentItem(page->List()->topLevelItem(0));
        page->OnRemove();
        return Accept(sheet);
    };
    map->Properties();
    EXPECT_EQ(ui.titles.back(), "ImageMap Properties");
    EXPECT_EQ(map->GetHotSpots().GetSize(), 0);
    EXPECT_EQ(doc.GetUndoCount(), steps + 2);
}

TEST_F(MapFlow, RotatorInsertTakesEveryChosenPicture)
{
    // The sizes differ so that the rotator's 60 by 20 can only have come from the first picture.
    ui.pictures = {paths::ToDiskPath(WritePicture(folder, "a.bmp", 60, 20)),
                   paths::ToDiskPath(WritePicture(folder, "b.bmp", 30, 30))};
    view->OnToolCommand(5033);
    EXPECT_EQ(ui.askedForMany, 1);
    ASSERT_EQ(doc.GetObjectCount(), 1);
    auto* rotator = static_cast<CWebRotatingImage*>(doc.GetObjects().GetHead());
    ASSERT_EQ(rotator->GetPictures().GetSize(), 2);
    // The links run parallel to the pictures, and a picture just added gets an entry with nothing
    // on either side of the bar.
    EXPECT_EQ(rotator->GetLinks()[1], "|");
    EXPECT_EQ(rotator->GetNormalizedRect().Size(), CSize(60, 20)) << "the first picture's size";

    // An empty list is what a cancelled chooser returns.
    ui.pictures.clear();
    view->OnToolCommand(5033);
    EXPECT_EQ(doc.GetObjectCount(), 2) << "choosing nothing leaves the empty rotator";
}

TEST_F(MapFlow, AFileThatIsNotAPictureIsRefusedWhenChosen)
{
    // The extension is that of a picture, so only a look at the content can refuse the file.
    const QString text = folder + "readme.png";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is text, whatever its name says");
    file.close();

    // The image map asks for its picture: a text file is named and no map is left behind.
    ui.picture = text;
    view->OnToolCommand(5041);
    EXPECT_EQ(doc.GetObjectCount(), 0);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], "readme.png is not a picture Veltrano can read");

    // The rotator takes the pictures among the files and names the rest.
    ui.messages.clear();
    // The text file comes first, so refusing it must not stop the loop before a.bmp is reached.
    // The messages were cleared because the whole list is compared below.
    ui.pictures = {text, paths::ToDiskPath(WritePicture(folder, "a.bmp", 60, 20))};
    view->OnToolCommand(5033);
    ASSERT_EQ(doc.GetObjectCount(), 1);
    auto* rotator = static_cast<CWebRotatingImage*>(doc.GetObjects().GetHead());
    ASSERT_EQ(rotator->GetPictures().GetSize(), 1);
    EXPECT_EQ(paths::FileName(rotator->GetPictures()[0]), "a.bmp");
    EXPECT_EQ(ui.messages, QStringList{"readme.png is not a picture Veltrano can read"});
}

namespace {

// Answers the point dialog with the next point, or Cancel when none is left.
class AnsweredPolygonDlg : public CAddPolygonHotSpotDlg
{
public:
    std::vector<CPoint> answers;
    QStringList titles;

protected:
    // Both OnAdd and OnEdit come through here, so one queue of answers serves both. The fields are
    // set directly, as if the user had typed them and pressed OK.
    int RunPointDialog(CAddPointDlg& dialog) override
    {
        titles << dialog.windowTitle();
        if (answers.empty())
            return QDialog::Rejected;
        dialog.m_nX = answers.front().x;
        dialog.m_nY = answers.front().y;
        answers.erase(answers.begin());
        return QDialog::Accepted;
    }
};

} // namespace

TEST_F(MapFlow, PolygonDialogPointsAndHotSpotsPageOrder)
{
    ui.answer = &Accept;
    AnsweredPolygonDlg dialog;
    // The rows go from (1,2), (3,4) to (7,8), (3,4) when the first is edited. Removing the second
    // then leaves (7,8) alone.
    dialog.answers = {CPoint(1, 2), CPoint(3, 4), CPoint(7, 8)};
    ASSERT_EQ(dialog.DoModal(), QDialog::Accepted);   // shows no rows yet
    dialog.OnAdd();
    dialog.OnAdd();
    dialog.OnEdit();   // no row selected: nothing
    QTreeWidget* list = dialog.PointList();
    list->setCurrentItem(list->topLevelItem(0));
    dialog.OnEdit();
    // Three titles for four calls: OnEdit without a selected row opened no dialog.
    EXPECT_EQ(dialog.titles, QStringList({"Add Point", "Add Point", "Edit Point"}));
    dialog.OnEdit();   // cancelled: the row stays
    list->setCurrentItem(list->topLevelItem(1));
    dialog.OnRemove();
    // m_points is read only after this, since accepting is what turns the rows into points.
    dialog.accept();
    ASSERT_EQ(dialog.m_points.GetSize(), 1);
    EXPECT_EQ(dialog.m_points[0], CPoint(7, 8));

    CHotSpotsPage page;
    // Spot a keeps its default kind, and its row text below shows that this is a circle.
    CHotSpot a, b;
    a.m_strLink = "a.html";
    b.m_nKind = CHotSpot::Polygon;
    b.m_points.Add(CPoint(5, 6));
    b.m_points.Add(CPoint(9, 9));
    b.m_strLink = "b.html";
    page.m_hotSpots.Add(a);
    page.m_hotSpots.Add(b);
    // Fills the rows from m_hotSpots, so the list has to be complete before this call.
    page.OnInitPage();
    QTreeWidget* rows = page.List();
    EXPECT_EQ(rows->topLevelItem(1)->text(0), "Polygon");
    EXPECT_EQ(rows->topLevelItem(1)->text(1), "5,6,9,9");
    EXPECT_EQ(rows->topLevelItem(0)->text(1), "Radius: 0, x:0, y:0");
    page.OnMove(-1);   // nothing selected
    rows->setCurrentItem(rows->topLevelItem(1));
    page.OnMove(1);    // already last
    page.OnMove(-1);
    // The selection travels with the moved row, so the user can press the button again for the
    // same hot spot.
    EXPECT_TRUE(rows->topLevelItem(0)->isSelected());
    // Moves reorder only the rows; this writes their order back to m_hotSpots.
    page.OnApply();
    ASSERT_EQ(page.m_hotSpots.GetSize(), 2);
    EXPECT_EQ(page.m_hotSpots[0].m_strLink, "b.html");
    EXPECT_EQ(page.m_hotSpots[1].m_strLink, "a.html");
}

// Dragging a hot spot, or one of its handles, changes the map alone, not its
// rectangle; the drag is still an edit, and closing the page must ask to save it.
TEST_F(MapFlow, DraggingAHotSpotMarksTheSavedPageModified)
{
    auto* map = new CWebImageMap(CRect(0, 0, 200, 100));
    doc.AddObject(map);
    CHotSpot circle;
    circle.m_nKind = CHotSpot::Circle;
    circle.m_nX = 100;
    circle.m_nY = 50;
    circle.m_nRadius = 20;
    map->AddHotSpot(circle);
    CHotSpot polygon;
    polygon.m_nKind = CHotSpot::Polygon;
    // The polygon ends at x = 60 and the circle begins at 100 - 20 = 80, so a press on the
    // circle's middle cannot hit the polygon.
    for (CPoint p : {CPoint(10, 10), CPoint(60, 10), CPoint(60, 60)})
        polygon.m_points.Add(p);
    map->AddHotSpot(polygon);
    const CRect mapRect = map->GetNormalizedRect();

    struct Case
    {
        const char* edit;
        int spot;     // the hot spot selected before the press, -1 for none
        int handle;   // the handle pressed, 0 for the circle's centre
    };
    // A handle number has meaning only together with the selected hot spot: 10 is a corner of the
    // circle, 9 a point of the polygon.
    const Case cases[] = {
        {"move the circle by its middle", -1, 0},
        {"resize the circle by a corner handle", 0, 10},
        {"move a polygon point", 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // The first case then starts with nothing selected, so a single press has to pick up both
        // the map and its circle.
        view->ClearSelection();
        if (c.spot >= 0) {
            view->Select(map);
            map->SetSelectedHotSpot(c.spot);
        }
        // The page text contains the coordinates of each shape, so comparing it detects a change
        // whatever the kind of hot spot.
        const CString before = map->GetHTML(TRUE, FALSE);
        // Read anew in each round because earlier drags stay in effect. A hot spot's own
        // coordinates can serve as a page point here because the map's corner is at 0,0.
        const CPoint press = c.handle == 0
                                 ? CPoint(map->GetHotSpots()[0].m_nX, map->GetHotSpots()[0].m_nY)
                                 : map->GetHandlePoint(c.handle);
        // PageToClient takes a rectangle, so the point travels as the corner of one measuring 1 by
        // 1.
        const CPoint from = view->PageToClient(CRect(press, CSize(1, 1))).TopLeft();
        // Cleared after the selecting, so that only the drag can set it again.
        doc.SetModifiedFlag(FALSE);   // as just saved
        const int steps = doc.GetUndoCount();
        view->HandleLButtonDown(0, from);
        view->HandleMouseMove(0, from + CSize(4, 3));
        view->HandleMouseMove(0, from + CSize(8, 6));
        view->HandleLButtonUp(0, from + CSize(8, 6));
        // Asserted first: a press that missed its target would make the checks below meaningless.
        ASSERT_NE(map->GetHTML(TRUE, FALSE), before) << "the drag changed the hot spot";
        EXPECT_EQ(map->GetNormalizedRect(), mapRect);
        EXPECT_EQ(doc.GetUndoCount(), steps + 1);
        EXPECT_TRUE(doc.IsModified());
    }
}
