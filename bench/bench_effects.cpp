// The image effects as an image replays its list over its picture each time
// the picture is loaded for drawing and each time the page is generated: the
// cost of one effect of each kind on a picture of a million pixels, and of a
// whole list at the limit the records keep (platform/archivelimits.h).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "objects/images/imageeffects.h"
#include "platform/archivelimits.h"
#include "platform/image/rasterimage.h"

namespace {

constexpr long kWidth = 1024;
constexpr long kHeight = 1024;

CRasterImage Picture()
{
    CRasterImage image;
    image.Create(kWidth, kHeight, 24);
    std::srand(7);
    for (long y = 0; y < kHeight; ++y) {
        BYTE* row = image.GetBits(y);
        for (long x = 0; x < kWidth * 3; ++x)
            row[x] = static_cast<BYTE>((x * 7 + y * 3 + std::rand() % 32) & 0xFF);
    }
    return image;
}

// Applies the effect type state.range(0), count times over, to a fresh copy
// of the picture in each iteration.
void ApplyEffect(benchmark::State& state, DWORD count)
{
    const CRasterImage source = Picture();
    const int type = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CRasterImage image = source;
        state.ResumeTiming();
        for (DWORD i = 0; i < count; ++i)
            imageeffects::Apply(image, type, CSize(kWidth, kHeight));
        benchmark::DoNotOptimize(image.GetBits(0));
    }
}

void BM_OneEffect(benchmark::State& state)
{
    ApplyEffect(state, 1);
}
// Every type with an operation.
BENCHMARK(BM_OneEffect)
    ->DenseRange(0, 3)
    ->DenseRange(6, 25)
    ->Arg(27)
    ->Unit(benchmark::kMillisecond);

// A list at the limit of the effects Image Tools add most (brightness,
// contrast), as one load or generate replays it.
void BM_ListAtTheLimit(benchmark::State& state)
{
    ApplyEffect(state, kMaxEffects);
}
BENCHMARK(BM_ListAtTheLimit)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
