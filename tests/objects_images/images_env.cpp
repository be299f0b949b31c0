#include "images_env.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "platform/paths.h"
#include "platform/userfolders.h"
#include "widgetenv.h"

namespace {


const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_objects_images"));
int s_folders = 0;

} // namespace

namespace images_test {

QString TempFolder()
{
    const QString folder = WidgetTestEnvironment::HomePath() + QString("/case%1/").arg(++s_folders);
    QDir().mkpath(folder);
    return folder;
}

CRasterImage MakePattern(long width, long height)
{
    CRasterImage picture;
    picture.Create(width, height, 24);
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
    const size_t rowBytes = static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetBpp() / 8);
    for (long y = 0; y < a.GetHeight(); ++y)
        if (std::memcmp(a.GetBits(y), b.GetBits(y), rowBytes) != 0)
            return false;
    return true;
}

Bytes& Bytes::base(int version, const CRect& r, const char* name)
{
    u32(7).u32(0xFFFFFFFF).u32(0xFFFFFFFF);
    u32(r.left).u32(r.top).u32(r.right).u32(r.bottom);
    u32(0xFFFFFF).u32(1).u32(0).u32(0);
    str("").str("").str("");
    u32(0);
    if (version >= 900) {
        str(name).u32(1);
        u16(0);   // no events
    }
    return *this;
}

} // namespace images_test
