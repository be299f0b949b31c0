/*
 * Turns stored HTML bytes into runs of formatted Unicode characters and back. Parse scans the text
 * once with one current RichFormat: ApplyTag changes it at each tag, and RichText::Append stamps
 * it on each character that follows. Write goes the other way, comparing each run's format with
 * the one before and putting out tags only for the difference. The format is a flat set of values,
 * not a stack, so overlapping tags read correctly. Links live in a side list that the format
 * indexes, packed and unpacked by ParseLinkAttributes and LinkOpeningTag. Values go through the
 * Escape functions on their way into a tag.
 */
#include "model/richhtml.h"

#include <cctype>
#include <cstdlib>
#include <functional>

#include "model/utils.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

// RichFormat's operator== builds on this, so a character in "arial" after a run in "Arial" joins
// that run and takes over its spelling of the face.
bool RichFormat::SameFont(const RichFormat& o) const
{
    return face.CompareNoCase(o.face) == 0 && size == o.size && color == o.color && highlight == o.highlight;
}

void RichText::Append(char32_t ch, const RichFormat& format)
{
    // The comparison covers the link index and RichProtected too, so a symbol gets a run apart
    // from the plain text around it.
    if (runs.empty() || !(runs.back().format == format))
        runs.push_back({std::u32string(), format});
    // A run pushed above gets its first character here, so Append leaves no empty runs behind and
    // IsEmpty can simply test the run list.
    runs.back().text += ch;
}

std::u32string RichText::PlainText() const
{
    std::u32string all;
    for (const RichRun& run : runs)
        all += run.text;
    return all;
}

