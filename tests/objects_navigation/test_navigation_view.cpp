// Menu bars and navigation bars on a real page view: bars far wider or
// taller than the view, a menu bar inside a form and one inside a layer,
// drawn scrolled anywhere and in parts. The bars draw only what the view
// shows, and menu bars keep their items' layout between paints; what shows
// must be what a full drawing gives, and a change to a menu bar must show in
// the very next paint.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "navigation_env.h"
#include "objects/containers/weblayer.h"
#include "objects/forms/webform.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webnavigationbar.h"
#include "platform/textmetrics.h"
#include "shell/appsettings.h"

using namespace nav_test;

namespace {

constexpr int kViewWidth = 300;
constexpr int kViewHeight = 200;

// count items: captions of growing length, a separator every seventh.
CMenuBarItemArray ManyItems(int count, const char* prefix)
{
    CMenuBarItemArray items;
    for (int i = 0; i < count; ++i) {
        CMenuBarItem item;
        item.m_strText = i % 7 == 3 ? CString(CMenuBarItem::kSeparatorText)
                                    : CString::Formatted("%s %d%s", prefix, i, i % 5 == 0 ? " more" : "");
        items.Add(item);
    }
    return items;
}

class MenuBarView : public testing::Test
{
protected:
    MenuBarView()
    {
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        // A page wide and tall enough for every bar.
        doc.SetPageSize(CSize(4000, 2400));

        across = AddBar(CRect(20, 30, 60, 50), 0, ManyItems(120, "Item"));
        down = AddBar(CRect(30, 90, 60, 100), 1, ManyItems(150, "Row"));

        auto* form = new CWebForm(CRect(200, 300, 500, 420));
        doc.AddObject(form);
        inForm = AddBar(CRect(210, 330, 240, 350), 0, ManyItems(40, "Form"));
        form->AddChild(inForm->GetId());
        inForm->SetParentId(form->GetId());

        auto* layer = new CWebLayer(CRect(600, 300, 800, 500));
        doc.AddObject(layer);
        inLayer = AddBar(CRect(610, 330, 640, 350), 1, ManyItems(40, "Layer"));
        layer->AddChild(inLayer->GetId());
        inLayer->SetParentId(layer->GetId());
        // Slanted captions reach past their boxes.
        MenuBarStyle style = inLayer->GetStyle();
        style.normalFont.italic = 1;
        style.fontSize = 14;
        inLayer->SetStyle(style);

        // Navigation bars of many buttons, across and down.
        for (int orientation : {0, 1}) {
            auto* nav = new CWebNavigationBar(CRect(150, 1000 + 60 * orientation, 160, 1010 + 60 * orientation));
            doc.AddObject(nav);
            CStringArray buttons;
            for (int i = 0; i < 40; ++i)
                buttons.Add(CString::Formatted("Button %d|page%d.html|||", i, i));
            nav->SetButtons(buttons);
            nav->SetOrientation(orientation);
            nav->LoadStyleImage();
            FakeView sizer;
            nav->SetRect(nav->GetRect(), &sizer);   // grows to its buttons
            navs.push_back(nav);
        }

        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(kViewWidth, kViewHeight);
        view->show();
        view->OnInitialUpdate();
    }
    ~MenuBarView() override
    {
        view.reset();
        CDrawTool::ResetState();
    }

    CWebMenuBar* AddBar(const CRect& rect, int orientation, const CMenuBarItemArray& items)
    {
        auto* bar = new CWebMenuBar(rect);
        doc.AddObject(bar);
        bar->SetOrientation(orientation);
        bar->SetItems(items);
        FakeView sizer;
        bar->SetRect(rect, &sizer);   // grows to its items
        return bar;
    }

    // The viewport as it paints itself; only the region when one is given,
    // as for a paint event that exposes part of it.
    QImage Render(const QRegion& region = QRegion()) const
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        // The region's corner lands on the offset given.
        view->viewport()->render(&image, region.boundingRect().topLeft(), region);
        return image;
    }

    // The whole page drawn at once by a view large enough for all of it:
    // every item is drawn.
    QImage WholePage()
    {
        const CRect page(0, 0, std::max(across->GetRect().right, navs[0]->GetRect().right) + 20,
                         std::max(down->GetRect().bottom, navs[1]->GetRect().bottom) + 20);
        const QSize size = view->size();
        view->resize(page.Width(), page.Height());
        view->ScrollTo(0, 0);
        const QImage whole = Render();
        view->resize(size);
        return whole;
    }

    // Every bar measures its items again at its next paint.
    void ForgetLayouts()
    {
        for (const auto& obj : doc.GetObjects())
            if (obj->IsKindOf(RUNTIME_CLASS(CWebMenuBar))) {
                auto* bar = static_cast<CWebMenuBar*>(obj.get());
                bar->SetItems(CMenuBarItemArray(bar->GetItems()));
            }
    }

    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
    CWebMenuBar* across = nullptr;
    CWebMenuBar* down = nullptr;
    CWebMenuBar* inForm = nullptr;
    CWebMenuBar* inLayer = nullptr;
    std::vector<CWebNavigationBar*> navs;
};

} // namespace

