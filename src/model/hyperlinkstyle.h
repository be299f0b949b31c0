#pragma once
// CHyperLinkStyle: one named link style of a page's style sheet. The page
// keeps its styles by value and stores them without class tags.
#include "platform/archive.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/object.h"
#include "platform/wintypes.h"

class CHyperLinkStyle : public CObject
{
    DECLARE_SERIAL(CHyperLinkStyle)
public:
    // The four link states, in record order.
    enum State { Link = 0, Visited = 1, Active = 2, Hover = 3, StateCount = 4 };
    static constexpr COLORREF kNoBackground = 0xFFFFFFFF;

    CHyperLinkStyle();
    CHyperLinkStyle(const CHyperLinkStyle&) = default;
    CHyperLinkStyle& operator=(const CHyperLinkStyle&) = default;

    void Serialize(CArchive& ar) override;

    friend bool operator==(const CHyperLinkStyle& a, const CHyperLinkStyle& b);

    CString m_strName;
    COLORREF m_crColor[StateCount];
    COLORREF m_crBackground[StateCount];  // kNoBackground: none
    BOOL m_bBold[StateCount];
    BOOL m_bItalic[StateCount];
    BOOL m_bUnderline[StateCount];
    CStringArray m_strings;               // kept and copied with the style
};

using CHyperLinkStyleArray = CArray<CHyperLinkStyle>;

// The style sheet as the page record holds it: a count, then each record.
void SerializeHyperLinkStyles(CArchive& ar, CHyperLinkStyleArray& styles);
