// Hostile and damaged input: every failure is a CArchiveException with the
// framework's cause, never a crash, a leak or a huge allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

#include "platform/archive.h"
#include "test_classes.h"

// The largest single allocation made while g_trackAllocations is set.
static std::atomic<bool> g_trackAllocations{false};
static std::atomic<size_t> g_largestAllocation{0};

// Replaces the allocator of the whole test program, so buffers made inside the archive, strings
// and containers are counted too. The size is noted before malloc runs, so a huge request is
// recorded even when it fails.
void* operator new(size_t size)
{
    if (g_trackAllocations.load(std::memory_order_relaxed)) {
        size_t prev = g_largestAllocation.load(std::memory_order_relaxed);
        // A failed exchange reloads prev, so the loop ends once this size is stored or another
        // thread has stored one at least as large. With 4096 recorded, a request for 100 skips the
        // exchange and one for 70000 replaces the value.
        while (size > prev && !g_largestAllocation.compare_exchange_weak(prev, size)) {
        }
    }
    // malloc(0) may return null, but operator new must return a valid pointer for size 0, so one
    // byte is asked for.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Both forms must call free, because every block handed out above comes from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using Reader = std::function<void(CArchive&)>;

// Reads bytes with reader; returns the cause of the archive exception, or
// CArchiveException::none when the read succeeded.
CArchiveException::Cause ReadCause(const std::vector<uint8_t>& bytes, const Reader& reader, int bufferSize = 4096)
{
    // The file is declared before the archive, so it outlives it, also when the reader throws.
    // Each call starts with a new pair, so no class or object index carries over between cases.
    CMemFile f(bytes);
    CArchive ar(&f, CArchive::load, bufferSize);
    // Only archive exceptions are turned into a cause. Anything else, such as std::bad_alloc,
    // passes through and fails the calling test.
    try {
        reader(ar);
    } catch (const CArchiveException& e) {
        EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
        return e.m_cause;
    }
    return CArchiveException::none;
}

// Reads a count and then that many objects, deleting each one at once. An object that throws while
// loading is never returned here, so freeing it is up to ReadObject.
void ReadObjects(CArchive& ar)
{
    // A back reference would return the pointer of an object the loop has already deleted, so it
    // has to be refused rather than deleted twice.
    ar.SetAllowObjectBackReferences(false);
    DWORD n = ar.ReadCount();
    for (DWORD i = 0; i < n; ++i)
        delete ar.ReadObject();
}

// A small valid stream of every kind of field.
std::vector<uint8_t> SmallStream()
{
    // The order of the fields below must stay in step with ReadSmallStream, since the stream does
    // not describe its own layout.
    CMemFile f;
    CArchive ar(&f, CArchive::store);
    ar.WriteClass(RUNTIME_CLASS(CVeltranoDoc));
    // 300 characters do not fit a one-byte length, so this string needs the longer form with a
    // WORD length.
    ar << CString("!Veltrano!") << DWORD(910) << CString(CString('t', 300));
    // 0x10000 is one more than a WORD can hold, so the count takes the form with 0xFFFF followed
    // by a DWORD.
    ar.WriteCount(0x10000);
    auto* box = new CTestContainer;
    // The class CTestItem occurs twice with another class between, and the list ends with a null
    // child, so repeated classes and empty entries are part of the stream.
    box->m_children = {new CTestItem(1, "one"), new CTestOther, new CTestItem(2, "two"), nullptr};
    std::unique_ptr<CTestContainer> owner(box);
    CTestItem loose(3, "three");
    // The 2 stands for the two WriteObject calls that follow; the reader loops on it.
    ar.WriteCount(2);
    ar.WriteObject(box);
    ar.WriteObject(&loose);
    CStringArray strings;
    strings.Add("a");
    strings.Add("bc");
    SerializeStringArray(ar, strings);
    CDWordArray dwords;
    dwords.Add(5);
    SerializeDWordArray(ar, dwords);
    // Closing flushes what the archive still buffers. Detaching the bytes first would lose the end
    // of the stream.
    ar.Close();
    auto bytes = f.Detach();
    // A trailing string of 2-byte characters.
    auto wide = Bytes({0xFF, 0xFE, 0xFF, 0x02, 'o', 0, 'k', 0});
    // The string is put together by hand: FF FE FF marks 2-byte characters, 02 is the length in
    // characters, and four bytes of text follow.
    bytes.insert(bytes.end(), wide.begin(), wide.end());
    return bytes;
}

// Returns void because the ASSERT macros leave the function with a plain return. Every field is
// read in the order SmallStream wrote it.
void ReadSmallStream(CArchive& ar)
{
    ar.ReadClass(RUNTIME_CLASS(CVeltranoDoc));
    CString marker, title, wide;
    DWORD version;
    ar >> marker >> version >> title;
    ASSERT_EQ(ar.ReadCount(), 0x10000u);
    DWORD n = ar.ReadCount();
    // An object takes at least the 2 bytes of its tag, so two objects need 4 bytes or more. A
    // stream cut right after the count already fails here.
    ar.CheckCount(n, 2);
    for (DWORD i = 0; i < n; ++i)
        delete ar.ReadObject();
    CStringArray strings;
    SerializeStringArray(ar, strings);
    CDWordArray dwords;
    SerializeDWordArray(ar, dwords);
    ar >> wide;
    ASSERT_EQ(wide, "ok");
    // Nothing may be left over, which shows that the reader consumed each field at its full
    // length.
    ASSERT_EQ(ar.BytesRemaining(), 0u);
}

} // namespace

