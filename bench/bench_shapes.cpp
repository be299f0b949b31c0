// Generating a page of many shapes, each published as a picture of its own
// whose name the document makes: the time must grow in step with the
// shapes (every name once walked every object and wrote the counter file,
// so the time grew with the square of the shapes). A built page of 500 and
// of 2,000 shapes, and the crafted page of 2,000 shapes read from its file.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "model/veltranodoc.h"
#include "objects/graphics/webshape.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"

namespace {

// n small shapes in rows of 50, each asking for a generated picture.
std::unique_ptr<CVeltranoDoc> ShapesPage(int n)
{
    auto doc = std::make_unique<CVeltranoDoc>();
    std::vector<CWebBase*> shapes;
    for (int i = 0; i < n; ++i) {
        const int x = (i % 50) * 16, y = (i / 50) * 16;
        shapes.push_back(new CWebShape(CRect(x, y, x + 12, y + 12)));
    }
    doc->AddObjects(shapes);
    return doc;
}

void Generate(benchmark::State& state, CVeltranoDoc& doc, const QTemporaryDir& dir)
{
    CStringArray errors;
    bool written = false;
    GeneratePage(doc, fromQString(dir.filePath("index.html")), PageCommand::Publish, FALSE, &errors, &written);
    if (!written)
        state.SkipWithError("the page could not be written");
}

void BM_GenerateShapes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    for (auto _ : state) {
        // A page not generated before: every shape asks for a new name.
        state.PauseTiming();
        auto doc = ShapesPage(n);
        state.ResumeTiming();
        Generate(state, *doc, dir);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_GenerateShapes)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The crafted page: its shapes carry no picture names yet.
void BM_GenerateShapes2000File(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CVeltranoDoc>();
        const bool opened = doc->OnOpenDocument(VELTRANO_TEST_DATA "/hostile/shapes-2000.wzq");
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("the page does not open");
            return;
        }
        Generate(state, *doc, dir);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateShapes2000File)->Unit(benchmark::kMillisecond);

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
