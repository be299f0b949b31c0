/*
 * Turns a field's stored look into what its users need: fonts for drawing and measuring, a record
 * in an archive, style declarations for the page, and frames on the canvas. The style text leaves
 * out colours that equal the system's, which are also the ones the FieldLook constructor starts
 * with, so the two places have to agree. The drawing helpers keep no state and paint straight on
 * the painter they are given.
 */
#include "objects/forms/fieldlook.h"

#include <QPainter>
#include <algorithm>

#include "model/richhtml.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/syscolors.h"

// Both colours are taken from the system when the object is made, so a new field matches the
// comparisons in FieldStyleCSS and writes no colour while the system colours stay the same.
FieldLook::FieldLook() : textColor(GetSysColor(COLOR_WINDOWTEXT)), fieldBackColor(GetSysColor(COLOR_WINDOW)) {}

// A COLORREF keeps red in its lowest byte, the reverse of Qt's packed colours, so the channels are
// passed one by one.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QFont FieldQFont(const FieldFont& font, int pixelHeight)
{
    QFont f(toQString(font.face));
    f.setPixelSize(std::max(1, pixelHeight));
    f.setBold(font.weight >= 700);
    f.setItalic(font.italic != 0);
    f.setUnderline(font.underline != 0);
    return f;
}

TextFont FieldTextFont(const FieldFont& font, int points)
{
    TextFont t;
    t.face = font.face;
    t.pointSize = std::max(1, points);
    t.bold = font.weight >= 700;
    t.italic = font.italic != 0;
    t.underline = font.underline != 0;
    return t;
}

CSize FieldCharSize(const FieldFont& font, int points)
{
    const TextFont t = FieldTextFont(font, points);
    const TextMetricsService& m = TextMetrics();
    return {std::max(1, m.TextWidth(t, "x")), std::max(1, m.LineHeight(t))};
}

// Both branches must keep the same order and types. Nothing in the record tells whether the border
// values are present, so it has to be read with the same withBorder it was written with; otherwise
// the transparent flag is taken from the wrong place. When reading without the border, look keeps
// the border values it came in with.
void SerializeFieldLook(CArchive& ar, FieldLook& look, bool withBorder)
{
    if (ar.IsStoring()) {
        ar << look.font.face << static_cast<DWORD>(look.size) << look.font.italic << look.font.underline
           << static_cast<DWORD>(look.font.weight) << static_cast<DWORD>(look.textColor)
           << static_cast<DWORD>(look.fieldBackColor) << look.backImage;
        if (withBorder)
            ar << static_cast<DWORD>(look.customBorder) << static_cast<DWORD>(look.borderSize)
               << static_cast<DWORD>(look.borderColor);
        ar << static_cast<DWORD>(look.transparent);
        return;
    }
    DWORD size, weight, text, back, transparent;
    ar >> look.font.face >> size >> look.font.italic >> look.font.underline >> weight >> text >> back >>
        look.backImage;
    // The face fills a 32-byte field with its terminating zero.
    if (look.font.face.GetLength() > 31)
        look.font.face = look.font.face.Left(31);
    // The int members travel as DWORD, and the cast back restores a negative one: -1 is stored as
    // 0xFFFFFFFF and returns as -1.
    look.size = static_cast<int>(size);
    look.font.weight = static_cast<int>(weight);
    look.textColor = text;
    look.fieldBackColor = back;
    if (withBorder) {
        DWORD custom, borderSize, borderColor;
        ar >> custom >> borderSize >> borderColor;
        look.customBorder = static_cast<int>(custom);
        look.borderSize = static_cast<int>(borderSize);
        look.borderColor = borderColor;
    }
    ar >> transparent;
    look.transparent = static_cast<int>(transparent);
}

