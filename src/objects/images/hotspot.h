#pragma once
// CHotSpot: one clickable area of an image map (circle, rectangle or
// polygon) with its link, target and alternate text. Coordinates are page
// pixels relative to the map's top-left corner. Held by value.
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/object.h"

class CArchive;

class CHotSpot : public CObject
{
    DECLARE_SERIAL(CHotSpot)
public:
    enum Kind { Circle = 0, Rectangle = 1, Polygon = 2 };

    CHotSpot() = default;
    CHotSpot(const CHotSpot&) = default;
    CHotSpot& operator=(const CHotSpot&) = default;

    void Serialize(CArchive& ar) override;

    // The map's area line; other kinds than the three give "".
    CString GetAreaLine() const;
    // "Radius: ..", "Left: .." or the polygon's coordinates, as the sheet's
    // list shows them.
    CString GetAppearance() const;
    // The polygon's points as "x,y,x,y" (no trailing comma).
    CString GetPointList() const;

    int m_nKind = Circle;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nRadius = 0;
    CString m_strAltText;
    CString m_strLink;
    CString m_strTarget;
    CArray<CPoint> m_points;
};

using CHotSpotArray = CArray<CHotSpot>;

// The array's count, then each record without a class tag.
void SerializeHotSpots(CArchive& ar, CHotSpotArray& spots);
