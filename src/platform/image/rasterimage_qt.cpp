// Conversion to and from QImage, for drawing and for pictures painted by Qt.
#include <QImage>

#include "platform/image/rasterimage.h"

// Pixels are copied into a new image; an empty picture gives a null one. For 24 and 32 bits only
// the alpha channel is carried over, not a transparent colour.
QImage CRasterImage::ToQImage() const
{
    if (!IsValid())
        return QImage();
    if (m_bpp == 8) {
        QImage image(static_cast<int>(m_width), static_cast<int>(m_height), QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < GetNumColors(); ++i) {
            const RGBQUAD& c = m_palette[static_cast<size_t>(i)];
            table.append(qRgba(c.rgbRed, c.rgbGreen, c.rgbBlue, i == m_transIndex ? 0 : 255));
        }
        // Indices past the palette must still name a colour table entry.
        while (table.size() < 256)
            table.append(qRgba(0, 0, 0, 255));
        image.setColorTable(table);
        // Copying goes row by row because QImage has its own row length; only m_width bytes are
        // taken, never the padding.
        for (long y = 0; y < m_height; ++y)
            std::copy_n(GetBits(y), m_width, image.scanLine(static_cast<int>(y)));
        return image;
    }
    QImage image(static_cast<int>(m_width), static_cast<int>(m_height),
                 m_bpp == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int n = m_bpp / 8;
    for (long y = 0; y < m_height; ++y) {
        const BYTE* in = GetBits(y);
        // A QRgb is one 32-bit value, so qRgba packs the separate blue, green, red bytes without
        // depending on the machine's byte order.
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (long x = 0; x < m_width; ++x, in += n)
            out[x] = qRgba(in[2], in[1], in[0], n == 4 ? in[3] : 255);
    }
    return image;
}

// An Indexed8 image keeps its indices and colour table; others become 24 or 32 bits depending on
// whether their format has alpha. A null image empties this picture.
bool CRasterImage::CreateFromQImage(const QImage& source)
{
    if (source.isNull()) {
        Destroy();
        return SetError("empty QImage");
    }
    if (source.format() == QImage::Format_Indexed8) {
        if (!Create(source.width(), source.height(), 8))
            return false;
        const QList<QRgb> table = source.colorTable();
        std::vector<RGBQUAD> pal;
        int trans = -1;
        for (int i = 0; i < table.size() && i < 256; ++i) {
            const QRgb c = table[i];
            pal.push_back(RGBQUAD{BYTE(qBlue(c)), BYTE(qGreen(c)), BYTE(qRed(c)), 0});
            // Only one index can be transparent, so the first entry with alpha 0 wins: with
            // entries 3 and 7 both clear, 3 is chosen. Entry 7 and partly transparent entries keep
            // just their colour.
            if (trans < 0 && qAlpha(c) == 0)
                trans = i;
        }
        // An image without a colour table keeps the grey ramp that Create set up.
        if (!pal.empty())
            SetPalette(pal.data(), static_cast<int>(pal.size()));
        for (long y = 0; y < m_height; ++y)
            std::copy_n(source.constScanLine(static_cast<int>(y)), m_width, GetBits(y));
        SetTransIndex(trans);
        return true;
    }
    const bool alpha = source.hasAlphaChannel();
    // Converting first leaves the loop a single 32-bit layout to read. ARGB32 is not
    // premultiplied, so premultiplied sources get their plain colours back here.
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (!Create(image.width(), image.height(), alpha ? 32 : 24))
        return false;
    const int n = m_bpp / 8;
    for (long y = 0; y < m_height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
        BYTE* out = GetBits(y);
        for (long x = 0; x < m_width; ++x, out += n) {
            out[0] = static_cast<BYTE>(qBlue(in[x]));
            out[1] = static_cast<BYTE>(qGreen(in[x]));
            out[2] = static_cast<BYTE>(qRed(in[x]));
            if (n == 4)
                out[3] = static_cast<BYTE>(qAlpha(in[x]));
        }
    }
    return true;
}
