// The text objects' HTML subset, read and written without any widget.
#include <gtest/gtest.h>

#include "model/richhtml.h"
#include "platform/cp1252.h"

namespace {

// Checks the conversion between HTML strings and RichText, a list of runs that each hold text and
// a format, with a link table that formats refer to by index. Write tests append characters and
// compare exact strings, read tests parse fragments and look at the plain text or at one
// character's format, and the round trip joins both directions, so a change to one side usually
// needs the other. Pixel sizes are passed to this helper as text because 7 points are written as
// 9.3.
CString Font(const char* px, const char* face = "Arial", const char* color = "#000000")
{
    return CString::Formatted("<font style=\"font-size:%spx\" color=\"%s\" face=\"%s\">", px, color, face);
}

// Effects, link and highlight keep their defaults, which the writer turns into nothing but the
// font tag; the default 12 points come out as 16 pixels.
RichFormat Arial(int size = 12)
{
    RichFormat f;
    f.face = "Arial";
    f.size = size;
    return f;
}

// Each code point outside ASCII becomes one question mark, so this suits only tests whose expected
// text is ASCII. Line breaks stay in the text as \r.
std::string Plain(const RichText& t)
{
    std::string out;
    for (char32_t ch : t.PlainText())
        out += ch < 0x80 ? static_cast<char>(ch) : '?';
    return out;
}

// The first format of the character at index (counting all runs).
RichFormat FormatAt(const RichText& t, size_t index)
{
    for (const RichRun& r : t.runs) {
        if (index < r.text.size())
            return r.format;
        // Makes index relative to the next run: with runs "ab" and "c", index 2 skips the first,
        // becomes 0 and finds c.
        index -= r.text.size();
    }
    ADD_FAILURE() << "no character " << index;
    // The failure above does not end the test, so the caller still compares this default format.
    return {};
}

TEST(RichHtmlWrite, ExactStrings)
{
    RichText t;
    // Characters go in one at a time, yet equal formats must come out under a single font tag.
    for (char c : std::string("Double click to edit"))
        t.Append(static_cast<char32_t>(c), Arial(10));
    // 10 points are 13.33 pixels (10 * 96 / 72), written as 13.
    EXPECT_EQ(RichHtml::Write(t), Font("13") + "Double click to edit</font>");

    RichText lines;
    // A carriage return in the text is the line break. It is written as a BR tag followed by CR
    // LF, and the font tag stays open across it.
    for (char32_t c : std::u32string(U"ab\rc"))
        lines.Append(c, Arial());
    EXPECT_EQ(RichHtml::Write(lines), Font("16") + "ab<br>\r\nc</font>");

    // A size change inside bold reopens only the font tag.
    RichFormat bold = Arial();
    bold.Set(RichBold, true);
    RichFormat bigBold = bold;
    bigBold.size = 14;
    RichText sized;
    sized.Append(U'x', bold);
    sized.Append(U'y', bigBold);
    // The bold tag opened inside the first font closes inside the second, so the tags overlap
    // instead of nesting. 14 points are 18.67 pixels, written as 19.
    EXPECT_EQ(RichHtml::Write(sized), Font("16") + "<b>x</font>" + Font("19") + "y</b></font>");

    RichFormat marked = Arial();
    marked.highlight = RGB(255, 255, 0);
    RichText high;
    high.Append(U'h', marked);
    EXPECT_EQ(RichHtml::Write(high),
              "<font style=\"font-size:16px;BACKGROUND-COLOR:#FFFF00\" color=\"#000000\" face=\"Arial\">h</font>");

    // Empty text gives an empty string, not an empty font element.
    EXPECT_EQ(RichHtml::Write(RichText()), "");
}

// Effects open in a fixed order, bold outermost and the link innermost, and close in reverse as
// soon as a character without them follows.
TEST(RichHtmlWrite, EffectOrderAndEscapes)
{
    RichFormat all = Arial();
    for (RichEffect e : {RichBold, RichItalic, RichUnderline, RichStrike, RichSuperscript})
        all.Set(e, true);
    RichText t;
    // The bar ends the address field. Nothing follows it, so only href is written; link 0 below
    // refers to this entry.
    t.links.Add("a.html|");
    RichFormat linked = all;
    linked.link = 0;
    t.Append(U'<', linked);
    t.Append(U'"', Arial());
    t.Append(U'&', Arial());
    t.Append(U'>', Arial());
    EXPECT_EQ(RichHtml::Write(t), Font("16") +
                                      "<b><i><u><strike><sup><a href=\"a.html\">&lt;</a></sup></strike></u></i></b>"
                                      "&quot;&amp;&gt;</font>");
}

TEST(RichHtmlWrite, CharactersOutsideOneByte)
{
    // A protected character is written as a numeric reference: its byte in code page 1252 if it
    // has one, so U+20AC gives 128, else its code point. Values are padded to three digits, as 065
    // for A. An unprotected character stays a single byte where the page has one; U+2603 has none
    // and becomes a reference either way.
    RichFormat symbol = Arial();
    symbol.Set(RichProtected, true);
    struct Case { char32_t ch; bool isProtected; const char* html; };
    const Case cases[] = {
        {U'A', true, "&#065;"},     {0xA9, true, "&#169;"},       {0x20AC, true, "&#128;"},
        {0x201C, true, "&#147;"},   {0x0178, true, "&#159;"},     {0xA0, true, "&#160;"},
        {0x2603, true, "&#9731;"},  {0x2603, false, "&#9731;"},   {0xE9, false, "\xE9"},
        {0x20AC, false, "\x80"},
    };
    for (const Case& c : cases) {
        RichText t;
        t.Append(c.ch, c.isProtected ? symbol : Arial());
        EXPECT_EQ(RichHtml::Write(t), Font("16") + c.html + "</font>") << static_cast<unsigned>(c.ch);
    }
}

// Numeric references come back protected, so writing them gives references again, while named
// entities give ordinary text. 128 is read through code page 1252 and so means the same euro sign
// as 8364. Names ignore case, the closing semicolon may be missing, and copy reads as a space just
// like nbsp.
TEST(RichHtmlRead, EntitiesAndReferences)
{
    struct Case { const char* html; char32_t ch; bool isProtected; };
    const Case cases[] = {
        {"&nbsp;", U' ', false},   {"&copy;", U' ', false},     {"&AMP;", U'&', false},
        {"&lt;", U'<', false},     {"&quot;", U'"', false},     {"&#169;", 0xA9, true},
        {"&#65;", U'A', true},     {"&#x41;", U'A', true},      {"&#8364;", 0x20AC, true},
        {"&#128;", 0x20AC, true},  {"&#9731;", 0x2603, true},   {"&amp", U'&', false},
    };
    for (const Case& c : cases) {
        const RichText t = RichHtml::Parse(c.html);
        // Stops here on empty text, since the next lines index the first character and the first
        // run.
        ASSERT_EQ(t.PlainText().size(), 1u) << c.html;
        EXPECT_EQ(t.PlainText()[0], c.ch) << c.html;
        EXPECT_EQ(t.runs[0].format.Has(RichProtected), c.isProtected) << c.html;
    }
    // Code point zero adds no character at all.
    EXPECT_TRUE(RichHtml::Parse("&#0;").IsEmpty());
    // A bare ampersand is text, not the start of a reference that eats the rest.
    EXPECT_EQ(Plain(RichHtml::Parse("AT&T and a & b")), "AT&T and a & b");
}

// Tags without a meaning here vanish and their content stays. P and DIV add no break, line ends
// and tabs of the source are dropped, and BR becomes a carriage return. A tag cut off by the end
// of the input, as in the last case, is dropped too.
TEST(RichHtmlRead, TagsKeepTheirText)
{
    struct Case { const char* html; const char* text; };
    const Case cases[] = {
        {"<font>Hello world</font> end", "Hello world end"},
        {"<FONT>x</FONT>", "x"},
        {"<p>a</p><div>b</div>", "ab"},
        {"a\r\n\tb", "ab"},
        {"a<br>b<BR/>c", "a\rb\rc"},
        {"ab<b", "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plain(RichHtml::Parse(c.html)), c.text) << c.html;
}

// Tag names must match whole, not by their first letter: blockquote and big are not bold, img is
// not italic, ul is not underline. The same holds for closing tags, so the end of body leaves bold
// on and the end of iframe leaves italic on.
TEST(RichHtmlRead, OnlyRealEffectTagsSwitchEffects)
{
    struct Case { const char* html; unsigned effects; };
    const Case cases[] = {
        {"<b>x", RichBold},          {"<strong>x", RichBold},       {"<blockquote>x", 0},
        {"<big>x", 0},               {"<i>x", RichItalic},          {"<em>x", RichItalic},
        {"<img src=\"a.gif\">x", 0}, {"<u>x", RichUnderline},       {"<ul>x", 0},
        {"<strike>x", RichStrike},   {"<sub>x", RichSubscript},     {"<sup>x", RichSuperscript},
        {"<span>x", 0},              {"<b><i></i>x", RichBold},    {"<b></body>x", RichBold},
        {"<i></iframe>x", RichItalic},
    };
    // The protected flag shares this field with the effects, so it is masked out before comparing.
    for (const Case& c : cases)
        EXPECT_EQ(FormatAt(RichHtml::Parse(c.html), 0).effects & ~unsigned(RichProtected), c.effects) << c.html;
    // </abbr> is not the end of a link.
    EXPECT_EQ(FormatAt(RichHtml::Parse("<a href=\"h\"></abbr>x"), 0).link, 0);
}

// Pixels become points by 72 / 96: 16 gives 12, and 9.3 gives 6.98, taken as 7. The old size
// attribute goes through a table, with 3, 5 and 7 giving 12, 18 and 36. A word, or 200 pixels,
// which would be 150 points, falls back to 12.
TEST(RichHtmlRead, FontSizes)
{
    struct Case { const char* tag; int points; };
    const Case cases[] = {
        {"<font style=\"font-size:16px\">", 12}, {"<font style=\"font-size:10pt\">", 10},
        {"<font size=\"5\">", 18},               {"<font style=\"font-size:9.3px\">", 7},
        {"<font style=\"font-size:200px\">", 12}, {"<font style=\"font-size:large\">", 12},
        {"<font size=3>", 12},                   {"<font size='7'>", 36},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAt(RichHtml::Parse(CString(c.tag) + "x"), 0).size, c.points) << c.tag;

    // Every size the editor offers comes back unchanged; others snap to a column.
    for (int pt : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
        RichText t;
        t.Append(U'x', Arial(pt));
        EXPECT_EQ(FormatAt(RichHtml::Parse(RichHtml::Write(t)), 0).size, pt);
    }
    // 13 is not among the offered sizes, so one write and read changes it, to the larger neighbour
    // 14 and not to 12.
    RichText odd;
    odd.Append(U'x', Arial(13));
    EXPECT_EQ(FormatAt(RichHtml::Parse(RichHtml::Write(odd)), 0).size, 14);
}

TEST(RichHtmlRead, FontAttributes)
{
    // The font tags nest and are never closed. An inner tag changes what it names and inherits
    // face and size, so b keeps the first face and c still has 12 points.
    const RichText t = RichHtml::Parse(
        "<font style=\"font-size:16px;BACKGROUND-COLOR:#FFFF00\" color=\"#FF8000\" face=\"Times New Roman\">a"
        "<font color=\"red\">b<font face=\"Courier New\">c");
    const RichFormat a = FormatAt(t, 0), b = FormatAt(t, 1), c = FormatAt(t, 2);
    EXPECT_EQ(a.face, "Times New Roman");
    EXPECT_EQ(a.color, RGB(255, 128, 0));
    EXPECT_EQ(a.highlight, RGB(255, 255, 0));
    // A colour that is not hexadecimal reads as black; a new FONT tag drops the highlight.
    EXPECT_EQ(b.color, 0u);
    EXPECT_EQ(b.highlight, kNoHighlight);
    EXPECT_EQ(b.face, "Times New Roman");
    EXPECT_EQ(c.face, "Courier New");
    EXPECT_EQ(c.size, 12);
}

// A link is one string of four fields, href|target|class|rest. An empty field keeps its bar when a
// later one is filled, so a class without a target gives a.html||x|. Empty fields at the end are
// left out, and a filled fourth field has no bar after it.
TEST(RichHtmlLinks, LinkStrings)
{
    struct Case { const char* attributes; const char* link; const char* tag; };
    const Case cases[] = {
        {" href=\"a.html\"", "a.html|", "<a href=\"a.html\">"},
        {" href=\"a.html\" target=\"_blank\"", "a.html|_blank|", "<a href=\"a.html\" target=\"_blank\">"},
        {" href=\"a.html\" class=\"x\"", "a.html||x|", "<a href=\"a.html\" class=\"x\">"},
        {" href=\"a.html\" target=\"_blank\" class=\"x\" title=\"t\"", "a.html|_blank|x|title=\"t\"",
         "<a href=\"a.html\" target=\"_blank\" class=\"x\" title=\"t\">"},
        {" href=\"a.html\" title=\"t\"", "a.html|||title=\"t\"", "<a href=\"a.html\" title=\"t\">"},
        // Attribute order in the tag does not move fields.
        {" class=\"x\" target=\"t\" href=\"h\"", "h|t|x|", "<a href=\"h\" target=\"t\" class=\"x\">"},
        {" target=\"t\" href=\"h\"", "h|t|", "<a href=\"h\" target=\"t\">"},
    };
    for (const Case& c : cases) {
        const CString link = RichHtml::ParseLinkAttributes(c.attributes);
        EXPECT_EQ(link, c.link) << c.attributes;
        // The way back writes the attributes in field order, whatever their order was in the
        // source.
        EXPECT_EQ(RichHtml::LinkOpeningTag(link), c.tag) << c.attributes;
    }
    // A string without any bar is taken whole as the address.
    EXPECT_EQ(RichHtml::LinkOpeningTag("plain.html"), "<a href=\"plain.html\">");
}

TEST(RichHtmlLinks, ValuesCannotBreakTheTag)
{
    // Quotes and brackets in the first three fields must come out escaped. The fourth field holds
    // attributes, so it is parsed again: onclick=x gains its quotes, and everything from the
    // closing bracket on is dropped.
    const CString link = "a\"onmouseover=\"x()|_b\"lank|c>l|title=\"ok\" onclick=x ><script>";
    const CString tag = RichHtml::LinkOpeningTag(link);
    EXPECT_EQ(tag, "<a href=\"a&quot;onmouseover=&quot;x()\" target=\"_b&quot;lank\" class=\"c&gt;l\" "
                   "title=\"ok\" onclick=\"x\">");
    // What was written reads back as the same href, target and class.
    const CString back = RichHtml::ParseLinkAttributes(tag.Mid(2, tag.GetLength() - 3));
    // Mid took off the two characters that open the tag and the bracket that closes it. The first
    // three fields return unchanged, the fourth in its tidied form.
    EXPECT_EQ(back, "a\"onmouseover=\"x()|_b\"lank|c>l|title=\"ok\" onclick=\"x\"");

    RichFormat f = Arial();
    // The face name goes through the same escaping as link values, and reading must undo it.
    f.face = "Ar\"ial";
    RichText t;
    t.Append(U'x', f);
    EXPECT_EQ(RichHtml::Write(t), Font("16", "Ar&quot;ial") + "x</font>");
    EXPECT_EQ(FormatAt(RichHtml::Parse(RichHtml::Write(t)), 0).face, "Ar\"ial");
}

// A file's address keeps every '&' as one, so the browser reads back the
// name of the file written; a web address stays as the user typed it.
TEST(RichHtmlLinks, AddressesReadBackAsTheFileNames)
{
    // A file name may contain text that looks like an entity, so its ampersand is escaped once
    // more: amp&amp;.png gains a second amp. In the http address the existing entity is left alone
    // and just the quotes are escaped.
    const struct
    {
        const char* address;
        const char* attribute;
    } cases[] = {
        {"amp&amp;.png", "amp&amp;amp;.png"},
        {"r&copy.png", "r&amp;copy.png"},
        {"&%23233; \"x\"<b>.png", "&amp;%23233; &quot;x&quot;&lt;b&gt;.png"},
        {"http://x.org/a.png?b=1&amp;c=\"2\"", "http://x.org/a.png?b=1&amp;c=&quot;2&quot;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RichHtml::EscapeAddress(c.address), c.attribute) << c.address;
}

TEST(RichHtmlLinks, LinkRunsInText)
{
    RichText t;
    t.links.Add("one.html|");
    t.links.Add("two.html|");
    RichFormat first = Arial(), second = Arial(), missing = Arial();
    first.link = 0;
    second.link = 1;
    // The table has entries 0 and 1, so 7 points past its end. The character is still written
    // inside an anchor, with an empty href.
    missing.link = 7;
    t.Append(U'1', first);
    t.Append(U'2', second);
    t.Append(U'3', missing);
    EXPECT_EQ(RichHtml::Write(t), Font("16") + "<a href=\"one.html\">1</a><a href=\"two.html\">2</a><a href=\"\">3</a></font>");
}

// The inputs are already in the exact form that Write produces, so a change in tag order, escaping
// or number format shows up here. They include overlapping bold and italic, bytes above 127, and
// sizes that need rounding, such as 11 pixels for 8 points (10.67).
TEST(RichHtml, RoundTripsByteForByte)
{
    const CString cases[] = {
        Font("13") + "Double click to edit</font>",
        Font("16") + "one<br>\r\ntwo<br>\r\n<br>\r\nthree</font>",
        Font("16") + "<b>bold <i>both</b> italic</i> <u>u</u><strike>s</strike>H<sub>2</sub>O x<sup>2</sup></font>",
        Font("16") + "<b>x</font>" + Font("19", "Times New Roman", "#FF0000") + "y</b></font>",
        "<font style=\"font-size:11px;BACKGROUND-COLOR:#00FF00\" color=\"#0000FF\" face=\"Courier New\">mark</font>",
        Font("16") + "&quot;&amp;&lt;&gt; &#169;&#065;&#128;&#147;&#9731; caf\xE9 \x80</font>",
        Font("16") + "go <a href=\"a.html\" target=\"_blank\" class=\"x\" title=\"t\">there</a> now</font>",
        Font("16") + "<a href=\"a.html\">a</a><a href=\"b.html\">b</a></font>",
        Font("96") + "big</font>" + Font("8") + "small</font>" + Font("9.3") + "7pt</font>",
    };
    for (const CString& html : cases)
        EXPECT_EQ(RichHtml::Write(RichHtml::Parse(html)), html);
}

TEST(RichHtml, CellFontAttributes)
{
    struct Case { const char* attributes; const char* face; int size; COLORREF color; };
    const Case cases[] = {
        {"", "Verdana", 10, 0},
        {" style=\"font-size:16px\" color=\"#FF0000\" face=\"Arial\"", "Arial", 12, RGB(255, 0, 0)},
        {" style=\"font-size:14pt\"", "Verdana", 14, 0},
        {" size=\"1\" face=\"Courier New\"", "Courier New", 8, 0},
    };
    for (const Case& c : cases) {
        CString face = "Verdana";
        int size = 10;
        // Face and size are defaults that survive when the attributes do not name them. Colour and
        // highlight are set even when absent, to black and to no highlight; they start at 1 and 0
        // so that an untouched variable fails the test.
        COLORREF color = 1, highlight = 0;
        RichHtml::ParseFontAttributes(c.attributes, face, size, color, highlight);
        EXPECT_EQ(face, c.face) << c.attributes;
        EXPECT_EQ(size, c.size) << c.attributes;
        EXPECT_EQ(color, c.color) << c.attributes;
        EXPECT_EQ(highlight, kNoHighlight) << c.attributes;
    }
}

} // namespace