// A view scrolled anywhere shows what a view large enough to show all of the
// page shows there, whether the layout was kept from an earlier paint or
// measured afresh, and a paint of part of the view draws that part as the
// whole paint does.
TEST_F(MenuBarView, ScrolledAndPartialPaintsMatchAFullDrawing)
{
    ASSERT_GT(across->GetRect().Width(), 3000) << "the bar reaches far past the view";
    ASSERT_GT(down->GetRect().Height(), 1500);
    ASSERT_GT(inForm->GetRect().right, 500) << "the form cuts its bar off";
    ASSERT_GT(navs[0]->GetRect().Width(), 4000);
    ASSERT_GT(navs[1]->GetRect().Height(), 1000);

    const QImage whole = WholePage();

    const QPoint scrolls[] = {{0, 0},     {37, 23},    {1234, 0},   {2500, 11}, {5, 1317},
                              {177, 283}, {545, 301},  {3021, 990}, {100, 1433}};
    for (const QPoint scroll : scrolls) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll.x() << "," << scroll.y());
        view->ScrollTo(scroll.x(), scroll.y());
        ASSERT_EQ(view->ScrollPosition(), scroll);
        const QImage expected = whole.copy(QRect(scroll, view->viewport()->size()));
        ForgetLayouts();
        const QImage fresh = Render();
        EXPECT_TRUE(fresh == expected) << "measured afresh";
        const QImage kept = Render();
        EXPECT_TRUE(kept == expected) << "kept from the paint before";
        // Strips that cut through items, as paint events expose them.
        for (const QRect part : {QRect(0, 0, 37, 150), QRect(37, 0, 151, 150), QRect(0, 13, 250, 29),
                                 QRect(101, 77, 53, 41)}) {
            SCOPED_TRACE(testing::Message() << "part " << part.x() << "," << part.y() << " " << part.width()
                                            << "x" << part.height());
            const QImage partial = Render(QRegion(part));
            EXPECT_TRUE(partial.copy(part) == expected.copy(part));
        }
    }
}

// Whatever changes a bar's items, font, orientation or place shows in the
// next paint, as a paint after the bar measured everything afresh shows it.
TEST_F(MenuBarView, EveryChangeShowsInTheNextPaint)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
        QPoint scroll = QPoint(0, 0);   // where the changed bar shows
    };
    const Case cases[] = {
        {"an item's text through the model",
         [this] { across->Items()[1].m_strText = "A much longer caption than before"; }},
        {"an item of the column made a separator",
         [this] { down->Items()[0].m_strText = CMenuBarItem::kSeparatorText; }},
        {"new items", [this] { inForm->SetItems(ManyItems(30, "Other")); }, QPoint(190, 290)},
        {"the orientation", [this] { across->SetOrientation(1); }},
        {"a larger font",
         [this] {
             MenuBarStyle style = across->GetStyle();
             style.fontSize = 20;
             across->SetStyle(style);
         }},
        {"a bold font",
         [this] {
             MenuBarFont font = down->GetNormalFont();
             font.weight = 700;
             down->UpdateFont(font);
         }},
        {"the page's default font", [this] { across->SetDefaultFont("Courier New", 9); }},
        {"the sheet's OK",
         [this] {
             MenuBarStyle style = inLayer->GetStyle();
             style.fontSize = 10;
             inLayer->ApplyProperties(0, ManyItems(12, "Sheet"), style);
         },
         QPoint(600, 300)},
        {"moved and resized",
         [this] { across->SetRect(CRect(5, 60, 400, 120), view.get()); }},
        {"other text metrics",
         [this] { SetTextMetricsOverride(std::make_unique<FixedTextMetrics>(9)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->ScrollTo(c.scroll.x(), c.scroll.y());
        const QImage before = Render();   // the layouts are kept from here
        c.change();
        const QImage next = Render();
        EXPECT_FALSE(next == before) << "the change shows at all";
        ForgetLayouts();
        EXPECT_TRUE(next == Render()) << "as measured afresh";
    }
    SetTextMetricsOverride(nullptr);
}

// Undo puts back a bar as it was before the sheet's OK, and draws it so,
// although the bar had been drawn with the sheet's items in between.
TEST_F(MenuBarView, UndoOfTheSheetDrawsTheBarAsBefore)
{
    doc.TakeSnapshot();
    const QImage before = Render();
    MenuBarStyle style = across->GetStyle();
    style.fontSize = 8;
    across->ApplyProperties(1, ManyItems(5, "Undone"), style);
    const QImage changed = Render();
    EXPECT_FALSE(changed == before);
    view->OnEditUndo();
    EXPECT_TRUE(Render() == before);
}

// The view inside a window, as the program shows it, scrolled step by step:
// each step paints only the strip that scrolled in, through the window's
// backing store. What the screen shows is what a full drawing gives.
TEST_F(MenuBarView, AWindowScrolledStepByStepShowsWhatAFullDrawingShows)
{
    const QImage whole = WholePage();
    QWidget window;
    window.resize(kViewWidth + 90, kViewHeight + 110);
    // The fixture owns the view: it leaves the window before the window goes.
    struct Lend
    {
        QWidget* view;
        ~Lend() { view->setParent(nullptr); }
    } lend{view.get()};
    view->setParent(&window);
    view->setGeometry(40, 60, kViewWidth, kViewHeight);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* viewport = view->viewport();
    const QRect onWindow(viewport->mapTo(&window, QPoint(0, 0)), viewport->size());
    // Down the column of the tall bar, then across the wide one.
    std::vector<QPoint> path;
    for (int y = 0; y <= 600; y += 37)
        path.emplace_back(3, y);
    for (int x = 0; x <= 900; x += 53)
        path.emplace_back(x, 17);
    for (const QPoint scroll : path) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll.x() << "," << scroll.y());
        view->ScrollTo(scroll.x(), scroll.y());
        ASSERT_EQ(view->ScrollPosition(), scroll);
        QCoreApplication::processEvents();
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(shown.rect().contains(onWindow));
        const QImage expected = whole.copy(QRect(scroll, viewport->size()));
        if (shown.copy(onWindow) != expected) {
            ADD_FAILURE() << "the screen differs from the full drawing";
            break;
        }
    }
}
