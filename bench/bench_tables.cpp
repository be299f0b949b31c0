// A page holding one 20 x 50 table (1,000 cells of formatted text): open
// the saved page, save it, generate its HTML page, repaint the view, and
// edit one cell with the undo snapshot that follows. Targets: open, save
// and generate each under 20 ms; the repaint and the edit with its snapshot
// each under 16 ms.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "canvas/veltranoview.h"
#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "objects/tables/webtable.h"
#include "objects/tables/webtablecell.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"

namespace {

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
