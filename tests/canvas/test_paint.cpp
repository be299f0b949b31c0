// What the page looks like (grid, guide, objects, handles, printing), scroll
// extents and auto-scroll, page growth, dropped pictures, the context menus,
// and the canvas hosted in a page window.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <limits>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/objectfactory.h"
#include "canvas_fixture.h"
#include "objects/text/webhtml.h"
#include "platform/cp1252.h"
#include "shell/childframe.h"

namespace {

// QImage::pixel returns 0xAARRGGBB, so the constants carry full alpha to compare equal. COLORREF
// keeps red in its lowest byte, hence the swapped byte order in the notes beside them.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrid = 0xFFFF0000;    // RGB(255, 0, 0) as COLORREF 0x0000FF
constexpr QRgb kGuide = 0xFF0000FF;   // RGB(0, 0, 255) as COLORREF 0xFF0000

// Gives the grid and guide known spacing, size and colours, so that the tests can work out which
// pixels to probe. A test that needs other values overwrites them before it draws.
class PaintTest : public CanvasTest
{
protected:
    PaintTest()
    {
        Settings().m_bGrid = TRUE;
        Settings().m_nHorzSpace = 24;
        Settings().m_nVertSpace = 24;
        Settings().m_crGridColor = RGB(255, 0, 0);
        Settings().m_bShowGuideBorder = TRUE;
        Settings().m_nGuideWidth = 200;
        Settings().m_nGuideHeight = 100;
        Settings().m_crGuideColor = RGB(0, 0, 255);
    }

