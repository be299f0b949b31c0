/*
 * Reads script snippets from an XML library and fills parameter values into a snippet's code. Load
 * has to succeed before FindEntry or ReadEntries run, because both use the root node without
 * testing it; ReadEntry turns one node into an Entry with decoded code, parameters and resource
 * names. FillTokens goes through the code once, replacing tokens and handing the other characters
 * to SpotTracker, whose current spot decides how Escaped treats a value. A walk over child nodes
 * keeps its position in the parent, so two walks over the same parent must not be interleaved.
 */
#include "objects/scripts/scriptlibrary.h"

#include <QFileInfo>
#include <cctype>

#include "model/utils.h"
#include "objects/scripts/xmldocument.h"
#include "platform/paths.h"
#include "platform/userfolders.h"

namespace scriptlibrary {

namespace {

bool IsNamed(const CXmlNode* node, const char* name) { return node->GetName().CompareNoCase(name) == 0; }

// Where a token stands in the snippet's HTML, as far as escaping is concerned.
enum class Spot {
    Text,            // HTML text
    // Also holds between '=' and the first character of the value, so a token that starts an
    // unquoted value is met here.
    Tag,             // inside a tag, outside any value
    AttrDouble,      // a "..." attribute value
    AttrSingle,      // a '...' attribute value
    // a value without quotes: a blank or '>' ends it
    AttrUnquoted,
    EventDouble,     // the value of an on... attribute: code, not text
    EventSingle,
    Comment,         // <!-- ... -->
    Script,          // script code
    JsDouble,        // a "..." string in script code
    JsSingle,        // a '...' string in script code
    JsTemplate,      // a `...` template in script code
    JsLineComment,
    JsBlockComment,
    Style,           // a style sheet
};

// The word must be given in lower case, as only the text is lowered. Text that ends before the
// word does is no match.
bool StartsWithNoCase(const std::string& text, size_t at, const char* word)
{
    for (size_t i = 0; word[i]; ++i) {
        if (at + i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[at + i])) != static_cast<unsigned char>(word[i]))
            return false;
    }
    return true;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f'; }

// Works character by character, so the '&' of an inserted entity is not escaped again: a<b gives
// a&lt;b. Both quote characters are covered, which lets one function serve text and either kind of
// quoted value.
CString HtmlEscaped(const CString& value)
{
    CString out;
    for (char ch : value.str()) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch;
        }
    }
    return out;
}

// Inside a quoted script string: nothing can end the string, the script
// element or an HTML construct the string is later written into.
CString JsEscaped(const CString& value)
{
    // For example, </script> becomes \x3C/script\x3E, which the script reads as the same text. A
    // line break becomes \x0A, since a raw one would end a quoted string.
    CString out;
    for (char ch : value.str()) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\')
            out += "\\\\";
        else if (byte < 0x20 || ch == '"' || ch == '\'' || ch == '`' || ch == '<' || ch == '>' || ch == '&' ||
                 byte == 0x7F)
            out += CString::Formatted("\\x%02X", byte);
        else
            out += ch;
    }
    return out;
}

// Where the value would be code or markup: only what cannot end or start
// anything is kept (colours, numbers, font names, plain words).
CString Filtered(const CString& value)
{
    // Other characters are dropped, not replaced: "10px;" gives "10px" and "f(1)" gives "f1".
    CString out;
    for (char ch : value.str()) {
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == ' ' || ch == '#' || ch == '.' || ch == ',' ||
            ch == '%' || ch == '_' || ch == '-')
            out += ch;
    }
    return out;
}

CString Escaped(const CString& value, Spot spot)
{
    switch (spot) {
    case Spot::Text:
    case Spot::AttrDouble:
    case Spot::AttrSingle:
        return HtmlEscaped(value);
    case Spot::JsDouble:
    case Spot::JsSingle:
        return JsEscaped(value);
    // Event values end up here because the browser decodes entities before it runs the code, so
    // HTML escaping would hand a quote back to the script. Template strings do too: dropping '$'
    // and braces keeps a value from opening a ${...} expression.
    default:
        return Filtered(value);
    }
}

// Follows the snippet's HTML far enough to know where each token stands.
class SpotTracker
{
public:
    Spot spot() const { return m_spot; }

