// A page holding one 20 x 50 table (1,000 cells of formatted text): open
// the saved page, save it, generate its HTML page, repaint the view, and
// edit one cell with the undo snapshot that follows. Targets: open, save
// and generate each under 20 ms; the repaint and the edit with its snapshot
// each under 16 ms. And the resident memory of a view holding the largest
// table the program allows: under 4 KB per cell beyond an empty page.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <malloc.h>
#include <memory>

#include "canvas/veltranoview.h"
#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "viewmemory.h"

namespace {

using viewmemory::PaintScrolledThrough;
using viewmemory::ResidentKB;

// The largest table the program allows (200 x 200 cells) made as the insert
// command makes it (the 150 x 150 rectangle of a new object, the insert
// dialog's border, padding and spacing), on a page with a view of a
// window's size that is shown and painted scrolled through the table.
// Argument 0: every cell holds the default text; 1: every cell a text of
// its own. Counters: the resident memory with a view of the empty page,
// with the table's view, and the difference per cell. Registered first, so
// it runs on a heap no other benchmark has grown; memory freed before goes
// back to the system before each measure.
void BM_LargestTableViewMemory(benchmark::State& state)
{
    constexpr int kSide = 200;
    for (auto _ : state) {
        CVeltranoDoc doc;
        auto view = std::make_unique<CVeltranoView>(&doc);
        view->resize(1000, 700);
        view->show();
        view->OnInitialUpdate();
        PaintScrolledThrough(*view);
        malloc_trim(0);
        const double before = ResidentKB();

        auto* table = new CWebTable(CRect(10, 10, 160, 160));
        doc.AddObject(table);
        table->SetView(view.get());
        table->SetLayout(kSide, kSide, 1, 0, 1);
        if (state.range(0) == 1)
            for (int c = 0; c < kSide; ++c)
                for (int r = 0; r < kSide; ++r)
                    table->Cell(c, r)->SetCellHTML(CString::Formatted(
                        "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">%d,%d</font>", c, r));
        view->Select(table, false);
        view->OnObjectsChanged();
        QApplication::processEvents();   // the view takes the table's extent in
        PaintScrolledThrough(*view);
        const double after = ResidentKB();

        state.counters["empty_page_MB"] = before / 1024.0;
        state.counters["table_view_MB"] = after / 1024.0;
        state.counters["KB_per_cell"] = (after - before) / (kSide * kSide);
    }
}
BENCHMARK(BM_LargestTableViewMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kColumns = 20;
constexpr int kRows = 50;

CString CellText(int c, int r)
{
    return CString::Formatted("<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">Cell <b>%d</b> "
                              "<i>of</i> %d</font>",
                              c, r);
}

struct Page
{
    Page()
    {
        folder = paths::FromDiskPath(dir.path() + "/");
        table = new CWebTable(CRect(10, 10, 10 + kColumns * 80, 10 + kRows * 24));
        doc.AddObject(table);
        table->SetLayout(kColumns, kRows, 1, 1, 1);
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                table->Cell(c, r)->SetCellHTML(CellText(c, r));
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(kColumns * 80 + 40, kRows * 24 + 40);
        view->OnInitialUpdate();
        view->Select(table, false);
        file = folder + "table.wzq";
    }

    QTemporaryDir dir;
    CString folder;
    CString file;
    CVeltranoDoc doc;
    CWebTable* table = nullptr;
    std::unique_ptr<CVeltranoView> view;
};

void BM_SaveTablePage(benchmark::State& state)
{
    Page page;
    for (auto _ : state)
        if (!page.doc.OnSaveDocument(page.file))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveTablePage)->Unit(benchmark::kMillisecond);

void BM_OpenTablePage(benchmark::State& state)
{
    Page page;
    if (!page.doc.OnSaveDocument(page.file))
        state.SkipWithError("save failed");
    for (auto _ : state) {
        auto opened = std::make_unique<CVeltranoDoc>();
        if (!opened->OnOpenDocument(page.file) || opened->GetObjectCount() != 1)
            state.SkipWithError("open failed");
        // The document and its 1,000 cells are destroyed outside the timing.
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTablePage)->Unit(benchmark::kMillisecond);

void BM_GenerateTablePage(benchmark::State& state)
{
    Page page;
    const CString out = page.folder + "page.html";
    for (auto _ : state) {
        CHTMLGenerator generator;
        CHTMLGenerator::ResetZIndex();
        if (!generator.WritePage(page.doc.GetObjects(), out, FALSE))
            state.SkipWithError("generate failed");
    }
}
BENCHMARK(BM_GenerateTablePage)->Unit(benchmark::kMillisecond);

// Preview of a table page just opened: read from its file and generated,
// with the program-wide text caches emptied between runs.
void BM_OpenAndGenerateTablePage(benchmark::State& state)
{
    Page page;
    if (!page.doc.OnSaveDocument(page.file))
        state.SkipWithError("save failed");
    const CString out = page.folder + "page.html";
    for (auto _ : state) {
        state.PauseTiming();
        CRichTextHost::ClearMeasureCache();
        CRichTextHost::DropSpareDocuments();
        state.ResumeTiming();
        auto opened = std::make_unique<CVeltranoDoc>();
        if (!opened->OnOpenDocument(page.file) || opened->GetObjectCount() != 1)
            state.SkipWithError("open failed");
        CHTMLGenerator generator;
        CHTMLGenerator::ResetZIndex();
        if (!generator.WritePage(opened->GetObjects(), out, FALSE))
            state.SkipWithError("generate failed");
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndGenerateTablePage)->Unit(benchmark::kMillisecond);

// The table's own share of generating: its HTML with the wrap analysis of
// every cell.
void BM_TableHtml(benchmark::State& state)
{
    Page page;
    for (auto _ : state)
        benchmark::DoNotOptimize(page.table->GetHTML(FALSE, FALSE));
}
BENCHMARK(BM_TableHtml)->Unit(benchmark::kMillisecond);

void BM_RepaintTable(benchmark::State& state)
{
    Page page;
    QWidget* viewport = page.view->viewport();
    QImage picture(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&picture);   // the first paint lays out every cell
    for (auto _ : state) {
        viewport->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_RepaintTable)->Unit(benchmark::kMillisecond);

// What ending the edit of one cell does: the new text, the cell fitted in
// the view, and the undo snapshot of the whole page.
void BM_EditCellAndSnapshot(benchmark::State& state)
{
    Page page;
    QWidget* viewport = page.view->viewport();
    QImage picture(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&picture);
    CWebTableCell* cell = page.table->Cell(kColumns / 2, kRows / 2);
    int n = 0;
    for (auto _ : state) {
        cell->SetHTML(CellText(++n, 0));
        page.doc.SetModifiedFlag(TRUE);
        page.doc.TakeSnapshot();
    }
}
BENCHMARK(BM_EditCellAndSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
