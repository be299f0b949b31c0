#pragma once
// The HTML subset in which text objects, table cells and advanced buttons
// store their formatted text: font tags, b/i/u/strike/sub/sup, links, line
// breaks and character references. This file reads and writes it without
// any widget; the editor and the canvas renderer convert the RichText value
// to and from a QTextDocument (controls/richtextdocument.h).
#include <string>
#include <vector>

#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

// Highlight value meaning "no character background".
constexpr COLORREF kNoHighlight = static_cast<COLORREF>(-1);

// Character effects; a link is told by RichFormat::link, not by a bit.
enum RichEffect : unsigned {
    RichBold = 0x01,
    RichItalic = 0x02,
    RichUnderline = 0x04,
    RichStrike = 0x08,
    RichSubscript = 0x10,
    RichSuperscript = 0x20,
    // Written back as a numeric reference (symbols inserted by the user,
    // references read from the HTML).
    RichProtected = 0x40,
};

struct RichFormat
{
    CString face;
    int size = 12;                      // points
    COLORREF color = 0;
    COLORREF highlight = kNoHighlight;
    unsigned effects = 0;               // RichEffect bits
    int link = -1;                      // index into RichText::links, -1 none

    bool Has(RichEffect e) const { return (effects & e) != 0; }
    void Set(RichEffect e, bool on) { effects = on ? (effects | e) : (effects & ~unsigned(e)); }
    // Same face (ignoring case), size, colour and highlight: no new font tag.
    bool SameFont(const RichFormat& o) const;
    bool operator==(const RichFormat& o) const { return SameFont(o) && effects == o.effects && link == o.link; }
};

struct RichRun
{
    std::u32string text;   // Unicode; '\r' is a paragraph break
    RichFormat format;
};

// Formatted text: runs of equal format plus the link strings they index.
// A link string holds up to four '|'-separated fields: href, target, class,
// other attributes.
struct RichText
{
    std::vector<RichRun> runs;
    CStringArray links;

    // Appends one character, joining it to the last run when the format matches.
    void Append(char32_t ch, const RichFormat& format);
    std::u32string PlainText() const;
    bool IsEmpty() const { return runs.empty(); }
};

namespace RichHtml {

// Reads the subset; unknown tags are ignored, their text kept.
RichText Parse(const CString& html);
// Writes the subset, byte for byte in the form the reader expects.
CString Write(const RichText& text);
// The text without markup, paragraphs separated by '\r' and no-break
// spaces as plain spaces: what a laid-out document of the HTML gives as
// plain text, read without making one.
CString PlainText(const CString& html);

// Attributes of a FONT or A tag. face-or-href collects FACE and HREF, and
// TARGET and CLASS as further '|' fields; SIZE, COLOR and the STYLE items
// font-size and background-color update size, colour and highlight; any
// other attribute is appended to other as name="value" and a space.
void ParseTagAttributes(const CString& attributes, CString& faceOrHref, int& size, COLORREF& color,
                        COLORREF& highlight, CString& other);
// The link string of an A tag's attribute text ("a.html|" for an href alone).
CString ParseLinkAttributes(const CString& attributes);
// The opening A tag for a link string.
CString LinkOpeningTag(const CString& link);

// Face, size, colour and highlight of a table cell's FONT tag, starting from
// the given face and size (colour black, no highlight).
void ParseFontAttributes(const CString& attributes, CString& face, int& size, COLORREF& color,
                         COLORREF& highlight);

// A CSS pixel size to the point size the editor offers; sizes above 96 px
// give 0 (leave the size unchanged).
int CssPixelsToPoints(int px);

// Escapes '"', '<' and '>' so an attribute value can neither end its
// quotes nor the tag.
CString EscapeAttribute(const CString& value);
// The address of a file the page names (paths::PageReference, outputnames::
// Address) as an attribute value: '&' is escaped too, so "amp&amp;.png" or
// "r&copy.png" reaches the browser as the name of the file written. A web
// address stays as typed (EscapeAttribute).
CString EscapeAddress(const CString& address);
// Escapes '<' and '>' in text between tags, so it shows as typed.
CString EscapeAngleBrackets(const CString& text);
// A script typed by the user as the value of a double-quoted event
// attribute: '&' is escaped too, so the browser hands the script back
// exactly as typed.
CString EscapeScriptAttribute(const CString& script);
// A text inside a single-quoted script string: quotes, backslashes and
// line breaks are escaped so that none ends the string. Not yet escaped
// for an attribute.
CString EscapeScriptString(const CString& text);
// A text inside a single-quoted script string that is itself the value of a
// double-quoted attribute (a handler's picture name): both escapes in turn.
CString EscapeScriptStringAttribute(const CString& text);

} // namespace RichHtml
