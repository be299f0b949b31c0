// The project record: golden bytes, every version gate, hostile input, the
// kept OLE items and the compound file around the record.
#include <gtest/gtest.h>

#include <QFile>

#include "model/veltranodoc.h"
#include "pagebytes.h"
#include "platform/compoundfile.h"
#include "platform/paths.h"
#include "testobjects.h"

namespace {

// Checks the page record byte by byte, in both directions, and then the file that wraps it. Tests
// build input by hand with ByteBuilder or PageFixture, load it with LoadFromBytes, look at the
// document and often save it again to compare bytes. Refused input must also leave the document as
// empty as a new one, so those tests check its state after the failure. The ProjectFile tests go
// through real files in a temporary home, where the record is either the contents of a compound
// file or the whole file.
std::vector<uint8_t> Prefix(const std::vector<uint8_t>& b, size_t n) { return {b.begin(), b.begin() + n}; }

bool StartsWith(const std::vector<uint8_t>& b, const std::vector<uint8_t>& head)
{
    // The size test has to come first: std::equal takes its length from head and would read past
    // the end of a shorter b.
    return b.size() >= head.size() && std::equal(head.begin(), head.end(), b.begin());
}

} // namespace

TEST(ProjectRecord, NewPageStartsWithClassRecordMarkerAndVersion)
{
    CVeltranoDoc doc;
    const auto bytes = doc.SaveToBytes();
    ByteBuilder head;
    // The class record is a 0xFFFF tag, schema 0, the name length 12 and the name, 18 bytes in
    // all. The marker follows with its length byte, then the version as four bytes.
    head.u16(0xFFFF).u16(0).u16(12).raw("CVeltranoDoc").u8(10).raw("!Veltrano!").u32(910);
    EXPECT_TRUE(StartsWith(bytes, head.bytes()));
    // The same builder grows by the default settings and is compared again. If only this second
    // check fails, the difference lies in the settings and not in the class record, marker or
    // version.
    head.str("Untitled Page").u32(0xFFFFFF).u32(0).u32(0xFF0000).u32(0x800080).str("");
    head.u32(800).u32(600).str("Arial").u32(10);
    EXPECT_TRUE(StartsWith(bytes, head.bytes()));
}

TEST(ProjectRecord, LongTitleTakesTheThreeByteLengthPrefix)
{
    CVeltranoDoc doc;
    CPageSettings s = doc.GetSettings();
    // A single length byte cannot express 300 characters.
    s.m_strTitle = CString('t', 300);
    doc.SetSettings(s);
    const auto bytes = doc.SaveToBytes();
    // Class record 18 bytes, marker 11, version 4.
    ASSERT_GT(bytes.size(), 36u);
    // 18 + 11 + 4 puts the title's length at byte 33. The 0xFF there announces a two-byte length,
    // low byte first: 300 is 0x012C, so 0x2C and then 0x01, with the text from byte 36.
    EXPECT_EQ(bytes[33], 0xFF);
    EXPECT_EQ(bytes[34], 0x2C);
    EXPECT_EQ(bytes[35], 0x01);
    EXPECT_EQ(bytes[36], 't');
}

TEST(ProjectRecord, EveryVersionGateReadsExactlyItsGroups)
{
    for (int version : {650, 660, 700, 710, 760, 770, 899, 900, 903, 910}) {
        SCOPED_TRACE(version);
        PageFixture f;
        f.version = version;
        f.objects = {"Box1", "Box2"};
        // Fixtures below 760 get no item count or tail.
        if (version >= 760) {
            f.oleCount = 1;
            f.oleTail = LooseItemTail(0);
        }
        CVeltranoDoc doc;
        ASSERT_TRUE(doc.LoadFromBytes(f.Bytes())) << doc.GetLastError().c_str();
        EXPECT_EQ(doc.GetVersionRead(), version);
        EXPECT_EQ(doc.GetFileVersion(), 910);
        // AsRead gives the fixture as the document should hold it after loading, which differs
        // from what was written where an older version lacks a group.
        const PageFixture read = f.AsRead();
        ExpectSettings(doc.GetSettings(), read);
        ASSERT_EQ(doc.GetObjectCount(), 2);
        // The second object is the one examined because its fields come out right only if the
        // first was read to its exact end.
        CWebBase* second = doc.GetObjects().GetAt(1);
        EXPECT_EQ(second->GetId(), 1);
        EXPECT_EQ(second->GetRect(), CRect(5, 6, 70, 80));
        EXPECT_EQ(second->GetHtmlBefore(), "before");
        EXPECT_EQ(second->GetName(), read.objects[1].c_str());
        EXPECT_EQ(second->GetDocument(), &doc);
        EXPECT_EQ(doc.GetOleItemCount(), read.oleCount);
        // Saved again in the newest layout: every group, the absent ones with
        // their defaults; the second object by class index 0x8002.
        EXPECT_EQ(doc.SaveToBytes(), read.Bytes());
    }
}

