/*
 * Builds the bytes of a page record for a chosen file version and checks loaded settings against
 * the values behind them. Bytes() writes a fixture's fields in record order and leaves out the
 * groups its version lacks; AsRead() replaces those same groups with the values a reader should
 * end up with. ExpectSettings() compares settings with a fixture, so for an older version it needs
 * the result of AsRead(). The version gates in Bytes() and AsRead() must therefore stay in step.
 * FixtureStyle() supplies both the written bytes and the expected style.
 */
#include "pagebytes.h"

#include <gtest/gtest.h>

#include "testobjects.h"

// Sets one slot in each of the five arrays and leaves the others at their defaults, so an array
// stored out of place moves a set value to where the comparison finds it.
CHyperLinkStyle FixtureStyle()
{
    CHyperLinkStyle s;
    s.m_strName = "nav";
    s.m_crColor[CHyperLinkStyle::Hover] = 0x00FF00;
    s.m_crBackground[CHyperLinkStyle::Active] = 0;
    s.m_bBold[CHyperLinkStyle::Link] = TRUE;
    s.m_bItalic[CHyperLinkStyle::Visited] = TRUE;
    s.m_bUnderline[CHyperLinkStyle::Link] = FALSE;
    s.m_strings.Add("one");
    return s;
}

namespace {

// Writes whole arrays one after another, grouped by attribute and not by link state. The flags
// take four bytes each, and the strings follow a 16-bit count.
void StyleBytes(ByteBuilder& b, const CHyperLinkStyle& s)
{
    b.str(s.m_strName.str());
    for (COLORREF c : s.m_crColor)
        b.u32(c);
    for (COLORREF c : s.m_crBackground)
        b.u32(c);
    for (BOOL v : s.m_bBold)
        b.u32(uint32_t(v));
    for (BOOL v : s.m_bItalic)
        b.u32(uint32_t(v));
    for (BOOL v : s.m_bUnderline)
        b.u32(uint32_t(v));
    b.u16(uint16_t(s.m_strings.GetSize()));
    for (const CString& str : s.m_strings)
        b.str(str.str());
}

} // namespace

PageFixture PageFixture::AsRead() const
{
    PageFixture f = *this;
    const PageFixture defaults;
    // The gates test this fixture's own version, not the copy's, and are independent of each
    // other: a version 650 fixture passes through them all and loses every later group.
    if (version < 660) {
        f.endBody = f.startPage = f.endPage = f.sound = "";
        f.extension = "html";
        f.loop = -1;
        f.active = 0x0000FF;
    }
    if (version < 700) {
        f.center = 0;
        f.charset = "ISO-8859-1";
        f.hasStyle = false;
    }
    if (version < 710)
        std::fill(std::begin(f.transitions), std::end(f.transitions), 0);
    if (version < 760) {
        f.oleCount = 0;
        f.oleTail.clear();
    }
    // Only the names are cleared. The entries stay, because the objects themselves exist in older
    // records too.
    if (version < 900)
        std::fill(f.objects.begin(), f.objects.end(), "");
    // The result counts as a current record, so calling Bytes() on it writes the groups that were
    // filled with defaults.
    f.version = 910;
    return f;
}

std::vector<uint8_t> LooseItemTail(uint32_t number, bool subStorage)
{
    ByteBuilder b;
    b.newClass("COleClientItem").u32(number).u32(1).u8(subStorage ? 1 : 2);
    // With a sub-storage the record ends at the kind byte, since the data lies elsewhere.
    // Otherwise the stream follows inline, and its length of 3 must match "abc".
    if (!subStorage) {
        b.raw(std::vector<uint8_t>(16, 0)).u16(1);   // class id, one entry
        b.str("CONTENTS").u8(0).u32(3).raw("abc");
    }
    return b.bytes();
}

