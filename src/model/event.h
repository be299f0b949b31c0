#pragma once
// Event entries of page objects and the effect records of image objects.
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/object.h"

// What an event entry does when its browser event fires.
enum class EventAction : int {
    Show = 0,
    Hide = 1,
    Move = 2,
    SetImage = 3,
    Javascript = 4,
    Play = 5,
    Pause = 6,
    Stop = 7,
};

// Display name of an action number; "" for numbers outside 0 to 7.
CString GetEventActionName(int action);

// One event entry: on event, do action (with its parameters) to target.
class CEventEx : public CObject
{
    DECLARE_SERIAL(CEventEx)
public:
    CEventEx() = default;
    CEventEx(const CEventEx&) = default;
    CEventEx& operator=(const CEventEx&) = default;

    void Serialize(CArchive& ar) override;
    CString GetActionName() const { return GetEventActionName(m_nAction); }

    friend bool operator==(const CEventEx& a, const CEventEx& b)
    {
        return a.m_strEvent == b.m_strEvent && a.m_nAction == b.m_nAction && a.m_nX == b.m_nX
            && a.m_nY == b.m_nY && a.m_strTarget == b.m_strTarget && a.m_strImage == b.m_strImage
            && a.m_strScript == b.m_strScript;
    }

    CString m_strEvent;   // e.g. "onClick"; matched ignoring case
    int m_nAction = 0;    // an EventAction number, kept as stored
    int m_nX = 0;         // Move: new left
    int m_nY = 0;         // Move: new top
    CString m_strTarget;  // name of the object acted on
    CString m_strImage;   // SetImage: picture path or web address
    CString m_strScript;  // Javascript: the script text
};

using CEventArray = CArray<CEventEx>;

// Writes or reads an event array: a count, then the records without class tags.
void SerializeEventArray(CArchive& ar, CEventArray& events);

// One effect applied to an image object's picture; the type numbers are the image kind's.
class CEffect : public CObject
{
    DECLARE_SERIAL(CEffect)
public:
    CEffect() = default;
    explicit CEffect(int type) : m_nType(type) {}
    CEffect(const CEffect&) = default;
    CEffect& operator=(const CEffect&) = default;

    void Serialize(CArchive& ar) override;
    friend bool operator==(const CEffect& a, const CEffect& b) { return a.m_nType == b.m_nType; }

    int m_nType = -1;
};

using CEffectArray = CArray<CEffect>;

// Writes or reads an effect array: a count, then one DWORD type per effect.
void SerializeEffectArray(CArchive& ar, CEffectArray& effects);
