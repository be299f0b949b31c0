// Golden bytes and round trips of the archive format.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/archive.h"
#include "platform/archivelimits.h"
#include "test_classes.h"

namespace {

// Runs write on a storing archive over a memory file and returns the bytes it made. A small
// bufferSize forces flushes in the middle of the data.
std::vector<uint8_t> Store(const std::function<void(CArchive&)>& write, int bufferSize = 4096)
{
    CMemFile f;
    CArchive ar(&f, CArchive::store, bufferSize);
    write(ar);
    // Close has to come before Detach: bytes still in the archive's buffer are not in the file
    // yet.
    ar.Close();
    return f.Detach();
}

// Reads bytes and checks that the reader used every byte.
void Load(const std::vector<uint8_t>& bytes, const std::function<void(CArchive&)>& read, int bufferSize = 4096)
{
    CMemFile f(bytes);
    CArchive ar(&f, CArchive::load, bufferSize);
    read(ar);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

} // namespace

TEST(ArchiveGolden, DocumentRecordStart)
{
    // The start of a page document: a class record with no object after it, then a marker string
    // and a version number.
    auto bytes = Store([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CVeltranoDoc));
        ar << CString("!Veltrano!") << DWORD(910);
    });
    // FF FF announces a new class. Then come the schema as a WORD, the name length as a WORD (0x0C
    // for 12 letters) and the name without a terminator. The marker has a one-byte length, 0x0A
    // for 10, and 910 is 0x038E, low byte first.
    auto expected = Concat({Bytes({0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00}), Ascii("CVeltranoDoc"), Bytes({0x0A}),
                            Ascii("!Veltrano!"), Bytes({0x8E, 0x03, 0x00, 0x00})});
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        // Starts at a wrong value so that the check below fails if ReadClass leaves it alone.
        UINT schema = 99;
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CVeltranoDoc), &schema), RUNTIME_CLASS(CVeltranoDoc));
        EXPECT_EQ(schema, 0u);
        CString marker;
        DWORD version = 0;
        ar >> marker >> version;
        EXPECT_EQ(marker, "!Veltrano!");
        EXPECT_EQ(version, 910u);
    });
}

// Classes and objects draw their indexes from one sequence that starts at 1. A class met again is
// written as a WORD with the top bit set: CTestItem has index 2, so its tag is 0x8002, stored as
// 02 80.
TEST(ArchiveGolden, SecondObjectOfAClassIsTaggedWithTheClassIndex)
{
    CTestItem a(1, "a"), b(2, "bb");
    auto bytes = Store([&](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CVeltranoDoc));   // index 1
        ar.WriteCount(2);
        ar.WriteObject(&a);                           // class 2, object 3
        ar.WriteObject(&b);                           // object 4
    });
    auto expected = Concat({ClassRecord("CVeltranoDoc"), Bytes({0x02, 0x00}), ClassRecord("CTestItem"),
                            Bytes({0x01, 0x00, 0x00, 0x00, 0x01, 'a'}), Bytes({0x02, 0x80}),
                            Bytes({0x02, 0x00, 0x00, 0x00, 0x02, 'b', 'b'})});
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        ar.ReadClass(RUNTIME_CLASS(CVeltranoDoc));
        ASSERT_EQ(ar.ReadCount(), 2u);
        // The caller owns what ReadObject creates, so each new object goes straight into a
        // unique_ptr.
        std::unique_ptr<CObject> x(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
        std::unique_ptr<CObject> y(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
        auto* ix = dynamic_cast<CTestItem*>(x.get());
        auto* iy = dynamic_cast<CTestItem*>(y.get());
        // A fatal check, because the lines below dereference both pointers.
        ASSERT_TRUE(ix && iy);
        EXPECT_EQ(ix->m_value, 1u);
        EXPECT_EQ(ix->m_text, "a");
        EXPECT_EQ(iy->m_value, 2u);
        EXPECT_EQ(iy->m_text, "bb");
    });
}

