/*
 * Reduces the pixels of packed bitmaps to a small palette by sorting them into an eight-way tree
 * of colour bits. AddBitmapColors decodes the pixels and hands them to AddPixel, which files each
 * one with InsertColor and then calls MergeDeepestNode until the leaf count is back within the
 * working limit. Inner nodes also hang in one list per level, m_reducible, where the merge finds
 * its next candidate. GetPalette comes last and only reads the tree. Nothing resets the tree, so
 * several bitmaps can share one palette.
 */
#include "render/colorquantizer.h"

#include <cstdlib>
#include <cstring>

#include "render/dib.h"

// An inner node keeps its sums at zero until it is merged, so its children's sums can simply be
// added in. A leaf has no children and is in no reducible list.
struct CColorQuantizer::Node
{
    bool leaf = false;
    UINT pixelCount = 0;
    // 64-bit sums: 32 bits would wrap on a one-colour picture of 17 million pixels.
    unsigned long long redSum = 0;
    unsigned long long greenSum = 0;
    unsigned long long blueSum = 0;
    unsigned long long alphaSum = 0;
    std::array<Node*, 8> child{};
    Node* next = nullptr; // next node in its level's reducible list
};

// The tree keeps room for at least 16 leaves even when fewer colours are asked for: a request for
// 5 works with 16, and GetPalette does the final reduction. Depth stops at 8 because a channel has
// 8 bits.
CColorQuantizer::CColorQuantizer(UINT maxColors, UINT colorBits)
    : m_maxColors(maxColors < 16 ? 16 : maxColors),
      m_requestedColors(maxColors),
      m_colorBits(colorBits > 7 ? 8 : colorBits)
{
}

CColorQuantizer::~CColorQuantizer()
{
    FreeTree(m_root);
}

// Nodes are not taken out of m_reducible here, so this suits only leaves or the end of the whole
// tree.
void CColorQuantizer::FreeTree(Node* node)
{
    if (!node)
        return;
    for (Node* c : node->child)
        FreeTree(c);
    delete node;
}

CColorQuantizer::Node* CColorQuantizer::NewNode(UINT level)
{
    Node* node = new Node();
    if (level == m_colorBits) {
        node->leaf = true;
        ++m_leafCount;
    } else {
        node->next = m_reducible[level];
        m_reducible[level] = node;
    }
    return node;
}

void CColorQuantizer::InsertColor(Node*& slot, BYTE r, BYTE g, BYTE b, BYTE a, UINT level)
{
    // Iterative descent: the same walk as recursing level by level.
    Node** at = &slot;
    for (;;) {
        if (!*at)
            *at = NewNode(level);
        Node* node = *at;
        // The walk can end above the full depth, at a node that an earlier merge turned into a
        // leaf; the colour then joins that node's mean.
        if (node->leaf) {
            ++node->pixelCount;
            node->redSum += r;
            node->greenSum += g;
            node->blueSum += b;
            node->alphaSum += a;
            return;
        }
        // Each level uses one bit per channel, highest first. For r 200, g 100, b 50, level 0 has
        // bits 1, 0, 0 and takes child 4; level 1 has bits 1, 1, 0 and takes child 6.
        const unsigned mask = 0x80u >> level;
        const int index = ((r & mask) ? 4 : 0) | ((g & mask) ? 2 : 0) | ((b & mask) ? 1 : 0);
        at = &node->child[static_cast<size_t>(index)];
        ++level;
    }
}

bool CColorQuantizer::MergeDeepestNode()
{
    // Nodes at level m_colorBits are leaves, so the search starts one level above. With a depth of
    // 0 the root is itself a leaf, level is -1 and nothing can be merged.
    int level = static_cast<int>(m_colorBits) - 1;
    while (level > 0 && !m_reducible[static_cast<size_t>(level)])
        --level;
    if (level < 0)
        return false;
    // The head of the list is the node made last at this level; pixel counts play no part in the
    // choice.
    Node* node = m_reducible[static_cast<size_t>(level)];
    if (!node)
        return false; // nothing left to merge
    m_reducible[static_cast<size_t>(level)] = node->next;
    node->next = nullptr;

    UINT children = 0;
    for (Node*& c : node->child) {
        if (!c)
            continue;
        // Children are leaves here: every deeper inner node was merged first.
        node->pixelCount += c->pixelCount;
        node->redSum += c->redSum;
        node->greenSum += c->greenSum;
        node->blueSum += c->blueSum;
        node->alphaSum += c->alphaSum;
        FreeTree(c);
        c = nullptr;
        ++children;
    }
    node->leaf = true;
    // The node itself becomes a leaf in place of its children.
    m_leafCount = m_leafCount + 1 - children;
    return true;
}

void CColorQuantizer::AddPixel(BYTE r, BYTE g, BYTE b, BYTE a)
{
    InsertColor(m_root, r, g, b, a, 0);
    // A pixel adds at most one leaf, but merging a node with a single child frees none, so more
    // than one merge may be needed.
    while (m_leafCount > m_maxColors) {
        if (!MergeDeepestNode())
            break;
    }
}