TEST(ArchiveHostile, TruncatedAtEveryByteThrowsEndOfFile)
{
    const auto full = SmallStream();
    // The whole stream has to read cleanly first; otherwise the failures below would say nothing
    // about the cut.
    ASSERT_EQ(ReadCause(full, ReadSmallStream), CArchiveException::none);
    EXPECT_EQ(CTestItem::s_live, 0);
    // A 64-byte buffer is shorter than the 300-character title alone, so fields also run across
    // buffer refills.
    for (int bufferSize : {64, 4096}) {
        // The cut runs from an empty file to one byte short of the full stream, so each part lacks
        // something the reader needs.
        for (size_t cut = 0; cut < full.size(); ++cut) {
            std::vector<uint8_t> part(full.begin(), full.begin() + cut);
            EXPECT_EQ(ReadCause(part, ReadSmallStream, bufferSize), CArchiveException::endOfFile) << "cut at " << cut;
            // This one stops the test, because a leaked item would stay in the static count and
            // make all later cuts fail as well.
            ASSERT_EQ(CTestItem::s_live, 0) << "leak when cut at " << cut;
        }
    }
}

TEST(ArchiveHostile, HugeLengthsWithFewBytesLeftThrowBeforeAllocating)
{
    struct Case { const char* what; std::vector<uint8_t> bytes; Reader reader; };
    const Reader readString = [](CArchive& ar) { CString s; ar >> s; };
    const Reader readStrings = [](CArchive& ar) { CStringArray a; SerializeStringArray(ar, a); };
    const Reader readDwords = [](CArchive& ar) { CDWordArray a; SerializeDWordArray(ar, a); };
    // Each length or count claims more than the bytes that follow. The first string claims
    // 0x70000000 characters and has 2. The DWORD array claims 0x40000000 entries; times 4 bytes
    // that is 0x100000000, which wraps to 0 in 32 bits, so a check on a 32-bit product would let
    // it pass. The "one byte short" cases test the exact limit: 2 wide characters need 4 bytes and
    // 3 are there.
    const Case cases[] = {
        {"string DWORD length", Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x70, 'a', 'b'}), readString},
        {"string WORD length", Bytes({0xFF, 0x00, 0xF0, 'a', 'b'}), readString},
        {"string byte length", Bytes({0xFE, 'a'}), readString},
        {"string 64-bit length", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}), readString},
        {"wide string", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}), readString},
        {"wide string, one byte short", Bytes({0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}), readString},
        {"string array count", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}), readStrings},
        {"string array count 3, 2 strings", Bytes({0x03, 0x00, 0x00, 0x00}), readStrings},
        {"dword array count", Bytes({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40, 1, 2, 3, 4}), readDwords},
        {"dword array, one byte short", Bytes({0x02, 0x00, 1, 0, 0, 0, 2, 0, 0}), readDwords},
        {"objects count", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00, 0x00}),
         [](CArchive& ar) { DWORD n = ar.ReadCount(); ar.CheckCount(n, 2); }},
    };
    for (const Case& c : cases) {
        // Reset for each case, so one case's peak cannot hide or spoil the next.
        g_largestAllocation = 0;
        g_trackAllocations = true;
        auto cause = ReadCause(c.bytes, c.reader);
        // Tracking stops before the checks, so memory that the test framework uses for its
        // messages is not counted.
        g_trackAllocations = false;
        EXPECT_EQ(cause, CArchiveException::endOfFile) << c.what;
        // The limit of 1 MiB leaves ample room for the 4096-byte archive buffer, yet lies far
        // below the sizes claimed by the large cases.
        EXPECT_LT(g_largestAllocation.load(), size_t(1) << 20) << c.what;
    }
}