std::vector<uint8_t> PageFixture::Bytes() const
{
    ByteBuilder b;
    b.newClass("CVeltranoDoc");
    // Version 650 has neither signature nor version number: its record goes straight from the
    // class to the title.
    if (version != 650)
        b.str("!Veltrano!").u32(uint32_t(version));
    b.str(title).u32(back).u32(text).u32(link).u32(visited).str(backImage);
    b.u32(uint32_t(width)).u32(uint32_t(height)).str(font).u32(fontSize);
    b.str(head).str(insideBody).str(beginBody).str(author).str(reserved).str(description).str(keywords);
    // One count covers both lists, as the raw objects follow the generated ones without a count of
    // their own.
    b.u16(uint16_t(objects.size() + rawObjects.size()));
    for (size_t i = 0; i < objects.size(); ++i) {
        // An archive spells out a class name once. Later objects refer back to it with the 0x8000
        // bit plus the class index, here 2.
        if (i == 0)
            b.newClass("CWebBase");
        else
            b.u16(0x8002);   // the class index: the document's class is 1
        b.u32(uint32_t(i)).u32(0xFFFFFFFF).u32(0xFFFFFFFF);   // id, parent, group
        b.u32(5).u32(6).u32(70).u32(80);                      // rectangle
        b.u32(0xFFFFFF).u32(1).u32(0).u32(1);                 // colour, inherit, alignments
        b.str("after").str("").str("before").u32(0);           // snippets, locked
        if (version >= 900)
            b.str(objects[i]).u32(1).u16(0);                   // name, visible, no events
    }
    // These bytes bring their own class tags, so a reference back to a class must fit what has
    // been written before them.
    for (const auto& raw : rawObjects)
        b.raw(raw);
    for (uint32_t c : scroll)
        b.u32(c);
    if (version >= 660)
        b.str(endBody).str(startPage).str(endPage).str(extension).str(sound).u32(uint32_t(loop)).u32(active);
    if (version >= 700) {
        b.u32(center).str(charset).u16(hasStyle ? 1 : 0);
        if (hasStyle)
            StyleBytes(b, FixtureStyle());
    }
    if (version >= 710) {
        for (int32_t t : transitions)
            b.u32(uint32_t(t));
    }
    // The count and the tail are written as given; the caller has to keep them in agreement.
    if (version >= 760)
        b.u32(oleCount).raw(oleTail);
    return b.bytes();
}

void ExpectSettings(const CPageSettings& s, const PageFixture& f)
{
    EXPECT_EQ(s.m_strTitle, f.title.c_str());
    EXPECT_EQ(s.m_crBackground, f.back);
    EXPECT_EQ(s.m_crText, f.text);
    EXPECT_EQ(s.m_crLink, f.link);
    EXPECT_EQ(s.m_crVisitedLink, f.visited);
    EXPECT_EQ(s.m_strBackgroundImage, f.backImage.c_str());
    EXPECT_EQ(s.m_nPageWidth, f.width);
    EXPECT_EQ(s.m_nPageHeight, f.height);
    EXPECT_EQ(s.m_strDefaultFont, f.font.c_str());
    EXPECT_EQ(s.m_nDefaultFontSize, int(f.fontSize));
    EXPECT_EQ(s.m_strBetweenHead, f.head.c_str());
    EXPECT_EQ(s.m_strInsideBody, f.insideBody.c_str());
    EXPECT_EQ(s.m_strBeginBody, f.beginBody.c_str());
    EXPECT_EQ(s.m_strAuthor, f.author.c_str());
    EXPECT_EQ(s.m_strReserved, f.reserved.c_str());
    EXPECT_EQ(s.m_strDescription, f.description.c_str());
    EXPECT_EQ(s.m_strKeywords, f.keywords.c_str());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.m_crScrollbar[i], f.scroll[i]) << "scrollbar colour " << i;
    EXPECT_EQ(s.m_strEndBody, f.endBody.c_str());
    EXPECT_EQ(s.m_strStartPage, f.startPage.c_str());
    EXPECT_EQ(s.m_strEndPage, f.endPage.c_str());
    EXPECT_EQ(s.m_strPageExtension, f.extension.c_str());
    EXPECT_EQ(s.m_strBackgroundSound, f.sound.c_str());
    EXPECT_EQ(s.m_nSoundLoop, f.loop);
    EXPECT_EQ(s.m_crActiveLink, f.active);
    EXPECT_EQ(s.m_bCenter, BOOL(f.center));
    EXPECT_EQ(s.m_strCharset, f.charset.c_str());
    // A wrong count ends this function before the style is indexed. The calling test carries on,
    // as a gtest assertion only leaves the function it stands in.
    ASSERT_EQ(s.m_styles.GetSize(), f.hasStyle ? 1 : 0);
    if (f.hasStyle) {
        EXPECT_TRUE(s.m_styles[0] == FixtureStyle());
    }
    // The fixture holds type and duration in turn, as in the record: 1, 5, 2, 6 means types 1 and
    // 2 with durations 5 and 6.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.m_nTransition[i], f.transitions[2 * i]) << "transition " << i;
        EXPECT_EQ(s.m_nTransitionDuration[i], f.transitions[2 * i + 1]) << "duration " << i;
    }
}
