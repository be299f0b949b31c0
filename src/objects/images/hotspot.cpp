/*
 * Holds one clickable image map area and turns it into three forms: archive bytes, an HTML area
 * line and a short text for lists. Serialize handles a single record in both directions, and
 * SerializeHotSpots wraps it with a count for a whole array. GetAreaLine and GetAppearance both
 * choose their format by m_nKind, and both take a polygon's coordinates from GetPointList. The
 * order of fields in the storing branch is the file format, so the loading branch has to mirror it
 * exactly.
 */
#include "objects/images/hotspot.h"

#include "model/richhtml.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CHotSpot, CObject, 1)

void CHotSpot::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The casts keep the bit pattern, so a negative value survives the round trip: -5 is
        // written as 4294967291 and the cast back to int on loading gives -5 again.
        ar << static_cast<DWORD>(m_nKind) << static_cast<DWORD>(m_nX) << static_cast<DWORD>(m_nY)
           << static_cast<DWORD>(m_nWidth) << static_cast<DWORD>(m_nHeight) << static_cast<DWORD>(m_nRadius);
        ar << m_strLink << m_strAltText << m_strTarget;
        ar.WriteCount(static_cast<DWORD>(m_points.GetSize()));
        for (const CPoint& p : m_points)
            ar << static_cast<int>(p.x) << static_cast<int>(p.y);
        return;
    }
    DWORD kind = 0, x = 0, y = 0, width = 0, height = 0, radius = 0;
    ar >> kind >> x >> y >> width >> height >> radius;
    m_nKind = static_cast<int>(kind);
    m_nX = static_cast<int>(x);
    m_nY = static_cast<int>(y);
    m_nWidth = static_cast<int>(width);
    m_nHeight = static_cast<int>(height);
    m_nRadius = static_cast<int>(radius);
    ar >> m_strLink >> m_strAltText >> m_strTarget;
    const DWORD count = ar.ReadCount();
    // A point takes two 4-byte ints, hence 8 bytes each; the count is checked before the loop
    // relies on it.
    ar.CheckCount(count, 8);
    // Loading replaces the points, so a record that already held some does not end up with both
    // sets.
    m_points.RemoveAll();
    for (DWORD i = 0; i < count; ++i) {
        int px = 0, py = 0;
        ar >> px >> py;
        m_points.Add(CPoint(px, py));
    }
}

CString CHotSpot::GetPointList() const
{
    CString list;
    for (const CPoint& p : m_points) {
        CString one;
        one.Format("%d,%d,", static_cast<int>(p.x), static_cast<int>(p.y));
        list += one;
    }
    // Each point was added with a comma after it, so (1,2) and (3,4) give "1,2,3,4," and the last
    // comma goes here. With no points the list stays empty.
    while (!list.IsEmpty() && list[list.GetLength() - 1] == ',')
        list = list.Left(list.GetLength() - 1);
    return list;
}

// The tail starts with the quote that closes coords, so each case must leave its own coords value
// open.
CString CHotSpot::GetAreaLine() const
{
    // Typed texts cannot end their attribute or the tag.
    const CString tail = "\" href=\"" + RichHtml::EscapeAttribute(m_strLink) + "\" target=\""
                         + RichHtml::EscapeAttribute(m_strTarget) + "\" alt=\"" + RichHtml::EscapeAttribute(m_strAltText)
                         + "\">\r\n";
    CString coords;
    switch (m_nKind) {
    case Circle:
        coords.Format("<area shape=\"circle\" coords=\"%d,%d,%d", m_nX, m_nY, m_nRadius);
        return coords + tail;
    // HTML wants corners, not a size: x 10 with width 50 gives a right edge of 60.
    case Rectangle:
        // Computed wide so that extreme values read from a file cannot overflow.
        coords.Format("<area shape=\"rect\" coords=\"%d,%d,%lld,%lld", m_nX, m_nY,
                      static_cast<long long>(m_nX) + m_nWidth, static_cast<long long>(m_nY) + m_nHeight);
        return coords + tail;
    case Polygon:
        return "<area shape=\"polygon\" coords=\"" + GetPointList() + tail;
    default:
        return CString();
    }
}

CString CHotSpot::GetAppearance() const
{
    CString text;
    switch (m_nKind) {
    case Circle:
        text.Format("Radius: %d, x:%d, y:%d", m_nRadius, m_nX, m_nY);
        break;
    case Rectangle:
        text.Format("Left: %d, Top:%d, Width:%d, Height:%d", m_nX, m_nY, m_nWidth, m_nHeight);
        break;
    case Polygon:
        text = GetPointList();
        break;
    default:
        break;
    }
    return text;
}

void SerializeHotSpots(CArchive& ar, CHotSpotArray& spots)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(spots.GetSize()));
        for (CHotSpot& spot : spots)
            spot.Serialize(ar);
        return;
    }
    const DWORD count = ar.ReadCount();
    // Six numbers, three string lengths and a point count at the least.
    ar.CheckCount(count, 29);
    spots.RemoveAll();
    for (DWORD i = 0; i < count; ++i) {
        // A fresh record per round starts from the defaults and shares nothing with the one
        // before.
        CHotSpot spot;
        spot.Serialize(ar);
        spots.Add(spot);
    }
}
