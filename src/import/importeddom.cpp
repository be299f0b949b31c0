/*
 * Converts the walker's JSON into an ImportedPage in one pass. ParseImportedPage fails only when
 * the root is not an object; below that, a missing or wrongly typed member becomes an empty text,
 * zero, false or an empty list. ReadElement builds one element at a time, and elements keep their
 * array order, so a parent number is an index into page.elements.
 */
#include "import/importeddom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "platform/cp1252.h"

namespace htmlimport {

namespace {

CString Text(const QJsonValue& v)
{
    return v.isString() ? fromQString(v.toString()) : CString();
}

int Int(const QJsonValue& v)
{
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return 0;
    // The clamp comes before the conversion because a double beyond the range of int has no
    // defined result. So 12.6 gives 13 and 1e12 gives 100000000.
    return static_cast<int>(std::lround(std::clamp(d, -1e8, 1e8)));
}

ImportedElement ReadElement(const QJsonObject& o, int index)
{
    ImportedElement e;
    e.tag = Text(o.value("t")).MakeUpper();
    e.parent = o.value("p").toInt(-1);
    // A parent always comes before its children; anything else is ignored.
    if (e.parent >= index)
        e.parent = -1;
    const QJsonArray r = o.value("r").toArray();
    if (r.size() == 4) {
        // Boxes stay within the coordinates a page can hold: the page grows
        // to its objects, and a page's style can lay a box out millions of
        // pixels large.
        const int x = std::clamp(Int(r[0]), -kMaxCoordinate, kMaxCoordinate);
        const int y = std::clamp(Int(r[1]), -kMaxCoordinate, kMaxCoordinate);
        // The array holds left, top, width and height, while CRect takes edges: left 10 and width
        // 50 give right 60. A negative width or height counts as 0.
        e.rect = CRect(x, y, std::min(kMaxCoordinate, x + std::clamp(Int(r[2]), 0, 2 * kMaxCoordinate)),
                       std::min(kMaxCoordinate, y + std::clamp(Int(r[3]), 0, 2 * kMaxCoordinate)));
    }
    const QJsonObject attrs = o.value("a").toObject();
    for (auto it = attrs.begin(); it != attrs.end(); ++it)
        e.attributes[it.key().toLower().toStdString()] = Text(it.value());
    e.innerHtml = Text(o.value("h"));
    e.value = Text(o.value("v"));
    e.caption = Text(o.value("x"));
    e.checked = o.value("c").toBool();
    e.size = Int(o.value("s"));
    e.multiple = o.value("m").toBool();
    // An entry shorter than three items is still added, with empty texts or an unselected state
    // for what it lacks.
    for (const QJsonValue& opt : o.value("o").toArray()) {
        const QJsonArray a = opt.toArray();
        e.options.push_back({Text(a.at(0)), Text(a.at(1)), a.at(2).toBool()});
    }
    e.source = Text(o.value("src"));
    // Presence of the key is tested, not its text, so an anchor with an empty href still counts.
    e.inAnchor = o.contains("ah");
    e.anchorHref = Text(o.value("ah"));
    return e;
}

} // namespace

CString ImportedElement::Attribute(const char* name) const
{
    // The lookup is exact, so name must be in lower case.
    const auto it = attributes.find(name);
    return it == attributes.end() ? CString() : it->second;
}

bool ParseImportedPage(const QByteArray& json, ImportedPage& page, CString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = fromQString(parseError.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    // Reset only after the root check, so a failed parse leaves the caller's page untouched.
    page = ImportedPage();
    page.address = Text(root.value("url"));
    page.title = Text(root.value("title"));
    const QJsonObject colors = root.value("colors").toObject();
    page.linkColor = Text(colors.value("link"));
    page.visitedLinkColor = Text(colors.value("vlink"));
    page.activeLinkColor = Text(colors.value("alink"));
    page.backgroundColor = Text(colors.value("bg"));
    page.textColor = Text(colors.value("fg"));
    page.backgroundImage = Text(root.value("background"));
    page.bodyStyle = Text(root.value("bodyStyle"));
    const QJsonArray elements = root.value("elements").toArray();
    page.elements.reserve(static_cast<size_t>(elements.size()));
    for (int i = 0; i < elements.size(); ++i)
        page.elements.push_back(ReadElement(elements[i].toObject(), i));
    return true;
}

} // namespace htmlimport
