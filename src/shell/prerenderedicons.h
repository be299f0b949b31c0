#pragma once
// The command icons rendered from their SVG files at build time
// (tools/rendericons.cpp) at the one size the tool bars and menus draw them,
// and the shell's other pictures at their own size: their pixels, ready to
// draw.
#include <QImage>

struct PrerenderedIcon
{
    const char* key;              // the SVG file's name without ".svg"
    const unsigned int* pixels;   // width x height, 32-bit premultiplied ARGB, row by row
    int width;
    int height;

    // The pixels as an image; it shares the program's copy, so it is cheap
    // and must not be written to.
    QImage Image() const
    {
        return QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4,
                      QImage::Format_ARGB32_Premultiplied);
    }
};

// The side of the square every icon was fitted into, in pixels.
extern const int kPrerenderedIconSize;
// The icon rendered from icons/KEY.svg; null when there is none.
const PrerenderedIcon* FindPrerenderedIcon(const char* key);
// The picture rendered from KEY.svg at its own size; null when there is none.
const PrerenderedIcon* FindPrerenderedPicture(const char* key);
