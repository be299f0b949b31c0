#pragma once
// CFontStyle: one font description of the guestbook (text and background
// colour, face, size in points, bold, italic, underline), stored in the
// guestbook's record and written into its script's style rules.
#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/object.h"
#include "platform/textmetrics.h"
#include "platform/wintypes.h"

class CFontStyle : public CObject
{
    DECLARE_SERIAL(CFontStyle)
public:
    static constexpr COLORREF kNoBackground = static_cast<COLORREF>(-1);

    CFontStyle() = default;
    CFontStyle(COLORREF text, COLORREF background, int size, int bold);
    CFontStyle(const CFontStyle& other) : CObject() { *this = other; }
    CFontStyle& operator=(const CFontStyle& other);
    bool operator==(const CFontStyle& other) const;

    // Text colour, background colour, face, size, bold, italic, underline.
    void Serialize(CArchive& ar) override;

    // The description as the text-metrics service and the canvas take it.
    TextFont ToTextFont() const;

    COLORREF m_crText = 0;
    COLORREF m_crBackground = kNoBackground;
    CString m_strFace = "Arial";
    int m_nSize = 12;
    int m_bBold = 0;
    int m_bItalic = 0;
    int m_bUnderline = 0;
};
