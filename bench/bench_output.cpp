// Generating a page of 1,000 objects into a folder, as Publish does.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "model/webbase.h"
#include "output/htmlgenerator.h"
#include "platform/cp1252.h"

namespace {

// A text-like object with a fixed paragraph and a little head code.
class BenchObject : public CWebBase
{
public:
    BenchObject(const CRect& r, int n) : CWebBase(r), m_html(CString::Formatted(
        "<span style=\"font-family:Arial;font-size:13px;color:#000000\">Paragraph %d of the page, "
        "with <a href=\"page%d.html\">a link</a> and some words.</span>", n, n))
    {
        SetName(CString::Formatted("Text%d", n + 1));
    }
    CString GetHTML(BOOL, BOOL) override { return m_html; }
    CString GetHeadCode() override { return "<script type=\"text/javascript\" src=\"./common.js\"></script>\r\n"; }
    CString GetBackColorCSS() const override { return "#FFFFFF"; }

private:
    CString m_html;
};

void BM_WritePage1000(benchmark::State& state)
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<CWebBase>> owned;
    CWebObjectList list;
    for (int n = 0; n < 1000; ++n) {
        const int x = (n % 10) * 110, y = (n / 10) * 40;
        owned.push_back(std::make_unique<BenchObject>(CRect(x, y, x + 100, y + 30), n));
        list.push_back(owned.back().get());
    }
    const CString page = fromQString(dir.path()) + "/index.html";
    for (auto _ : state) {
        CHTMLGenerator::ResetZIndex();
        CHTMLGenerator gen;
        gen.Inputs().title = "Benchmark";
        gen.Inputs().charset = "ISO-8859-1";
        if (!gen.WritePage(list, page, FALSE))
            state.SkipWithError("the page could not be written");
    }
}
BENCHMARK(BM_WritePage1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