    // Draws the page's top-left 400 x 300 into an image, without showing a window. The black fill
    // makes a spot that was never painted fail the checks for white.
    QImage Draw(bool printing)
    {
        QImage img(400, 300, QImage::Format_ARGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        view->DrawPage(&p, CRect(0, 0, 400, 300), printing);
        return img;
    }

    // Both ends of the range count: x0 = 1 and x1 = 199 looks at 199 pixels.
    static int CountInRow(const QImage& img, int y, int x0, int x1, QRgb color)
    {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += img.pixel(x, y) == color;
        return n;
    }
};

TEST_F(PaintTest, PageShowsGridGuideAndObjects)
{
    CWebBase* obj = AddHtml(CRect(100, 150, 200, 190));
    const QImage img = Draw(false);

    // Grid dots at the multiples of the spacing only.
    EXPECT_EQ(img.pixel(48, 240), kGrid);
    // Dots sit where both coordinates are multiples of 24: 48 = 2 x 24 and 240 = 10 x 24. One
    // pixel to the right or down must be plain page.
    EXPECT_EQ(img.pixel(49, 240), kWhite);
    EXPECT_EQ(img.pixel(48, 241), kWhite);
    EXPECT_EQ(img.pixel(312, 264), kGrid);

    // The dotted guide: along its top and right edges, nowhere past them.
    EXPECT_GT(CountInRow(img, 0, 1, 199, kGuide), 20);
    EXPECT_EQ(CountInRow(img, 0, 202, 399, kGuide), 0);
    // The edge is dotted, so the test counts coloured pixels down the column at x = 200 instead of
    // relying on the place of a single dot.
    int right = 0;
    for (int y = 1; y < 100; ++y)
        right += img.pixel(200, y) == kGuide;
    EXPECT_GT(right, 20);

    // The placeholder: frame, fill, and the icon centred in the fill.
    EXPECT_EQ(img.pixel(100, 170), 0xFF727272);
    // The rectangle's right edge, 200, is exclusive, so the frame's last column is 199.
    EXPECT_EQ(img.pixel(199, 170), 0xFF727272);
    EXPECT_EQ(img.pixel(105, 155), 0xFFEEEEEE);
    // The fill is (101, 151, 199, 189), 98 x 38. A 32 x 32 icon centred in it starts at 101 + 33 =
    // 134 and 151 + 3 = 154, which gives the bounds of these loops.
    int icon = 0;
    for (int y = 154; y < 186; ++y)
        for (int x = 134; x < 166; ++x)
            icon += img.pixel(x, y) != 0xFFEEEEEE;
    EXPECT_GT(icon, 100);
    // No handles while nothing is selected; the bottom-right one once it is.
    EXPECT_EQ(img.pixel(203, 193), kWhite);
    // The probe at (203, 193) lies three pixels outside the object's corner (200, 190), so only a
    // handle can colour it.
    view->Select(obj);
    EXPECT_NE(Draw(false).pixel(203, 193), kWhite);
}

TEST_F(PaintTest, PrintingLeavesOutGridGuideAndHandles)
{
    CWebBase* obj = AddHtml(CRect(100, 150, 200, 190));
    // Selected on purpose: the missing handles must come from printing, not from an empty
    // selection.
    view->Select(obj);
    const QImage img = Draw(true);
    EXPECT_EQ(img.pixel(48, 240), kWhite);
    EXPECT_EQ(CountInRow(img, 0, 0, 399, kGuide), 0);
    EXPECT_EQ(img.pixel(203, 193), kWhite);
    EXPECT_EQ(img.pixel(105, 155), 0xFFEEEEEE);

    // The printed page: logical 750 x 1000 fills the target, x and y apart.
    QImage paper(1500, 500, QImage::Format_ARGB32);   // x doubled, y halved
    paper.fill(Qt::black);
    QPainter p(&paper);
    view->PrintPage(&p, paper.rect());
    p.end();
    // x is scaled by 1500 / 750 = 2 and y by 500 / 1000 = 0.5, so paper (201, 85) is page (100.5,
    // 170), on the frame's left edge. Paper (210, 85) is page (105, 170), inside the fill.
    EXPECT_EQ(paper.pixel(201, 85), 0xFF727272);   // the frame's left edge
    EXPECT_EQ(paper.pixel(210, 85), 0xFFEEEEEE);
    EXPECT_EQ(paper.pixel(96, 120), kWhite);       // no grid dot at page (48, 240)
}

TEST_F(PaintTest, GridStaysOnPageMultiplesWhenScrolled)
{
    Settings().m_bShowGuideBorder = FALSE;
    // The page must be larger than the viewport, or there would be no range to scroll in.
    view->SetPageSize(CSize(2000, 2000));
    view->show();
    view->ScrollTo(10, 5);
    const QImage img = view->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Page (48, 48) shows at client (38, 43).
    EXPECT_EQ(img.pixel(38, 43), kGrid);
    // Client (48, 48) is page (58, 53) here. A grid laid out from the viewport's corner instead of
    // the page's would put a dot on it.
    EXPECT_EQ(img.pixel(48, 48), kWhite);
}

// The page's own background picture repeats from the page's corner wherever
// the view is scrolled, and covers the whole view; a picture of 3 x 2
// distinct pixels shows the phase of every tile.
TEST_F(PaintTest, PageBackgroundTilesFromThePagesCornerWhenScrolled)
{
    Settings().m_bGrid = FALSE;
    Settings().m_bShowGuideBorder = FALSE;
    QTemporaryDir dir;
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(40 * x + 20, 100 * y + 50, 7));
    // PNG is lossless, so the six colours come back exactly and can be compared for equality.
    const QString path = dir.filePath(QStringLiteral("tile.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    CPageSettings settings = doc.GetSettings();
    settings.m_nPageWidth = 3000;
    settings.m_nPageHeight = 3000;
    settings.m_strBackgroundImage = fromQString(path);
    doc.SetSettings(settings);
    view->show();
    for (const QPoint scroll : {QPoint(0, 0), QPoint(301, 203), QPoint(1000, 1001)}) {
        view->ScrollTo(scroll.x(), scroll.y());
        // The expected phase comes from the position the view reports, not from the one asked for,
        // so it stays right if the view limits the scroll.
        const QPoint at = view->ScrollPosition();
        const QImage img = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        // Each client pixel is traced back to its tile pixel: scrolled to (301, 203), client (0,
        // 0) shows picture pixel (301 % 3, 203 % 2) = (1, 1).
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                wrong += img.pixel(x, y) != picture.pixel((x + at.x()) % 3, (y + at.y()) % 2);
        EXPECT_EQ(wrong, 0) << "scrolled to " << at.x() << ", " << at.y();
    }
}

TEST_F(PaintTest, SpacingBelowFourDrawsAtFour)
{
    Settings().m_nHorzSpace = 1;
    Settings().m_nVertSpace = 1;
    Settings().m_bShowGuideBorder = FALSE;
    const QImage img = Draw(false);
    EXPECT_EQ(img.pixel(8, 8), kGrid);
    // The dot at 8 fits a spacing of 1 as well as 4; only the blank at 9 shows that the spacing
    // was raised.
    EXPECT_EQ(img.pixel(9, 8), kWhite);
}

TEST_F(PaintTest, TheWholePageCanBeScrolledTo)
{
    EXPECT_EQ(CVeltranoView::ScrollSizeFor(CSize(800, 600)), CSize(816, 624));
    for (CSize page : {CSize(1300, 1250), CSize(5000, 3000)}) {
        const CSize extent = CVeltranoView::ScrollSizeFor(page);
        EXPECT_GT(extent.cx, page.cx);
        EXPECT_GT(extent.cy, page.cy);
        view->SetPageSize(page);
        const int maxX = view->horizontalScrollBar()->maximum();
        const int maxY = view->verticalScrollBar()->maximum();
        // A scroll bar's maximum plus the viewport's size is the furthest page coordinate that can
        // be brought into view.
        EXPECT_GE(maxX + view->viewport()->width(), page.cx);
        EXPECT_GE(maxY + view->viewport()->height(), page.cy);
    }
    // A page size read from a file may be any int: the extent still holds the page.
    const int most = std::numeric_limits<int>::max();
    // The margins seen above, 16 across and 24 down, would overflow an int here, so both results
    // must stop at the largest int.
    EXPECT_EQ(CVeltranoView::ScrollSizeFor(CSize(most, most - 10)), CSize(most, most));
}

TEST_F(PaintTest, PageGrowsToObjectsUnlessItsSizeIsFixed)
{
    CWebBase* obj = AddHtml(CRect(700, 100, 780, 150));
    view->Select(obj);
    Settings().m_bFixedPageSize = TRUE;
    // Moves the object 50 to the right, to 750..830. That passes the page's right edge at 800, yet
    // the fixed page keeps its size.
    Drag(CPoint(710, 110), CPoint(760, 110));
    EXPECT_EQ(doc.GetPageSize(), CSize(800, 600));

    Settings().m_bFixedPageSize = FALSE;
    // From (750, 100) the object moves by (50, 500) to (800, 600). The page then grows to its
    // right and bottom edges, 880 x 650.
    Drag(CPoint(760, 110), CPoint(810, 610));
    EXPECT_EQ(obj->GetRect(), CRect(800, 600, 880, 650));
    EXPECT_EQ(doc.GetPageSize(), CSize(880, 650));
    EXPECT_EQ(view->GetScrollSize(), CVeltranoView::ScrollSizeFor(CSize(880, 650)));
}

TEST_F(PaintTest, ContextMenuByKind)
{
    CWebBase* a = AddHtml(CRect(10, 10, 60, 60));
    CWebBase* b = AddHtml(CRect(100, 10, 150, 60));
    view->Select(a);

    // The point lies in b while a is selected, so building the menu must move the selection to b
    // first. The caller owns the returned menu.
    std::unique_ptr<QMenu> menu(view->BuildContextMenu(CPoint(120, 20)));
    EXPECT_EQ(menu->objectName(), QStringLiteral("menu_103"));
    EXPECT_EQ(view->Selection(), std::vector<CWebBase*>{b});
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts.size(), 12);
    EXPECT_EQ(texts.front(), QStringLiteral("Cu&t\tCtrl+X"));
    EXPECT_EQ(texts.back(), QStringLiteral("Object &HTML...\tCtrl+H"));
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("id_32785"))->isEnabled());