// A null object is the WORD 0 and takes no index, which is why the class after it still gets 1. An
// object written a second time is only its index as a WORD, with the top bit clear to tell it from
// a class tag.
TEST(ArchiveGolden, NullObjectAndBackReference)
{
    CTestItem a(5, "");
    auto bytes = Store([&](CArchive& ar) {
        ar.WriteObject(nullptr);
        ar.WriteObject(&a);   // class 1, object 2
        ar.WriteObject(&a);   // back reference: WORD 2
    });
    EXPECT_EQ(bytes, Concat({Bytes({0x00, 0x00}), ClassRecord("CTestItem"), Bytes({5, 0, 0, 0, 0}), Bytes({0x02, 0x00})}));
    Load(bytes, [](CArchive& ar) {
        // The last tag in these bytes points to an object already read, so the reader has to
        // permit such references first.
        ar.SetAllowObjectBackReferences(true);
        EXPECT_EQ(ar.ReadObject(), nullptr);
        std::unique_ptr<CObject> first(ar.ReadObject());
        // This is the object that first already owns. Keep it a raw pointer, as a second owner
        // would delete it twice.
        CObject* again = ar.ReadObject(RUNTIME_CLASS(CTestItem));
        EXPECT_EQ(first.get(), again);
    });
}

TEST(ArchiveGolden, NestedObjectsShareTheIndexSequence)
{
    // The container deletes its children, so owner frees the whole tree even when a check fails.
    auto* box = new CTestContainer;
    box->m_children = {new CTestItem(1, "x"), new CTestOther, new CTestItem(2, "y")};
    std::unique_ptr<CTestContainer> owner(box);
    auto bytes = Store([&](CArchive& ar) {
        // An object takes its index before its contents are written. The container is therefore 2,
        // and the classes and objects inside it get the numbers from 3 on.
        ar.WriteObject(box);            // class 1, object 2
        ar.WriteObject(box->m_children[0]);   // back reference to object 4
    });
    // container class 1, container 2; CTestItem class 3, item 4; CTestOther class 5, object 6;
    // second item: class tag 0x8003, object 7.
    auto expected = Concat({ClassRecord("CTestContainer"), Bytes({3, 0}), ClassRecord("CTestItem"),
                            Bytes({1, 0, 0, 0, 1, 'x'}), ClassRecord("CTestOther"), Bytes({0, 0}),
                            Bytes({0x03, 0x80}), Bytes({2, 0, 0, 0, 1, 'y'}), Bytes({0x04, 0x00})});
    EXPECT_EQ(bytes, expected);
    Load(bytes, [](CArchive& ar) {
        ar.SetAllowObjectBackReferences(true);
        std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CTestContainer)));
        auto* c = dynamic_cast<CTestContainer*>(o.get());
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->m_children.size(), 3u);
        EXPECT_TRUE(c->m_children[1]->IsKindOf(RUNTIME_CLASS(CTestOther)));
        // The reference resolves to the child inside the container, which is still its owner, so
        // only the addresses are compared.
        EXPECT_EQ(ar.ReadObject(), c->m_children[0]);
    });
}

// A string length and the exact bytes that must stand before the text.
struct PrefixCase
{
    size_t length;
    std::vector<uint8_t> prefix;
};

class StringPrefix : public ::testing::TestWithParam<PrefixCase>
{
};

// Lengths up to 254 take one byte. From 255 on an FF comes first and a WORD follows, and from
// 0xFFFE on the WORD is FFFF and a DWORD follows. 0xFFFE cannot use the WORD form, since FF FE FF
// is the mark that starts a wide string.
TEST_P(StringPrefix, WritesTheFrameworkPrefixAndReadsBack)
{
    const PrefixCase& c = GetParam();
    CString s;
    s.str().resize(c.length);
    // A running alphabet instead of one repeated letter, so that text shifted at a buffer boundary
    // does not compare equal.
    for (size_t i = 0; i < c.length; ++i)
        s.str()[i] = static_cast<char>('a' + i % 26);
    // With 64 bytes the longer strings span many buffers; with 4096 the short ones fit into one.
    for (int bufferSize : {64, 4096}) {
        auto bytes = Store([&](CArchive& ar) { ar << s; }, bufferSize);
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);
        EXPECT_EQ(0, std::memcmp(bytes.data() + c.prefix.size(), s.c_str(), c.length));
        Load(bytes, [&](CArchive& ar) {
            // The old text must be replaced, which matters most for length 0, where there are no
            // characters to overwrite it.
            CString back("junk");
            ar >> back;
            EXPECT_EQ(back, s);
        }, bufferSize);
    }
}