TEST(ArchiveHostile, FramingErrorsHaveTheFrameworkCauses)
{
    struct Case { const char* what; std::vector<uint8_t> bytes; CArchiveException::Cause cause; };
    const auto item = ClassRecord("CTestItem");
    const auto itemRecord = Bytes({1, 0, 0, 0, 0});
    // A class record written out by hand: the tag 0xFFFF, a schema WORD, the name length as a WORD
    // and then the name without a terminator.
    std::vector<uint8_t> name64 = Bytes({0xFF, 0xFF, 0x00, 0x00, 64, 0});
    name64.insert(name64.end(), 64, 'C');
    std::vector<uint8_t> name63 = Bytes({0xFF, 0xFF, 0x00, 0x00, 63, 0});
    name63.insert(name63.end(), 63, 'C');
    // Classes and objects share one sequence of indexes starting at 1. After the first item its
    // class is 1 and the object is 2. A tag with the high bit set names a class, so 0x8001 makes
    // another CTestItem while 0x8002 wrongly points at an object; 0x0002 is a back reference to
    // the object. The tag 0x7FFF announces a DWORD index, whose top bit marks a class in the same
    // way. The leading WORD of each case is the count taken by ReadObjects.
    const Case cases[] = {
        {"valid", Concat({Bytes({2, 0}), item, itemRecord, Bytes({0x01, 0x80}), itemRecord}), CArchiveException::none},
        {"null object", Bytes({1, 0, 0, 0}), CArchiveException::none},
        {"unknown class", Concat({Bytes({1, 0}), ClassRecord("CNoSuchClass"), itemRecord}), CArchiveException::badClass},
        {"name differs in case", Concat({Bytes({1, 0}), ClassRecord("CTESTITEM"), itemRecord}), CArchiveException::badClass},
        {"name length 64", Concat({Bytes({1, 0}), name64, itemRecord}), CArchiveException::badClass},
        {"name length 63, unknown", Concat({Bytes({1, 0}), name63, itemRecord}), CArchiveException::badClass},
        {"name length 0xFFFF", Bytes({1, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 'C'}), CArchiveException::badClass},
        {"zero byte inside the name", Concat({Bytes({1, 0, 0xFF, 0xFF, 0, 0, 10, 0}), Ascii("CTestItem"), Bytes({0}), itemRecord}),
         CArchiveException::badClass},
        {"not creatable by name", Concat({Bytes({1, 0}), ClassRecord("CTestDynCreate")}), CArchiveException::badClass},
        {"schema mismatch", Concat({Bytes({1, 0}), ClassRecord("CTestItem", 1), itemRecord}), CArchiveException::badSchema},
        {"schema mismatch other way", Concat({Bytes({1, 0}), ClassRecord("CTestSchemaOne", 0)}), CArchiveException::badSchema},
        {"class index 0", Bytes({1, 0, 0x00, 0x80}), CArchiveException::badIndex},
        {"class index out of range", Concat({Bytes({2, 0}), item, itemRecord, Bytes({0x05, 0x80}), itemRecord}),
         CArchiveException::badIndex},
        {"class index names an object", Concat({Bytes({2, 0}), item, itemRecord, Bytes({0x02, 0x80}), itemRecord}),
         CArchiveException::badIndex},
        {"big class index out of range", Bytes({1, 0, 0xFF, 0x7F, 0x00, 0x90, 0x00, 0x80}), CArchiveException::badIndex},
        {"object back reference", Concat({Bytes({2, 0}), item, itemRecord, Bytes({0x02, 0x00})}), CArchiveException::badIndex},
        {"object index names a class", Concat({Bytes({2, 0}), item, itemRecord, Bytes({0x01, 0x00})}), CArchiveException::badIndex},
        {"object index out of range", Concat({Bytes({2, 0}), item, itemRecord, Bytes({0x09, 0x00})}), CArchiveException::badIndex},
        {"big object index", Concat({Bytes({2, 0}), item, itemRecord, Bytes({0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00})}),
         CArchiveException::badIndex},
        {"record fails to load", Concat({Bytes({1, 0}), ClassRecord("CTestThrowing")}), CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadCause(c.bytes, ReadObjects), c.cause) << c.what;
        // Holds for the failing cases too: a first item that loaded well is freed even though the
        // second record throws.
        EXPECT_EQ(CTestItem::s_live, 0) << c.what;
    }
}

