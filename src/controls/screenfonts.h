#pragma once
// The font families installed for the screen, with the two facts the font
// lists filter on. Tests replace the list so that they do not depend on the
// fonts of the machine.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ScreenFont
{
    QString family;
    bool scalable = true;   // an outline font, drawn at any size
    bool symbol = false;    // a symbol character set, not text
};

// The installed families (or the override), in the font database's order.
std::vector<ScreenFont> EnumScreenFonts();
// Whether a font belongs in a text font list: scalable and not a symbol font,
// or any font when showAll is set.
bool IsListedFont(const ScreenFont& font, bool showAll);
// Replaces the installed list; nullopt restores it.
void OverrideScreenFonts(std::optional<std::vector<ScreenFont>> fonts);

// What a font list offers: the web faces and the listed installed families,
// each once (ignoring case), sorted ignoring case.
QStringList OfferedFaceNames(bool showAll);
