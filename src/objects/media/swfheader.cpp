#include "objects/media/swfheader.h"

#include <QFile>
#include <zlib.h>

#include "platform/paths.h"

namespace {

// The frame rectangle needs at most 5 + 4 * 31 bits = 17 bytes.
constexpr int kRectBytes = 17;

// Reads count bits from data (most significant first) at bit position pos;
// false when they run past the end.
bool ReadBits(const unsigned char* data, int size, int& pos, int count, unsigned& out)
{
    if (pos + count > size * 8)
        return false;
    out = 0;
    for (int i = 0; i < count; ++i, ++pos)
        out = (out << 1) | ((data[pos / 8] >> (7 - pos % 8)) & 1u);
    return true;
}

int SignExtend(unsigned value, int bits)
{
    if (bits == 0)
        return 0;
    const unsigned sign = 1u << (bits - 1);
    return static_cast<int>((value ^ sign) - sign);
}

SwfSize ReadRect(const unsigned char* data, int size)
{
    SwfSize result;
    int pos = 0;
    unsigned nbits = 0;
    if (!ReadBits(data, size, pos, 5, nbits))
        return result;
    int v[4] = {};
    for (int& value : v) {
        unsigned raw = 0;
        if (!ReadBits(data, size, pos, static_cast<int>(nbits), raw))
            return result;
        value = SignExtend(raw, static_cast<int>(nbits));
    }
    const long long w = (static_cast<long long>(v[1]) - v[0]) / 20;
    const long long h = (static_cast<long long>(v[3]) - v[2]) / 20;
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF)
        return result;
    result.width = static_cast<int>(w);
    result.height = static_cast<int>(h);
    result.valid = true;
    return result;
}

} // namespace

SwfSize ReadSwfSize(const QByteArray& bytes)
{
    // Signature (3), version (1), file length (4), then the frame rectangle.
    if (bytes.size() < 9)
        return {};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const QByteArray signature = bytes.left(3);
    if (signature == "FWS")
        return ReadRect(data + 8, static_cast<int>(bytes.size()) - 8);
    if (signature != "CWS")
        return {};
    // Everything after the first 8 bytes is one zlib stream; only its first
    // bytes are needed.
    unsigned char out[kRectBytes] = {};
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return {};
    zs.next_in = const_cast<unsigned char*>(data + 8);
    zs.avail_in = static_cast<uInt>(bytes.size() - 8);
    zs.next_out = out;
    zs.avail_out = sizeof out;
    const int rc = inflate(&zs, Z_SYNC_FLUSH);
    const int produced = static_cast<int>(sizeof out - zs.avail_out);
    inflateEnd(&zs);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        return {};
    return ReadRect(out, produced);
}

SwfSize ReadSwfSizeFromFile(const CString& path)
{
    QFile file(paths::ToDiskPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The header of a compressed file may need a few hundred input bytes.
    return ReadSwfSize(file.read(4096));
}
