/*
 * Registers the widget test environment and makes pictures from a fixed formula, which tests can
 * write to disk and compare pixel by pixel.
 */
#include "images_env.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/paths.h"
#include "widgetenv.h"

namespace {

// Runs during static initialization, ahead of RUN_ALL_TESTS; gtest then owns the environment and
// deletes it.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_images"));

} // namespace

namespace images_test {

CRasterImage MakePattern(long width, long height)
{
    CRasterImage picture;
    picture.Create(width, height, 24);
    // Pixel (2, 3), for example, becomes RGB(74, 159, 43), from 2*37, 3*53 and 2*11 + 3*7.
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGB(static_cast<int>(x * 37 % 256), static_cast<int>(y * 53 % 256),
                                            static_cast<int>((x * 11 + y * 7) % 256)));
    return picture;
}

CString WritePicture(const QString& folder, const char* name, long width, long height)
{
    const CString path = paths::FromDiskPath(folder) + name;
    const CRasterImage picture = MakePattern(width, height);
    EXPECT_TRUE(picture.Save(path, CRasterImage::FormatFromExtension(path))) << path.c_str();
    return path;
}

bool SamePixels(const CRasterImage& a, const CRasterImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBpp() != b.GetBpp())
        return false;
    // Counts pixel bytes only, leaving out any padding at the row's end; equal width and depth
    // make it valid for both pictures.
    const size_t rowBytes = static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetBpp() / 8);
    for (long y = 0; y < a.GetHeight(); ++y)
        if (std::memcmp(a.GetBits(y), b.GetBits(y), rowBytes) != 0)
            return false;
    return true;
}

} // namespace images_test
