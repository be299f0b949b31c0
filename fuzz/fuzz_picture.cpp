// Pictures in every format the image kit reads (BMP, GIF, JPEG, PNG). A
// picture that reads must write again as PNG.
#include <cstdint>
#include <vector>

#include "fuzzenv.h"
#include "platform/image/rasterimage.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CRasterImage image;
    if (!image.Decode(data, size))
        return 0;
    if (image.GetWidth() * image.GetHeight() > 1024 * 1024)
        return 0;   // writing big pictures only costs time
    std::vector<BYTE> png;
    if (!image.Encode(png, ImageFormat::Png))
        fuzzenv::Broken(image.GetLastError().c_str());
    return 0;
}
