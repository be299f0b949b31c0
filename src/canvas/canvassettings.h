#pragma once
// The program settings the canvas reads (grid, guide, snapping, insertion).
// They are the application's when it runs; tests and tools without an
// application object get one set of defaults they may change.
#include "platform/geometry.h"
#include "shell/appsettings.h"

CAppSettings& CanvasSettings();

// Mouse key flags as the tools receive them.
inline constexpr unsigned kMkLButton = 0x1;
inline constexpr unsigned kMkShift = 0x4;
inline constexpr unsigned kMkControl = 0x8;
// Marks a mouse call that comes from a context click.
inline constexpr unsigned kContextClickFlags = 99;

// Moves x and y down to the grid when snapping is on (spacing from the settings).
CPoint SnapPoint(CPoint p);
// Offsets the rectangle so its top-left lands on the grid; keeps its size.
CRect SnapRect(const CRect& r);
