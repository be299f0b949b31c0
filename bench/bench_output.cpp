// Generating a user's page of 1,000 objects (bench/userpage.h) into a
// folder, as Publish does: the page, its copied pictures and generated files.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "userpage.h"

namespace {

void BM_GeneratePage1000(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("pictures");
    QDir(dir.path()).mkdir("site");
    CVeltranoDoc doc;
    userpage::Build(doc, dir.filePath("pictures"));
    const CString page = fromQString(dir.filePath("site/index.html"));
    for (auto _ : state) {
        CStringArray errors;
        if (!GeneratePage(doc, page, PageCommand::Publish, FALSE, &errors))
            state.SkipWithError("the page could not be written");
    }
    int files = 0;
    for (QDirIterator it(dir.filePath("site"), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++files;
    state.counters["files"] = files;
}
BENCHMARK(BM_GeneratePage1000)->Unit(benchmark::kMillisecond);

// What Preview costs on a page just opened: the page is read from its file
// and generated, with nothing measured or laid out before (the program-wide
// text caches are emptied between runs). Target: under 20 ms.
void BM_OpenAndGeneratePage1000(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("pictures");
    QDir(dir.path()).mkdir("site");
    const CString file = fromQString(dir.filePath("page.wzq"));
    {
        CVeltranoDoc doc;
        userpage::Build(doc, dir.filePath("pictures"));
        if (!doc.SaveToFile(file)) {
            state.SkipWithError("the page could not be saved");
            return;
        }
    }
    const CString page = fromQString(dir.filePath("site/index.html"));
    for (auto _ : state) {
        state.PauseTiming();
        CRichTextHost::ClearMeasureCache();
        CRichTextHost::DropSpareDocuments();
        state.ResumeTiming();
        CVeltranoDoc doc;
        CStringArray errors;
        if (!doc.OnOpenDocument(file) || doc.GetObjectCount() != userpage::kObjects)
            state.SkipWithError("the page could not be opened");
        else if (!GeneratePage(doc, page, PageCommand::Publish, FALSE, &errors))
            state.SkipWithError("the page could not be written");
    }
}
BENCHMARK(BM_OpenAndGeneratePage1000)->Unit(benchmark::kMillisecond);

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
