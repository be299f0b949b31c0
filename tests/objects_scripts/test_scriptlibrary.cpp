// Parameter values in snippet code, escaped for where each token sits, and
// the library the build makes from its sources.
#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "objects/scripts/scriptlibrary.h"
#include "objects/scripts/xmldocument.h"

using scriptlibrary::FillTokens;

namespace {

// The letters a to l with special characters between them. A place that keeps plain characters
// alone must therefore give exactly abcdefghijkl, while the other places show how each special
// character is escaped.
const CString kHostile = "a\"b'c<d>e&f\\g\r\n`h(i);j=k{l}";

// One value goes through templates that differ in what surrounds the token. The double quote shows
// the three treatments: it becomes &quot; in HTML text and quoted attributes, \x22 inside a script
// string, and disappears in code, styles, comments, unquoted attributes and event handlers.
TEST(ScriptTokens, ValuesStayDataWhereTheirTokenSits)
{
    const struct
    {
        const char* code;
        const char* expected;
    } cases[] = {
        // HTML text and quoted attribute values.
        {"<b>%v%</b>", "<b>a&quot;b&#39;c&lt;d&gt;e&amp;f\\g\r\n`h(i);j=k{l}</b>"},
        {"<font color=\"%v%\">", "<font color=\"a&quot;b&#39;c&lt;d&gt;e&amp;f\\g\r\n`h(i);j=k{l}\">"},
        {"<img alt='%v%'>", "<img alt='a&quot;b&#39;c&lt;d&gt;e&amp;f\\g\r\n`h(i);j=k{l}'>"},
        // Strings in script code.
        {"<script>var t = \"%v%\";</script>",
         "<script>var t = \"a\\x22b\\x27c\\x3Cd\\x3Ee\\x26f\\\\g\\x0D\\x0A\\x60h(i);j=k{l}\";</script>"},
        {"<SCRIPT type=\"text/javascript\">f('%v%')</SCRIPT>",
         "<SCRIPT type=\"text/javascript\">f('a\\x22b\\x27c\\x3Cd\\x3Ee\\x26f\\\\g\\x0D\\x0A\\x60h(i);j=k{l}')</SCRIPT>"},
        // Code, style sheets, unquoted and event attributes keep only plain characters.
        {"<script>setTimeout(f, %v%);</script>", "<script>setTimeout(f, abcdefghijkl);</script>"},
        {"<style>p { color: %v% }</style>", "<style>p { color: abcdefghijkl }</style>"},
        {"<p class=%v%>", "<p class=abcdefghijkl>"},
        {"<p onclick=\"go('%v%')\">", "<p onclick=\"go('abcdefghijkl')\">"},
        {"<!-- %v% -->", "<!-- abcdefghijkl -->"},
        {"<script>// '%v%\n</script>", "<script>// 'abcdefghijkl\n</script>"},
    };
    // The template is printed on failure, since the rows share this one line and could not be told
    // apart otherwise.
    for (const auto& c : cases)
        EXPECT_EQ(FillTokens(c.code, {{"%v%", kHostile}}), c.expected) << c.code;
}

// The value is a single "<", whose result reveals the state the scanner was in: &lt; for HTML,
// \x3C for a script string, nothing for bare code. In the first row the escaped quote does not end
// the string, so the first token gives \x3C, and the second, after the real closing quote, gives
// nothing. The last two rows show that a ">" inside a quoted attribute does not close the tag and
// that a "<" before a space does not open one.
TEST(ScriptTokens, ScannerFollowsTheMarkupAroundTokens)
{
    const struct
    {
        const char* code;
        const char* expected;
    } cases[] = {
        // A quote escaped inside a string, a comment with a quote, and a
        // string that ends: each token is seen where it really stands.
        {"<script>a = \"x\\\"%v%\"; b = %v%;</script>", "<script>a = \"x\\\"\\x3C\"; b = ;</script>"},
        {"<script>/* ' */ c = '%v%';</script>", "<script>/* ' */ c = '\\x3C';</script>"},
        // After the script element ends the text is HTML again.
        {"<script>x = 1;</script><i>%v%</i>", "<script>x = 1;</script><i>&lt;</i>"},
        {"<p title=\"a>b\">%v%</p>", "<p title=\"a>b\">&lt;</p>"},
        {"1 < 2 %v%", "1 < 2 &lt;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillTokens(c.code, {{"%v%", "<"}}), c.expected) << c.code;
}

TEST(ScriptTokens, OnePassInParameterOrder)
{
    // The first parameter of a token wins everywhere; a value is not searched
    // for the tokens of later parameters; tokens are case-sensitive.
    EXPECT_EQ(FillTokens("<b>%a% %b% %A%</b>", {{"%a%", "one %b%"}, {"%a%", "two"}, {"%b%", "three"}}),
              "<b>one %b% three %A%</b>");
    // A token needs no percent signs: a plain file name in the code works as one. The parameter
    // with an empty token is skipped, so its "x" appears nowhere in the result.
    EXPECT_EQ(FillTokens("<img src=\"bullet.gif\">", {{"bullet.gif", "my pic.gif"}, {"", "x"}}),
              "<img src=\"my pic.gif\">");
}

// The library the build wrote into the program's data folder.
class ShippedLibrary : public testing::Test
{
protected:
    // Runs before each test of the fixture. A failed assertion here is fatal, so the test body is
    // skipped and can count on a loaded library.
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(scriptlibrary::Load(m_doc, error)) << error.str();
        m_entries = scriptlibrary::ReadEntries(m_doc);
    }
    // Kept next to the parsed entries because the picture test walks the nodes themselves for the
    // encoded bytes.
    CXmlDocument m_doc;
    std::vector<scriptlibrary::Entry> m_entries;
};

// Entries, parameters and resources are compared by position, so a changed order in the library
// fails as surely as a changed value. Adding an entry means adding a row at the same place in the
// table.
TEST_F(ShippedLibrary, HoldsTheEighteenEntriesWithTheirParameters)
{
    struct Expected
    {
        const char* name;
        bool useDiv;
        std::vector<std::vector<const char*>> params;   // name, type, token, default
        std::vector<const char*> resources;
    };
    // Shared by the enum parameters, which all offer the same seven choices. Parameters of other
    // types must have an empty list.
    const char* fontSizes = "1|2|3|4|5|6|7";
    const std::vector<Expected> expected = {
        {"Clock", false, {}, {}},
        {"Elastic Trail", false, {{"Image", "image", "bullet.gif", "bullet.gif"}}, {"bullet.gif"}},
        {"Snow Effect", false, {{"Image", "image", "snow.gif", "snow.gif"}}, {"snow.gif"}},
        {"Jumping Letters", true,
         {{"Text", "edit", "%text%", "Jumping Letters"}, {"Font Name", "font", "%fontname%", "Arial"},
          {"Font Color", "color", "%fontcolor%", "#000000"}, {"Font Size", "enum", "%fontsize%", "2"}},
         {}},
        {"Silly Clock", false, {}, {}},
        {"Welcome Message", false, {{"Message", "edit", "%message%", "Any message you want here!"}}, {}},
        {"Trio", false,
         {{"X Color", "color", "%color1%", "#FF0000"}, {"Y Color", "color", "%color2%", "#00FF00"},
          {"Z Color", "color", "%color3%", "#0000FF"}},
         {}},
        {"Blinking Text", true,
         {{"Text", "edit", "%blinktext%", "Blinking Text"}, {"Color", "color", "%blinkcolor%", "#FF0000"},
          {"Speed", "edit", "%blinkspeed%", "100"}},
         {}},
        {"Neon Lights", true,
         {{"Text", "edit", "%text%", "Welcome to Veltrano Website Builder!"},
          {"Text Color", "color", "%textcolor%", "#000000"}, {"Neon Color", "color", "%neoncolor%", "#FFFF00"},
          {"Speed", "edit", "%speed%", "100"}, {"Font", "font", "%fontname%", "Arial"},
          {"Size", "enum", "%fontsize%", "3"}},
         {}},
        {"Basic Clock", true,
         {{"Font", "font", "%fontname%", "Arial"}, {"Size", "enum", "%fontsize%", "2"},
          {"Color", "color", "%fontcolor%", "#000000"}},
         {}},
        {"Basic Date", true,
         {{"Font", "font", "%fontname%", "Arial"}, {"Size", "enum", "%fontsize%", "2"},
          {"Color", "color", "%fontcolor%", "#000000"}},
         {}},
        {"Eyes", false, {}, {"pupil.gif", "whites.gif"}},
        {"Statusbar Typewriter", false,
         {{"Message", "edit", "%message%", "This is an example of a simple typewriter^Enter you text here..."}},
         {}},
        {"Statusbar Banner", false,
         {{"Message 1", "edit", "%msg1%", "Welcome to Veltrano Website Builder!"},
          {"Message 2", "edit", "%msg2%", "The easiest Web Page generator available"},
          {"Message 3", "edit", "%msg3%", "http://www.example.com/"}},
         {}},
        {"Bouncing Text", false,
         {{"Text", "edit", "%text%", "Welcome to Veltrano Website Builder"}, {"Color", "color", "%color%", "#0000FF"},
          {"Speed", "edit", "%speed%", "10"}, {"Size", "enum", "%size%", "1"}},
         {}},
        {"Magic Wand Cursor", false, {}, {}},
        {"Disable right click", false, {}, {}},
        {"Snake", false, {{"Message", "edit", "%msg%", "Veltrano Website Builder"}}, {}},
    };
    // Must be fatal, because the loop indexes m_entries by the expected count and would run past
    // the end of a shorter list. The size checks on params and resources inside the loop serve the
    // same purpose.
    ASSERT_EQ(m_entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const scriptlibrary::Entry& e = m_entries[i];
        const Expected& x = expected[i];
        SCOPED_TRACE(x.name);
        EXPECT_EQ(e.name, x.name);
        EXPECT_EQ(e.useDiv, x.useDiv);
        EXPECT_FALSE(e.copyright.IsEmpty());
        ASSERT_EQ(e.params.size(), x.params.size());
        for (size_t p = 0; p < x.params.size(); ++p) {
            EXPECT_EQ(e.params[p].name, x.params[p][0]);
            EXPECT_EQ(e.params[p].type, x.params[p][1]);
            EXPECT_EQ(e.params[p].token, x.params[p][2]);
            EXPECT_EQ(e.params[p].value, x.params[p][3]);
            EXPECT_EQ(e.params[p].enumValues, e.params[p].type == "enum" ? fontSizes : "");
            // Every token is used by the code.
            EXPECT_NE(e.code.Find(x.params[p][2]), -1) << x.params[p][2];
        }
        ASSERT_EQ(e.resources.size(), x.resources.size());
        for (size_t r = 0; r < x.resources.size(); ++r) {
            EXPECT_EQ(e.resources[r], x.resources[r]);
            // A resource the code never names would be copied for nothing. For Elastic Trail the
            // resource name is also the parameter's token, so choosing a picture replaces this
            // very text.
            EXPECT_NE(e.code.Find(x.resources[r]), -1) << "the code refers to " << x.resources[r];
        }
        // Matched letter for letter: an upper-case tag or single quotes around the type would fail
        // here.
        EXPECT_NE(e.code.Find("<script type=\"text/javascript\">"), -1);
    }
}

TEST_F(ShippedLibrary, PicturesArePictures)
{
    // Each node remembers its own place in the walk over its children. The two loops can nest
    // because one advances the root and the other the entry; starting a second walk on either node
    // inside the loops would upset them.
    for (CXmlNode* entry = m_doc.GetRootNode()->GetFirstChild(); entry; entry = m_doc.GetRootNode()->GetNextChild())
        for (CXmlNode* node = entry->GetFirstChild(); node; node = entry->GetNextChild()) {
            // An entry's children also include its parameters, which hold no picture data.
            if (node->GetName() != "RESOURCE")
                continue;
            const CString bytes = scriptlibrary::DecodeBase64(node->GetText());
            QImage picture;
            // The length is passed explicitly because GIF data contains zero bytes, at which a
            // plain C string would end.
            EXPECT_TRUE(picture.loadFromData(reinterpret_cast<const uchar*>(bytes.c_str()), bytes.GetLength(), "GIF"))
                << node->GetAttribute("name").str();
            EXPECT_TRUE(picture.hasAlphaChannel()) << node->GetAttribute("name").str() << " has a clear colour";
        }
}

} // namespace