namespace RichHtml {
namespace {

// The value is empty both for a bare word and for a name with empty quotes, so the two are written
// back alike, as the name alone.
struct Attribute
{
    CString name;
    CString value;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Works on the half-open range from..to; a range of blanks only gives an empty string, as the
// first loop stops at to.
CString Trimmed(const std::string& s, size_t from, size_t to)
{
    while (from < to && IsBlank(s[from]))
        ++from;
    while (to > from && IsBlank(s[to - 1]))
        --to;
    return CString(s.substr(from, to - from));
}

// Undoes EscapeAttribute, so a value survives a write and a read unchanged.
CString DecodeAttribute(CString value)
{
    // "&amp;" is left alone because EscapeAttribute does not escape '&'; decoding it here would
    // change an address that was stored with it.
    value.Replace("&quot;", "\"");
    value.Replace("&lt;", "<");
    value.Replace("&gt;", ">");
    return value;
}

// Splits "name=value ..." pairs. A value is double-quoted, single-quoted or
// runs to the next blank. Words without '=' become attributes without value.
std::vector<Attribute> SplitAttributes(const CString& text)
{
    std::vector<Attribute> out;
    const std::string& s = text.str();
    size_t pos = 0;
    while (pos < s.size()) {
        // Everything between pos and the next '=' is names: "nowrap color=#FF0000" gives nowrap
        // without a value, then color with "#FF0000".
        const size_t eq = s.find('=', pos);
        const size_t nameEnd = eq == std::string::npos ? s.size() : eq;
        // Blank-separated words before the name are attributes of their own.
        CString names = Trimmed(s, pos, nameEnd);
        int blank;
        // The text was trimmed at both ends, so a blank found here has a word on each side; the
        // last word stays in names and belongs to the '='.
        while ((blank = names.FindOneOf(" \t\r\n")) >= 0) {
            out.push_back({names.Left(blank), CString()});
            names = names.Mid(blank);
            names.TrimLeft();
        }
        if (eq == std::string::npos) {
            if (!names.IsEmpty())
                out.push_back({names, CString()});
            break;
        }
        // Blanks after the '=' are skipped, so a quoted value is recognised even when it stands
        // apart from its name.
        size_t v = eq + 1;
        while (v < s.size() && IsBlank(s[v]))
            ++v;
        CString value;
        if (v < s.size() && (s[v] == '"' || s[v] == '\'')) {
            // Only the same kind of quote ends the value, so the other kind may occur inside it.
            // Without a closing quote the value takes the rest of the text.
            const size_t end = s.find(s[v], v + 1);
            const size_t stop = end == std::string::npos ? s.size() : end;
            value = CString(s.substr(v + 1, stop - v - 1));
            pos = end == std::string::npos ? s.size() : end + 1;
        } else {
            size_t end = v;
            while (end < s.size() && !IsBlank(s[end]))
                ++end;
            value = CString(s.substr(v, end - v));
            pos = end;
        }
        // Text such as "=x" arrives here with an empty name; the callers match no key for it and
        // IsAttributeName rejects it.
        out.push_back({names, DecodeAttribute(value)});
    }
    return out;
}

// Names are written back into tags without escaping, so this test is what keeps quotes, blanks,
// '=' and angle brackets out of them.
bool IsAttributeName(const CString& name)
{
    if (name.IsEmpty())
        return false;
    for (char c : name.str())
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != ':' && c != '.')
            return false;
    return true;
}

// RRGGBB hexadecimal to a COLORREF; text that is not hexadecimal gives 0.
COLORREF HexToColor(const CString& text)
{
    // strtoul stops at the first character that is not a hexadecimal digit. "FF8000" gives red
    // 255, green 128, blue 0; RGB then reorders them, since a COLORREF holds red in its lowest
    // byte.
    const unsigned long v = std::strtoul(text.c_str(), nullptr, 16);
    return RGB(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
}

CString ColorHex(COLORREF c)
{
    return CString::Formatted("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
}

// Replaces field index of a '|'-separated link string, adding empty fields
// before it when needed, so the order of HREF, TARGET and CLASS in the tag
// does not matter.
void SetLinkField(CString& link, int index, const CString& value)
{
    // Example: TARGET "_top" on an empty link gives "|_top"; a later HREF "a.html" then replaces
    // the empty field 0, giving "a.html|_top".
    std::vector<CString> fields;
    int start = 0;
    for (int bar; (bar = link.Find('|', start)) >= 0; start = bar + 1)
        fields.push_back(link.Mid(start, bar - start));
    // The text after the last bar is pushed even when empty, so there is at least one field and
    // fields[0] below exists.
    fields.push_back(link.Mid(start));
    if (static_cast<int>(fields.size()) <= index)
        fields.resize(static_cast<size_t>(index) + 1);
    fields[static_cast<size_t>(index)] = value;
    CString joined = fields[0];
    for (size_t i = 1; i < fields.size(); ++i)
        joined += "|" + fields[i];
    link = joined;
}

bool StartsWithDigit(const CString& s) { return !s.IsEmpty() && std::isdigit(static_cast<unsigned char>(s[0])); }

// One STYLE item of a FONT tag (upper case).
void ApplyStyleItem(CString item, int& size, COLORREF& highlight)
{
    // A background colour given by name has no '#' and leaves the highlight as it was.
    if (item.Find("BACKGROUND-COLOR") >= 0) {
        const int hash = item.Find('#');
        if (hash >= 0)
            highlight = HexToColor(item.Mid(hash + 1));
    } else if (item.Find("FONT-SIZE") >= 0) {
        // ForEachStyleItem does not trim its items, so the blank after a ';' is removed here,
        // before the digit test.
        item.Replace("FONT-SIZE:", "");
        item.Trim();
        const bool px = item.Find("PX") >= 0;
        item.Replace(px ? "PX" : "PT", "");
        // "large", "1em" and other forms the editor cannot show leave the size.
        if (!StartsWithDigit(item))
            return;
        // "16PX" becomes 16 and then 12 points; "10PT" and a bare "10" both stay 10 points.
        const int value = std::atoi(item.c_str());
        const int points = px ? CssPixelsToPoints(value) : value;
        // CssPixelsToPoints gives 0 above 96 pixels, and the size then stays unchanged.
        if (points > 0)
            size = points;
    }
}

void ForEachStyleItem(const CString& style, const std::function<void(const CString&)>& visit)
{
    int start = 0;
    // The last item needs no ';': semi then becomes the length, and start passes it. After a
    // trailing ';' start equals the length, and the empty item found there ends the walk.
    while (start <= style.GetLength()) {
        int semi = style.Find(';', start);
        if (semi < 0)
            semi = style.GetLength();
        CString item = style.Mid(start, semi - start);
        if (item.IsEmpty())
            break;
        visit(item.MakeUpper());
        start = semi + 1;
    }
}

// Numeric reference after "&#": decimal, or hexadecimal after 'x'. Code
// points up to 255 are Windows-1252 bytes (as browsers read them); larger
// ones stay Unicode, so a character the code page lacks is kept and written
// back as the same reference. 0 means nothing usable.
char32_t NumericReference(const std::string& digits)
{
    // Example: "x80" and "128" both come to 128, which is the Windows-1252 euro sign, U+20AC.
    const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
    unsigned long code = 0;
    for (size_t i = hex ? 1 : 0; i < digits.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(digits[i]);
        int d;
        if (std::isdigit(c))
            d = c - '0';
        else if (hex && std::isxdigit(c))
            d = std::tolower(c) - 'a' + 10;
        else
            break;
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(d);
        // Checked after each digit, so a long row of digits cannot overflow code; the result is
        // the replacement character.
        if (code > 0x10FFFF)
            return 0xFFFD;
    }
    if (code == 0)
        return 0;
    if (code <= 0xFF)
        return cp1252::toUnicode(static_cast<unsigned char>(code));
    // Surrogate values are not characters on their own and could not be converted to UTF-16 later.
    if (code >= 0xD800 && code <= 0xDFFF)
        return 0xFFFD;
    return static_cast<char32_t>(code);
}

// One tag between '<' and '>'.
void ApplyTag(const std::string& tag, RichFormat& state, RichText& out)
{
    // The name ends at a blank or a '/', so "br/" is read as BR, and the '/' of a closing tag is
    // stepped over first.
    const bool closing = !tag.empty() && tag[0] == '/';
    size_t p = closing ? 1 : 0;
    const size_t nameStart = p;
    while (p < tag.size() && !IsBlank(tag[p]) && tag[p] != '/')
        ++p;
    CString name(tag.substr(nameStart, p - nameStart));
    name.MakeUpper();
    const CString attributes(tag.substr(p));

    struct Effect { const char* name; RichEffect effect; };
    static const Effect effects[] = {{"B", RichBold},         {"STRONG", RichBold},      {"I", RichItalic},
                                     {"EM", RichItalic},      {"U", RichUnderline},      {"STRIKE", RichStrike},
                                     {"S", RichStrike},       {"SUB", RichSubscript},    {"SUP", RichSuperscript}};
    for (const Effect& e : effects)
        if (name == e.name) {
            // Effects are bits, not counters: one closing tag ends bold however many B or STRONG
            // tags were opened. STRONG, EM and S are written back as b, i and strike.
            state.Set(e.effect, !closing);
            return;
        }
    if (name == "A") {
        // Each opening A tag adds its own link string, even an equal one, so two adjacent links to
        // the same address keep different indexes and stay separate.
        state.link = closing ? -1 : out.links.Add(ParseLinkAttributes(attributes));
    } else if (closing) {
        // Other closing tags change nothing, FONT among them: text after a closed FONT tag keeps
        // its font until another FONT tag sets a new one.
        return;
    } else if (name == "BR") {
        out.Append(U'\r', state);
    } else if (name == "FONT") {
        CString other;
        // Write leaves the background out when there is none, so a FONT tag without it has to
        // clear the highlight. Face, size and colour carry over from the earlier state when the
        // tag lacks them.
        state.highlight = kNoHighlight;
        ParseTagAttributes(attributes, state.face, state.size, state.color, state.highlight, other);
    }
}

} // namespace

int CssPixelsToPoints(int px)
{
    // The two tables run in step: the first bound not below px picks the entry with the same
    // index. 14 px stops at 15 and gives 11 points, 17 px stops at 19 and gives 14. Keep the
    // bounds ascending and both tables equally long.
    static const int bounds[] = {8, 10, 11, 12, 13, 15, 16, 19, 21, 24, 27, 29, 32, 35, 37, 48, 64, 96};
    static const int points[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    for (size_t i = 0; i < std::size(bounds); ++i)
        if (px <= bounds[i])
            return points[i];
    return 0;
}

// '&' passes through unchanged, matching DecodeAttribute. Escaping it here alone would add another
// "amp;" to an address at each read and write.
CString EscapeAttribute(const CString& value)
{
    CString out;
    for (char c : value.str()) {
        if (c == '"')
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

CString EscapeAddress(const CString& address)
{
    return paths::IsWebAddress(address) ? EscapeAttribute(address) : EscapeScriptAttribute(address);
}

CString EscapeAngleBrackets(const CString& text)
{
    CString s = text;
    s.Replace("<", "&lt;");
    s.Replace(">", "&gt;");
    return s;
}

// Works character by character, so the '&' of a reference just written is not escaped again, as it
// could be with successive replacements.
CString EscapeScriptAttribute(const CString& script)
{
    CString out;
    for (const char c : script.str()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

CString EscapeScriptString(const CString& text)
{
    CString out;
    for (const char c : text.str()) {
        // The backslash goes in first and the character itself follows through the last branch
        // below. Line breaks become two characters, a backslash and a letter, because a raw one
        // would end the string.
        if (c == '\\' || c == '\'')
            out += '\\';
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Example: a"b'c first becomes a"b\'c and then a&quot;b\'c. The browser undoes the attribute
// escape first and the script engine the other.
CString EscapeScriptStringAttribute(const CString& text) { return EscapeScriptAttribute(EscapeScriptString(text)); }

// Outputs are touched only when their attribute is present, so the caller's values act as
// defaults. Attributes apply in tag order: where both SIZE and a STYLE font-size are given, the
// later one decides.
void ParseTagAttributes(const CString& attributes, CString& faceOrHref, int& size, COLORREF& color,
                        COLORREF& highlight, CString& other)
{
    for (const Attribute& a : SplitAttributes(attributes)) {
        CString key = a.name;
        key.MakeUpper();
        if (key == "FACE") {
            faceOrHref = a.value;
        } else if (key == "HREF") {
            SetLinkField(faceOrHref, 0, a.value);
        } else if (key == "SIZE") {
            size = HtmlFontSizeToPoints(std::atoi(a.value.c_str()));
        } else if (key == "COLOR") {
            // The '#' is optional, so "#FF0000" and "FF0000" give the same colour.
            color = HexToColor(a.value.Left(1) == "#" ? a.value.Mid(1) : a.value);
        } else if (key == "TARGET") {
            SetLinkField(faceOrHref, 1, a.value);
        } else if (key == "CLASS") {
            SetLinkField(faceOrHref, 2, a.value);
        } else if (key == "STYLE") {
            ForEachStyleItem(a.value, [&](const CString& item) { ApplyStyleItem(item, size, highlight); });
        } else if (IsAttributeName(a.name)) {
            // The name is kept as typed, not in the upper-case form used for matching. The value
            // was decoded by SplitAttributes, so it is escaped again.
            other += a.name;
            if (!a.value.IsEmpty())
                other += "=\"" + EscapeAttribute(a.value) + "\"";
            other += " ";
        }
    }
}

CString ParseLinkAttributes(const CString& attributes)
{
    CString link, other;
    // These only satisfy the parameter list; a link keeps no size or colour of its own.
    int size = 0;
    COLORREF color = 0, highlight = kNoHighlight;
    ParseTagAttributes(attributes, link, size, color, highlight, other);
    // This bar ends the last field found, and the loop below adds bars until other stands fourth.
    // An href "a.html" with id "x" goes from "a.html|" to "a.html|||" and then gets id="x"
    // appended.
    link += "|";
    other.TrimRight();
    if (!other.IsEmpty()) {
        while (CountChar(link, '|') < 3)
            link += "|";
        link += other;
    }
    return link;
}

CString LinkOpeningTag(const CString& link)
{
    // Fields missing from the string stay empty; a link without a bar is an href alone.
    CString href = link, target, cls, other;
    const int bar1 = link.Find('|');
    if (bar1 >= 0) {
        href = link.Left(bar1);
        const int bar2 = link.Find('|', bar1 + 1);
        target = bar2 < 0 ? link.Mid(bar1 + 1) : link.Mid(bar1 + 1, bar2 - bar1 - 1);
        if (bar2 >= 0) {
            const int bar3 = link.Find('|', bar2 + 1);
            cls = bar3 < 0 ? link.Mid(bar2 + 1) : link.Mid(bar2 + 1, bar3 - bar2 - 1);
            // The last field takes all the remaining text, so a '|' inside the other attributes
            // does no harm.
            if (bar3 >= 0)
                other = link.Mid(bar3 + 1);
        }
    }
    // The href is written even when empty, unlike target and class, which are left out.
    CString tag = "<a href=\"" + EscapeAttribute(href) + "\"";
    if (!target.IsEmpty())
        tag += " target=\"" + EscapeAttribute(target) + "\"";
    if (!cls.IsEmpty())
        tag += " class=\"" + EscapeAttribute(cls) + "\"";
    // The other attributes are written again from their parsed form, so
    // free text from the link dialog cannot close the tag or a value early.
    for (const Attribute& a : SplitAttributes(other)) {
        if (!IsAttributeName(a.name))
            continue;
        tag += " " + a.name;
        if (!a.value.IsEmpty())
            tag += "=\"" + EscapeAttribute(a.value) + "\"";
    }
    return tag + ">";
}

void ParseFontAttributes(const CString& attributes, CString& face, int& size, COLORREF& color,
                         COLORREF& highlight)
{
    // Colour and highlight start afresh for each tag, while face and size keep the caller's values
    // unless the tag gives its own.
    color = 0;
    highlight = kNoHighlight;
    for (const Attribute& a : SplitAttributes(attributes)) {
        CString key = a.name;
        key.MakeUpper();
        if (key == "FACE" || key == "HREF") {
            face = a.value;
        } else if (key == "SIZE") {
            size = HtmlFontSizeToPoints(std::atoi(a.value.c_str()));
        } else if (key == "COLOR") {
            color = HexToColor(a.value.Left(1) == "#" ? a.value.Mid(1) : a.value);
        } else if (key == "STYLE") {
            // Unlike ParseTagAttributes, this also takes the text colour from a STYLE item,
            // provided it is written with a '#'.
            ForEachStyleItem(a.value, [&](const CString& item) {
                // COLOR items too: "BACKGROUND-COLOR" is taken first.
                if (item.Find("COLOR") >= 0 && item.Find("BACKGROUND-COLOR") < 0 && item.Find('#') >= 0)
                    color = HexToColor(item.Mid(item.Find('#') + 1));
                else
                    ApplyStyleItem(item, size, highlight);
            });
        }
    }
}

RichText Parse(const CString& html)
{
    RichText out;
    // Text before the first FONT tag gets these defaults: Arial, 12 points, black, no highlight
    // and no link.
    RichFormat state;
    state.face = "Arial";
    const std::string& s = html.str();
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        // Raw line breaks are layout of the HTML, not text. WriteChar puts one after each BR tag,
        // which would otherwise come back as a second break.
        if (c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (c == '<') {
            // The first '>' ends the tag, even inside a quoted value; this is why EscapeAttribute
            // escapes '>' too. An opened tag without one drops the rest of the text.
            const size_t close = s.find('>', i + 1);
            if (close == std::string::npos)
                break;
            ApplyTag(s.substr(i + 1, close - i - 1), state, out);
            i = close + 1;
        } else if (c == '&') {
            size_t j = i + 1;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '#'))
                ++j;
            if (j < s.size() && s[j] != ';') {
                // Not a reference ("a & b", "AT&T"): the '&' is text.
                out.Append(U'&', state);
                // Only the '&' is consumed, so the characters scanned after it are read again as
                // ordinary text.
                ++i;
                continue;
            }
            const std::string entity = s.substr(i + 1, j - i - 1);
            // At the very end of the text a reference counts even without its ';'.
            i = j < s.size() ? j + 1 : j;
            if (!entity.empty() && entity[0] == '#') {
                RichFormat symbol = state;
                // The mark makes WriteChar put the character back as a number. It goes on a copy,
                // so the text that follows is not marked.
                symbol.Set(RichProtected, true);
                if (const char32_t ch = NumericReference(entity.substr(1)))
                    out.Append(ch, symbol);
                continue;
            }
            const CString name(entity);
            // The space stands for "&nbsp;" and for names not tested below.
            char32_t ch = U' ';
            if (name.CompareNoCase("amp") == 0)
                ch = U'&';
            else if (name.CompareNoCase("lt") == 0)
                ch = U'<';
            else if (name.CompareNoCase("gt") == 0)
                ch = U'>';
            else if (name.CompareNoCase("quot") == 0)
                ch = U'"';
            out.Append(ch, state);
        } else {
            out.Append(cp1252::toUnicode(static_cast<unsigned char>(c)), state);
            ++i;
        }
    }
    return out;
}

namespace {

struct EffectTag { RichEffect effect; const char* open; const char* close; };
// Opening order; closing runs the other way, links first.
const EffectTag kEffectTags[] = {{RichBold, "<b>", "</b>"},         {RichItalic, "<i>", "</i>"},
                                 {RichUnderline, "<u>", "</u>"},    {RichStrike, "<strike>", "</strike>"},
                                 {RichSubscript, "<sub>", "</sub>"}, {RichSuperscript, "<sup>", "</sup>"}};

void CloseEffects(CString& out, const RichFormat& prev, const RichFormat* next)
{
    // A change of link closes the old one even when both characters are linked.
    if (prev.link >= 0 && (!next || next->link != prev.link))
        out += "</a>";
    for (int k = static_cast<int>(std::size(kEffectTags)) - 1; k >= 0; --k)
        if (prev.Has(kEffectTags[k].effect) && (!next || !next->Has(kEffectTags[k].effect)))
            out += kEffectTags[k].close;
}

void WriteChar(CString& out, char32_t ch, bool isProtected)
{
    // These characters take their fixed form even when protected, so a protected '<' is written as
    // "&lt;". Line feeds are dropped, since '\r' alone marks a paragraph break.
    switch (ch) {
    case U'\n': return;
    case U'\r': out += "<br>\r\n"; return;
    case U'"': out += "&quot;"; return;
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    default: break;
    }
    // A negative result means the code page has no byte for the character: U+0394 is written as
    // "&#916;", which NumericReference reads back unchanged because it is above 255. An
    // unprotected zero byte is dropped.
    const int byte = cp1252::fromUnicode(ch);
    // A protected character is written by its byte's number, 0x80-0x9F
    // included ("&#128;" for the euro sign): browsers show those numbers as
    // the Windows-1252 characters, and every reader of this text takes the
    // number as the byte. A character outside Windows-1252 keeps its
    // Unicode number, so nothing typed is lost.
    if (byte < 0)
        out.AppendFormat("&#%u;", static_cast<unsigned>(ch));
    else if (isProtected)
        out.AppendFormat("&#%03d;", byte);
    else if (byte != 0)
        out += static_cast<char>(byte);
}

} // namespace

CString PlainText(const CString& html)
{
    QString out;
    for (char32_t ch : Parse(html).PlainText()) {
        // Parse skips raw line feeds, so one found here came from a numeric reference such as
        // "&#10;".
        if (ch == 0xA0)
            ch = U' ';
        else if (ch == U'\n' || ch == 0x2028 || ch == 0x2029)
            ch = U'\r';
        // Characters above U+FFFF take two UTF-16 units: U+1F600 becomes D83D and DE00.
        if (QChar::requiresSurrogates(ch)) {
            out += QChar(QChar::highSurrogate(ch));
            out += QChar(QChar::lowSurrogate(ch));
        } else {
            out += QChar(static_cast<char16_t>(ch));
        }
    }
    return fromQString(out);
}

CString Write(const RichText& text)
{
    CString out;
    // prev starts with an empty face, size 0 and highlight 0 so that it differs from an ordinary
    // first run, which then opens its FONT tag. It has no effects and no link, so nothing is
    // closed before that run.
    RichFormat prev;
    prev.face = "";
    prev.size = 0;
    prev.highlight = 0;
    bool fontOpen = false;
    for (const RichRun& run : text.runs) {
        // An empty run would put out tags around nothing; skipping it leaves prev at the last run
        // actually written.
        if (run.text.empty())
            continue;
        const RichFormat& f = run.format;
        // Only one FONT tag is open at a time: the old one closes before the next opens, while
        // effects shared by both runs stay open across the change.
        if (!f.SameFont(prev)) {
            if (fontOpen)
                out += "</font>";
            const CString highlight =
                f.highlight == kNoHighlight ? CString() : ";BACKGROUND-COLOR:" + ColorHex(f.highlight);
            out.AppendFormat("<font style=\"font-size:%spx%s\" color=\"%s\" face=\"%s\">",
                             PointsToCssPixels(f.size).c_str(), highlight.c_str(), ColorHex(f.color).c_str(),
                             EscapeAttribute(f.face).c_str());
            fontOpen = true;
        }
        // Old effects close before new ones open, and the link opens last. RichProtected is not in
        // the table, so runs that differ only in it are joined without a tag.
        CloseEffects(out, prev, &f);
        for (const EffectTag& e : kEffectTags)
            if (!prev.Has(e.effect) && f.Has(e.effect))
                out += e.open;
        // An index past the list still gets an opening tag, with an empty href, because
        // CloseEffects will write the closing one for it.
        if (f.link >= 0 && f.link != prev.link)
            out += LinkOpeningTag(f.link < text.links.GetSize() ? text.links[f.link] : CString());
        for (char32_t ch : run.text)
            WriteChar(out, ch, f.Has(RichProtected));
        prev = f;
    }
    CloseEffects(out, prev, nullptr);
    if (fontOpen)
        out += "</font>";
    return out;
}

} // namespace RichHtml
