// Load and save of a page with 1,000 objects, and one undo snapshot of it.
// Targets: load and save each under 20 ms, a snapshot under 5 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "model/veltranodoc.h"
#include "platform/cp1252.h"

namespace {

constexpr int kObjects = 1000;

// A page as a user builds it: objects with names, snippets and an event.
std::unique_ptr<CVeltranoDoc> MakePage()
{
    auto doc = std::make_unique<CVeltranoDoc>();
    for (int i = 0; i < kObjects; ++i) {
        auto* obj = new CWebBase(CRect(i % 40 * 20, i / 40 * 20, i % 40 * 20 + 18, i / 40 * 20 + 18));
        doc->AddObject(obj);
        obj->SetHtmlBefore("<!-- before -->");
        CEventEx event;
        event.m_strEvent = "onClick";
        event.m_nAction = 0;
        event.m_strTarget = "Unknown1";
        obj->GetEvents().Add(event);
    }
    return doc;
}

struct Files
{
    QTemporaryDir dir;
    CString Path() const { return fromQString(dir.path() + "/bench.wzq"); }
};

void BM_SavePage(benchmark::State& state)
{
    auto doc = MakePage();
    Files files;
    for (auto _ : state) {
        if (!doc->SaveToFile(files.Path()))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePage)->Unit(benchmark::kMillisecond);

void BM_LoadPage(benchmark::State& state)
{
    Files files;
    if (!MakePage()->SaveToFile(files.Path())) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        CVeltranoDoc doc;
        if (!doc.OnOpenDocument(files.Path()) || doc.GetObjectCount() != kObjects)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadPage)->Unit(benchmark::kMillisecond);

void BM_TakeSnapshot(benchmark::State& state)
{
    auto doc = MakePage();
    for (auto _ : state)
        doc->TakeSnapshot();
    state.counters["snapshots"] = doc->GetUndoCount();
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
