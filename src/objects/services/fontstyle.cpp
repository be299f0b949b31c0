/*
 * Copies, compares, stores and converts one font description. The assignment, the comparison and
 * both branches of Serialize list the same seven fields, so a new field has to be added to each of
 * them.
 */
#include "objects/services/fontstyle.h"

IMPLEMENT_SERIAL(CFontStyle, CObject, 1)

CFontStyle::CFontStyle(COLORREF text, COLORREF background, int size, int bold)
    : m_crText(text), m_crBackground(background), m_nSize(size), m_bBold(bold)
{
}

CFontStyle& CFontStyle::operator=(const CFontStyle& other)
{
    m_crText = other.m_crText;
    m_crBackground = other.m_crBackground;
    m_strFace = other.m_strFace;
    m_nSize = other.m_nSize;
    m_bBold = other.m_bBold;
    m_bItalic = other.m_bItalic;
    m_bUnderline = other.m_bUnderline;
    return *this;
}

bool CFontStyle::operator==(const CFontStyle& o) const
{
    return m_crText == o.m_crText && m_crBackground == o.m_crBackground && m_strFace == o.m_strFace &&
           m_nSize == o.m_nSize && m_bBold == o.m_bBold && m_bItalic == o.m_bItalic && m_bUnderline == o.m_bUnderline;
}

void CFontStyle::Serialize(CArchive& ar)
{
    // The order of the fields is the stored format; the loading branch must read them in exactly
    // this order.
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_crText) << static_cast<DWORD>(m_crBackground) << m_strFace << m_nSize << m_bBold
           << m_bItalic << m_bUnderline;
        return;
    }
    // The colours are read as DWORD, the type they were written with, and then assigned.
    DWORD text, background;
    ar >> text >> background >> m_strFace >> m_nSize >> m_bBold >> m_bItalic >> m_bUnderline;
    m_crText = text;
    m_crBackground = background;
}

// Colours are not passed on; the integer flags count as set for any value but 0.
TextFont CFontStyle::ToTextFont() const
{
    TextFont font;
    font.face = m_strFace;
    font.pointSize = m_nSize;
    font.bold = m_bBold != 0;
    font.italic = m_bItalic != 0;
    font.underline = m_bUnderline != 0;
    return font;
}
