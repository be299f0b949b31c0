#include "canvas/canvassettings.h"

#include "shell/veltranoapp.h"

CAppSettings& CanvasSettings()
{
    if (CVeltranoApp* app = AfxGetVeltranoApp())
        return app->Settings();
    static CAppSettings defaults;
    return defaults;
}

namespace {

// Spacing as the grid draws it: never below the minimum, so snapping and
// the dots agree and a zero spacing cannot divide.
int Space(int space) { return CAppSettings::ClampSpace(space); }

// x - x mod space with the remainder's sign following x: a point just left
// of 0 snaps to 0, so the clamp against negative coordinates sees 0.
int SnapDown(int v, int space) { return v - v % space; }

} // namespace

CPoint SnapPoint(CPoint p)
{
    const CAppSettings& s = CanvasSettings();
    if (!s.m_bSnapToGrid)
        return p;
    return {SnapDown(p.x, Space(s.m_nHorzSpace)), SnapDown(p.y, Space(s.m_nVertSpace))};
}

CRect SnapRect(const CRect& r)
{
    const CPoint tl = SnapPoint(r.TopLeft());
    CRect out = r;
    out.OffsetRect(tl.x - r.left, tl.y - r.top);
    return out;
}