    // Takes the characters at `at` (one, or a whole construct opener) and
    // returns how many it took.
    size_t Step(const std::string& code, size_t at)
    {
        const char ch = code[at];
        switch (m_spot) {
        case Spot::Text:
            if (code.compare(at, 4, "<!--") == 0) {
                m_spot = Spot::Comment;
                return 4;
            }
            // Needs a letter or '/' after the '<', so "a < b" remains text.
            if (ch == '<' && at + 1 < code.size() &&
                (std::isalpha(static_cast<unsigned char>(code[at + 1])) || code[at + 1] == '/'))
                OpenTag();
            return 1;
        case Spot::Comment:
            if (code.compare(at, 3, "-->") == 0) {
                m_spot = Spot::Text;
                return 3;
            }
            return 1;
        case Spot::Tag:
            TagChar(ch);
            return 1;
        case Spot::AttrDouble:
        case Spot::EventDouble:
            // Only the matching quote ends the value; a '>' inside it does not close the tag.
            if (ch == '"')
                m_spot = Spot::Tag;
            return 1;
        case Spot::AttrSingle:
        case Spot::EventSingle:
            if (ch == '\'')
                m_spot = Spot::Tag;
            return 1;
        case Spot::AttrUnquoted:
            if (IsBlank(ch))
                m_spot = Spot::Tag;
            else if (ch == '>')
                EndTag();
            return 1;
        case Spot::Style:
            // Nothing but the closing tag matters here; strings and comments of the style sheet
            // are not followed.
            if (ch == '<' && StartsWithNoCase(code, at + 1, "/style"))
                OpenTag();
            return 1;
        default:
            // The spots left over all lie inside a script element.
            return ScriptStep(code, at);
        }
    }

private:
    size_t ScriptStep(const std::string& code, size_t at)
    {
        const char ch = code[at];
        // The HTML parser ends the script element here, whatever the script
        // was in the middle of.
        if (ch == '<' && StartsWithNoCase(code, at + 1, "/script")) {
            // Only the '<' is taken. The '/' and the name then pass through TagChar, which marks
            // the tag as closing, so its '>' leads back to Text.
            OpenTag();
            return 1;
        }
        const char next = at + 1 < code.size() ? code[at + 1] : '\0';
        switch (m_spot) {
        case Spot::Script:
            if (ch == '"')
                m_spot = Spot::JsDouble;
            else if (ch == '\'')
                m_spot = Spot::JsSingle;
            else if (ch == '`')
                m_spot = Spot::JsTemplate;
            else if (ch == '/' && next == '/')
                m_spot = Spot::JsLineComment;
            else if (ch == '/' && next == '*') {
                m_spot = Spot::JsBlockComment;
                return 2;
            }
            return 1;
        case Spot::JsDouble:
        case Spot::JsSingle:
        case Spot::JsTemplate:
            // An escaped character is taken along with its backslash, so the \" in "a\"b" does not
            // end the string. A backslash at the very end of the code counts alone.
            if (ch == '\\')
                return next ? 2 : 1;
            // A line break ends a quoted string even if its quote is missing, while a template may
            // run over several lines.
            if ((m_spot == Spot::JsDouble && ch == '"') || (m_spot == Spot::JsSingle && ch == '\'') ||
                (m_spot == Spot::JsTemplate && ch == '`') || (m_spot != Spot::JsTemplate && ch == '\n'))
                m_spot = Spot::Script;
            return 1;
        case Spot::JsLineComment:
            if (ch == '\n')
                m_spot = Spot::Script;
            return 1;
        case Spot::JsBlockComment:
            if (ch == '*' && next == '/') {
                m_spot = Spot::Script;
                return 2;
            }
            return 1;
        default:
            return 1;
        }
    }

    // Clears what the previous tag left, so that neither its name nor a pending '=' affects this
    // one.
    void OpenTag()
    {
        m_spot = Spot::Tag;
        m_tagName.clear();
        m_readingName = true;
        m_closing = false;
        m_attrName.clear();
        m_lastAttr.clear();
        m_valueNext = false;
    }

    void TagChar(char ch)
    {
        // Tag and attribute names are collected in lower case, so <SCRIPT> and onClick are
        // recognised by plain comparison.
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (m_readingName) {
            if (ch == '<')
                return;
            if (ch == '/' && m_tagName.empty()) {
                m_closing = true;
                return;
            }
            if (std::isalnum(static_cast<unsigned char>(ch))) {
                m_tagName += lower;
                return;
            }
            // The character that ends the name is still handled below: in <b> it is the '>' that
            // closes the tag.
            m_readingName = false;
        }
        if (ch == '>') {
            EndTag();
            return;
        }
        // The finished name moves to m_lastAttr and stays there over blanks, so onclick = "..." is
        // recognised as well as onclick="...".
        if (IsBlank(ch) || ch == '/' || ch == '=') {
            if (!m_attrName.empty())
                m_lastAttr = m_attrName;
            m_attrName.clear();
            if (ch == '=')
                m_valueNext = true;
            return;
        }
        if (m_valueNext) {
            m_valueNext = false;
            // Tests for the prefix "on", which marks the value as script code.
            const bool event = m_lastAttr.rfind("on", 0) == 0;
            if (ch == '"')
                m_spot = event ? Spot::EventDouble : Spot::AttrDouble;
            else if (ch == '\'')
                m_spot = event ? Spot::EventSingle : Spot::AttrSingle;
            else
                m_spot = Spot::AttrUnquoted;
            return;
        }
        m_attrName += lower;
    }

    void EndTag()
    {
        // Only an opening tag switches to script or style: <script> leads to Script, </script> to
        // Text.
        if (!m_closing && m_tagName == "script")
            m_spot = Spot::Script;
        else if (!m_closing && m_tagName == "style")
            m_spot = Spot::Style;
        else
            m_spot = Spot::Text;
    }