    // No object lies at this point, so the page's own menu comes up, and the selection stays as it
    // was.
    std::unique_ptr<QMenu> page(view->BuildContextMenu(CPoint(300, 300)));
    EXPECT_EQ(page->objectName(), QStringLiteral("menu_139"));
    EXPECT_EQ(view->Selection(), std::vector<CWebBase*>{b});
}


TEST_F(PaintTest, AutoScrollGetsFasterFurtherBeyondTheEdge)
{
    EXPECT_EQ(CVeltranoView::AutoScrollPeriod(0), 5);
    EXPECT_EQ(CVeltranoView::AutoScrollPeriod(19), 5);
    EXPECT_EQ(CVeltranoView::AutoScrollPeriod(20), 4);
    // The values fit a period of 5 less one for each full 20 of distance: 79 / 20 = 3 gives 2. A
    // distance of 100 would give 0, and the result stays at 1.
    EXPECT_EQ(CVeltranoView::AutoScrollPeriod(79), 2);
    EXPECT_EQ(CVeltranoView::AutoScrollPeriod(100), 1);

    view->SetPageSize(CSize(2000, 4000));
    view->show();
    QScrollBar* bar = view->verticalScrollBar();
    // Far enough below the viewport for the shortest period, so that each of the three ticks moves
    // the bar by one step.
    const QPoint below = view->viewport()->mapToGlobal(QPoint(50, view->viewport()->height() + 10 + 100));
    for (int tick = 1; tick <= 3; ++tick) {
        view->AutoScrollTick(below);
        EXPECT_EQ(bar->value(), tick * bar->singleStep());
    }
    // Not while the rubber band is drawn.
    view->HandleLButtonDown(0, CPoint(300, 300));
    ASSERT_TRUE(CDrawTool::IsNetSelecting());
    view->AutoScrollTick(below);
    EXPECT_EQ(bar->value(), 3 * bar->singleStep());
    // The rubber band's state is static in CDrawTool, so the button is released to end the
    // selection before the next test.
    view->HandleLButtonUp(0, CPoint(300, 300));
}

