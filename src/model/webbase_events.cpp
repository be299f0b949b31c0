// The event side of CWebBase: which actions an object uses, the pictures its
// SetImage actions need beside the page, and the JavaScript attributes.
#include "model/richhtml.h"
#include "model/utils.h"
#include "model/webbase.h"
#include "platform/outputnames.h"
#include "platform/paths.h"

BOOL CWebBase::HasEventAction(int action) const
{
    for (const CEventEx& e : m_events)
        if (e.m_nAction == action)
            return TRUE;
    return FALSE;
}

BOOL CWebBase::CopyEventFiles(const CString& folder) const
{
    for (const CEventEx& e : m_events) {
        if (e.m_nAction != static_cast<int>(EventAction::SetImage) || paths::IsWebAddress(e.m_strImage))
            continue;
        // Failures are ignored: the page still works without the picture. The
        // shared copy leaves a picture that already lies there as it is.
        CopyIntoOutputFolder(e.m_strImage, folder);
    }
    return TRUE;
}

namespace {

using RichHtml::EscapeScriptString;

CString ActionCall(const CWebBase& obj, const CEventEx& e)
{
    const CString target = EscapeScriptString(e.m_strTarget);
    switch (e.m_nAction) {
    case static_cast<int>(EventAction::Show):
        return "ShowObject('" + target + "', 1)";
    case static_cast<int>(EventAction::Hide):
        return "ShowObject('" + target + "', 0)";
    case static_cast<int>(EventAction::Move):
        return CString("MoveObject('") + (obj.IsObjectDivWrapped(e.m_strTarget) ? "wz_" : "") + target
            + CString::Formatted("',%d,%d)", e.m_nX, e.m_nY);
    case static_cast<int>(EventAction::SetImage): {
        const CString file = EscapeScriptString(paths::PageReference(e.m_strImage));
        return "SetImage('" + target + "','" + file + "')";
    }
    case static_cast<int>(EventAction::Javascript):
        return e.m_strScript;
    case static_cast<int>(EventAction::Play):
        return "PlayAudio('" + target + "')";
    case static_cast<int>(EventAction::Pause):
        return "PauseAudio('" + target + "')";
    case static_cast<int>(EventAction::Stop):
        return "StopAudio('" + target + "')";
    default:
        return CString();
    }
}

} // namespace

CString CWebBase::BuildEventAttributes() const
{
    static const char* const kEventNames[] = {
        "onclick", "ondblclick", "onload", "onmouseover", "onmouseout", "onmousedown",
        "onmouseup", "onsubmit", "onselect", "onfocus", "onblur", "onchange"};
    CString result;
    for (const char* name : kEventNames) {
        CString actions;
        for (const CEventEx& e : m_events) {
            if (e.m_strEvent.CompareNoCase(name) != 0)
                continue;
            actions += ActionCall(*this, e);
            if (actions.IsEmpty() || actions[actions.GetLength() - 1] != ';')
                actions += ';';
        }
        if (actions.IsEmpty())
            continue;
        // Appended piece by piece: the actions are as long as the event list.
        result += name;
        result += "=\"";
        result += RichHtml::EscapeScriptAttribute(actions);
        result += "return false;\"";
    }
    return result;
}
