/*
 * Turns page coordinates into client coordinates by zooming first and taking off the scroll
 * afterwards.
 */
#include "shell/rulergeometry.h"

std::vector<RulerTick> RulerGeometry::Ticks(int step) const
{
    std::vector<RulerTick> ticks;
    // A zero step would divide by zero below.
    if (step <= 0 || zoom <= 0.0f)
        return ticks;
    const int count = static_cast<int>(static_cast<float>(pageSize) * zoom / static_cast<float>(step));
    ticks.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int n = 1; n <= count; ++n) {
        // Step 10, n 3, zoom 2 and scroll 15 give 60 - 15 = 45 for value 30. Ticks scrolled out of
        // sight get negative positions and stay in the list.
        const int at = static_cast<int>(static_cast<float>(n * step) * zoom) - scroll;
        ticks.push_back({at, n * step});
    }
    return ticks;
}

QRect RulerGeometry::HandleRect(bool horizontal, int thickness) const
{
    if (horizontal)
        return QRect(HandleStart(), 1, kHandleWidth, thickness - 1);
    return QRect(1, HandleStart(), thickness - 1, kHandleWidth);
}