TEST(ProjectRecord, UnmarkedFileWhoseTitleIsTheMarkerIsReadAsMarked)
{
    PageFixture f;
    f.version = 650;
    f.title = "!Veltrano!";
    // A 650 file has no marker and begins with its title. When that title equals the marker, the
    // reader takes it for one and the next four bytes for the version.
    f.back = 656;   // these four bytes become the version
    CVeltranoDoc doc;
    // The result is not checked: after the mistaken marker the remaining fields are read out of
    // step, and this test fixes only which version was recognised.
    doc.LoadFromBytes(f.Bytes());
    EXPECT_EQ(doc.GetVersionRead(), 656);
    EXPECT_NE(doc.GetSettings().m_strTitle, "!Veltrano!");
}

TEST(ProjectRecord, RefusesWhatIsNotAPageAndLeavesTheDocumentEmpty)
{
    // A marked record up to its object count.
    auto head = [] {
        ByteBuilder b;
        // The head ends just before the object count, so each case appends its own count and
        // whatever should be refused.
        b.newClass("CVeltranoDoc").str("!Veltrano!").u32(910).str("t").u32(0).u32(0).u32(0).u32(0).str("");
        b.u32(800).u32(600).str("Arial").u32(10);
        for (int i = 0; i < 7; ++i)
            b.str("");
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        ByteBuilder b;   // another class where the document's record belongs
        b.newClass("CWebBase");
        cases.push_back({"not a document", b.bytes()});
    }
    // Unknown names, and known classes that are not page objects.
    for (const char* cls : {"CNoSuchKind", "CHyperLinkStyle", "CVeltranoDoc"}) {
        ByteBuilder b = head();
        // The count promises one object. The 64 zero bytes give a reader data to go on with, so
        // the refusal need not wait for the stream to run out.
        b.u16(1).newClass(cls).raw(std::vector<uint8_t>(64, 0));
        cases.push_back({cls, b.bytes()});
    }
    {
        ByteBuilder b;   // a schema this program does not have
        // The second word is the schema: 1 here, where the document writes 0.
        b.u16(0xFFFF).u16(1).u16(12).raw("CVeltranoDoc");
        cases.push_back({"schema", b.bytes()});
    }
    {
        ByteBuilder b = head();   // a count far beyond the stream
        // 0xFFFF in the count's word says that a 32-bit count follows. It claims 268,435,456
        // objects with only 64 bytes behind it, so memory must not be reserved on its word.
        b.u16(0xFFFF).u32(0x10000000).raw(std::vector<uint8_t>(64, 0));
        cases.push_back({"huge object count", b.bytes()});
    }
    {
        ByteBuilder b = head();   // an object referring back to the document
        // The first 1 is the object count. The second stands where an object's class tag belongs
        // and refers to an entry already read.
        b.u16(1).u16(1);
        cases.push_back({"back reference", b.bytes()});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVeltranoDoc doc;
        CPageSettings before = doc.GetSettings();
        EXPECT_FALSE(doc.LoadFromBytes(c.bytes));
        EXPECT_FALSE(doc.GetLastError().IsEmpty());
        EXPECT_EQ(doc.GetObjectCount(), 0);
        // Cases built on head() have valid settings, such as the title "t", in front of the bad
        // part. Those must not stay in the document once the load fails.
        EXPECT_TRUE(doc.GetSettings() == before);
        EXPECT_EQ(doc.GetFileVersion(), 910);
    }
}

TEST(ProjectRecord, EveryTruncationFailsCleanly)
{
    PageFixture f;
    f.objects = {"Box1", "Box2"};
    const auto bytes = f.Bytes();
    // The lengths run from an empty stream to all but the last byte. Every one must fail, so no
    // part at the end of the record may be treated as optional, and Prefix is never asked for more
    // than there is.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CVeltranoDoc doc;
        EXPECT_FALSE(doc.LoadFromBytes(Prefix(bytes, n))) << "prefix of " << n << " bytes";
        EXPECT_EQ(doc.GetObjectCount(), 0);
    }
}