// Here y counts rows in memory order. The leftmost pixel sits in a byte's highest bits: at 4 bits,
// x = 3 is the low half of byte 1; at 1 bit, x = 10 is bit 5 of byte 1.
BYTE CColorQuantizer::GetDibPixel(long x, long y, int bits, size_t stride, const BYTE* pixels)
{
    const BYTE* row = pixels + static_cast<size_t>(y) * stride;
    switch (bits) {
    case 8:
        return row[x];
    case 4: {
        const BYTE v = row[x * 4 / 8];
        return (x % 2 == 0) ? static_cast<BYTE>(v >> 4) : static_cast<BYTE>(v & 0x0F);
    }
    case 1:
        return static_cast<BYTE>((row[x / 8] >> (7 - x % 8)) & 1);
    default:
        return 0;
    }
}

BOOL CColorQuantizer::AddBitmapColors(const void* packedDib)
{
    if (!packedDib)
        return FALSE;
    BITMAPINFOHEADER h;
    // Copied out because a packed block need not be aligned for the struct.
    std::memcpy(&h, packedDib, sizeof h);
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return FALSE;
    const long width = h.biWidth;
    const long height = std::labs(static_cast<long>(h.biHeight)); // top-down rows are read in memory order too
    if (width <= 0 || height == 0)
        return TRUE;

    // A used-colour count of 0 means the full table for paletted depths.
    UINT paletteEntries = h.biClrUsed;
    if (bits <= 8 && paletteEntries == 0)
        paletteEntries = 1u << bits;
    const auto* base = static_cast<const BYTE*>(packedDib);
    // The header's own biSize gives the offset, so a longer header is stepped over correctly. A
    // colour table declared by a 24-bit picture is skipped in the same way.
    const auto* palette = reinterpret_cast<const RGBQUAD*>(base + h.biSize);
    const BYTE* pixels = base + h.biSize + static_cast<size_t>(paletteEntries) * 4;
    const size_t rowStride = dib::stride(width, bits);

    for (long y = 0; y < height; ++y) {
        if (bits == 24) {
            const BYTE* p = pixels + static_cast<size_t>(y) * rowStride;
            for (long x = 0; x < width; ++x, p += 3)
                AddPixel(p[2], p[1], p[0], 0);
            continue;
        }
        for (long x = 0; x < width; ++x) {
            const BYTE index = GetDibPixel(x, y, bits, rowStride, pixels);
            if (index >= paletteEntries)
                continue; // no such palette entry to read
            RGBQUAD c;
            std::memcpy(&c, palette + index, sizeof c);
            AddPixel(c.rgbRed, c.rgbGreen, c.rgbBlue, c.rgbReserved);
        }
    }
    return TRUE;
}

// The caller starts index at 0, and the recursion carries it on from leaf to leaf. Means are
// rounded down: reds 10 and 13 give 11.
void CColorQuantizer::CollectLeafColors(const Node* node, RGBQUAD* palette, UINT* counts, UINT& index, UINT limit)
{
    if (!node)
        return;
    if (node->leaf) {
        if (index >= limit)
            return;
        const UINT n = node->pixelCount ? node->pixelCount : 1;
        palette[index].rgbRed = static_cast<BYTE>(node->redSum / n);
        palette[index].rgbGreen = static_cast<BYTE>(node->greenSum / n);
        palette[index].rgbBlue = static_cast<BYTE>(node->blueSum / n);
        palette[index].rgbReserved = static_cast<BYTE>(node->alphaSum / n);
        if (counts)
            counts[index] = node->pixelCount;
        ++index;
        return;
    }
    for (const Node* c : node->child)
        CollectLeafColors(c, palette, counts, index, limit);
}

// Entries beyond the leaf count are left as the caller had them.
void CColorQuantizer::GetPalette(RGBQUAD* palette) const
{
    if (!palette)
        return;
    UINT index = 0;
    if (m_requestedColors >= 16) {
        CollectLeafColors(m_root, palette, nullptr, index, m_requestedColors);
        return;
    }
    std::array<RGBQUAD, 16> table{};
    std::array<UINT, 16> counts{};
    CollectLeafColors(m_root, table.data(), counts.data(), index, 16);
    const UINT leaves = index;
    if (m_requestedColors == 0)
        return;
    if (m_requestedColors >= leaves) {
        std::memcpy(palette, table.data(), leaves * sizeof(RGBQUAD));
        return;
    }
    // Integer division splits the leaves into nearly equal runs: 16 leaves for 3 colours give 0-4,
    // 5-9 and 10-15. There are more leaves than colours here, so no run is empty.
    for (UINT j = 0; j < m_requestedColors; ++j) {
        const UINT a = j * leaves / m_requestedColors;
        const UINT b = (j + 1) * leaves / m_requestedColors;
        unsigned long long r = 0, g = 0, bl = 0, al = 0, total = 0;
        for (UINT k = a; k < b; ++k) {
            // Weighting keeps rare colours from pulling the mean: red 100 with 3 pixels and red
            // 200 with 1 give 125, not 150.
            r += static_cast<unsigned long long>(table[k].rgbRed) * counts[k];
            g += static_cast<unsigned long long>(table[k].rgbGreen) * counts[k];
            bl += static_cast<unsigned long long>(table[k].rgbBlue) * counts[k];
            al += static_cast<unsigned long long>(table[k].rgbReserved) * counts[k];
            total += counts[k];
        }
        if (total == 0)
            continue;
        palette[j].rgbRed = static_cast<BYTE>(r / total);
        palette[j].rgbGreen = static_cast<BYTE>(g / total);
        palette[j].rgbBlue = static_cast<BYTE>(bl / total);
        palette[j].rgbReserved = static_cast<BYTE>(al / total);
    }
}