TEST(ArchiveHostile, BackReferencesOnlyWhenAllowed)
{
    // The class gets index 1 and the item index 2, so the final tag 0x0002 refers back to that
    // item.
    const auto bytes = Concat({ClassRecord("CTestItem"), Bytes({1, 0, 0, 0, 0}), Bytes({0x02, 0x00})});
    EXPECT_EQ(ReadCause(bytes, [](CArchive& ar) {
                  // The owner frees the first object when the next read throws. This case never
                  // calls SetAllowObjectBackReferences, so it also fixes that the default is to
                  // refuse.
                  std::unique_ptr<CObject> a(ar.ReadObject());
                  ar.ReadObject();
              }),
              CArchiveException::badIndex);
    EXPECT_EQ(ReadCause(bytes, [](CArchive& ar) {
                  ar.SetAllowObjectBackReferences(true);
                  std::unique_ptr<CObject> a(ar.ReadObject());
                  // The second read returns the same pointer, not a copy, so only the unique_ptr
                  // may delete it.
                  EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestItem)), a.get());
              }),
              CArchiveException::none);
    // Allowed, but the object is not of the required class.
    EXPECT_EQ(ReadCause(bytes, [](CArchive& ar) {
                  ar.SetAllowObjectBackReferences(true);
                  std::unique_ptr<CObject> a(ar.ReadObject());
                  // The object still belongs to the unique_ptr, so the archive must not free it
                  // when it rejects the class; the live count at the end would show that.
                  ar.ReadObject(RUNTIME_CLASS(CTestOther));
              }),
              CArchiveException::badClass);
    EXPECT_EQ(CTestItem::s_live, 0);
}

