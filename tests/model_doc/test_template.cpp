// Templates: the flat archive with its embedded files, both directions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <unistd.h>

#include "model/template.h"
#include "model/veltranodoc.h"
#include "pagebytes.h"
#include "platform/paths.h"
#include "testobjects.h"

namespace {

// The template bytes of a page with no objects, followed by one embedded
// record built by hand for the page background.
std::vector<uint8_t> TemplateWithBackground(const std::string& name, uint32_t length, const std::string& data)
{
    PageFixture f;
    // A default fixture holds one object. Without it the background's record is the only one
    // expected after the document.
    f.objects.clear();
    ByteBuilder b;
    // The length is given apart from the data, so a caller can claim more bytes than it supplies.
    b.raw(f.Bytes()).str(name).u32(length).raw(data);
    return b.bytes();
}

// Where an untitled page keeps the pictures a template carried: the user's
// private folder in the temporary folder.
std::string Extracted(const char* name)
{
    // The path is relative to the test's home, so callers pass it through home.Path or home.QPath.
    // The effective user id keeps the folders of different users apart.
    return "tmp/veltrano-" + std::to_string(::geteuid()) + "/images/" + name;
}

} // namespace

TEST(Templates, EmptyBackgroundWritesAnEmptyRecordAfterTheDocument)
{
    ScopedHome home;
    CVeltranoDoc doc;
    const CString path = home.Path("t.kvt");
    ASSERT_TRUE(doc.SaveAsTemplate(path));
    auto expected = doc.SaveToBytes();
    ByteBuilder record;
    // The record is written even without a background. A reader expects one there and would
    // otherwise take whatever comes next for it.
    record.str("").u32(0);
    expected.insert(expected.end(), record.bytes().begin(), record.bytes().end());
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_FALSE(doc.IsModified());
}

TEST(Templates, FilesTravelWithTheTemplateAndLandBesideThePage)
{
    ScopedHome home;
    QDir().mkpath(home.QPath("src"));
    WriteBytes(home.Path("src/bg.jpg"), {1, 2, 3});
    WriteBytes(home.Path("src/logo.GIF"), {4, 5});
    WriteBytes(home.Path("src/notes.txt"), {6});

    CVeltranoDoc doc;
    // The three files cover a lower-case picture, a picture with an upper-case extension and a
    // file that is no picture.
    doc.SetBackgroundImage(home.Path("src/bg.jpg"));
    auto* a = new CDocTestObject(CRect(0, 0, 5, 5));
    a->m_image = home.Path("src/logo.GIF");
    doc.AddObject(a);
    auto* b = new CDocTestObject(CRect(0, 0, 5, 5));
    b->m_image = home.Path("src/notes.txt");
    doc.AddObject(b);
    const CString kvt = home.Path("site.kvt");
    ASSERT_TRUE(doc.SaveAsTemplate(kvt));

    // Into a page that has a path: beside it, pictures in "images".
    CVeltranoDoc page;
    QDir().mkpath(home.QPath("site"));
    // The path has to be set before loading, because it decides where the embedded files are
    // written.
    page.SetPathName(home.Path("site/index.wzq"));
    ASSERT_TRUE(page.LoadTemplate(kvt)) << page.GetLastError().c_str();
    EXPECT_EQ(page.GetSettings().m_strBackgroundImage, home.Path("site/images/bg.jpg"));
    ASSERT_EQ(page.GetObjectCount(), 2);
    auto* la = static_cast<CDocTestObject*>(page.GetObjects().GetAt(0));
    // A file that is not a picture goes directly beside the page, not into "images".
    auto* lb = static_cast<CDocTestObject*>(page.GetObjects().GetAt(1));
    EXPECT_EQ(la->m_image, home.Path("site/images/logo.GIF"));   // case kept, extension test ignores it
    EXPECT_EQ(lb->m_image, home.Path("site/notes.txt"));
    EXPECT_EQ(ReadBytes(la->m_image), (std::vector<uint8_t>{4, 5}));
    // The object notes the version it saw while its embedded part was read.
    EXPECT_EQ(la->m_embeddedVersion, 910);
    EXPECT_EQ(page.GetFileVersion(), 910);
    EXPECT_TRUE(page.IsModified());
    // The loaded page is the first snapshot, the state later edits return to. One snapshot alone
    // gives nothing to undo.
    EXPECT_EQ(page.GetUndoCount(), 1);
    EXPECT_FALSE(page.CanUndo());

    // Into an untitled page: the user's private folder, closed to others.
    CVeltranoDoc untitled;
    ASSERT_TRUE(untitled.LoadTemplate(kvt));
    EXPECT_EQ(untitled.GetSettings().m_strBackgroundImage, home.Path(Extracted("bg.jpg").c_str()));
    EXPECT_EQ(ReadBytes(home.Path(Extracted("bg.jpg").c_str())), (std::vector<uint8_t>{1, 2, 3}));
    const QFileInfo own(home.QPath(("tmp/veltrano-" + std::to_string(::geteuid())).c_str()));
    // Masking with all group and other bits must leave 0: only the owner may enter the folder or
    // list it.
    EXPECT_EQ(own.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                   | QFile::WriteOther | QFile::ExeOther),
              0);
}