TEST(ProjectRecord, ItemsNoObjectHoldsAreKeptThroughSnapshotsAndTemplates)
{
    PageFixture f;
    f.oleCount = 1;
    f.oleTail = LooseItemTail(0);
    const auto bytes = f.Bytes();
    CVeltranoDoc doc;
    ASSERT_TRUE(doc.LoadFromBytes(bytes)) << doc.GetLastError().c_str();
    EXPECT_EQ(doc.GetOleItemCount(), 1u);
    // Undo needs two snapshots, the loaded page and the edited one.
    doc.TakeSnapshot();
    CPageSettings s = doc.GetSettings();
    s.m_strTitle = "edited";
    doc.SetSettings(s);
    doc.TakeSnapshot();
    ASSERT_TRUE(doc.Undo());   // through a snapshot and back
    // Undo brings back the loaded title, so the bytes match the input only if the snapshot also
    // kept the item that no object holds.
    EXPECT_EQ(doc.SaveToBytes(), bytes);
    // A template carries the item inline, and the embedded part after it
    // is found again.
    ScopedHome home;
    const CString kvt = home.Path("t.kvt");
    ASSERT_TRUE(doc.SaveAsTemplate(kvt));
    // An empty note means that the template left nothing out.
    EXPECT_TRUE(doc.GetTemplateNote().IsEmpty());
    CVeltranoDoc fromTemplate;
    ASSERT_TRUE(fromTemplate.LoadTemplate(kvt)) << fromTemplate.GetLastError().c_str();
    EXPECT_EQ(fromTemplate.GetOleItemCount(), 1u);
    EXPECT_EQ(fromTemplate.GetSettings().m_strTitle, "Fixture page");
}

TEST(ProjectRecord, DamagedItemListsAreRefused)
{
    const std::vector<uint8_t> item = LooseItemTail(0);
    std::vector<uint8_t> badPlace = item;
    // Tag, schema and name length take 2 bytes each, "COleClientItem" takes 14 and the two DWORDs
    // 8, so the place byte is at index 28.
    badPlace[2 + 2 + 2 + 14 + 8] = 9;   // the place byte after the class record and two DWORDs
    ByteBuilder deep;
    // The item's own fields are filled in before the storages begin, so it is their depth that has
    // to be refused. Each round opens one storage holding a single child, which is the next
    // storage.
    deep.newClass("COleClientItem").u32(1).u32(1).u8(2);
    for (int i = 0; i < 40; ++i)   // storages nested deeper than any file may hold
        deep.raw(std::vector<uint8_t>(16, 0)).u16(1).str("s").u8(1);
    ByteBuilder object;   // field 46 naming a page object instead of an item
    // Classes and objects share one numbering: the document's class is 1, the page object's class
    // 2 and the first object 3. The reference is therefore valid in itself but leads to something
    // that is not an item.
    object.u16(3);
    const struct
    {
        const char* what;
        uint32_t count;
        std::vector<uint8_t> tail;
    } cases[] = {
        {"unknown place", 1, badPlace},
        {"nesting", 1, deep.bytes()},
        {"object reference", 1, object.bytes()},
        {"count beyond the record", 5000, item},
    };
    // Each tail follows an otherwise good page with one object. That object has been read by the
    // time the items are refused, and it must be gone again afterwards.
    for (const auto& c : cases) {
        PageFixture f;
        f.oleCount = c.count;
        f.oleTail = c.tail;
        CVeltranoDoc doc;
        EXPECT_FALSE(doc.LoadFromBytes(f.Bytes())) << c.what;
        EXPECT_EQ(doc.GetObjectCount(), 0) << c.what;
        EXPECT_EQ(doc.GetOleItemCount(), 0u) << c.what;
    }
}

// ---------------------------------------------------------------- the compound file

TEST(ProjectFile, OpenAndSaveKeepEveryOtherStorage)
{
    ScopedHome home;
    PageFixture f;
    // The item's data is the storage "Embedding 2"; "Embedding 1" belongs to
    // no item and is kept as it is.
    f.oleCount = 1;
    f.oleTail = LooseItemTail(2, true);
    compoundfile::Document in;
    in.hasContents = true;
    in.contents = f.Bytes();
    compoundfile::Entry orphan;
    orphan.name = "Embedding 1";
    orphan.isStorage = true;
    // The copy is taken while orphan has no children yet, so each storage gets a child of its own
    // below.
    compoundfile::Entry storage = orphan;
    storage.name = "Embedding 2";
    compoundfile::Entry native;
    native.name = "\x01Ole10Native";
    native.data = {9, 8, 7};
    storage.children.push_back(native);
    // push_back stored a copy, so native can be reused. The two streams share a name but differ in
    // data, and storages swapped on saving would show.
    native.data = {1};
    orphan.children.push_back(native);
    in.others.push_back(orphan);
    in.others.push_back(storage);
    const CString path = home.Path("page.wzq");
    ASSERT_TRUE(compoundfile::Write(paths::ToDiskPath(path), in));

    CVeltranoDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().c_str();
    EXPECT_EQ(doc.GetTitle(), "page.wzq");
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.IsModified());
    const CString out = home.Path("saved.wzq");
    // Saving under another name leaves the first file alone, so the comparison is with what was
    // put in.
    ASSERT_TRUE(doc.SaveToFile(out)) << doc.GetLastError().c_str();

    compoundfile::Document back;
    ASSERT_EQ(compoundfile::Read(paths::ToDiskPath(out), back), compoundfile::ReadResult::Ok);
    // The fixture is already in the newest layout, so the record must come back byte for byte. The
    // other entries are compared by index, which fixes their order as well.
    EXPECT_EQ(back.contents, in.contents);
    ASSERT_EQ(back.others.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.others[i].name, in.others[i].name);
        ASSERT_EQ(back.others[i].children.size(), 1u);
        EXPECT_EQ(back.others[i].children[0].data, in.others[i].children[0].data);
    }
    EXPECT_EQ(doc.GetOleItemCount(), 1u);

    // A template carries the item's data but not the storage no object
    // reads, and says so.
    ASSERT_TRUE(doc.SaveAsTemplate(home.Path("t.kvt")));
    // Find gives -1 when the text is absent, so the note has to name the storage that was left
    // behind.
    EXPECT_NE(doc.GetTemplateNote().Find("Embedding 1"), -1) << doc.GetTemplateNote().c_str();
    CVeltranoDoc fromTemplate;
    ASSERT_TRUE(fromTemplate.LoadTemplate(home.Path("t.kvt"))) << fromTemplate.GetLastError().c_str();
    EXPECT_EQ(fromTemplate.GetOleItemCount(), 1u);
}

