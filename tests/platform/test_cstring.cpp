/*
 * Pins down how CString edits, searches and formats its text, and how that one-byte text converts
 * to and from QString. The CString tests call methods on short literals, many with positions or
 * counts out of range. The Cp1252 tests go from single bytes to whole strings, where a character
 * outside the code page becomes a decimal reference, and end with displayText, whose result has to
 * convert back to the bytes it came from.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/cp1252.h"
#include "platform/cstring.h"

TEST(CString, SubstringsClampLikeTheFramework)
{
    CString s("abcdef");
    EXPECT_EQ(s.Mid(2), "cdef");
    EXPECT_EQ(s.Mid(2, 2), "cd");
    // A negative start counts as 0 before the count is applied, so this gives two characters.
    EXPECT_EQ(s.Mid(-3, 2), "ab");
    EXPECT_EQ(s.Mid(10), "");
    EXPECT_EQ(s.Mid(4, 100), "ef");
    EXPECT_EQ(s.Left(100), "abcdef");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Right(100), "abcdef");
}

TEST(CString, FindAndReverseFind)
{
    CString s("C:\\a\\b.gif");
    EXPECT_EQ(s.Find('\\'), 2);
    // The search starts at 3, but the result still counts from the start of the string: 4, not 1.
    EXPECT_EQ(s.Find('\\', 3), 4);
    EXPECT_EQ(s.Find('\\', 99), -1);
    EXPECT_EQ(s.Find("b.g"), 5);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind('\\'), 4);
    EXPECT_EQ(s.ReverseFind('/'), -1);
    EXPECT_EQ(s.FindOneOf("./"), 6);
}

TEST(CString, ReplaceRemoveInsertDelete)
{
    CString s("a-b-c");
    // The search goes on behind the inserted text; otherwise the new dashes would be found again
    // without end.
    EXPECT_EQ(s.Replace("-", "--"), 2);
    EXPECT_EQ(s, "a--b--c");
    // An empty search text matches nothing, although Find reports it at 0.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Remove('-'), 4);
    EXPECT_EQ(s, "abc");
    s.Insert(1, "XY");
    EXPECT_EQ(s, "aXYbc");
    // A position past the end is clamped to it, so the character is appended.
    s.Insert(99, '!');
    EXPECT_EQ(s, "aXYbc!");
    s.Delete(1, 2);
    EXPECT_EQ(s, "abc!");
    s.Delete(3, 10);
    EXPECT_EQ(s, "abc");
}

// A chain of + that starts from a temporary appends into that temporary's
// buffer: a long text is never copied at each step of the chain.
TEST(CString, ChainOnATemporaryGrowsOneBuffer)
{
    const CString list(std::string(1000, 'x'));
    const CString tail = "</select>";
    CString open = CString("<select>");
    // The finished text has 1022 characters. With 4096 reserved it never outgrows the buffer, so a
    // different address at the end can only mean a copy.
    open.Reserve(4096);
    const char* buffer = open.c_str();
    const CString html = std::move(open) + list + tail + '\n' + "<br>";
    EXPECT_EQ(html.c_str(), buffer) << "the chain copied its text";
    EXPECT_EQ(html, CString("<select>") + list + "</select>\n<br>");
    EXPECT_EQ(html.GetLength(), 8 + 1000 + 9 + 1 + 4);
    // A named string on the left is left as it was.
    const CString kept = list + tail;
    EXPECT_EQ(list.GetLength(), 1000);
    EXPECT_EQ(kept.Right(9), "</select>");
}

TEST(CString, CaseAndCompare)
{
    // Only ASCII letters change case, as in the C locale.
    CString s("Ab\xC0z");
    s.MakeLower();
    EXPECT_EQ(s, "ab\xC0z");
    s.MakeUpper();
    EXPECT_EQ(s, "AB\xC0Z");
    EXPECT_EQ(CString("Index.HTML").CompareNoCase("index.html"), 0);
    // stricmp compares lower-cased bytes: '_' (0x5F) sorts before 'a'.
    EXPECT_LT(CString("_").CompareNoCase("A"), 0);
    EXPECT_GT(CString("b").Compare("a"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
}

TEST(CString, Trim)
{
    CString s(" \t x y \r\n");
    // Trims a copy, because trimming changes the string itself and s is needed whole for the next
    // checks.
    EXPECT_EQ(CString(s).TrimLeft(), "x y \r\n");
    EXPECT_EQ(CString(s).TrimRight(), " \t x y");
    EXPECT_EQ(CString(s).Trim(), "x y");
    EXPECT_EQ(CString("{abc}").Trim("{}"), "abc");
    EXPECT_EQ(CString("xxaxx").TrimLeft('x'), "axx");
    EXPECT_EQ(CString("   ").Trim(), "");
}

TEST(CString, FormatUsesTheCLocaleWhateverTheUserLocale)
{
    // A decimal-comma locale may be missing on the machine; the check still
    // guards that formatting does not follow whatever locale is active.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the text that the pointer refers to.
    std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    CString s;
    s.Format("%.2f|%d|%s|#%02X%02X%02X", 0.5, -7, "t", 255, 0, 16);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(s, "0.50|-7|t|#FF0010");

    CString big;
    big.Format("%s", std::string(1000, 'q').c_str());
    EXPECT_EQ(big.GetLength(), 1000);
    big.AppendFormat("%d", 12);
    EXPECT_EQ(big.Right(3), "q12");
}

TEST(CString, FieldsSeparatedByBar)
{
    // Fields count from 1. The two adjacent bars make field 3 empty; 0 and 5 lie outside and give
    // empty text too, so the result alone does not tell a missing field from an empty one.
    CString s("text|addr||alt");
    EXPECT_EQ(s.Field('|', 1), "text");
    EXPECT_EQ(s.Field('|', 2), "addr");
    EXPECT_EQ(s.Field('|', 3), "");
    EXPECT_EQ(s.Field('|', 4), "alt");
    EXPECT_EQ(s.Field('|', 5), "");
    EXPECT_EQ(s.Field('|', 0), "");
}

TEST(Cp1252, TableDiffersFromLatin1InTheHighControlRange)
{
    struct Case { unsigned char byte; char32_t cp; } cases[] = {
        {0x41, U'A'}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x92, 0x2019},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (auto c : cases) {
        EXPECT_EQ(cp1252::toUnicode(c.byte), c.cp) << int(c.byte);
        EXPECT_EQ(cp1252::fromUnicode(c.cp), c.byte) << int(c.byte);
    }
    // The result has to be wider than a byte: cut to eight bits, 0x100 would pass for the byte 0.
    EXPECT_EQ(cp1252::fromUnicode(0x0100), -1);
}

TEST(Cp1252, QtRoundTripAndReferencesForCharactersOutsideThePage)
{
    CString all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(fromQString(toQString(all)), all);

    EXPECT_EQ(toQString(CString("\x80 caf\xE9")), QString::fromUtf8("\u20AC caf\u00E9"));
    // The literal is split after \x80 because b is a hex digit and would be taken into the escape.
    // U+4E2D is 20013 in decimal.
    EXPECT_EQ(fromQString(QString::fromUtf8("a\u20ACb\u4E2Dc")), CString("a\x80" "b&#20013;c"));
    // A character outside the basic plane is one reference, not two halves.
    EXPECT_EQ(fromQString(QString::fromUtf8("\U0001F600")), CString("&#128512;"));
    EXPECT_EQ(cp1252::fromUtf8("\xE2\x80\x9C" "q" "\xE2\x80\x9D"), CString("\x93q\x94"));
}

// A reference is shown as its letter only if fromQString would write the same reference again.
// &#367; qualifies, as that letter is not in the code page. &#233; does not: shown as a letter it
// would come back as the single byte E9, and &#0367; would lose its zero.
TEST(Cp1252, DisplayShowsTheLettersAndConvertsBackToTheSameBytes)
{
    struct Case { const char* stored; const char* shown; } cases[] = {
        {"k&#367;&#328;.wzq", "k\u016F\u0148.wzq"},
        {"&#26085;&#26412;.jpg", "\u65E5\u672C.jpg"},
        {"&#128512;", "\U0001F600"},
        {"caf\xE9 \x80", "caf\u00E9 \u20AC"},
        // Spellings fromQString never writes stay as typed.
        {"&#233; &#x16F; &#0367; &#367 &#;", "&#233; &#x16F; &#0367; &#367 &#;"},
        // Controls, surrogate halves and numbers past Unicode stay references.
        {"&#133;&#55357;&#1114112;&#99999999999;", "&#133;&#55357;&#1114112;&#99999999999;"},
        {"a&amp;#367;b", "a&amp;#367;b"},
        {"&&#367;", "&\u016F"},
    };
    for (const auto& c : cases) {
        const QString shown = displayText(CString(c.stored));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_EQ(fromQString(shown), CString(c.stored)) << c.stored;
    }
}
