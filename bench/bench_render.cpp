// Rendering benchmarks: the GIF export path (octree palette, error
// diffusion, GIF file) on an 800 x 600 photographic picture, next to
// ImageMagick's `convert -colors 256` on the same picture in the same run.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>

#include "platform/image/rasterimage.h"
#include "render/colorquantizer.h"
#include "render/dib.h"
#include "render/gradient.h"
#include "render/picturewriter.h"

namespace {

// Smooth colour fields of several frequencies, soft highlights and sensor-like
// noise: many distinct colours with the gradual changes of a photograph.
QImage photographic()
{
    // RGB32 stores each pixel as one 32-bit value, which is what lets a scan line be written
    // through a QRgb pointer below.
    QImage img(800, 600, QImage::Format_RGB32);
    // The fixed seed gives one build the same picture in every run, so its timings stay
    // comparable.
    std::mt19937 rng(2024);
    std::normal_distribution<double> noise(0.0, 6.0);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double u = x / 800.0, v = y / 600.0;
            // Runs from 1 in the top row to almost 0 in the bottom one. At the top left pixel blue
            // is 120 + 120 - 0 = 240 before noise.
            const double sky = 1.0 - v;
            double r = 90 + 110 * sky * std::sin(2.1 * u + 0.4) + 35 * std::sin(9.0 * u * v + 1.3);
            double g = 110 + 80 * std::cos(3.3 * v - 1.1 * u) + 25 * std::sin(17.0 * u + 5.0 * v);
            double b = 120 + 120 * sky - 60 * v * std::cos(4.0 * u);
            // The highlight is centred on x = 0.68 * 800 = 544, y = 0.3 * 600 = 180. 80 pixels to
            // the right dx is 0.1, glow is exp(-0.4), about 0.67, and red gains about 80.
            const double dx = u - 0.68, dy = v - 0.3;
            const double glow = std::exp(-(dx * dx + dy * dy) * 40.0);
            r += 120 * glow;
            g += 100 * glow;
            b += 40 * glow;
            // Sums and noise can leave the range 0 to 255, and qRgb keeps only the low 8 bits: an
            // unclamped 260 would turn into 4, a dark speck in a bright area.
            auto clamp = [](double c) { return static_cast<int>(std::lround(std::min(255.0, std::max(0.0, c)))); };
            row[x] = qRgb(clamp(r + noise(rng)), clamp(g + noise(rng)), clamp(b + noise(rng)));
        }
    }
    return img;
}

// The temporary folder is created before the constructor's body runs, so the picture can be saved
// there. It is removed with its files when the fixture is destroyed.
struct Fixture
{
    Fixture()
    {
        picture = photographic();
        input = dir.filePath(QStringLiteral("photo.png"));
        // PNG is lossless, so the benchmarks that start from the file work on the same pixels as
        // those that use the picture in memory.
        picture.save(input, "PNG");
    }
    QTemporaryDir dir;
    QImage picture;
    QString input;
    QString out(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Built on the first call and shared by all later ones. Callers fetch it before their timing loop,
// which keeps making the picture out of the results.
const Fixture& fixture()
{
    static Fixture f;
    return f;
}

CString cstr(const QString& s)
{
    return CString(s.toStdString());
}

// Starts from the picture in memory, so no decoding is measured; each iteration writes to the same
// target path.
void BM_ExportGif(benchmark::State& state)
{
    const Fixture& f = fixture();
    CPictureWriter writer;
    const CString target = cstr(f.out("ours.gif"));
    for (auto _ : state) {
        if (!writer.SaveGif(f.picture, target))
            state.SkipWithError(writer.ErrorText().c_str());
    }
}
BENCHMARK(BM_ExportGif)->Unit(benchmark::kMillisecond);

// The same work from the PNG file, as convert does it.
void BM_ExportGifFromFile(benchmark::State& state)
{
    const Fixture& f = fixture();
    CPictureWriter writer;
    const CString input = cstr(f.input);
    const CString target = cstr(f.out("ours-file.gif"));
    for (auto _ : state) {
        // Loading is inside the loop on purpose, since convert has to decode the PNG too. If it
        // fails, the || skips the export.
        CRasterImage png;
        if (!png.Load(input) || !writer.SaveGif(png.ToQImage(), target))
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportGifFromFile)->Unit(benchmark::kMillisecond);

void BM_ImageMagickConvert(benchmark::State& state)
{
    const Fixture& f = fixture();
    // The quotes keep each path one word for the shell. The time includes starting the shell and
    // convert, as std::system returns only when the command has ended.
    const std::string command =
        "/usr/bin/convert '" + f.input.toStdString() + "' -colors 256 '" + f.out("im.gif").toStdString() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("convert failed");
    }
}
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond);

void BM_OctreePalette(benchmark::State& state)
{
    // Converted once, outside the timing. The quantizer gets a bare pointer into this vector, so
    // it must outlive the loop.
    const std::vector<BYTE> packed = dib::fromQImage(fixture().picture);
    for (auto _ : state) {
        // A new quantizer for each pass, so that its construction is measured and no colours carry
        // over from the pass before.
        CColorQuantizer q(256, 7);
        q.AddBitmapColors(packed.data());
        std::array<RGBQUAD, 256> palette{};
        q.GetPalette(palette.data());
        benchmark::DoNotOptimize(palette);
    }
}
BENCHMARK(BM_OctreePalette)->Unit(benchmark::kMillisecond);

void BM_LinearGradient(benchmark::State& state)
{
    QImage canvas(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        // The painter lives for one iteration and ends before the canvas it paints on, which is
        // reused.
        QPainter p(&canvas);
        CGradient().LinearGradient(p, CRect(0, 0, 800, 600), RGB(0, 0, 128), RGB(255, 255, 0), 30);
    }
}
BENCHMARK(BM_LinearGradient)->Unit(benchmark::kMillisecond);

void BM_RadialGradient(benchmark::State& state)
{
    QImage canvas(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&canvas);
        CGradient().RadialGradient(p, CRect(0, 0, 800, 600), RGB(255, 255, 255), RGB(0, 64, 0), FALSE);
    }
}
BENCHMARK(BM_RadialGradient)->Unit(benchmark::kMillisecond);

} // namespace

// No Qt application object is created. Painting on a QImage works without one, but a benchmark
// that draws text would need a QGuiApplication.
BENCHMARK_MAIN();
