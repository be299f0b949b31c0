#pragma once
// The command icons rendered from their SVG files at build time
// (tools/rendericons.cpp), as PNG bytes, at the one size the tool bars and
// menus draw them.
#include <cstddef>

struct PrerenderedIcon
{
    const char* key;             // the SVG file's name without ".svg"
    const unsigned char* png;
    std::size_t size;
};

// The side of the square every icon was fitted into, in pixels.
extern const int kPrerenderedIconSize;
// The icon rendered from icons/KEY.svg; null when there is none.
const PrerenderedIcon* FindPrerenderedIcon(const char* key);