TEST(ArchiveHostile, RequiredClassAndWhitelist)
{
    const auto derived = Concat({ClassRecord("CTestDerivedItem"), Bytes({1, 0, 0, 0, 0})});
    const auto other = Concat({ClassRecord("CTestOther"), Bytes({0, 0})});
    auto readRequired = [](const CRuntimeClass* required) {
        // The object is deleted at once, and a null result would do no harm to delete.
        return [required](CArchive& ar) { delete ar.ReadObject(required); };
    };
    // A required class accepts itself and whatever derives from it, so the derived item passes as
    // a CTestItem and as a CObject.
    EXPECT_EQ(ReadCause(derived, readRequired(RUNTIME_CLASS(CTestItem))), CArchiveException::none);
    EXPECT_EQ(ReadCause(derived, readRequired(RUNTIME_CLASS(CObject))), CArchiveException::none);
    EXPECT_EQ(ReadCause(other, readRequired(RUNTIME_CLASS(CTestItem))), CArchiveException::badClass);
    EXPECT_EQ(ReadCause(other, [](CArchive& ar) { ar.ReadClass(RUNTIME_CLASS(CVeltranoDoc)); }),
              CArchiveException::badClass);

    auto readAllowed = [](std::set<const CRuntimeClass*> allowed) {
        // The set is captured by copy, because the parameter is gone by the time the reader runs.
        return [allowed](CArchive& ar) {
            ar.SetAllowedClasses(allowed);
            delete ar.ReadObject();
        };
    };
    EXPECT_EQ(ReadCause(other, readAllowed({RUNTIME_CLASS(CTestOther)})), CArchiveException::none);
    EXPECT_EQ(ReadCause(other, readAllowed({RUNTIME_CLASS(CTestItem)})), CArchiveException::badClass);
    // The whitelist names exact classes: a derived class is not let in by its base.
    EXPECT_EQ(ReadCause(derived, readAllowed({RUNTIME_CLASS(CTestItem)})), CArchiveException::badClass);
    // An empty set means no restriction, not that everything is refused.
    EXPECT_EQ(ReadCause(derived, readAllowed({})), CArchiveException::none);
    // The document's own class record is read with ReadClass, which the whitelist does not limit.
    const auto doc = ClassRecord("CVeltranoDoc");
    EXPECT_EQ(ReadCause(doc, [](CArchive& ar) {
                  ar.SetAllowedClasses({RUNTIME_CLASS(CTestItem)});
                  ar.ReadClass(RUNTIME_CLASS(CVeltranoDoc));
              }),
              CArchiveException::none);
    // ... but an object of that class is refused.
    EXPECT_EQ(ReadCause(Concat({doc, Bytes({0x01, 0x80})}), [](CArchive& ar) {
                  ar.SetAllowedClasses({RUNTIME_CLASS(CTestItem)});
                  ar.ReadClass(RUNTIME_CLASS(CVeltranoDoc));
                  delete ar.ReadObject();
              }),
              CArchiveException::badClass);
    EXPECT_EQ(CTestItem::s_live, 0);
}

TEST(ArchiveHostile, ReadClassRefusesObjectTags)
{
    // Zero is the tag of a null object and has no class bit, so it cannot stand where a class is
    // expected.
    EXPECT_EQ(ReadCause(Bytes({0, 0}), [](CArchive& ar) { ar.ReadClass(); }), CArchiveException::badIndex);
    EXPECT_EQ(ReadCause(Concat({ClassRecord("CTestOther"), Bytes({0x02, 0x00})}),
                        [](CArchive& ar) {
                            ar.ReadClass();
                            ar.ReadClass();
                        }),
              CArchiveException::badIndex);
}

TEST(ArchiveHostile, WrongDirection)
{
    CMemFile f;
    CArchive store(&f, CArchive::store);
    DWORD d;
    try {
        store >> d;
        // Reached only when the wrong operation did not throw.
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    CMemFile g(Bytes({1, 2, 3, 4}));
    CArchive load(&g, CArchive::load);
    try {
        load << DWORD(1);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    CTestOther o;
    EXPECT_THROW(load.WriteObject(&o), CArchiveException);
    // An object whose class has no serialization is refused even by an archive open for writing.
    CTestDynamic notSerializable;
    EXPECT_THROW(store.WriteObject(&notSerializable), CArchiveException);
}

TEST(ArchiveHostile, MessagesNameTheFile)
{
    CArchiveException e(CArchiveException::badClass, "page.wzq");
    EXPECT_NE(e.GetErrorMessage().Find("page.wzq"), -1);
    EXPECT_NE(CArchiveException(CArchiveException::endOfFile).GetErrorMessage().Find("unexpectedly"), -1);
    EXPECT_STREQ(e.what(), e.GetErrorMessage().c_str());
    // Walks the causes as consecutive numbers from none to bufferFull, so a cause added after
    // bufferFull needs a new upper bound here.
    for (int c = CArchiveException::none; c <= CArchiveException::bufferFull; ++c)
        EXPECT_FALSE(CArchiveException(static_cast<CArchiveException::Cause>(c)).GetErrorMessage().IsEmpty());
}
