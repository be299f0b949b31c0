#pragma once
// Where a command or a rule belongs to one kind (tables, images, image maps),
// the kind plugs its part into the canvas here from its own .cpp, the way it
// registers with the object factory; the canvas never includes a kind.
#include <functional>

#include "platform/cstring.h"

class CVeltranoView;
class CWebBase;
class CCmdUI;
struct CRuntimeClass;

struct CanvasKindHooks
{
    // The image map has a selected hot spot: dragging and Delete act on the
    // hot spot, and the map may be dragged past the page edge.
    bool (*hasSelectedHotSpot)(const CWebBase* obj) = nullptr;
    void (*deleteSelectedHotSpot)(CWebBase* obj) = nullptr;
    // The page's list of layers changed (a layer added or removed, undo,
    // redo): the Layer Manager refills its list from the view's page.
    void (*layersChanged)(CVeltranoView* view) = nullptr;
    // The view's selection changed: the Layer Manager selects the row of a
    // selected layer.
    void (*selectionChanged)(CVeltranoView* view) = nullptr;
    // Tab on a table moves to its next cell; true when it did (the table
    // starts editing that cell when editing was active).
    bool (*selectNextCell)(CWebBase* obj, bool editing, bool backwards) = nullptr;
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

// A kind whose objects carry one link of their own (address and target),
// which the Link command edits while no text is being edited.
struct ObjectLinkAccess
{
    std::function<void(const CWebBase* obj, CString& url, CString& target)> read;
    std::function<void(CWebBase* obj, const CString& url, const CString& target)> write;
};

// For objects of exactly this class: kinds derived from it that carry no
// link of their own are not included.
void RegisterObjectLink(const CRuntimeClass* kind, ObjectLinkAccess access);
// The access of the object's class, else null.
const ObjectLinkAccess* FindObjectLink(const CWebBase* obj);
