// Generating a user's page of 1,000 objects (bench/userpage.h) into a
// folder, as Publish does: the page, its copied pictures and generated files.
// The menu bar's script for menus of growing size (the time must grow in
// step with the items), and the page of a 5,000-item menu bar.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "objects/navigation/webmenubar.h"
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

// A menu of n items in wide submenus: ten top-level items, each with a
// submenu whose every tenth item opens a submenu of its own.
CMenuBarItemArray WideMenu(int n)
{
    CMenuBarItemArray top;
    for (int t = 0; t < 10; ++t) {
        CMenuBarItem main;
        main.m_strText = CString::Formatted("Main %d", t);
        main.m_strURL = "index.html";
        for (int i = 0; i < n / 10 - 1; ++i) {
            CMenuBarItem item;
            item.m_strText = CString::Formatted("Item %d", i);
            item.m_strURL = CString::Formatted("page%d.html", i);
            CMenuBarItemArray& into = main.m_subItems.IsEmpty() || i % 10 == 0
                ? main.m_subItems
                : main.m_subItems[main.m_subItems.GetSize() - 1].m_subItems;
            into.Add(item);
        }
        top.Add(main);
    }
    return top;
}

void BM_MenuBarScript(benchmark::State& state)
{
    CWebMenuBar bar(CRect(0, 0, 400, 24));
    bar.SetName("MenuBar1");
    bar.SetItems(WideMenu(static_cast<int>(state.range(0))));
    size_t bytes = 0;
    for (auto _ : state) {
        const CString html = bar.GetHTML(FALSE, FALSE);
        bytes = static_cast<size_t>(html.GetLength());
        benchmark::DoNotOptimize(html.c_str());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MenuBarScript)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The crafted page of a 5,000-item menu bar, generated as Publish does.
void BM_GenerateMenuBar5000(benchmark::State& state)
{
    CVeltranoDoc doc;
    if (!doc.OnOpenDocument(VELTRANO_TEST_DATA "/hostile/menubar-5000-items.wzq")) {
        state.SkipWithError("the page does not open");
        return;
    }
    QTemporaryDir dir;
    const CString page = fromQString(dir.filePath("index.html"));
    for (auto _ : state) {
        // The other objects' pictures are not beside the crafted file: only
        // the page itself must be written.
        CStringArray errors;
        bool written = false;
        GeneratePage(doc, page, PageCommand::Publish, FALSE, &errors, &written);
        if (!written)
            state.SkipWithError("the page could not be written");
    }
}
BENCHMARK(BM_GenerateMenuBar5000)->Unit(benchmark::kMillisecond);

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