TEST_F(PaintTest, DroppedPicturesLandAtTheDropPoint)
{
    // The creator used here keeps the path as the object's HTML, which lets the test see which
    // file made which object. It is set for the whole process and taken out again at the end.
    objectfactory::SetPictureCreator([](const CString& path, const CRect& r, CVeltranoDoc*) -> CWebBase* {
        auto* obj = new CWebHtml(r);
        obj->SetCustomHtml(path);
        return obj;
    });
    QTemporaryDir dir;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString a = dir.filePath(QStringLiteral("a.bmp")), b = dir.filePath(QStringLiteral("b.BMP"));
    const QString png = dir.filePath(QStringLiteral("c.png")), broken = dir.filePath(QStringLiteral("d.bmp"));
    ASSERT_TRUE(picture.save(a, "BMP") && picture.save(b, "BMP") && picture.save(png, "PNG"));
    // Opening for writing creates an empty file: its extension fits, but there is no picture in
    // it.
    QFile(broken).open(QIODevice::WriteOnly);

    const int steps = doc.GetUndoCount();
    // Two of four are taken: a.bmp and b.BMP, whose extension differs in case. The PNG is a valid
    // picture but is still passed over.
    EXPECT_EQ(view->DropPictureFiles({a, png, broken, b}, CPoint(40, 50)), 2);
    ASSERT_EQ(doc.GetObjectCount(), 2);
    // Both pictures land on the same spot, without an offset between them: 40 + 30 = 70 and 50 +
    // 20 = 70.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(doc.GetObjects().GetAt(i)->GetRect(), CRect(40, 50, 70, 70));
    EXPECT_EQ(static_cast<CWebHtml*>(doc.GetObjects().GetAt(0))->GetCustomHtml(), fromQString(a));
    // The whole drop is one undo step, however many pictures it brought in.
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    objectfactory::SetPictureCreator(nullptr);
}

TEST_F(PaintTest, ChildFrameHostsTheCanvas)
{
    // The factory has to be in place before the frame is built, because the frame's view is
    // expected to come from it.
    CVeltranoView::InstallAsPageView();
    CChildFrame frame(std::make_unique<CVeltranoDoc>());
    auto* hosted = dynamic_cast<CVeltranoView*>(frame.GetView());
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->GetDocument(), frame.GetDocument());
    hosted->OnInitialUpdate();
    // The frame has its own document, so the object goes there and not into the fixture's doc,
    // which this view does not show.
    AddHtml(CRect(10, 10, 60, 60), frame.GetDocument());
    hosted->HandleLButtonDown(0, CPoint(20, 20));
    hosted->HandleLButtonUp(0, CPoint(20, 20));
    EXPECT_EQ(hosted->Selection().size(), 1u);
    SetPageViewFactory(nullptr);
}

} // namespace