// The lengths sit on both sides of each change of form: 254 and 255, 0xFFFD and 0xFFFE. For the
// values inside, 300 is 0x012C, stored as 2C 01, and 70000 is 0x00011170, stored as 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StringPrefix,
    ::testing::Values(PrefixCase{0, Bytes({0x00})}, PrefixCase{1, Bytes({0x01})}, PrefixCase{10, Bytes({0x0A})},
                      PrefixCase{254, Bytes({0xFE})}, PrefixCase{255, Bytes({0xFF, 0xFF, 0x00})},
                      PrefixCase{300, Bytes({0xFF, 0x2C, 0x01})}, PrefixCase{0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
                      PrefixCase{0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
                      PrefixCase{0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
                      PrefixCase{70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})}));

// A stored wide string, the single-byte text it must become, and a label for the failure message.
struct WideCase
{
    const char* what;
    std::vector<uint8_t> bytes;
    CString expected;
};

class WideString : public ::testing::TestWithParam<WideCase>
{
};

// A wide string is the mark FF FE FF, a length, and UTF-16 units with the low byte first. The
// bytes are given by hand and only the reading side is tested.
TEST_P(WideString, IsReadAndConvertedToWindows1252)
{
    Load(GetParam().bytes, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, GetParam().expected) << GetParam().what;
    });
}

// Builds 300 letters z. The length after the mark follows the same rule as for narrow strings, so
// 300 needs FF and the WORD 0x012C.
std::vector<uint8_t> WideLong()
{
    std::vector<uint8_t> b = Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01});
    for (int i = 0; i < 300; ++i) {
        b.push_back('z');
        b.push_back(0);
    }
    return b;
}

// U+20AC and U+2022 have places in the code page, 0x80 and 0x95. U+4E2D has none and becomes a
// decimal HTML reference, 20013. The length counts UTF-16 units, so the pair D83D DE00 counts as 2
// but gives one reference: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which is 128512.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideString,
    ::testing::Values(
        WideCase{"empty", Bytes({0xFF, 0xFE, 0xFF, 0x00}), CString()},
        WideCase{"ascii", Bytes({0xFF, 0xFE, 0xFF, 0x02, 'h', 0, 'i', 0}), CString("hi")},
        WideCase{"latin-1 and euro", Bytes({0xFF, 0xFE, 0xFF, 0x03, 0xE9, 0x00, 0xAC, 0x20, 0x22, 0x20}),
                 CString("\xE9\x80\x95")},
        WideCase{"outside the code page", Bytes({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0x2D, 0x4E, 'b', 0}),
                 CString("a&#20013;b")},
        WideCase{"surrogate pair", Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}), CString("&#128512;")},
        WideCase{"word length", WideLong(), CString('z', 300)}));

