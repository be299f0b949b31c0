#pragma once
// What the text fields of a form (edit box, text area, combo box) share:
// their font, colours, border and background picture, the record group
// that holds them, their style declarations in the page, and their drawing
// on the canvas.
#include <QFont>

#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/textmetrics.h"
#include "platform/wintypes.h"

class QPainter;

// The face of the system's stock dialog font, the combo box's default.
inline constexpr const char* kStockGuiFace = "MS Sans Serif";

struct FieldFont
{
    CString face = "Courier";
    int weight = 400;
    BYTE italic = 0;
    BYTE underline = 0;

    friend bool operator==(const FieldFont&, const FieldFont&) = default;
};

struct FieldLook
{
    FieldLook();

    FieldFont font;
    int size = 14;              // points for edit boxes and text areas, pixels for combo boxes
    COLORREF textColor;         // the window-text colour at construction
    COLORREF fieldBackColor;    // the window colour at construction
    COLORREF borderColor = 0;
    CString backImage;
    int customBorder = 0;
    int borderSize = 1;
    int transparent = 0;

    friend bool operator==(const FieldLook&, const FieldLook&) = default;
};

// The font of a field at a pixel height.
QFont FieldQFont(const FieldFont& font, int pixelHeight);
TextFont FieldTextFont(const FieldFont& font, int points);
// Average character width (at least 1) and line height of the font.
CSize FieldCharSize(const FieldFont& font, int points);

// The record group from the face to the transparent flag; withBorder adds
// the three border values before the transparent flag (edit box, text area).
void SerializeFieldLook(CArchive& ar, FieldLook& look, bool withBorder);

struct FieldStyleRules
{
    bool border = true;            // custom border declaration
    bool alwaysFamily = true;      // else only for a face other than "Courier"
    CString sizeDeclaration;       // "font-size:...;" or empty
};
// The value of a field's font-family declaration for its face: the face as
// an attribute holds it, the stock dialog face followed by the generic sans
// face.
CString FieldFontFamily(const CString& face);
// The style declarations the field writes inside its position style.
CString FieldStyleCSS(const FieldLook& look, const FieldStyleRules& rules);

// Canvas drawing: the background (unless transparent), the tiled picture
// (drawn by the caller through the object) and the frames.
void DrawSunkenFrame(QPainter* painter, const CRect& r);
void Draw3dRect(QPainter* painter, const CRect& r, COLORREF topLeft, COLORREF bottomRight);
void DrawCustomBorder(QPainter* painter, const CRect& r, int size, COLORREF color);
// The custom border width as sizes and drawing add it up: any int may be
// typed or read, so it is kept within the page's coordinates, where no sum
// with a position leaves int. The page is written with the width as set.
int BorderForSizes(const FieldLook& look);
QColor ToQColor(COLORREF c);
