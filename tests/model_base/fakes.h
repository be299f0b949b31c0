#pragma once
// Stand-ins for the view and the picture holder, and archive helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "model/pageview.h"
#include "model/webbase.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "recordhelpers.h"

// A view whose client area starts at (-offset) in page coordinates.
class FakeView : public CPageViewInterface
{
public:
    CRect PageToClient(const CRect& page) const override
    {
        CRect r = page;
        r.OffsetRect(-offset.cx, -offset.cy);
        return r;
    }
    void InvalidateAll() override { ++invalidations; }
    void OnObjectsChanged() override { ++objectsChanged; }

    CSize offset{0, 0};
    int invalidations = 0;
    int objectsChanged = 0;
};

// A picture of a fixed size that records every tile drawn.
class FakePicture : public CPictureSource
{
public:
    bool HasPicture() const override { return loaded; }
    bool Load(const CString& path) override
    {
        loadedPath = path;
        loaded = loadSucceeds;
        return loaded;
    }
    CString GetLocalFile() const override { return localFile; }
    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    void DrawClipped(QPainter*, const CRect& dest, const CRect& clip) override
    {
        tiles.push_back({dest, clip});
    }

    struct Tile { CRect dest, clip; };
    bool loaded = false;
    bool loadSucceeds = true;
    int width = 10, height = 10;
    CString loadedPath, localFile;
    std::vector<Tile> tiles;
};

// Little-endian words and length-prefixed strings for hand-built fixtures.
inline void PutDword(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutShortString(std::vector<uint8_t>& b, const std::string& s)
{
    b.push_back(static_cast<uint8_t>(s.size()));   // fixtures keep strings under 255 bytes
    b.insert(b.end(), s.begin(), s.end());
}

using test_support::LoadRecord;
using test_support::StoreRecord;