TEST(Templates, MissingSourceBecomesAnEmptyRecordAndAnEmptyPath)
{
    ScopedHome home;
    CVeltranoDoc doc;
    // The folder does not exist, so there is nothing to embed, but saving the template still
    // succeeds.
    doc.SetBackgroundImage(home.Path("nowhere/bg.gif"));
    const CString kvt = home.Path("t.kvt");
    ASSERT_TRUE(doc.SaveAsTemplate(kvt));
    CVeltranoDoc page;
    ASSERT_TRUE(page.LoadTemplate(kvt));
    // The page gets an empty path and not the old one, which would point to a file the template
    // never carried.
    EXPECT_EQ(page.GetSettings().m_strBackgroundImage, "");
}

TEST(Templates, EmbeddedNamesNeverChooseTheFolder)
{
    // The names cover parent steps, an absolute path and a drive, with both kinds of slash. A
    // backslash is an ordinary character in a Linux file name, so it has to be treated as a
    // separator on purpose.
    for (const char* name : {"../../evil.gif", "..\\..\\evil.gif", "/etc/evil.gif", "C:\\Windows\\evil.gif"}) {
        SCOPED_TRACE(name);
        // A new home for each name keeps a file from an earlier round from satisfying the checks.
        ScopedHome home;
        const CString kvt = home.Path("t.kvt");
        WriteBytes(kvt, TemplateWithBackground(name, 3, "abc"));
        CVeltranoDoc page;
        ASSERT_TRUE(page.LoadTemplate(kvt)) << page.GetLastError().c_str();
        EXPECT_EQ(page.GetSettings().m_strBackgroundImage, home.Path(Extracted("evil.gif").c_str()));
        EXPECT_EQ(ReadBytes(home.Path(Extracted("evil.gif").c_str())), (std::vector<uint8_t>{'a', 'b', 'c'}));
        EXPECT_FALSE(QFile::exists(home.QPath("evil.gif")));
    }
    ScopedHome home;
    const CString kvt = home.Path("t.kvt");
    WriteBytes(kvt, TemplateWithBackground("..", 3, "abc"));   // nothing safe is left of it
    CVeltranoDoc page;
    // The load succeeds although the name is unusable; only the background path is dropped.
    ASSERT_TRUE(page.LoadTemplate(kvt));
    EXPECT_EQ(page.GetSettings().m_strBackgroundImage, "");
}

TEST(Templates, LengthBeyondTheFileIsRefused)
{
    ScopedHome home;
    const CString kvt = home.Path("t.kvt");
    // The record claims 2,147,483,647 bytes and only three follow, so the length has to be
    // compared with what is left before it is used.
    WriteBytes(kvt, TemplateWithBackground("big.gif", 0x7FFFFFFF, "abc"));
    CVeltranoDoc page;
    EXPECT_FALSE(page.LoadTemplate(kvt));
    EXPECT_FALSE(page.GetLastError().IsEmpty());
    // Not even a partial file may appear, and the document ends up empty and back at the current
    // version.
    EXPECT_FALSE(QFile::exists(home.QPath(Extracted("big.gif").c_str())));
    EXPECT_EQ(page.GetObjectCount(), 0);
    EXPECT_EQ(page.GetFileVersion(), 910);
}

