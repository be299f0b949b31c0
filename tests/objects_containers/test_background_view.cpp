// Background pictures of forms and layers on a real view scrolled anywhere:
// the picture repeats from the object's corner (or from where the layer's
// position puts it) in page coordinates, whatever part of the page shows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <memory>
#include <vector>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "containers_env.h"
#include "model/veltranodoc.h"
#include "objects/containers/weblayer.h"
#include "objects/forms/webform.h"
#include "platform/cp1252.h"
#include "shell/appsettings.h"

using namespace containers_test;

namespace {

constexpr QRgb kBack = 0xFF0A141E;   // the objects' own colour: RGB(10, 20, 30)

// A 3 x 2 picture whose every pixel differs, so a tile one pixel out of
// place shows.
QImage Picture()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, qRgb(60 + 60 * x, 90 + 100 * y, 200));
    return picture;
}

int Mod(int v, int m) { return ((v % m) + m) % m; }

class BackgroundView : public testing::Test
{
protected:
    BackgroundView()
    {
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(300, 200);
        view->show();
        view->OnInitialUpdate();
        path = TempFolder() + "tile.png";
        EXPECT_TRUE(Picture().save(path, "PNG"));
    }
    ~BackgroundView() override
    {
        view.reset();
        CDrawTool::ResetState();
    }

    QImage Render() const
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        view->viewport()->render(&image);
        return image;
    }

    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
    QString path;
};

} // namespace

TEST_F(BackgroundView, TilesStayOnTheObjectsGridWhereverTheViewIsScrolled)
{
    const CRect rect(50, 40, 1251, 941);   // odd sizes: centring is not on a tile edge
    struct Case {
        const char* what;
        bool layer;
        int repeat, posX, posY;
    };
    const Case cases[] = {
        {"form", false, 0, 0, 0},
        {"layer, top left", true, 0, 0, 0},
        {"layer, centre and bottom", true, 0, 1, 2},
        {"layer, one row at the right", true, 1, 2, 1},
        {"layer, one column in the centre", true, 2, 1, 0},
        {"layer, once in the centre", true, 3, 1, 1},
    };
    const QImage picture = Picture();
    const int w = picture.width(), h = picture.height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.DeleteContents();
        CWebForm* obj = c.layer ? new CWebLayer(rect) : new CWebForm(rect);
        doc.AddObject(obj);
        obj->SetGrid(0, 10, 10);
        obj->SetInheritBackColor(FALSE);
        obj->SetBackColor(RGB(10, 20, 30));
        obj->SetBackRepeat(c.repeat);
        obj->SetBackPosX(c.posX);
        obj->SetBackPosY(c.posY);
        obj->SetBackImage(fromQString(path));

        // Where the first tile goes before it is stepped back to cover the
        // object (a whole number of tiles, so the phase is the same).
        const int x0 = c.posX == 0 ? rect.left : c.posX == 1 ? rect.left + rect.Width() / 2 - w / 2 : rect.right - w;
        const int y0 = c.posY == 0 ? rect.top : c.posY == 1 ? rect.top + rect.Height() / 2 - h / 2 : rect.bottom - h;
        const bool oneRow = c.repeat == 1 || c.repeat == 3, oneColumn = c.repeat == 2 || c.repeat == 3;

        for (const QPoint scroll : {QPoint(0, 0), QPoint(37, 23), QPoint(401, 317), QPoint(520, 400)}) {
            SCOPED_TRACE(testing::Message() << "scrolled to " << scroll.x() << "," << scroll.y());
            view->ScrollTo(scroll.x(), scroll.y());
            ASSERT_EQ(view->ScrollPosition(), scroll);
            const QImage image = Render();
            int checked = 0, wrong = 0;
            for (int cy = 0; cy < image.height(); ++cy) {
                for (int cx = 0; cx < image.width(); ++cx) {
                    const int px = cx + scroll.x(), py = cy + scroll.y();
                    // Inside the object, below its name tab.
                    if (px < rect.left || px >= rect.right || py < rect.top + 20 || py >= rect.bottom)
                        continue;
                    const bool inRow = !oneRow || (py >= y0 && py < y0 + h);
                    const bool inColumn = !oneColumn || (px >= x0 && px < x0 + w);
                    const QRgb expected = inRow && inColumn ? picture.pixel(Mod(px - x0, w), Mod(py - y0, h)) : kBack;
                    ++checked;
                    if (image.pixel(cx, cy) != expected && ++wrong <= 3)
                        ADD_FAILURE() << "page pixel " << px << "," << py << ": " << std::hex << image.pixel(cx, cy)
                                      << " instead of " << expected;
                }
            }
            EXPECT_GT(checked, 10000);
            EXPECT_EQ(wrong, 0);
        }
    }
}

// The view inside a window, as the program shows it, scrolled step by step:
// each step paints only the strip that scrolled in, through the window's
// backing store, and the tiles there lie on the layer's grid as everywhere.
TEST_F(BackgroundView, AWindowScrolledStepByStepShowsEveryTile)
{
    const CRect rect(20, 30, 1221, 931);
    auto* layer = new CWebLayer(rect);
    doc.AddObject(layer);
    layer->SetGrid(0, 10, 10);
    layer->SetInheritBackColor(FALSE);
    layer->SetBackColor(RGB(10, 20, 30));
    layer->SetBackImage(fromQString(path));
    const QImage picture = Picture();

    QWidget window;
    window.resize(400, 330);
    // The fixture owns the view: it leaves the window before the window goes.
    struct Lend
    {
        QWidget* view;
        ~Lend() { view->setParent(nullptr); }
    } lend{view.get()};
    view->setParent(&window);
    view->setGeometry(40, 60, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* viewport = view->viewport();
    const QRect onWindow(viewport->mapTo(&window, QPoint(0, 0)), viewport->size());
    std::vector<QPoint> path;
    for (int y = 0; y <= 500; y += 37)
        path.emplace_back(30, y);
    for (int x = 30; x <= 700; x += 53)
        path.emplace_back(x, 500);
    for (const QPoint scroll : path) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll.x() << "," << scroll.y());
        view->ScrollTo(scroll.x(), scroll.y());
        ASSERT_EQ(view->ScrollPosition(), scroll);
        QCoreApplication::processEvents();
        const QImage shown =
            window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(onWindow);
        int wrong = 0;
        for (int cy = 0; cy < shown.height(); ++cy) {
            for (int cx = 0; cx < shown.width(); ++cx) {
                const int px = cx + scroll.x(), py = cy + scroll.y();
                // Inside the layer, below its name tab.
                if (px < rect.left || px >= rect.right || py < rect.top + 20 || py >= rect.bottom)
                    continue;
                wrong += shown.pixel(cx, cy) != picture.pixel(Mod(px - rect.left, 3), Mod(py - rect.top, 2));
            }
        }
        if (wrong != 0) {
            ADD_FAILURE() << wrong << " pixels off the tiles";
            break;
        }
    }
}