    // A snippet starts out as HTML text.
    Spot m_spot = Spot::Text;
    std::string m_tagName;
    bool m_readingName = false;
    bool m_closing = false;
    std::string m_attrName;
    std::string m_lastAttr;
    // An '=' was seen and its value has not begun; blanks in between leave this set.
    bool m_valueNext = false;
};

} // namespace

CString LibraryPath() { return paths::FromDiskPath(userfolders::ProgramDataFolder()) + "/js.dat"; }

bool Load(CXmlDocument& doc, CString& error)
{
    const CString path = LibraryPath();
    // Tested first so that a missing file gets its own message; a folder of that name counts as
    // missing too.
    if (!QFileInfo(paths::ToDiskPath(path)).isFile()) {
        error = "The script library \"" + path + "\" was not found.";
        return false;
    }
    if (!doc.Load(path)) {
        error = "The script library \"" + path + "\" cannot be read. " + doc.GetError();
        return false;
    }
    return true;
}

// Ignores case and returns the first entry of that name, or null if there is none.
CXmlNode* FindEntry(CXmlDocument& doc, const CString& name)
{
    CXmlNode* root = doc.GetRootNode();
    for (CXmlNode* node = root->GetFirstChild(); node; node = root->GetNextChild()) {
        if (IsNamed(node, "JAVASCRIPT") && node->GetAttribute("name").CompareNoCase(name) == 0)
            return node;
    }
    return nullptr;
}

CString DecodeBase64(const CString& text)
{
    int length = 0;
    // The first call has no buffer and only asks for the length; the second fills the string,
    // which is then cut to the length that call reports.
    Base64Decode(text.c_str(), text.GetLength(), nullptr, &length);
    std::string bytes(static_cast<size_t>(length), '\0');
    Base64Decode(text.c_str(), text.GetLength(), reinterpret_cast<BYTE*>(bytes.data()), &length);
    bytes.resize(static_cast<size_t>(length));
    return CString(std::move(bytes));
}

std::vector<Param> ReadParams(CXmlNode* entry)
{
    std::vector<Param> params;
    for (CXmlNode* node = entry->GetFirstChild(); node; node = entry->GetNextChild()) {
        if (!IsNamed(node, "PARAM"))
            continue;
        // The order of the attributes must match the order of Param's fields, as they are assigned
        // by position.
        params.push_back({node->GetAttribute("name"), node->GetAttribute("type"), node->GetAttribute("var"),
                          node->GetAttribute("value"), node->GetAttribute("enum")});
    }
    return params;
}

Entry ReadEntry(CXmlNode* entry)
{
    Entry e;
    e.name = entry->GetAttribute("name");
    e.copyright = entry->GetAttribute("copyright");
    e.useDiv = entry->GetAttribute("usediv") == "1";
    e.code = DecodeBase64(entry->GetAttribute("code"));
    // ReadParams finishes its walk over the entry's children before the loop below starts another
    // over the same node.
    e.params = ReadParams(entry);
    for (CXmlNode* node = entry->GetFirstChild(); node; node = entry->GetNextChild())
        if (IsNamed(node, "RESOURCE"))
            e.resources.push_back(node->GetAttribute("name"));
    return e;
}

std::vector<Entry> ReadEntries(CXmlDocument& doc)
{
    std::vector<Entry> entries;
    CXmlNode* root = doc.GetRootNode();
    // The walk over the root is complete before any entry is read, and the entries keep the
    // library's order.
    std::vector<CXmlNode*> nodes;
    for (CXmlNode* node = root->GetFirstChild(); node; node = root->GetNextChild())
        if (IsNamed(node, "JAVASCRIPT"))
            nodes.push_back(node);
    for (CXmlNode* node : nodes)
        entries.push_back(ReadEntry(node));
    return entries;
}

CString FillTokens(const CString& code, const std::vector<Replacement>& replacements)
{
    const std::string& text = code.str();
    CString out;
    SpotTracker tracker;
    size_t at = 0;
    while (at < text.size()) {
        const Replacement* found = nullptr;
        for (const Replacement& r : replacements) {
            // An empty token would match everywhere without moving on, and the loop would never
            // end. The first match in the list wins, so a longer token has to precede one it
            // begins with: with "$A" ahead of "$AB", the text "$AB" gives the value of "$A"
            // followed by "B".
            if (!r.token.IsEmpty() && text.compare(at, r.token.str().size(), r.token.str()) == 0) {
                found = &r;
                break;
            }
        }
        if (found) {
            // The tracker sees neither the token nor its value, so a value cannot change the spot
            // of what follows. The value is not searched again either, so a token inside it stays
            // as it is.
            out += Escaped(found->value, tracker.spot());
            at += found->token.str().size();
            continue;
        }
        // At least one character is taken each time, so the loop moves on; the minimum keeps it
        // within the text.
        const size_t taken = std::min(tracker.Step(text, at), text.size() - at);
        out += CString(std::string_view(text).substr(at, taken));
        at += taken;
    }
    return out;
}

} // namespace scriptlibrary
