#include "objects/navigation/menubaritem.h"

#include "platform/archivelimits.h"
#include "platform/exceptions.h"

IMPLEMENT_SERIAL(CMenuBarItem, CObject, 1)

CMenuBarItem::CMenuBarItem(const CMenuBarItem& other) : CObject() { *this = other; }

CMenuBarItem& CMenuBarItem::operator=(const CMenuBarItem& other)
{
    if (this == &other)
        return *this;
    m_strText = other.m_strText;
    m_strURL = other.m_strURL;
    m_strTarget = other.m_strTarget;
    m_strReserved = other.m_strReserved;
    m_strDescription = other.m_strDescription;
    m_subItems.SetSize(other.m_subItems.GetSize());
    for (int i = 0; i < other.m_subItems.GetSize(); ++i)
        m_subItems[i] = other.m_subItems[i];
    return *this;
}

CMenuBarItem::~CMenuBarItem() = default;

BOOL CMenuBarItem::HasLink() const
{
    CString lower = m_strURL;
    lower.MakeLower();
    return !m_strURL.IsEmpty() && lower != "http://";
}

bool operator==(const CMenuBarItem& a, const CMenuBarItem& b)
{
    if (a.m_strText != b.m_strText || a.m_strURL != b.m_strURL || a.m_strTarget != b.m_strTarget ||
        a.m_strReserved != b.m_strReserved || a.m_strDescription != b.m_strDescription ||
        a.m_subItems.GetSize() != b.m_subItems.GetSize())
        return false;
    for (int i = 0; i < a.m_subItems.GetSize(); ++i)
        if (!(a.m_subItems[i] == b.m_subItems[i]))
            return false;
    return true;
}

namespace {

// The smallest record of an item: five empty strings and an empty count.
constexpr uint64_t kMinItemBytes = 5 + 2;

// Reads or writes a list of items lying at depth; total counts the items
// of the whole menu read so far.
void SerializeItemsAtDepth(CArchive& ar, CMenuBarItemArray& items, int depth, DWORD& total,
                           void (CMenuBarItem::*each)(CArchive&, int, DWORD&))
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(items.GetSize()));
        for (CMenuBarItem& item : items)
            (item.*each)(ar, depth, total);
        return;
    }
    const DWORD count = ar.ReadCount();
    CheckArchiveLimit(ar, uint64_t{total} + count, CMenuBarItem::kMaxItems, CMenuBarItem::kTooManyText);
    ar.CheckCount(count, kMinItemBytes);
    total += count;
    items.RemoveAll();
    items.SetSize(static_cast<int>(count));
    for (CMenuBarItem& item : items)
        (item.*each)(ar, depth, total);
}

} // namespace

void CMenuBarItem::Serialize(CArchive& ar)
{
    DWORD total = 1;
    SerializeAtDepth(ar, 0, total);
}

void CMenuBarItem::SerializeAtDepth(CArchive& ar, int depth, DWORD& total)
{
    // Refused on the way out as on the way in, so no file is written that
    // could not be read again.
    if (depth > kMaxDepth)
        throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName, kTooDeepText);
    if (ar.IsStoring())
        ar << m_strText << m_strURL << m_strTarget << m_strReserved << m_strDescription;
    else
        ar >> m_strText >> m_strURL >> m_strTarget >> m_strReserved >> m_strDescription;
    SerializeItemsAtDepth(ar, m_subItems, depth + 1, total, &CMenuBarItem::SerializeAtDepth);
}

void SerializeMenuItems(CArchive& ar, CMenuBarItemArray& items)
{
    // Top-level items are read at depth 0, their submenus one deeper.
    DWORD total = 0;
    SerializeItemsAtDepth(ar, items, 0, total, &CMenuBarItem::SerializeAtDepth);
}
