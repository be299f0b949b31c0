// The page canvas with a user's page of 1,000 objects (bench/userpage.h): one
// repaint of the whole view into an offscreen picture, Undo and Redo of a
// move on that page, and Undo with the repaint that follows it. Targets:
// the repaint under 16 ms, Undo and Redo each under 20 ms. A page of one
// menu bar with 5,000 items repaints as fast. A list field of 1,000,000
// options (an imported page keeps every option) repaints in under 2 ms.
// And the resident memory of a view of an imported page of 62,500 text
// objects (a 250 x 250 table's cells): under 4 KB per text beyond an empty
// page.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <malloc.h>
#include <memory>

#include "canvas/veltranoview.h"
#include "import/htmlimporter.h"
#include "model/veltranodoc.h"
#include "objects/forms/webcombobox.h"
#include "objects/navigation/webmenubar.h"
#include "objects/text/webtext.h"
#include "platform/paths.h"
#include "userpage.h"
#include "viewmemory.h"

namespace {

// A page made as File > From Existing HTML Page makes it from a table of
// 250 x 250 cells: a text object of its own for each cell's words, in the
// cell's box, joined to the page at once, the views told, and the first
// undo step taken. Shown in a view of a window's size and painted scrolled
// through. Counters: the resident memory with a view of the empty page,
// with the view of the imported page, and the difference per text.
// Registered first, so it runs on a heap no other benchmark has grown;
// memory freed before goes back to the system before each measure.
void BM_ImportedTextPageViewMemory(benchmark::State& state)
{
    constexpr int kSide = 250;
    constexpr int kCellWidth = 48, kCellHeight = 20;
    for (auto _ : state) {
        CVeltranoDoc doc;
        auto view = std::make_unique<CVeltranoView>(&doc);
        view->resize(1000, 700);
        view->show();
        view->OnInitialUpdate();
        viewmemory::PaintScrolledThrough(*view);
        malloc_trim(0);
        const double before = viewmemory::ResidentKB();

        htmlimport::ImportResult result;
        result.objects.reserve(kSide * kSide);
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                const int x = 10 + c * kCellWidth, y = 10 + r * kCellHeight;
                auto text = std::make_unique<CWebText>();
                text->SetRectDirect(CRect(x + 2, y + 2, x + kCellWidth - 2, y + kCellHeight - 2));
                text->SetHTML(CString::Formatted("<font size=\"2\" face=\"Arial\">%d,%d</font>", r, c));
                result.objects.push_back(std::move(text));
            }
        htmlimport::FillDocument(result, doc);
        view->OnObjectsChanged();
        doc.ClearUndo();
        doc.TakeSnapshot();
        doc.UpdateAllViews(nullptr);
        QApplication::processEvents();
        viewmemory::PaintScrolledThrough(*view);
        const double after = viewmemory::ResidentKB();

        state.counters["texts"] = doc.GetObjectCount();
        state.counters["empty_page_MB"] = before / 1024.0;
        state.counters["text_page_view_MB"] = after / 1024.0;
        state.counters["KB_per_text"] = (after - before) / (kSide * kSide);
    }
}
BENCHMARK(BM_ImportedTextPageViewMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kObjects = userpage::kObjects;

// The user's page (bench/userpage.h) in a view that shows all of it.
struct Page
{
    Page()
    {
        userpage::Build(doc, pictures.path());
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(userpage::kColumns * userpage::kCellWidth + 40,
                     kObjects / userpage::kColumns * userpage::kCellHeight + 40);
        view->OnInitialUpdate();
    }

    QTemporaryDir pictures;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

// One repaint of the view's whole window into an offscreen picture per
// iteration, after a first one that is not timed (it measures every text).
void RepaintEachIteration(benchmark::State& state, CVeltranoView& view)
{
    QWidget* viewport = view.viewport();
    QImage picture(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&picture);
    for (auto _ : state) {
        viewport->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_RepaintWholeView(benchmark::State& state)
{
    Page page;
    RepaintEachIteration(state, *page.view);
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
        // The program paints the restored page after its event loop has run.
        QCoreApplication::processEvents();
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

// The crafted page of a menu bar with 5,000 items (tests/data/hostile) in a
// view of a common window's size: one repaint, at the page's corner and
// scrolled to the bar. Target: under 16 ms, as for any page.
void BM_RepaintMenuBarPage(benchmark::State& state)
{
    CVeltranoDoc doc;
    if (!doc.OnOpenDocument(VELTRANO_TEST_DATA "/hostile/menubar-5000-items.wzq")) {
        state.SkipWithError("the page did not open");
        return;
    }
    CVeltranoView view(&doc);
    view.resize(1024, 768);
    view.OnInitialUpdate();
    CRect extent;
    int items = 0;
    for (const auto& obj : doc.GetObjects())
        if (obj->IsKindOf(RUNTIME_CLASS(CWebMenuBar))) {
            const auto* bar = static_cast<const CWebMenuBar*>(obj.get());
            extent = bar->LayoutItems();
            items = bar->GetItems().GetSize();
        }
    if (items == 0) {
        state.SkipWithError("the page holds no menu bar");
        return;
    }
    // The bar reaches far below the page's end; the view scrolls to its top.
    const bool scrolled = state.range(0) != 0;
    if (scrolled)
        view.ScrollTo(extent.left, extent.top);
    RepaintEachIteration(state, view);
    state.counters["topItems"] = items;
    state.counters["barWidth"] = extent.Width();
    state.counters["barHeight"] = extent.Height();
    state.SetLabel(scrolled ? "scrolled to the bar" : "page corner");
}
BENCHMARK(BM_RepaintMenuBarPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A page of one list field of 1,000,000 options, saved and read back from
// its file, in a view of a common window's size: one repaint. Arg 0 draws
// it as a list box, 1 as a drop-down. Target: under 2 ms.
void BM_RepaintListField(benchmark::State& state)
{
    constexpr int kOptions = 1000000;
    const bool listBox = state.range(0) == 0;
    QTemporaryDir folder;
    const CString path = paths::FromDiskPath(folder.filePath("options.wzq"));
    {
        CVeltranoDoc made;
        auto* field = new CWebCombobox(CRect(40, 40, 240, 180));
        field->SetListType(listBox ? CWebCombobox::ListBox : CWebCombobox::DropDown);
        CStringArray items;
        for (int i = 0; i < kOptions; ++i)
            items.Add(CString::Formatted("Option %d|%d|No", i, i));
        field->SetItems(items);
        made.AddObject(field);
        if (!made.OnSaveDocument(path)) {
            state.SkipWithError("the page was not saved");
            return;
        }
    }
    CVeltranoDoc doc;
    if (!doc.OnOpenDocument(path)) {
        state.SkipWithError("the page did not open");
        return;
    }
    const auto* field = static_cast<const CWebCombobox*>(doc.GetObjects().GetHead());
    if (doc.GetObjectCount() != 1 || field->GetItems().GetSize() != kOptions) {
        state.SkipWithError("the page holds no field of every option");
        return;
    }
    CVeltranoView view(&doc);
    view.resize(1024, 768);
    view.OnInitialUpdate();
    RepaintEachIteration(state, view);
    state.counters["options"] = field->GetItems().GetSize();
    state.SetLabel(listBox ? "list box" : "drop-down");
}
BENCHMARK(BM_RepaintListField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
