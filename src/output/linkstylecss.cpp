/*
 * Writes hyperlink styles as one CSS style element, with a rule for each pair of style and link
 * state. AppendLinkStylesCSS opens and closes the element and calls AppendRule in between;
 * GetLinkStylesCSS does the same into a fresh string.
 */
#include "output/linkstylecss.h"

namespace {

CString HexColor(COLORREF c)
{
    // A COLORREF keeps red in its lowest byte, so the parts are taken singly: RGB(255, 128, 0)
    // gives "#FF8000".
    return CString::Formatted("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
}

void AppendRule(CString& out, const CHyperLinkStyle& style, int state)
{
    // The state number is the index here, so these names must keep the order of the states in
    // CHyperLinkStyle.
    static const char* const kPseudo[CHyperLinkStyle::StateCount] = {"link", "visited", "active", "hover"};
    out += "a." + style.m_strName + ":" + kPseudo[state] + " {color: " + HexColor(style.m_crColor[state]) + ";";
    if (style.m_crBackground[state] != CHyperLinkStyle::kNoBackground)
        out += "background: " + HexColor(style.m_crBackground[state]) + ";";
    if (style.m_bBold[state])
        out += "font-weight: bold;";
    if (style.m_bItalic[state])
        out += "font-style: italic;";
    // An underlined link is the browser's default, so only its absence is said;
    // the other states always say which.
    if (!style.m_bUnderline[state])
        out += "text-decoration: none;";
    else if (state != CHyperLinkStyle::Link)
        out += "text-decoration: underline;";
    out += "}\r\n";
}

} // namespace

void AppendLinkStylesCSS(CString& out, const CHyperLinkStyleArray& styles)
{
    if (styles.IsEmpty())
        return;
    out += "<style type=\"text/css\">\r\n";
    for (const CHyperLinkStyle& style : styles)
        for (int state = 0; state < CHyperLinkStyle::StateCount; ++state)
            AppendRule(out, style, state);
    out += "</style>\r\n";
}

CString GetLinkStylesCSS(const CHyperLinkStyleArray& styles)
{
    CString out;
    AppendLinkStylesCSS(out, styles);
    return out;
}
