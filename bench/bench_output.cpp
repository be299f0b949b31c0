// Generating a user's page of 1,000 objects (bench/userpage.h) into a
// folder, as Publish does: the page, its copied pictures and generated files.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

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

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
