/*
 * Swaps '|' and its entity by plain replacement: "a|b" becomes "a&#124;b" and back.
 */
#include "model/listfield.h"

namespace listfield {

namespace {
constexpr const char* kBar = "&#124;";
} // namespace

CString Escape(const CString& text)
{
    CString s = text;
    s.Replace("|", kBar);
    return s;
}

CString Unescape(const CString& field)
{
    CString s = field;
    s.Replace(kBar, "|");
    return s;
}

} // namespace listfield
