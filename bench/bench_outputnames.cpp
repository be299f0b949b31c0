// Generating pages whose galleries hold many pictures of one name, each
// from a folder of its own: every copy and every thumbnail needs a name of
// its own from the one register of the generate, so the cost per picture
// must stay the same however many pictures share the name. One gallery of
// 1,000 and of 10,000 pictures, and two such galleries on one page; one
// gallery of 20,000 writes as many files as two of 10,000.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "objects/galleries/webphotogallery.h"
#include "output/htmlgenerator.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"

namespace {

// "a.png" in each of count folders, made once for the largest run; each
// picture differs from the others by one pixel.
const std::vector<CString>& Pictures(int count)
{
    static QTemporaryDir dir;
    static std::vector<CString> paths;
    for (int i = static_cast<int>(paths.size()); i < count; ++i) {
        const QString folder = dir.filePath(QString::number(i));
        QDir().mkpath(folder);
        CRasterImage picture;
        picture.Create(4, 3, 24);
        picture.SetPixelColor(0, 0, RGB(i % 256, (i / 256) % 256, 7));
        const CString path = paths::FromDiskPath(folder + "/a.png");
        picture.Save(path, ImageFormat::Png, WriteMode::Regenerable);
        paths.push_back(path);
    }
    return paths;
}

std::unique_ptr<CWebPhotoGallery> Gallery(int pictures, int index)
{
    auto gallery = std::make_unique<CWebPhotoGallery>(CRect(0, index * 40000, 12000, index * 40000 + 36000));
    gallery->SetName(CString::Formatted("PhotoGallery%d", index + 1));
    gallery->SetColumns(100);
    gallery->SetGenerateThumbs(1);
    // Each gallery its own pictures, all named alike.
    const std::vector<CString>& all = Pictures(pictures * (index + 1));
    for (int i = pictures * index; i < pictures * (index + 1); ++i)
        gallery->AddPicture(all[static_cast<size_t>(i)], "");
    return gallery;
}

// Arguments: pictures in each gallery, galleries on the page.
void BM_GenerateGalleriesOfOneName(benchmark::State& state)
{
    const int pictures = static_cast<int>(state.range(0));
    const int galleries = static_cast<int>(state.range(1));
    std::vector<std::unique_ptr<CWebPhotoGallery>> owned;
    CWebObjectList objects;
    for (int g = 0; g < galleries; ++g) {
        owned.push_back(Gallery(pictures, g));
        objects.push_back(owned.back().get());
    }
    QTemporaryDir out;
    const CString page = paths::FromDiskPath(out.path()) + "/page.html";
    for (auto _ : state) {
        CHTMLGenerator generator;
        CHTMLGenerator::ResetZIndex();
        if (!generator.WritePage(objects, page, FALSE)) {
            state.SkipWithError("generate failed");
            break;
        }
    }
    // Every picture and thumbnail under a name of its own, and the page.
    const qsizetype files = QDir(out.path()).entryList(QDir::Files).size();
    if (files != 2 * static_cast<qsizetype>(pictures) * galleries + 1)
        state.SkipWithError("files were written over one another");
    state.counters["files"] = static_cast<double>(files);
    state.counters["per picture"] = benchmark::Counter(static_cast<double>(pictures) * galleries,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateGalleriesOfOneName)
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
