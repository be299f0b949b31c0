#pragma once
// Movie file headers built by hand: signature, version, length and the frame
// rectangle in twips, plain or zlib-compressed after the first 8 bytes.
#include <QByteArray>
#include <zlib.h>

namespace media_test {

inline QByteArray SwfRect(int widthPx, int heightPx)
{
    const int values[4] = {0, widthPx * 20, 0, heightPx * 20};
    const int nbits = 16;   // enough for sizes up to 1638 pixels
    QByteArray out;
    unsigned acc = 0;
    int filled = 0;
    auto put = [&](unsigned v, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            acc = (acc << 1) | ((v >> i) & 1u);
            if (++filled == 8) {
                out.append(static_cast<char>(acc));
                acc = 0;
                filled = 0;
            }
        }
    };
    put(nbits, 5);
    for (int v : values)
        put(static_cast<unsigned>(v), nbits);
    if (filled)
        out.append(static_cast<char>(acc << (8 - filled)));
    return out;
}

// The rectangle, then frame rate and count as the body that follows it.
inline QByteArray Swf(int widthPx, int heightPx, bool compressed)
{
    QByteArray body = SwfRect(widthPx, heightPx);
    body.append("\x00\x0c\x01\x00", 4);
    QByteArray file(compressed ? "CWS" : "FWS");
    file.append(char(6));
    const quint32 length = static_cast<quint32>(8 + body.size());
    for (int i = 0; i < 4; ++i)
        file.append(static_cast<char>(length >> (8 * i)));
    if (!compressed)
        return file + body;
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    QByteArray packed(static_cast<int>(size), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
             static_cast<uLong>(body.size()));
    packed.truncate(static_cast<int>(size));
    return file + packed;
}

} // namespace media_test