// A page whose file holds entries that could not be written back (empty,
// case-twin, '/'-holding, second "Contents" names) opens, tells what it
// renamed, and saves again; the saved file opens with nothing to tell.
TEST(ProjectFile, PagesWithUnwritableEntryNamesOpenAndSaveAgain)
{
    ScopedHome home;
    for (const char* file : {"cf-empty-entry-name.wzq", "cf-duplicate-entry-name.wzq", "cf-slash-entry-name.wzq",
                             "cf-second-contents.wzq"}) {
        CVeltranoDoc doc;
        const CString path = paths::FromDiskPath(QStringLiteral(VELTRANO_TEST_DATA "/hostile/") + file);
        ASSERT_TRUE(doc.OnOpenDocument(path)) << file << ": " << doc.GetLastError().c_str();
        EXPECT_TRUE(doc.GetOpenNote().Find("renamed") >= 0) << file << ": " << doc.GetOpenNote().c_str();
        // Every round writes to the same name, so from the second file on this save also replaces
        // an existing file.
        const CString out = home.Path("saved.wzq");
        ASSERT_TRUE(doc.OnSaveDocument(out)) << file << ": " << doc.GetLastError().c_str();
        CVeltranoDoc again;
        ASSERT_TRUE(again.OnOpenDocument(out)) << file << ": " << again.GetLastError().c_str();
        // An empty note on reopening shows that the new names were written to disk, not just used
        // in memory.
        EXPECT_TRUE(again.GetOpenNote().IsEmpty()) << file;
        EXPECT_EQ(again.SaveToBytes(), doc.SaveToBytes()) << file;
    }
}

TEST(ProjectFile, PlainArchiveOpensAndDamagedFilesDoNot)
{
    ScopedHome home;
    const CString flat = home.Path("flat.wzq");
    // The record is written bare, with no compound file around it, and must open all the same.
    WriteBytes(flat, PageFixture().Bytes());
    CVeltranoDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(flat)) << doc.GetLastError().c_str();
    EXPECT_EQ(doc.GetObjectCount(), 1);

    const CString junk = home.Path("junk.wzq");
    // Three bytes are too few for a compound file and for a page record.
    WriteBytes(junk, {1, 2, 3});
    CVeltranoDoc other;
    EXPECT_FALSE(other.OnOpenDocument(junk));
    EXPECT_FALSE(other.GetLastError().IsEmpty());
    EXPECT_FALSE(other.OnOpenDocument(home.Path("missing.wzq")));
}

TEST(ProjectFile, FailedSaveLeavesThePreviousFileWhole)
{
    ScopedHome home;
    const CString path = home.Path("page.wzq");
    CVeltranoDoc doc;
    auto* obj = new CDocTestObject(CRect(0, 0, 5, 5));
    doc.AddObject(obj);
    ASSERT_TRUE(doc.SaveToFile(path));
    const auto before = ReadBytes(path);
    ASSERT_FALSE(before.empty());

    // The object now throws while it is being stored, so the save fails after a good file already
    // exists under that name.
    obj->m_throwOnStore = true;
    EXPECT_FALSE(doc.SaveToFile(path));
    EXPECT_FALSE(doc.GetLastError().IsEmpty());
    EXPECT_EQ(ReadBytes(path), before);
    // Hidden files are counted too: only page.wzq may remain, with no half-written temporary file
    // beside it.
    EXPECT_EQ(QDir(home.QPath("")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
