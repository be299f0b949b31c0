#pragma once
// Where a ruler draws: the page edge, the ticks with their numbers and the
// handle that resizes the page, along the ruler's own axis (x for the
// horizontal ruler, y for the vertical one). Client coordinates.
#include <QRect>
#include <vector>

struct RulerTick
{
    int position;   // client coordinate
    int value;      // page coordinate the tick stands for
};

struct RulerGeometry
{
    static constexpr int kThickness = 16;
    static constexpr int kHandleBefore = 3;
    static constexpr int kHandleWidth = 7;

    int scroll = 0;       // the view's scroll position on this axis
    int pageSize = 0;     // the page's size on this axis
    float zoom = 1.0f;

    // The zoomed page size cut to an integer.
    int ZoomedPage() const { return static_cast<int>(static_cast<float>(pageSize) * zoom); }
    // The page edge: the end of the white band and the handle's centre.
    int PageEdge() const { return ZoomedPage() - scroll; }
    // Ticks every step page pixels, from the first step to the page edge.
    std::vector<RulerTick> Ticks(int step) const;
    // The handle along the axis: from 3 before the page edge, 7 wide.
    int HandleStart() const { return PageEdge() - kHandleBefore; }
    bool HitsHandle(int along) const { return along >= HandleStart() && along < HandleStart() + kHandleWidth; }
    // The handle's rectangle in a ruler of the given orientation; it starts
    // one pixel into the ruler.
    QRect HandleRect(bool horizontal, int thickness = kThickness) const;
};
