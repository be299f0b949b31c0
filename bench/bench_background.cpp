// A form whose background picture is a single pixel, tiled: one repaint of
// the view showing it, for a form of 800 x 600 and for one of 100,000 x
// 100,000 seen from its middle. Target: each repaint under 2 ms; only the
// part the view shows is tiled, so the huge form costs what the small one
// costs.
#include "benchmain.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/forms/webform.h"
#include "platform/cp1252.h"
#include "shell/appsettings.h"

namespace {

constexpr QRgb kPixel = 0xFF5AA0DC;   // RGB(90, 160, 220)

struct TiledForm
{
    TiledForm(int width, int height)
    {
        CanvasSettings() = CAppSettings();
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(kPixel);
        const QString path = folder.filePath(QStringLiteral("pixel.png"));
        pixel.save(path, "PNG");
        auto* form = new CWebForm(CRect(0, 0, width, height));
        doc.AddObject(form);
        form->SetGrid(0, 10, 10);
        form->SetBackImage(fromQString(path));
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(840, 640);
        // Shown, so the viewport has its size before the first picture is
        // made for it.
        view->show();
        QCoreApplication::processEvents();
        view->OnInitialUpdate();
        view->SetPageSize(CSize(width, height));
        view->ScrollTo(width / 2 - 400, height / 2 - 300);
    }

    QTemporaryDir folder;
    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

void BM_RepaintTiledForm(benchmark::State& state)
{
    TiledForm page(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QWidget* viewport = page.view->viewport();
    QImage picture(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&picture);   // the first paint loads the picture
    for (const QPoint at : {QPoint(400, 300), QPoint(100, 580), QPoint(790, 40)})
        if (picture.pixel(at) != kPixel)
            state.SkipWithError("the form's picture is not drawn");
    for (auto _ : state) {
        viewport->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    const QPoint scroll = page.view->ScrollPosition();
    state.counters["scroll_x"] = scroll.x();
    state.counters["scroll_y"] = scroll.y();
    state.counters["painted_pixels"] = static_cast<double>(viewport->width()) * viewport->height();
}
BENCHMARK(BM_RepaintTiledForm)
    ->Args({800, 600})
    ->Args({100000, 100000})
    ->ArgNames({"width", "height"})
    ->Unit(benchmark::kMillisecond);

// The page's own background picture, a single pixel, under an empty page of
// 100,000 x 100,000 seen from its middle: the same target.
void BM_RepaintTiledPage(benchmark::State& state)
{
    CanvasSettings() = CAppSettings();
    QTemporaryDir folder;
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(kPixel);
    const QString path = folder.filePath(QStringLiteral("pixel.png"));
    pixel.save(path, "PNG");
    CVeltranoDoc doc;
    CPageSettings settings = doc.GetSettings();
    settings.m_nPageWidth = 100000;
    settings.m_nPageHeight = 100000;
    settings.m_strBackgroundImage = fromQString(path);
    doc.SetSettings(settings);
    CVeltranoView view(&doc);
    view.resize(840, 640);
    view.show();
    QCoreApplication::processEvents();
    view.OnInitialUpdate();
    view.SetPageSize(CSize(100000, 100000));
    view.ScrollTo(50000, 50000);
    QWidget* viewport = view.viewport();
    QImage picture(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&picture);
    for (const QPoint at : {QPoint(400, 300), QPoint(100, 580), QPoint(790, 40)})
        if (picture.pixel(at) != kPixel)
            state.SkipWithError("the page's picture is not drawn");
    for (auto _ : state) {
        viewport->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_RepaintTiledPage)->Unit(benchmark::kMillisecond);

} // namespace

VELTRANO_GUI_BENCHMARK_MAIN()
