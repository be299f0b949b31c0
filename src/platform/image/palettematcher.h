#pragma once
// Exact nearest-colour search in a fixed palette, fast enough to map every
// pixel of a large picture. The colour cube is cut into cells; each cell
// lazily keeps the few palette entries that can be nearest to any colour
// inside it, so a lookup scans those instead of the whole palette. Fine
// cells (8 levels a side) take their entries from a coarse cell (16 levels)
// around them, so building one is cheap too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

class PaletteMatcher
{
public:
    PaletteMatcher(const RGBQUAD* palette, int count);

    // Lowest index among the entries at the smallest squared RGB distance.
    // r, g and b must lie in 0..255.
    int nearest(int r, int g, int b)
    {
        // Pictures repeat colours: the last answer for each colour is kept in
        // a small direct-mapped table (colour + 1 beside its index; 0 = empty).
        const std::uint32_t colour = static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
        std::uint32_t& memo = m_memo[(colour * 2654435761u) >> (32 - kMemoBits)];
        if ((memo >> 8) == colour + 1)
            return static_cast<int>(memo & 0xFF);
        const int index = search(r, g, b);
        memo = ((colour + 1) << 8) | static_cast<std::uint32_t>(index);
        return index;
    }

private:
    static constexpr int kMemoBits = 14;

    int search(int r, int g, int b)
    {
        const int cell = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        if (m_fine.first[static_cast<std::size_t>(cell)] < 0)
            buildFine(cell);
        const Candidate* c = m_fine.list.data() + m_fine.first[static_cast<std::size_t>(cell)];
        const Candidate* end = c + m_fine.count[static_cast<std::size_t>(cell)];
        // Distance and index in one key: the smallest key is the nearest
        // entry, the lower index among equals. A plain minimum over the few
        // candidates keeps the loop free of hard-to-predict branches.
        int best = 1 << 30;
        for (; c != end; ++c) {
            const int dr = r - c->r, dg = g - c->g, db = b - c->b;
            const int key = ((dr * dr + dg * dg + db * db) << 8) | c->index;
            best = key < best ? key : best;
        }
        return best & 0xFF;
    }

    struct Candidate
    {
        int index;
        int r, g, b;
    };
    struct Cells
    {
        std::vector<Candidate> list; // every built cell's candidates, end to end
        std::vector<int> first;      // start in list; -1 until built
        std::vector<int> count;
    };

    void buildCoarse(int cell);
    void buildFine(int cell);
    // Appends to cells.list those of the given entries that can be nearest
    // to some colour in the cube [lo, lo + size) on each axis.
    static void collect(const int lo[3], int size, const Candidate* from, std::size_t n, Cells& cells, int cell);

    std::vector<Candidate> m_palette;
    Cells m_coarse; // 16 x 16 x 16 cells
    Cells m_fine;   // 32 x 32 x 32 cells
    std::vector<std::uint32_t> m_memo = std::vector<std::uint32_t>(std::size_t(1) << kMemoBits, 0);
};
