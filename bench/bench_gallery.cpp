// Publishing a photo gallery of 100 pictures (640 x 480 JPEGs) with framed
// PNG thumbnails: its table and its files (copies and thumbnails), next to
// ImageMagick's `convert -thumbnail` making the same 100 thumbnails at the
// same size in one command, in the same run.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "objects/galleries/webphotogallery.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"

namespace {

const QString kConvert = QStringLiteral("/usr/bin/convert");
constexpr int kPictures = 100;

// The 100 pictures, made once: smooth colour fields with some detail, as
// photos have.
const QTemporaryDir& Pictures()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        for (int i = 0; i < kPictures; ++i) {
            CRasterImage picture;
            picture.Create(640, 480, 24);
            for (long y = 0; y < 480; ++y)
                for (long x = 0; x < 640; ++x)
                    picture.SetPixelColor(x, y, RGB(static_cast<int>((x + i * 7) % 256), static_cast<int>(y / 2),
                                                    static_cast<int>((x * y / 97 + i) % 256)));
            picture.Save(paths::FromDiskPath(dir.filePath(QString("photo%1.jpg").arg(i, 3, 10, QChar('0')))),
                         ImageFormat::Jpeg);
        }
        return true;
    }();
    (void)made;
    return dir;
}

// Ten columns of ten rows in the "Silver" frame style.
void Fill(CWebPhotoGallery& gallery)
{
    for (int i = 0; i < kPictures; ++i)
        gallery.AddPicture(paths::FromDiskPath(Pictures().filePath(QString("photo%1.jpg").arg(i, 3, 10, QChar('0')))),
                           "Photo");
    gallery.SetColumns(10);
    gallery.SetFrameStyle("Silver");
    gallery.SetGenerateThumbs(1);
}

CRect GalleryRect() { return CRect(0, 0, 1600, 1300); }

void BM_GalleryGenerate100(benchmark::State& state)
{
    CWebPhotoGallery gallery(GalleryRect());
    gallery.SetName("PhotoGallery1");
    Fill(gallery);
    QTemporaryDir out;
    const CString folder = paths::FromDiskPath(out.path()) + "/";
    for (auto _ : state) {
        benchmark::DoNotOptimize(gallery.GetHTML(TRUE, FALSE));
        if (!gallery.ExportFiles(folder)) {
            state.SkipWithError("export failed");
            break;
        }
    }
    const CSize size = gallery.GetImageSize(0);
    state.SetLabel(QString("thumbnails %1x%2").arg(size.cx).arg(size.cy).toStdString());
}
BENCHMARK(BM_GalleryGenerate100)->Unit(benchmark::kMillisecond);

// The same thumbnails (the displayed size of the first one, frame
// included) from one ImageMagick command.
void BM_ImageMagickThumbnail100(benchmark::State& state)
{
    if (!QFile::exists(kConvert)) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    CWebPhotoGallery gallery(GalleryRect());
    Fill(gallery);
    const CSize size = gallery.GetImageSize(0);
    QTemporaryDir out;
    QStringList args;
    for (int i = 0; i < kPictures; ++i)
        args << Pictures().filePath(QString("photo%1.jpg").arg(i, 3, 10, QChar('0')));
    args << "-thumbnail" << QString("%1x%2!").arg(size.cx).arg(size.cy) << out.filePath("tn_%03d.png");
    for (auto _ : state) {
        QProcess run;
        run.start(kConvert, args);
        if (!run.waitForFinished(120000) || run.exitCode() != 0) {
            state.SkipWithError("convert failed");
            break;
        }
    }
    state.SetLabel(QString("thumbnails %1x%2").arg(size.cx).arg(size.cy).toStdString());
}
BENCHMARK(BM_ImageMagickThumbnail100)->Unit(benchmark::kMillisecond);

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
