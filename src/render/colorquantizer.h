#pragma once
// Octree colour quantizer: builds a palette of at most the requested number
// of colours for a packed device-independent bitmap. Leaves hold exact
// colour sums, so each palette entry is the true mean of the pixels it
// stands for; the tree is pruned deepest-first while pixels are added, so
// its size stays bounded whatever the picture's size.
#include <array>
#include <cstddef>

#include "platform/wintypes.h"

class CColorQuantizer
{
public:
    CColorQuantizer(UINT maxColors, UINT colorBits);
    virtual ~CColorQuantizer();
    CColorQuantizer(const CColorQuantizer&) = delete;
    CColorQuantizer& operator=(const CColorQuantizer&) = delete;

    // Adds every pixel of a 1, 4, 8 or 24-bit packed bitmap; FALSE (nothing
    // added) for other depths or a null pointer.
    BOOL AddBitmapColors(const void* packedDib);

    // Writes one entry per leaf in tree order, or for fewer than 16 requested
    // colours the leaves merged into that many runs weighted by pixel count.
    // Never writes more entries than the requested number of colours.
    void GetPalette(RGBQUAD* palette) const;

    UINT GetLeafCount() const { return m_leafCount; }

private:
    struct Node;
    static constexpr int kMaxLevels = 9; // levels 0 to 8

    void InsertColor(Node*& slot, BYTE r, BYTE g, BYTE b, BYTE a, UINT level);
    Node* NewNode(UINT level);
    bool MergeDeepestNode();
    static void FreeTree(Node* node);
    static void CollectLeafColors(const Node* node, RGBQUAD* palette, UINT* counts, UINT& index, UINT limit);
    static BYTE GetDibPixel(long x, long y, int bits, size_t stride, const BYTE* pixels);
    void AddPixel(BYTE r, BYTE g, BYTE b, BYTE a);

    Node* m_root = nullptr;
    UINT m_leafCount = 0;
    std::array<Node*, kMaxLevels> m_reducible{};
    UINT m_maxColors;       // working limit: at least 16
    UINT m_requestedColors; // as asked
    UINT m_colorBits;       // tree depth, at most 8
};