namespace {

// The page's notation puts red first: 0x0000FF, pure red as a COLORREF, gives #FF0000.
CString Hex(COLORREF c) { return CString::Formatted("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c)); }

// The style attribute is double-quoted: the picture and the face are escaped
// as every other attribute text is.
CString PictureName(const CString& path)
{
    return RichHtml::EscapeAttribute(paths::PageReference(path));
}

} // namespace

CString FieldFontFamily(const CString& face)
{
    CString family = RichHtml::EscapeAttribute(face);
    // The stock dialog face is a Windows font that other systems lack: a
    // browser there would fall back to its serif face.
    if (face == kStockGuiFace)
        family += ",sans-serif";
    return family;
}

CString FieldStyleCSS(const FieldLook& look, const FieldStyleRules& rules)
{
    CString s;
    if (rules.border && look.customBorder)
        s += CString::Formatted("border:%dpx ", look.borderSize) + Hex(look.borderColor) + " solid;";
    // At most one background declaration is written: transparency wins over the picture, and the
    // picture over the colour.
    if (look.transparent)
        s += "background-color:transparent;";
    else if (!look.backImage.IsEmpty())
        s += "background-image:url(" + PictureName(look.backImage) + ");";
    else if (look.fieldBackColor != GetSysColor(COLOR_WINDOW))
        s += "background-color:" + Hex(look.fieldBackColor) + ";";
    if (look.textColor != GetSysColor(COLOR_WINDOWTEXT))
        s += "color:" + Hex(look.textColor) + ";";
    if (rules.alwaysFamily || look.font.face != "Courier")
        s += "font-family:" + FieldFontFamily(look.font.face) + ";";
    if (look.font.weight == 700)
        s += "font-weight:bold;";
    if (look.font.italic)
        s += "font-style:italic;";
    s += rules.sizeDeclaration;
    return s;
}

// The top and left lines stop one pixel short, so the top right and bottom left corners take the
// bottomRight colour: in a rectangle 10 wide starting at 0, the top line covers x 0 to 8 and the
// right line x 9.
void Draw3dRect(QPainter* painter, const CRect& r, COLORREF topLeft, COLORREF bottomRight)
{
    const int w = r.Width(), h = r.Height();
    if (w <= 0 || h <= 0)
        return;
    painter->fillRect(QRect(r.left, r.top, w - 1, 1), ToQColor(topLeft));
    painter->fillRect(QRect(r.left, r.top, 1, h - 1), ToQColor(topLeft));
    painter->fillRect(QRect(r.right - 1, r.top, 1, h), ToQColor(bottomRight));
    painter->fillRect(QRect(r.left, r.bottom - 1, w, 1), ToQColor(bottomRight));
}

// The second ring lies one pixel outside r, so the frame paints beyond the rectangle it is given.
void DrawSunkenFrame(QPainter* painter, const CRect& r)
{
    Draw3dRect(painter, r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    CRect outer = r;
    outer.InflateRect(1, 1);
    Draw3dRect(painter, outer, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

int BorderForSizes(const FieldLook& look)
{
    return WithinPageRange(look.borderSize);
}

// A width too large for the rectangle is cut to just over half the shorter side, so that opposite
// bands still meet: for 20 by 9 and a size of 50, s is 9 / 2 + 1 = 5, and two bands of 5 cover all
// 9 rows. A limit of 4 would leave the middle row open.
void DrawCustomBorder(QPainter* painter, const CRect& r, int size, COLORREF color)
{
    if (size <= 0)
        return;
    // The pen lies inside the rectangle, as an inside-frame pen does.
    const int s = std::min(size, std::min(r.Width(), r.Height()) / 2 + 1);
    const QColor c = ToQColor(color);
    painter->fillRect(QRect(r.left, r.top, r.Width(), s), c);
    painter->fillRect(QRect(r.left, r.bottom - s, r.Width(), s), c);
    painter->fillRect(QRect(r.left, r.top, s, r.Height()), c);
    painter->fillRect(QRect(r.right - s, r.top, s, r.Height()), c);
}
