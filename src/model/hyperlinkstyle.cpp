/*
 * Holds the defaults, comparison and archive form of link styles. A style writes its name, then
 * five arrays of four states, then its string list, and reading follows the same order through the
 * same calls. The style sheet wraps these records in a count. Changing the order or the number of
 * states changes the record and the minimum size checked on loading.
 */
#include "model/hyperlinkstyle.h"

#include <algorithm>

IMPLEMENT_SERIAL(CHyperLinkStyle, CObject, 1)

CHyperLinkStyle::CHyperLinkStyle()
    : m_crColor{RGB(0, 0, 255), RGB(128, 0, 128), RGB(255, 0, 0), RGB(0, 0, 255)}
{
    // The constructor gives every state no background, no bold or italic, and an underline; the
    // colours above are blue, purple, red and blue in State order.
    std::fill(std::begin(m_crBackground), std::end(m_crBackground), kNoBackground);
    std::fill(std::begin(m_bBold), std::end(m_bBold), FALSE);
    std::fill(std::begin(m_bItalic), std::end(m_bItalic), FALSE);
    std::fill(std::begin(m_bUnderline), std::end(m_bUnderline), TRUE);
}

namespace {

// One function serves both directions, so reading and writing cannot drift apart. Each value takes
// a DWORD whatever T is, 16 bytes per array, and kNoBackground passes through as it is.
template <typename T>
void SerializeStates(CArchive& ar, T (&values)[CHyperLinkStyle::StateCount])
{
    for (T& v : values) {
        if (ar.IsStoring()) {
            ar << static_cast<DWORD>(v);
        } else {
            DWORD d = 0;
            ar >> d;
            v = static_cast<T>(d);
        }
    }
}

} // namespace

void CHyperLinkStyle::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strName;
    else
        ar >> m_strName;
    SerializeStates(ar, m_crColor);
    SerializeStates(ar, m_crBackground);
    SerializeStates(ar, m_bBold);
    SerializeStates(ar, m_bItalic);
    SerializeStates(ar, m_bUnderline);
    SerializeStringArray(ar, m_strings);
}

// Flags are compared as stored numbers, so a BOOL of 1 differs from one of 2 although both mean
// true.
bool operator==(const CHyperLinkStyle& a, const CHyperLinkStyle& b)
{
    return a.m_strName == b.m_strName && std::equal(a.m_crColor, a.m_crColor + 4, b.m_crColor)
        && std::equal(a.m_crBackground, a.m_crBackground + 4, b.m_crBackground)
        && std::equal(a.m_bBold, a.m_bBold + 4, b.m_bBold)
        && std::equal(a.m_bItalic, a.m_bItalic + 4, b.m_bItalic)
        && std::equal(a.m_bUnderline, a.m_bUnderline + 4, b.m_bUnderline) && a.m_strings == b.m_strings;
}

void SerializeHyperLinkStyles(CArchive& ar, CHyperLinkStyleArray& styles)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(styles.GetSize()));
        for (CHyperLinkStyle& s : styles)
            s.Serialize(ar);
        return;
    }
    // The smallest record is 83 bytes (1 + 80 + 2), so a count of two needs at least 166. The
    // check precedes SetSize because the count comes from the archive.
    const DWORD count = ar.ReadCount();
    // Name prefix, 20 DWORDs and the string list's count at the least.
    ar.CheckCount(count, 1 + 20 * 4 + 2);
    styles.RemoveAll();
    styles.SetSize(static_cast<int>(count));
    for (CHyperLinkStyle& s : styles)
        s.Serialize(ar);
}
