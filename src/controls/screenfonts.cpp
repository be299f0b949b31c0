#include "controls/screenfonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>

namespace {

std::optional<std::vector<ScreenFont>>& Override()
{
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

const QStringList& WebFaces()
{
    static const QStringList faces = {
        QStringLiteral("Arial"),     QStringLiteral("Times New Roman"), QStringLiteral("Courier New"),
        QStringLiteral("Verdana"),   QStringLiteral("Georgia"),         QStringLiteral("Tahoma"),
        QStringLiteral("Trebuchet MS"), QStringLiteral("Comic Sans MS"), QStringLiteral("Impact")};
    return faces;
}

void InstallWebFaceStandIns()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QStringList families = QFontDatabase::families();
    // The family the general face resolves to (the system font's name may be
    // a generic alias such as "Sans Serif").
    const QString general = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    for (const QString& face : WebFaces()) {
        if (families.contains(face, Qt::CaseInsensitive))
            continue;
        // Asked at a size nothing draws at, so that no font the program uses
        // is resolved (and kept) before the substitution is in place.
        QFont probe(face);
        probe.setPixelSize(997);
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(QFontInfo(probe).family());
        if (!systems.contains(QFontDatabase::Latin) || systems.contains(QFontDatabase::Symbol))
            QFont::insertSubstitution(face, general);
    }
}

QStringList OfferedFaceNames(bool showAll)
{
    QStringList names = WebFaces();
    for (const ScreenFont& font : EnumScreenFonts()) {
        if (IsListedFont(font, showAll) && !names.contains(font.family, Qt::CaseInsensitive))
            names << font.family;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}