// A count is a WORD until 0xFFFF, which is the escape for a DWORD that follows. 0xFFFF itself
// therefore already needs the long form, six bytes in all.
TEST(ArchiveCounts, WordBelowFFFFElseFFFFAndDword)
{
    struct Case { DWORD count; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        {0, Bytes({0x00, 0x00})},
        {1, Bytes({0x01, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {0x10000, Bytes({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
        {0x12345678, Bytes({0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12})},
    };
    for (const Case& c : cases) {
        auto bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes) << c.count;
        Load(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

// Values are stored back to back with the low byte first and no type marks or padding. A reader
// must therefore extract the same types in the same order.
TEST(ArchiveOperators, LayoutAndRoundTrip)
{
    auto bytes = Store([](CArchive& ar) {
        ar << BYTE(0xAB) << WORD(0x1234) << DWORD(0xDEADBEEF) << int(-2) << short(-3) << char('Q')
           << float(1.5f) << double(-0.25) << (long long)(-0x123456789A) << COLORREF(RGB(1, 2, 3)) << BOOL(TRUE)
           << CString("str") << "lit";
    });
    // Negative numbers are two's complement: -2 is FE FF FF FF. The floats are IEEE: 1.5f is
    // 0x3FC00000, and -0.25 ends in D0 BF. COLORREF and BOOL take four bytes each, and the literal
    // is written just like a CString, length first.
    std::vector<uint8_t> expected = Bytes({0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF,
                                           0xFD, 0xFF, 'Q', 0x00, 0x00, 0xC0, 0x3F,
                                           0, 0, 0, 0, 0, 0, 0xD0, 0xBF,
                                           0x66, 0x87, 0xA9, 0xCB, 0xED, 0xFF, 0xFF, 0xFF,
                                           1, 2, 3, 0, 1, 0, 0, 0, 3, 's', 't', 'r', 3, 'l', 'i', 't'});
    EXPECT_EQ(bytes, expected);
    Load(bytes, [](CArchive& ar) {
        BYTE b; WORD w; DWORD d; int i; short sh; char ch; float f; double db; long long q; COLORREF c; BOOL bo;
        CString s1, s2;
        ar >> b >> w >> d >> i >> sh >> ch >> f >> db >> q >> c >> bo >> s1 >> s2;
        EXPECT_EQ(b, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(d, 0xDEADBEEFu);
        EXPECT_EQ(i, -2);
        EXPECT_EQ(sh, -3);
        EXPECT_EQ(ch, 'Q');
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(db, -0.25);
        EXPECT_EQ(q, -0x123456789A);
        EXPECT_EQ(c, RGB(1, 2, 3));
        EXPECT_EQ(bo, TRUE);
        EXPECT_EQ(s1, "str");
        EXPECT_EQ(s2, "lit");
    });
}

// Mixes small values with raw blocks so that both cross buffer ends at different places. With 1
// byte even a DWORD does not fit, with 100 the 50 DWORDs end exactly on a boundary, and with 1 <<
// 16 everything fits into one buffer.
TEST(ArchiveOperators, RawBlocksAcrossBufferBoundaries)
{
    std::vector<uint8_t> big(10000);
    // The pattern repeats only after 256 bytes, so a block shifted by less than that does not
    // match.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 7);
    for (int bufferSize : {1, 64, 100, 4096, 1 << 16}) {
        auto bytes = Store([&](CArchive& ar) {
            for (int k = 0; k < 50; ++k)
                ar << DWORD(k);
            // 30 bytes leave most of these buffers partly filled, so the big block after them
            // starts in the middle of one.
            ar.Write(big.data(), 30);
            ar.Write(big.data(), big.size());
            ar << WORD(0xBEEF);
        }, bufferSize);
        // 50 DWORDs make 200 bytes, and the last 2 are the closing WORD. Raw blocks carry no
        // length, so the reader has to know their sizes.
        ASSERT_EQ(bytes.size(), 200 + 30 + big.size() + 2);
        Load(bytes, [&](CArchive& ar) {
            for (int k = 0; k < 50; ++k) {
                DWORD v;
                ar >> v;
                ASSERT_EQ(v, DWORD(k));
            }
            std::vector<uint8_t> a(30), b(big.size());
            ar.Read(a.data(), a.size());
            ar.Read(b.data(), b.size());
            EXPECT_EQ(0, std::memcmp(a.data(), big.data(), 30));
            EXPECT_EQ(b, big);
            WORD w;
            ar >> w;
            EXPECT_EQ(w, 0xBEEF);
        }, bufferSize);
    }
}

// Both helpers store a count and then the elements. The strings cover the empty one, a single 0
// byte, and one of 300 characters that needs the FF length form.
TEST(ArchiveHelpers, StringAndDwordArrays)
{
    CStringArray strings;
    strings.Add("one");
    strings.Add("");
    strings.Add(CString('x', 300));
    CDWordArray dwords;
    dwords.Add(1);
    dwords.Add(0xFFFFFFFF);
    auto bytes = Store([&](CArchive& ar) {
        SerializeStringArray(ar, strings);
        SerializeDWordArray(ar, dwords);
    });
    auto expected = Concat({Bytes({3, 0, 3, 'o', 'n', 'e', 0, 0xFF, 0x2C, 0x01}), Ascii(std::string(300, 'x').c_str()),
                            Bytes({2, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})});
    EXPECT_EQ(bytes, expected);
    Load(bytes, [&](CArchive& ar) {
        // Both arrays start with an element of their own, to show that loading replaces the
        // contents and does not append.
        CStringArray s;
        s.Add("old");
        CDWordArray d;
        d.Add(9);
        SerializeStringArray(ar, s);
        SerializeDWordArray(ar, d);
        EXPECT_EQ(s, strings);
        EXPECT_EQ(d, dwords);
    });
}

TEST(ArchiveHelpers, ACountBeyondItsLimitIsRefusedWithTheGivenSentence)
{
    CStringArray strings;
    for (const char* s : {"a", "b", "c"})
        strings.Add(s);
    // Storing is not limited; the limit is checked before anything is read.
    auto bytes = Store([&](CArchive& ar) { SerializeStringArray(ar, strings, 2, "Too many letters."); });
    // A limit equal to the count still passes: three strings with limit 3 load.
    Load(bytes, [&](CArchive& ar) {
        CStringArray s;
        SerializeStringArray(ar, s, 3, "Too many letters.");
        EXPECT_EQ(s, strings);
    });
    // Load is not used for the refusal, as it expects every byte to be read and here the strings
    // must stay unread.
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    CStringArray s;
    try {
        SerializeStringArray(ar, s, 2, "Too many letters.");
        ADD_FAILURE() << "read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        EXPECT_EQ(e.GetErrorMessage(), "Too many letters.");
        EXPECT_TRUE(s.IsEmpty());
        // Only the count, a WORD, has been consumed.
        EXPECT_EQ(ar.BytesRemaining(), bytes.size() - 2) << "nothing read past the count";
    }
}

// Indexes that no longer fit into the WORD forms are written as the WORD 0x7FFF and a DWORD. In
// that DWORD the top bit marks a class, as it does in the short form.
TEST(ArchiveFraming, BigClassAndObjectIndexes)
{
    // 0x8001 items: class 1, objects 2 .. 0x8002. Then a new class gets index
    // 0x8003 and its object 0x8004: both at or past 0x7FFF.
    std::vector<std::unique_ptr<CTestItem>> items;
    for (int i = 0; i < 0x8001; ++i)
        items.push_back(std::make_unique<CTestItem>(DWORD(i), ""));
    CTestOther other1, other2;
    auto bytes = Store([&](CArchive& ar) {
        for (auto& it : items)
            ar.WriteObject(it.get());
        ar.WriteObject(&other1);
        ar.WriteObject(&other2);
        ar.WriteObject(items[0].get());      // back reference, small
        ar.WriteObject(&other1);             // back reference, big
        ar.WriteObject(items.back().get());  // object 0x8002: big back reference
    });
    // Items after the first: 0x8001 tag + 5 bytes.
    size_t itemsEnd = ClassRecord("CTestItem").size() + 5 + size_t(0x8000) * 7;
    // The second CTestOther has the tag 0x80000000 + 0x8003, stored as 03 80 00 80. Its object
    // takes index 0x8005 without that number being written. The references to 0x8004 and 0x8002
    // have the top bit clear, while items[0] has index 2 and keeps the short form.
    auto expectedTail = Concat({ClassRecord("CTestOther"), Bytes({0, 0}),
                                Bytes({0xFF, 0x7F, 0x03, 0x80, 0x00, 0x80}), Bytes({0, 0}),
                                Bytes({0x02, 0x00}),
                                Bytes({0xFF, 0x7F, 0x04, 0x80, 0x00, 0x00}),
                                Bytes({0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00})});
    ASSERT_EQ(bytes.size(), itemsEnd + expectedTail.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + itemsEnd, bytes.end()), expectedTail);
    // Each item after the first takes 7 bytes: tag 2, value 4, empty string 1. This is the start
    // of the last one.
    EXPECT_EQ(bytes[itemsEnd - 7], 0x01);   // class tag 0x8001
    EXPECT_EQ(bytes[itemsEnd - 6], 0x80);

    Load(bytes, [&](CArchive& ar) {
        ar.SetAllowObjectBackReferences(true);
        // Holds all items until the end, because the references below are compared with their
        // addresses.
        std::vector<std::unique_ptr<CObject>> read;
        for (int i = 0; i < 0x8001; ++i)
            read.emplace_back(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
        // The values count from 0, so the last of 0x8001 items holds 0x8000.
        EXPECT_EQ(static_cast<CTestItem*>(read.back().get())->m_value, 0x8000u);
        std::unique_ptr<CObject> o1(ar.ReadObject(RUNTIME_CLASS(CTestOther)));
        std::unique_ptr<CObject> o2(ar.ReadObject(RUNTIME_CLASS(CTestOther)));
        EXPECT_TRUE(o2->IsKindOf(RUNTIME_CLASS(CTestOther)));
        EXPECT_EQ(ar.ReadObject(), read[0].get());
        EXPECT_EQ(ar.ReadObject(), o1.get());
        EXPECT_EQ(ar.ReadObject(), read.back().get());
    });
}

// Written by hand, since the archive itself would store class index 1 as the short tag 0x8001. The
// DWORD here is 0x80000001, the class bit and index 1.
TEST(ArchiveFraming, CraftedBigClassTagForASmallIndex)
{
    // The big form is also accepted for a small index.
    auto bytes = Concat({ClassRecord("CTestOther"), Bytes({1, 0}), Bytes({0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80}),
                         Bytes({2, 0})});
    Load(bytes, [](CArchive& ar) {
        // The order counts: reading a registers the class as index 1, which the tag of b refers
        // to. Declarators are initialized from left to right.
        std::unique_ptr<CObject> a(ar.ReadObject()), b(ar.ReadObject());
        EXPECT_EQ(static_cast<CTestOther*>(a.get())->m_word, 1);
        EXPECT_EQ(static_cast<CTestOther*>(b.get())->m_word, 2);
    });
}

// A loading archive fills its buffer ahead of what is asked for. When it closes, the file position
// must return to the first byte not consumed, here 8 after two DWORDs, so that other code can read
// on from there.
TEST(ArchiveFile, FlushGivesReadAheadBackToTheFile)
{
    auto bytes = Store([](CArchive& ar) {
        ar << DWORD(1) << DWORD(2) << CString("tail");
    });
    CMemFile f(bytes);
    {
        CArchive ar(&f, CArchive::load);
        DWORD a, b;
        ar >> a >> b;
        ar.Close();
    }
    EXPECT_EQ(f.GetPosition(), 8u);
    char rest[5] = {};
    EXPECT_EQ(f.Read(rest, 5), 5u);
    // The first byte is the string's length, 4, so the text starts one further on.
    EXPECT_EQ(std::string(rest + 1, 4), "tail");
}

// The 128-byte buffer is far smaller than both long strings, so the data goes through the disk
// file in many parts.
TEST(ArchiveFile, RoundTripThroughADiskFile)
{
    CString path = CString(::testing::TempDir().c_str()) + "archive_roundtrip.bin";
    {
        CDiskFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&f, CArchive::store, 128);
        CTestItem item(42, CString('q', 1000));
        ar.WriteClass(RUNTIME_CLASS(CVeltranoDoc));
        ar.WriteObject(&item);
        ar << CString('w', 70000);
        // The archive closes first, as its last flush needs the file to be open.
        ar.Close();
        f.Close();
    }
    CDiskFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeRead));
    CArchive ar(&f, CArchive::load, 128);
    ar.ReadClass();
    std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
    auto* item = static_cast<CTestItem*>(o.get());
    EXPECT_EQ(item->m_value, 42u);
    EXPECT_EQ(item->m_text, CString('q', 1000));
    CString s;
    ar >> s;
    EXPECT_EQ(s, CString('w', 70000));
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    std::remove(path.c_str());
}

// There is no Close call here. The inner block ends the archive's life before the check, and the
// file is declared outside it because the destructor still writes to it.
TEST(ArchiveFile, DestructorFlushesAStoringArchive)
{
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << DWORD(7);
    }
    EXPECT_EQ(f.Bytes(), Bytes({7, 0, 0, 0}));
}
