#pragma once
// Where a command or a rule belongs to one kind (tables, images, image maps),
// the kind plugs its part into the canvas here from its own .cpp, the way it
// registers with the object factory; the canvas never includes a kind.
#include <functional>

class CVeltranoView;
class CWebBase;
class CCmdUI;

struct CanvasKindHooks
{
    // The image map has a selected hot spot: dragging and Delete act on the
    // hot spot, and the map may be dragged past the page edge.
    bool (*hasSelectedHotSpot)(const CWebBase* obj) = nullptr;
    void (*deleteSelectedHotSpot)(CWebBase* obj) = nullptr;
};

CanvasKindHooks& KindHooks();

// A command that one kind carries out on the view (table, image, hot-spot
// commands). The update rule enables it; without a rule it is enabled.
struct CanvasCommand
{
    std::function<void(CVeltranoView* view)> run;
    std::function<void(CVeltranoView* view, CCmdUI& ui)> update;
};

void RegisterCanvasCommand(int id, CanvasCommand command);
const CanvasCommand* FindCanvasCommand(int id);
