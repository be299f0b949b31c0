#include "platform/image/palettematcher.h"

#include <algorithm>

namespace {

void initCells(std::vector<int>& first, std::vector<int>& count, int cellsPerSide)
{
    first.assign(static_cast<size_t>(cellsPerSide) * cellsPerSide * cellsPerSide, -1);
    count.assign(first.size(), 0);
}

} // namespace

PaletteMatcher::PaletteMatcher(const RGBQUAD* palette, int count)
{
    count = std::clamp(count, 0, 256);
    for (int i = 0; i < count; ++i)
        m_palette.push_back({i, palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue});
    if (m_palette.empty())
        m_palette.push_back({0, 0, 0, 0}); // an empty palette maps everything to index 0
    initCells(m_coarse.first, m_coarse.count, 16);
    initCells(m_fine.first, m_fine.count, 32);
}

void PaletteMatcher::collect(const int lo[3], int size, const Candidate* from, size_t n, Cells& cells, int cell)
{
    auto nearFar = [&](const Candidate& c, int& nearSq, int& farSq) {
        nearSq = farSq = 0;
        const int v[3] = {c.r, c.g, c.b};
        for (int axis = 0; axis < 3; ++axis) {
            const int a = lo[axis], z = lo[axis] + size - 1;
            const int nearD = v[axis] < a ? a - v[axis] : (v[axis] > z ? v[axis] - z : 0);
            const int farD = std::max(v[axis] - a, z - v[axis]);
            nearSq += nearD * nearD;
            farSq += farD * farD;
        }
    };
    // An entry nearer to every point of the cube than this worst case rules
    // out each entry whose nearest point of the cube lies beyond it.
    int bound = 1 << 30;
    int nearSq[256];
    for (size_t i = 0; i < n; ++i) {
        int farSq;
        nearFar(from[i], nearSq[i], farSq);
        bound = std::min(bound, farSq);
    }
    cells.first[static_cast<size_t>(cell)] = static_cast<int>(cells.list.size());
    for (size_t i = 0; i < n; ++i)
        if (nearSq[i] <= bound)
            cells.list.push_back(from[i]);
    cells.count[static_cast<size_t>(cell)] = static_cast<int>(cells.list.size()) - cells.first[static_cast<size_t>(cell)];
}

void PaletteMatcher::buildCoarse(int cell)
{
    const int lo[3] = {(cell >> 8) << 4, ((cell >> 4) & 15) << 4, (cell & 15) << 4};
    collect(lo, 16, m_palette.data(), m_palette.size(), m_coarse, cell);
}

void PaletteMatcher::buildFine(int cell)
{
    const int lo[3] = {(cell >> 10) << 3, ((cell >> 5) & 31) << 3, (cell & 31) << 3};
    // Whatever can be nearest inside the fine cell can be nearest inside the
    // coarse cell that holds it, so the coarse list is a safe starting set.
    const int coarse = ((lo[0] >> 4) << 8) | ((lo[1] >> 4) << 4) | (lo[2] >> 4);
    if (m_coarse.first[static_cast<size_t>(coarse)] < 0)
        buildCoarse(coarse);
    const Candidate* from = m_coarse.list.data() + m_coarse.first[static_cast<size_t>(coarse)];
    collect(lo, 8, from, static_cast<size_t>(m_coarse.count[static_cast<size_t>(coarse)]), m_fine, cell);
}
