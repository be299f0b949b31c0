// Reducing a rendered picture to a 256-colour GIF, as the kinds that publish
// GIF pictures do: error-diffused reduction to a given palette, then saving.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/image/rasterimage.h"

namespace {

// Smooth shading, hard edges and grain, like a photo or an anti-aliased drawing.
CRasterImage photoLike(long w, long h)
{
    CRasterImage image;
    image.Create(w, h, 24);
    std::srand(11);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x) {
            const double fx = double(x) / w, fy = double(y) / h;
            const bool inside = (fx - 0.6) * (fx - 0.6) + (fy - 0.4) * (fy - 0.4) < 0.05;
            const int grain = std::rand() % 17 - 8;
            auto clamp = [](double v) { return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
            const double r = inside ? 230 - 90 * fy : 60 + 150 * fx + 30 * std::sin(fy * 9);
            const double g = inside ? 120 + 60 * fx : 90 + 100 * fy;
            const double b = inside ? 40 : 180 - 120 * fx * fy;
            image.SetPixelColor(x, y, RGBQUAD{clamp(b + grain), clamp(g + grain), clamp(r + grain), 255});
        }
    return image;
}

// A 256-colour palette spread over the colour cube (8 x 8 x 4 levels).
std::vector<RGBQUAD> givenPalette()
{
    std::vector<RGBQUAD> pal;
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b)
                pal.push_back(RGBQUAD{BYTE(b * 85), BYTE(g * 36), BYTE(r * 36), 0});
    return pal;
}

void BM_DecreaseBppErrorDiffusion(benchmark::State& state)
{
    const CRasterImage source = photoLike(800, 600);
    const auto pal = givenPalette();
    for (auto _ : state) {
        state.PauseTiming();
        CRasterImage image = source;
        state.ResumeTiming();
        image.DecreaseBpp(8, true, pal.data(), 256);
        benchmark::DoNotOptimize(image.GetBits(0));
    }
}
BENCHMARK(BM_DecreaseBppErrorDiffusion)->Unit(benchmark::kMillisecond);

void BM_SaveGif(benchmark::State& state)
{
    CRasterImage image = photoLike(800, 600);
    const auto pal = givenPalette();
    image.DecreaseBpp(8, true, pal.data(), 256);
    image.SetTransIndex(0);
    std::vector<BYTE> bytes;
    for (auto _ : state) {
        image.Encode(bytes, ImageFormat::Gif);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveGif)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
