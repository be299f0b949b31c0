#pragma once
// The format codecs behind CRasterImage, one source file each. Decoders
// build the picture through its public interface and report failures with
// CRasterImage::SetError; encoders put their failure text in err.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/image/rasterimage.h"

namespace imagecodec {

// Whether data of this many bytes could hold w x h pixels at no better
// than pixelsPerByte, the format's best compression. Checked before the
// picture is allocated, so a few damaged bytes cannot claim gigabytes;
// small pictures always pass.
inline bool sizeFitsData(long long w, long long h, size_t dataSize, long long pixelsPerByte)
{
    const long long floor = 4LL * 1024 * 1024;
    return w * h <= std::max(floor, static_cast<long long>(dataSize) * pixelsPerByte);
}

bool decodeBmp(const BYTE* data, size_t size, CRasterImage& image);
bool decodeGif(const BYTE* data, size_t size, CRasterImage& image);
bool decodeJpeg(const BYTE* data, size_t size, CRasterImage& image);
bool decodePng(const BYTE* data, size_t size, CRasterImage& image);

bool encodeBmp(const CRasterImage& image, std::vector<BYTE>& out, CString& err);
bool encodeGif(const CRasterImage& image, std::vector<BYTE>& out, CString& err);
bool encodeJpeg(const CRasterImage& image, std::vector<BYTE>& out, CString& err);
bool encodePng(const CRasterImage& image, std::vector<BYTE>& out, CString& err);

} // namespace imagecodec
