/*
 * Moves event entries and effects to and from an archive and names event actions. An array is
 * stored as a count followed by its records, and each record reads or writes its own fields in one
 * fixed order. When loading, the count is checked before the array is sized, and the new elements
 * then fill themselves. Numbers pass through unchanged, so an unknown action or type survives a
 * load and save.
 */
#include "model/event.h"
#include "platform/archivelimits.h"

IMPLEMENT_SERIAL(CEventEx, CObject, 1)
IMPLEMENT_SERIAL(CEffect, CObject, 1)

CString GetEventActionName(int action)
{
    static const char* const names[] = {"Show", "Hide", "Move", "SetImage",
                                        "Javascript", "Play", "Pause", "Stop"};
    // The size is cast to int so that a negative action is compared as signed; stored numbers are
    // not limited to the names here.
    if (action < 0 || action >= static_cast<int>(std::size(names)))
        return CString();
    return CString(names[action]);
}

void CEventEx::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strEvent << static_cast<DWORD>(m_nAction) << static_cast<DWORD>(m_nX)
           << static_cast<DWORD>(m_nY) << m_strTarget << m_strImage << m_strScript;
    } else {
        // Signed values travel as 32-bit patterns: a left of -5 is written as 0xFFFFFFFB and
        // becomes -5 again in the cast below.
        DWORD action = 0, x = 0, y = 0;
        ar >> m_strEvent >> action >> x >> y >> m_strTarget >> m_strImage >> m_strScript;
        m_nAction = static_cast<int>(action);
        m_nX = static_cast<int>(x);
        m_nY = static_cast<int>(y);
    }
}

void SerializeEventArray(CArchive& ar, CEventArray& events)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(events.GetSize()));
        for (CEventEx& e : events)
            e.Serialize(ar);
    } else {
        DWORD count = ar.ReadCount();
        // Smallest record: four empty strings (1 byte each) and three DWORDs.
        ar.CheckCount(count, 16);
        // Sizing comes after the check because count is taken straight from the archive; ten
        // entries need at least 160 bytes.
        events.RemoveAll();
        events.SetSize(static_cast<int>(count));
        for (CEventEx& e : events)
            e.Serialize(ar);
    }
}

void CEffect::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_nType);
    } else {
        DWORD type = 0;
        ar >> type;
        m_nType = static_cast<int>(type);
    }
}

void SerializeEffectArray(CArchive& ar, CEffectArray& effects)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(effects.GetSize()));
        for (CEffect& e : effects)
            e.Serialize(ar);
    } else {
        DWORD count = ar.ReadCount();
        // Effects have a fixed upper limit besides the byte check, where each record takes one
        // 4-byte DWORD.
        CheckArchiveLimit(ar, count, kMaxEffects, kTooManyEffectsText);
        ar.CheckCount(count, 4);
        effects.RemoveAll();
        effects.SetSize(static_cast<int>(count));
        for (CEffect& e : effects)
            e.Serialize(ar);
    }
}
