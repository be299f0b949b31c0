/*
 * Carries out the canvas commands that add, edit and delete hot spots on a selected image map.
 * RegisterHotSpotCommands pairs each command id with a function that runs it and one that enables
 * its menu item. Both sides rely on SoleMap or MapWithHotSpot, so a command is enabled under the
 * same condition that its action checks again. Add and edit pass a CHotSpot through a modal dialog
 * and write the result to the map, and Changed then records the edit in the document.
 */
#include "objects/images/hotspotcommands.h"

#include <memory>

#include "canvas/kindhooks.h"
#include "canvas/veltranoview.h"
#include "model/veltranodoc.h"
#include "objects/images/hotspotdlg.h"
#include "objects/images/webimagemap.h"
#include "shell/commandrouter.h"

namespace {

constexpr int kAddPolygon = 52970;
constexpr int kAddCircle = 52971;
constexpr int kAddRectangle = 52972;
constexpr int kDeleteHotSpot = 52974;
constexpr int kEditHotSpot = 52975;

// Gives null unless exactly one object is selected and it is an image map; the size test comes
// first, so FirstSelected is asked only when there is an object.
CWebImageMap* SoleMap(CVeltranoView* view)
{
    if (view->Selection().size() != 1)
        return nullptr;
    CWebBase* obj = view->FirstSelected();
    return obj->IsKindOf(RUNTIME_CLASS(CWebImageMap)) ? static_cast<CWebImageMap*>(obj) : nullptr;
}

// Narrower than SoleMap: the map must also have a selected hot spot, which makes
// GetSelectedHotSpot usable as an index in EditHotSpot.
CWebImageMap* MapWithHotSpot(CVeltranoView* view)
{
    CWebImageMap* map = SoleMap(view);
    return map && map->HasSelectedHotSpot() ? map : nullptr;
}

void Changed(CVeltranoView* view)
{
    view->GetDocument()->RecordEdit();
}

// A new hot spot of the kind, preset from the map's size.
void AddHotSpot(CVeltranoView* view, int kind)
{
    CWebImageMap* map = SoleMap(view);
    if (!map)
        return;
    const CRect r = map->GetNormalizedRect();
    const int w = r.Width(), h = r.Height();
    // Left and top of a shape half the map's size, placed in the middle: for w = 200, a is 100 -
    // 50 = 50, and with a width of 100 the shape spans 50 to 150.
    const int a = w / 2 - w / 4, c = h / 2 - h / 4;
    std::unique_ptr<CHotSpotDlg> dialog(NewHotSpotDlg(kind, view));
    dialog->m_strPagePath = view->GetDocument()->GetPathName();
    CHotSpot preset;
    preset.m_nKind = kind;
    switch (kind) {
    case CHotSpot::Circle:
        preset.m_nX = w / 2;
        preset.m_nY = h / 2;
        // Taking the smaller side keeps the circle inside a narrow map: 200 by 100 gives radius 25
        // around (100, 50).
        preset.m_nRadius = std::min(w, h) / 4;
        break;
    case CHotSpot::Rectangle:
        preset.m_nX = a;
        preset.m_nY = c;
        preset.m_nWidth = w / 2;
        preset.m_nHeight = h / 2;
        break;
    // A polygon starts as the same centred box as the rectangle, with its four corners listed in
    // order around the edge from the top left.
    default:
        preset.m_points.Add(CPoint(a, c));
        preset.m_points.Add(CPoint(a + w / 2, c));
        preset.m_points.Add(CPoint(a + w / 2, c + h / 2));
        preset.m_points.Add(CPoint(a, c + h / 2));
        break;
    }
    dialog->SetFrom(preset);
    if (dialog->DoModal() != QDialog::Accepted)
        return;
    // StoreInto sets the kind and the fields of that shape; the fields it leaves alone keep their
    // zero defaults.
    CHotSpot spot;
    dialog->StoreInto(spot);
    map->AddHotSpot(spot);
    Changed(view);
}

void EditHotSpot(CVeltranoView* view)
{
    CWebImageMap* map = MapWithHotSpot(view);
    if (!map)
        return;
    // This refers to the map's own record, so StoreInto changes it in place and the views need
    // only a redraw.
    CHotSpot& spot = map->HotSpots()[map->GetSelectedHotSpot()];
    std::unique_ptr<CHotSpotDlg> dialog(NewHotSpotDlg(spot.m_nKind, view));
    dialog->m_bAdd = 0;
    dialog->m_strPagePath = view->GetDocument()->GetPathName();
    dialog->SetFrom(spot);
    if (dialog->DoModal() == QDialog::Accepted) {
        dialog->StoreInto(spot);
        map->UpdateAllViews();
    }
    Changed(view);
}

void DeleteHotSpot(CVeltranoView* view)
{
    CWebImageMap* map = MapWithHotSpot(view);
    if (!map)
        return;
    map->DeleteSelectedHotSpot();
    Changed(view);
}

void EnableForMap(CVeltranoView* view, CCmdUI& ui) { ui.Enable(SoleMap(view) != nullptr); }
void EnableForHotSpot(CVeltranoView* view, CCmdUI& ui) { ui.Enable(MapWithHotSpot(view) != nullptr); }

} // namespace

// Adding needs just a map, while editing and deleting need a selected hot spot as well, hence the
// two enabling functions.
void RegisterHotSpotCommands()
{
    RegisterCanvasCommand(kAddCircle, {[](CVeltranoView* v) { AddHotSpot(v, CHotSpot::Circle); }, &EnableForMap});
    RegisterCanvasCommand(kAddRectangle,
                          {[](CVeltranoView* v) { AddHotSpot(v, CHotSpot::Rectangle); }, &EnableForMap});
    RegisterCanvasCommand(kAddPolygon, {[](CVeltranoView* v) { AddHotSpot(v, CHotSpot::Polygon); }, &EnableForMap});
    RegisterCanvasCommand(kEditHotSpot, {&EditHotSpot, &EnableForHotSpot});
    RegisterCanvasCommand(kDeleteHotSpot, {&DeleteHotSpot, &EnableForHotSpot});
}
