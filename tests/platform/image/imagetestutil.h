#pragma once
// Pictures made in code and small helpers shared by the image tests.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/image/rasterimage.h"

// w x h picture whose colours vary smoothly across it (and alpha too at 32 bits).
CRasterImage makeGradient(long w, long h, int bpp);

// w x h picture in one colour.
CRasterImage makeFlat(long w, long h, int bpp, RGBQUAD c);

// A "photographic" picture: smooth shading with edges and fine noise.
CRasterImage makePhoto(long w, long h);

// 8-bit picture with a 16-colour palette, index (x + y) % 16, transparent index 3.
CRasterImage makeIndexed(long w, long h);

// Largest difference of any channel between two pictures of the same size
// (alpha included when both have it); -1 when the sizes differ.
int maxChannelDifference(const CRasterImage& a, const CRasterImage& b);

// Runs a program; its standard output, or an empty string with ok false.
QString runProgram(const QString& program, const QStringList& args, bool* ok);

// A Python with PIL, or an empty string when none is installed.
QString pythonWithPil();

std::vector<BYTE> readFileBytes(const QString& path);
