// The logo's export: a 600 x 150 logo with a shape shadow, a text shadow and
// a texture-filled text, rendered and written as a PNG (budget: 50 ms),
// next to ImageMagick's `convert` drawing comparable text with -annotate and
// -shadow into a PNG of the same size, in the same run.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

#include "objects/graphics/weblogo.h"
#include "platform/paths.h"

namespace {

const QString kConvert = QStringLiteral("/usr/bin/convert");

// The benchmark's logo: shadows under shape and text, textured text.
void Prepare(CWebLogo& logo)
{
    LogoValues v = logo.GetValues();
    v.text = "Veltrano Logo";
    v.fontSize = 72;
    v.shapeShadowX = 6;
    v.shapeShadowY = 6;
    v.shapeShadowOpacity = 120;
    v.textShadowX = 5;
    v.textShadowY = 5;
    v.textShadowOpacity = 160;
    v.fills[CWebLogo::Text] = {LogoTexture, 0, 0, 1, 48, "wood.png"};
    logo.SetValues(v);
}

void BM_LogoRenderAndExport(benchmark::State& state)
{
    QTemporaryDir dir;
    CWebLogo logo(CRect(0, 0, 600, 150));
    Prepare(logo);
    const CString file = paths::FromDiskPath(dir.filePath(QStringLiteral("logo.png")));
    for (auto _ : state) {
        if (logo.SaveAsPng(file) != 0) {
            state.SkipWithError("export failed");
            break;
        }
    }
}
BENCHMARK(BM_LogoRenderAndExport)->Unit(benchmark::kMillisecond);

// The rendering alone, without the PNG file.
void BM_LogoRenderOnly(benchmark::State& state)
{
    CWebLogo logo(CRect(0, 0, 600, 150));
    Prepare(logo);
    for (auto _ : state)
        benchmark::DoNotOptimize(logo.RenderPicture());
}
BENCHMARK(BM_LogoRenderOnly)->Unit(benchmark::kMillisecond);

// Comparable text: the same size and face, a textured fill, a blurred
// shadow under it, on a transparent 602 x 152 canvas, written as a PNG.
void BM_ImageMagickAnnotateShadow(benchmark::State& state)
{
    if (!QFile::exists(kConvert)) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString texture = CWebLogo::TexturesFolder() + QStringLiteral("/wood.png");
    const QString out = dir.filePath(QStringLiteral("im.png"));
    const QStringList args = {
        "-size", "602x152", "xc:none", "-font", "Liberation-Sans-Bold", "-pointsize", "72", "-gravity", "center",
        "-tile", texture, "-annotate", "+0+0", "Veltrano Logo",
        "(", "+clone", "-background", "black", "-shadow", "60x4+5+5", ")",
        "+swap", "-background", "none", "-layers", "merge", "+repage", out};
    for (auto _ : state) {
        QProcess run;
        run.start(kConvert, args);
        if (!run.waitForFinished(30000) || run.exitCode() != 0) {
            state.SkipWithError("convert failed");
            break;
        }
    }
}
BENCHMARK(BM_ImageMagickAnnotateShadow)->Unit(benchmark::kMillisecond);

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
