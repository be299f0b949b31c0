// The page canvas with 1,000 objects (custom HTML and text, half each): one
// repaint of the whole view into an offscreen picture, Undo and Redo of a
// move on that page, and Undo with the repaint that follows it. Targets:
// the repaint under 16 ms, Undo and Redo each under 20 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/text/webhtml.h"
#include "objects/text/webtext.h"
#include "platform/userfolders.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kColumns = 25;

// The page: 25 columns by 40 rows of 56 x 26 objects on 60 x 30 steps, in a
// view that shows all of it.
struct Page
{
    Page()
    {
        for (int i = 0; i < kObjects; ++i) {
            const int x = i % kColumns * 60, y = i / kColumns * 30;
            const CRect r(x, y, x + 56, y + 26);
            if (i % 2 == 0) {
                auto* html = new CWebHtml(r);
                doc.AddObject(html);
                html->SetCustomHtml("<div>snippet</div>");
            } else {
                auto* text = new CWebText(r);
                doc.AddObject(text);
                text->SetHTML(CString::Formatted(
                    "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">Text <b>%d</b></font>", i));
            }
        }
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(kColumns * 60 + 40, kObjects / kColumns * 30 + 40);
        view->OnInitialUpdate();
    }

    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

void BM_RepaintWholeView(benchmark::State& state)
{
    Page page;
    QWidget* viewport = page.view->viewport();
    QImage picture(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&picture);   // the first paint measures every text
    for (auto _ : state) {
        viewport->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["objects"] = page.doc.GetObjectCount();
}
BENCHMARK(BM_RepaintWholeView)->Unit(benchmark::kMillisecond);

// The page after one move: Undo puts the object back, Redo moves it again.
struct MovedPage : Page
{
    MovedPage()
    {
        CWebBase* obj = doc.GetObjects().GetAt(kObjects / 2);
        CRect r = obj->GetRect();
        r.OffsetRect(7, 3);
        obj->SetRect(r, view.get());
        doc.TakeSnapshot();
    }
};

void BM_Undo(benchmark::State& state)
{
    MovedPage page;
    for (auto _ : state) {
        page.view->OnEditUndo();
        state.PauseTiming();
        if (page.doc.GetObjectCount() != kObjects || !page.doc.CanRedo())
            state.SkipWithError("undo failed");
        page.view->OnEditRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

void BM_Redo(benchmark::State& state)
{
    MovedPage page;
    for (auto _ : state) {
        state.PauseTiming();
        page.view->OnEditUndo();
        state.ResumeTiming();
        page.view->OnEditRedo();
        state.PauseTiming();
        if (page.doc.GetObjectCount() != kObjects || page.doc.CanRedo())
            state.SkipWithError("redo failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Redo)->Unit(benchmark::kMillisecond);

// What the user waits for: Undo and the repaint of the page it restored
// (the restored texts are laid out when first drawn).
void BM_UndoAndRepaint(benchmark::State& state)
{
    MovedPage page;
    QWidget* viewport = page.view->viewport();
    QImage picture(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&picture);
    for (auto _ : state) {
        page.view->OnEditUndo();
        viewport->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
        state.PauseTiming();
        if (page.doc.GetObjectCount() != kObjects || !page.doc.CanRedo())
            state.SkipWithError("undo failed");
        page.view->OnEditRedo();
        viewport->render(&picture);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;   // settings stay out of the user's folders
    qputenv(userfolders::kHomeVariable, home.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
