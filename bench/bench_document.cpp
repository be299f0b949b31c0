// Load and save of a user's page of 1,000 objects (bench/userpage.h), and
// one undo snapshot of it. Targets: load and save each under 20 ms, a
// snapshot under 5 ms.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "userpage.h"

namespace {

// Keeps the folder handed to the page builder and the saved file together; the folder is deleted
// with this object, so declare it before any document made from it.
struct Files
{
    QTemporaryDir dir;
    CString Path() const { return fromQString(dir.path() + "/bench.wzq"); }
    std::unique_ptr<CVeltranoDoc> MakePage() const
    {
        auto doc = std::make_unique<CVeltranoDoc>();
        userpage::Build(*doc, dir.path());
        return doc;
    }
};

void BM_SavePage(benchmark::State& state)
{
    Files files;
    auto doc = files.MakePage();
    for (auto _ : state) {
        // Each iteration saves to the same path, so all but the first find a file already there.
        if (!doc->SaveToFile(files.Path()))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePage)->Unit(benchmark::kMillisecond);

void BM_LoadPage(benchmark::State& state)
{
    Files files;
    // The built document is gone after this untimed check; the loop has only its file.
    if (!files.MakePage()->SaveToFile(files.Path())) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        // Constructing and destroying the document is timed along with the load.
        CVeltranoDoc doc;
        if (!doc.OnOpenDocument(files.Path()) || doc.GetObjectCount() != userpage::kObjects)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadPage)->Unit(benchmark::kMillisecond);

void BM_TakeSnapshot(benchmark::State& state)
{
    Files files;
    auto doc = files.MakePage();
    // The page stays unchanged between snapshots, and nothing here clears the undo history.
    for (auto _ : state)
        doc->TakeSnapshot();
    state.counters["snapshots"] = doc->GetUndoCount();
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