TEST(Templates, OldTemplateIsReadWithItsOwnVersionDuringTheEmbeddedPart)
{
    ScopedHome home;
    PageFixture f;
    f.version = 700;
    f.objects.clear();
    ByteBuilder obj;   // a test object: the base record of a 700 file, then its picture path
    obj.newClass("CDocTestObject").u32(0).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(0).u32(0).u32(5).u32(5);
    obj.u32(0xFFFFFF).u32(1).u32(0).u32(0).str("").str("").str("").u32(0).str("/keep/me.gif");
    // The object goes in as finished bytes, because its class stores a picture path after the base
    // record.
    f.rawObjects.push_back(obj.bytes());
    ByteBuilder b;
    b.raw(f.Bytes()).str("").u32(0);   // the background record; the object has none at 700
    const CString kvt = home.Path("old.kvt");
    WriteBytes(kvt, b.bytes());

    CVeltranoDoc page;
    ASSERT_TRUE(page.LoadTemplate(kvt)) << page.GetLastError().c_str();
    // Three numbers are kept apart: the version the file had, the version the page will be saved
    // in, and the one the object saw during loading. The last must still be 700, so the switch to
    // 910 has to wait until the embedded part has been read.
    EXPECT_EQ(page.GetVersionRead(), 700);
    EXPECT_EQ(page.GetFileVersion(), 910);
    ASSERT_EQ(page.GetObjectCount(), 1);
    auto* o = static_cast<CDocTestObject*>(page.GetObjects().GetAt(0));
    EXPECT_EQ(o->m_embeddedVersion, 700);
    // With no embedded record to replace it, the stored path stays as it was.
    EXPECT_EQ(o->m_image, "/keep/me.gif");
}

TEST(Templates, TheEmbeddedPartAfterOleItemsIsRead)
{
    ScopedHome home;
    PageFixture f;
    f.oleCount = 1;
    f.oleTail = LooseItemTail(0);
    ByteBuilder b;
    // The background's record starts right where the item list ends. If the items were read one
    // byte too short or too long, the name and length would come out wrong.
    b.raw(f.Bytes()).str("bg.gif").u32(2).raw("xy");
    const CString kvt = home.Path("ole.kvt");
    WriteBytes(kvt, b.bytes());
    CVeltranoDoc page;
    ASSERT_TRUE(page.LoadTemplate(kvt)) << page.GetLastError().c_str();
    EXPECT_EQ(page.GetOleItemCount(), 1u);
    EXPECT_EQ(page.GetObjectCount(), 1);
    EXPECT_EQ(page.GetSettings().m_strBackgroundImage, home.Path(Extracted("bg.gif").c_str()));
    EXPECT_TRUE(QFile::exists(home.QPath(Extracted("bg.gif").c_str())));
}

TEST(Templates, ThumbnailDrawsEveryObjectIntoTheRequestedSize)
{
    CVeltranoDoc doc;
    std::vector<std::string> log;
    auto* a = new CDocTestObject(CRect(0, 0, 5, 5));
    auto* b = new CDocTestObject(CRect(0, 0, 5, 5));
    doc.AddObject(a);
    doc.AddObject(b);
    b->SetVisibleFlag(FALSE);   // hidden objects are drawn too
    // The log is attached after both objects are set up, so it holds only what rendering does.
    a->m_log = b->m_log = &log;
    const QImage thumb = doc.RenderThumbnail(40, 30);
    EXPECT_EQ(thumb.size(), QSize(40, 30));
    EXPECT_EQ(thumb.pixel(20, 15), qRgb(255, 255, 255));
    // Objects are drawn in list order, under the names they were given when added.
    EXPECT_EQ(log, (std::vector<std::string>{"draw Text1", "draw Text2"}));
}
