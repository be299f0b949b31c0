#pragma once
// A one-pixel line rasteriser with the system's line rules: the end point is
// not drawn, a line of zero length draws nothing, and each step along the
// major axis lights exactly one pixel whose minor coordinate is the ideal
// one rounded to the nearest pixel, halves rounding toward the start. The
// rule is translation invariant, so parallel lines one pixel apart tile the
// plane without gaps (the linear gradient relies on that).
#include <algorithm>
#include <cstdlib>

namespace gdiline {

// Calls plot(x, y) for every pixel of the line from (x0, y0) to (x1, y1)
// whose major coordinate lies in [majorMin, majorMax), in drawing order.
template <typename Plot>
void rasterize(int x0, int y0, int x1, int y1, Plot&& plot, long long majorMin, long long majorMax)
{
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = std::llabs(static_cast<long long>(y1) - y0);
    const bool xMajor = dx >= dy;
    const long long steps = xMajor ? dx : dy;
    if (steps == 0)
        return;
    const long long minorSpan = xMajor ? dy : dx;
    const int majorStep = (xMajor ? x1 >= x0 : y1 >= y0) ? 1 : -1;
    const int minorStep = (xMajor ? y1 >= y0 : x1 >= x0) ? 1 : -1;
    const long long major0 = xMajor ? x0 : y0;
    const long long minor0 = xMajor ? y0 : x0;

    // Only the steps whose major coordinate falls in the window are walked.
    long long first = 0, last = steps; // [first, last)
    if (majorStep > 0) {
        first = std::max(first, majorMin - major0);
        last = std::min(last, majorMax - major0);
    } else {
        first = std::max(first, major0 - (majorMax - 1));
        last = std::min(last, major0 - majorMin + 1);
    }
    for (long long i = first; i < last; ++i) {
        // round(i * minorSpan / steps), exact halves toward the start
        const long long offset = (2 * i * minorSpan + steps - 1) / (2 * steps);
        const long long major = major0 + majorStep * i;
        const long long minor = minor0 + minorStep * offset;
        if (xMajor)
            plot(static_cast<int>(major), static_cast<int>(minor));
        else
            plot(static_cast<int>(minor), static_cast<int>(major));
    }
}

template <typename Plot>
void rasterize(int x0, int y0, int x1, int y1, Plot&& plot)
{
    rasterize(x0, y0, x1, y1, plot, -(1LL << 40), 1LL << 40);
}

} // namespace gdiline
