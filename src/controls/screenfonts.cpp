/*
 * Lists font families for the font pickers. EnumScreenFonts returns the list held by Override when
 * one is set and otherwise reads Qt's font database afresh on each call. OfferedFaceNames filters
 * that result through IsListedFont and merges it into the web faces.
 */
#include "controls/screenfonts.h"

#include <QFont>
#include <QFontDatabase>
#include <algorithm>

#include "platform/webfaces.h"

namespace {

std::optional<std::vector<ScreenFont>>& Override()
{
    // An empty vector still counts as a set list, meaning no installed families; only nullopt
    // leads back to the database.
    static std::optional<std::vector<ScreenFont>> fonts;
    return fonts;
}

} // namespace

std::vector<ScreenFont> EnumScreenFonts()
{
    if (Override())
        return *Override();
    std::vector<ScreenFont> fonts;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const auto systems = QFontDatabase::writingSystems(family);
        ScreenFont font;
        font.family = family;
        font.scalable = QFontDatabase::isSmoothlyScalable(family);
        // A family that writes nothing but symbols is a symbol font.
        font.symbol = systems.size() == 1 && systems.front() == QFontDatabase::Symbol;
        fonts.push_back(font);
    }
    return fonts;
}

bool IsListedFont(const ScreenFont& font, bool showAll)
{
    return showAll || (font.scalable && !font.symbol);
}

void OverrideScreenFonts(std::optional<std::vector<ScreenFont>> fonts)
{
    Override() = std::move(fonts);
}

QStringList OfferedFaceNames(bool showAll)
{
    QStringList names = WebFaces();
    for (const ScreenFont& font : EnumScreenFonts()) {
        // The web faces are in first, so on a clash such as "Arial" and "ARIAL" the web spelling
        // stays.
        if (IsListedFont(font, showAll) && !names.contains(font.family, Qt::CaseInsensitive))
            names << font.family;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}
