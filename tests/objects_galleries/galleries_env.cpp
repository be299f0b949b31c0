#include "galleries_env.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/image/rasterimage.h"
#include "platform/paths.h"
#include "widgetenv.h"

namespace {

// The browser engine wants shared contexts before the application exists;
// the attribute does no harm to the programs without it.
const bool kSharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_galleries"));

} // namespace

namespace gallery_test {

CString MakePicture(const QString& folder, const char* name, int width, int height)
{
    CRasterImage picture;
    picture.Create(width, height, 24);
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGB(static_cast<int>(x * 37 % 256), static_cast<int>(y * 53 % 256), 90));
    const CString path = paths::Join(paths::FromDiskPath(folder), name);
    picture.Save(path, CRasterImage::FormatFromExtension(path));
    return path;
}

} // namespace gallery_test
