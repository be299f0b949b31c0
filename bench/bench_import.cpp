// HTML import of a page of 5,000 elements (paragraphs with bold words, a
// form of edit boxes and check boxes, pictures) into a new page, next to
// what the browser engine alone takes to load and lay the same page out,
// and the mapping alone on the walker's output. The whole import is meant
// to stay within three times the engine's own load.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <unistd.h>

#include "import/htmlimporter.h"
#include "import/picturefetch.h"
#include "importui/importrun.h"
#include "importui/pageloader.h"
#include "model/veltranodoc.h"
#include "platform/paths.h"
#include "platform/userfolders.h"
#include "runbenchmarks.h"

namespace {

QTemporaryDir* s_site = nullptr;

QUrl PageUrl()
{
    static QUrl url;
    if (!url.isEmpty())
        return url;
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(s_site->path() + "/pic.png");
    QString html = "<html><head><title>Bench</title></head><body>\n";
    // 2 x 2,000 + 600 + 300 + 100 = 5,000 elements besides the page's own.
    for (int i = 0; i < 2000; ++i)
        html += QStringLiteral("<p>Paragraph %1 with a <b>bold</b> word.</p>\n").arg(i);
    html += "<form action=\"x.php\">\n";
    for (int i = 0; i < 600; ++i)
        html += QStringLiteral("<input type=\"text\" name=\"f%1\" value=\"v%1\">\n").arg(i);
    for (int i = 0; i < 300; ++i)
        html += QStringLiteral("<input type=\"checkbox\" name=\"c%1\">\n").arg(i);
    html += "</form>\n";
    for (int i = 0; i < 100; ++i)
        html += "<img src=\"pic.png\" alt=\"p\">\n";
    html += "</body></html>\n";
    QFile page(s_site->path() + "/page.html");
    page.open(QIODevice::WriteOnly);
    page.write(html.toUtf8());
    url = QUrl::fromLocalFile(page.fileName());
    return url;
}

void BM_EngineLoadOnly(benchmark::State& state)
{
    htmlimport::PageLoader loader;
    const QUrl url = PageUrl();
    for (auto _ : state)
        if (!loader.LoadOnly(url))
            state.SkipWithError("the page did not load");
}
BENCHMARK(BM_EngineLoadOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The whole import of a page into a new page, as the import command does.
void ImportIntoNewPages(benchmark::State& state, const QUrl& url)
{
    htmlimport::PageLoader loader;
    size_t objects = 0;
    for (auto _ : state) {
        htmlimport::ImportRun run = htmlimport::RunImport(url, loader, CVeltranoDoc::GetImagesFolder());
        if (!run.loaded)
            state.SkipWithError("the page did not load");
        CVeltranoDoc doc;
        htmlimport::FillDocument(run.result, doc);
        objects = static_cast<size_t>(doc.GetObjectCount());
    }
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_ImportPage(benchmark::State& state) { ImportIntoNewPages(state, PageUrl()); }
BENCHMARK(BM_ImportPage)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The crafted page of tens of thousands of table cells: the engine's load
// alone, and the whole import into a new page.
QUrl HostileTableUrl()
{
    return QUrl::fromLocalFile(QStringLiteral(VELTRANO_TEST_DATA "/hostile/import-table-400-rows.html"));
}

void BM_EngineLoadOnlyHostileTable(benchmark::State& state)
{
    htmlimport::PageLoader loader;
    for (auto _ : state)
        if (!loader.LoadOnly(HostileTableUrl()))
            state.SkipWithError("the page did not load");
}
BENCHMARK(BM_EngineLoadOnlyHostileTable)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ImportHostileTable(benchmark::State& state) { ImportIntoNewPages(state, HostileTableUrl()); }
BENCHMARK(BM_ImportHostileTable)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_MappingOnly(benchmark::State& state)
{
    htmlimport::PageLoader loader;
    QByteArray json;
    htmlimport::ImportedPage page;
    if (!loader.Load(PageUrl(), json) || !htmlimport::ParseImportedPage(json, page)) {
        state.SkipWithError("the page did not load");
        return;
    }
    for (auto _ : state) {
        htmlimport::TemporaryPictureFetcher fetcher;
        htmlimport::ImportResult result = htmlimport::ImportPage(page, fetcher, CVeltranoDoc::GetImagesFolder());
        benchmark::DoNotOptimize(result.objects.data());
    }
}
BENCHMARK(BM_MappingOnly)->Unit(benchmark::kMillisecond);

// The mapping with every picture left where it is: the objects alone.
class NoFetch : public htmlimport::PictureFetcher
{
public:
    CString Fetch(const CString&, const CString&) override { return CString(); }
};

void BM_MappingWithoutPictures(benchmark::State& state)
{
    htmlimport::PageLoader loader;
    QByteArray json;
    htmlimport::ImportedPage page;
    if (!loader.Load(PageUrl(), json) || !htmlimport::ParseImportedPage(json, page)) {
        state.SkipWithError("the page did not load");
        return;
    }
    for (auto _ : state) {
        NoFetch fetcher;
        htmlimport::ImportResult result = htmlimport::ImportPage(page, fetcher, CVeltranoDoc::GetImagesFolder());
        benchmark::DoNotOptimize(result.objects.data());
    }
}
BENCHMARK(BM_MappingWithoutPictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QTemporaryDir home;   // settings and pictures stay out of the user's folders
    qputenv(userfolders::kHomeVariable, home.path().toLocal8Bit());
    QDir().mkpath(paths::ToDiskPath(CVeltranoDoc::GetImagesFolder()));
    QTemporaryDir site;
    s_site = &site;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
