#pragma once
// Published pictures read back by an independent decoder (Python's PIL):
// the format, the size, whether a transparent colour is set, how many
// pixels are transparent, and the alpha of chosen pixels.
#include <QPoint>
#include <QString>
#include <vector>

namespace graphics_test {

struct Decoded
{
    bool ok = false;
    QString error;          // why decoding did not run
    QString format;
    int width = 0;
    int height = 0;
    bool hasTransparency = false;
    int transparentPixels = 0;
    std::vector<int> alphas;   // one per asked point
};

// Decodes the file; when no Python with PIL is installed, ok is false and
// the test skips on a developer's machine (under CI=true it fails).
Decoded DecodeWithPil(const QString& path, const std::vector<QPoint>& points = {});

} // namespace graphics_test

// Skips the test when PIL is missing locally; fails under CI.
#define REQUIRE_DECODED(decoded)                                                      \
    do {                                                                              \
        if (!(decoded).ok) {                                                          \
            if (qEnvironmentVariableIsSet("CI"))                                      \
                FAIL() << (decoded).error.toStdString();                              \
            GTEST_SKIP() << (decoded).error.toStdString();                            \
        }                                                                             \
    } while (0)
