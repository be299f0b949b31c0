/*
 * Builds test pictures from formulas and offers the comparison and process helpers that the image
 * tests rely on. The pictures depend only on their arguments and, for the noisy one, on a fixed
 * seed, so a decoded file can be compared with a picture made the same way. Failures are reported
 * through return values or the ok flag, and the calling test decides what they mean.
 */
#include "imagetestutil.h"

#include <QFile>
#include <QProcess>
#include <cstdlib>

CRasterImage makeGradient(long w, long h, int bpp)
{
    CRasterImage image;
    // An 8-bit gradient is drawn at 24 bits first and reduced at the end, since its colours are
    // computed before any palette exists.
    image.Create(w, h, bpp == 8 ? 24 : bpp);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x) {
            // The divisor makes the last column reach exactly 255, and max keeps it from being 0
            // for a picture one pixel wide. Blue runs from 64 to 191 and alpha from 255 down to
            // 55.
            const BYTE r = static_cast<BYTE>(x * 255 / std::max(1L, w - 1));
            const BYTE g = static_cast<BYTE>(y * 255 / std::max(1L, h - 1));
            const BYTE b = static_cast<BYTE>((x + y) * 127 / std::max(1L, w + h - 2) + 64);
            const BYTE a = static_cast<BYTE>(255 - (x * 200 / std::max(1L, w - 1)));
            image.SetPixelColor(x, y, RGBQUAD{b, g, r, a}, true);
        }
    if (bpp == 8)
        image.DecreaseBpp(8, false);
    return image;
}

CRasterImage makeFlat(long w, long h, int bpp, RGBQUAD c)
{
    CRasterImage image;
    image.Create(w, h, bpp);
    if (bpp == 8) {
        image.SetPalette(&c, 1);
        return image; // every index is 0
    }
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            image.SetPixelColor(x, y, c, true);
    return image;
}

CRasterImage makePhoto(long w, long h)
{
    CRasterImage image;
    image.Create(w, h, 24);
    // The fixed seed repeats the same noise on every call; it also resets the sequence for other
    // users of rand.
    std::srand(7);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x) {
            const int noise = std::rand() % 21 - 10;
            // A disc around (w/3, h/2) with radius h/4: at 64 x 64 the centre is (21, 32) and the
            // radius 16. Its edge gives the green channel a sharp step.
            const bool disc = (x - w / 3) * (x - w / 3) + (y - h / 2) * (y - h / 2) < (h / 4) * (h / 4);
            int r = static_cast<int>(x * 255 / w) + noise;
            int g = disc ? 200 + noise : static_cast<int>(y * 255 / h) + noise;
            int b = static_cast<int>((x ^ y) & 0x3F) + 100 + noise;
            // Noise can push a channel out of range: red at x = 0 with noise -10 would wrap to 246
            // without the clamp.
            auto clamp = [](int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); };
            image.SetPixelColor(x, y, RGBQUAD{clamp(b), clamp(g), clamp(r), 255});
        }
    return image;
}

CRasterImage makeIndexed(long w, long h)
{
    CRasterImage image;
    image.Create(w, h, 8);
    std::vector<RGBQUAD> pal;
    // Entry 3 becomes blue 48, green 207, red 231. The 16 entries all differ, so a mixed-up
    // palette order shows.
    for (int i = 0; i < 16; ++i)
        pal.push_back(RGBQUAD{BYTE(i * 16), BYTE(255 - i * 16), BYTE((i * 77) & 0xFF), 0});
    image.SetPalette(pal.data(), 16);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            image.SetPixelIndex(x, y, static_cast<BYTE>((x + y) % 16));
    image.SetTransIndex(3);
    return image;
}

int maxChannelDifference(const CRasterImage& a, const CRasterImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return -1;
    // Alpha counts only when both pictures have it, so a format that drops alpha is judged by its
    // colours.
    const bool alpha = a.AlphaIsValid() && b.AlphaIsValid();
    int worst = 0;
    for (long y = 0; y < a.GetHeight(); ++y)
        for (long x = 0; x < a.GetWidth(); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            worst = std::max({worst, std::abs(p.rgbRed - q.rgbRed), std::abs(p.rgbGreen - q.rgbGreen),
                              std::abs(p.rgbBlue - q.rgbBlue), alpha ? std::abs(p.rgbReserved - q.rgbReserved) : 0});
        }
    return worst;
}

QString runProgram(const QString& program, const QStringList& args, bool* ok)
{
    QProcess process;
    process.start(program, args);
    // False when the program did not start or ran longer than 60 seconds. The flag is written in
    // either case, so ok must not be null.
    const bool done = process.waitForFinished(60000);
    *ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return *ok ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

QString pythonWithPil()
{
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        bool ok = false;
        // The exit code of the import tells whether this interpreter has PIL, so one without it is
        // passed over for the next.
        runProgram(candidate, {"-c", "import PIL"}, &ok);
        if (ok)
            return candidate;
    }
    return QString();
}

std::vector<BYTE> readFileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return std::vector<BYTE>(data.begin(), data.end());
}
