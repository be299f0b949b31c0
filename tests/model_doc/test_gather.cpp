// Image gathering on save.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/imagegather.h"
#include "model/veltranodoc.h"
#include "platform/paths.h"
#include "testobjects.h"

namespace {

// Gathers pictures from real files in temporary folders and checks both the paths left in the
// objects and the files left on disk. SetUp builds the folders and points the document class at
// MyDocs before a test body runs, because the folder is set on the class and not on one document.
// Tests write source files, put objects with image paths into the shared document through Add,
// then gather directly or by saving. The fixture is built anew for each test, so files and objects
// never carry over.
class Gathering : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Mixed case on purpose: the folder is used as it is on disk.
        ASSERT_TRUE(QDir().mkpath(home.QPath("MyDocs/Images")));
        ASSERT_TRUE(QDir().mkpath(home.QPath("one")));
        ASSERT_TRUE(QDir().mkpath(home.QPath("two")));
        CVeltranoDoc::SetDocumentsFolder(home.Path("MyDocs"));
    }

    // The document gets the object and the caller keeps a plain pointer, only to read m_image
    // after gathering has rewritten it.
    CDocTestObject* Add(const CString& image)
    {
        auto* obj = new CDocTestObject(CRect(0, 0, 5, 5));
        obj->m_image = image;
        doc.AddObject(obj);
        return obj;
    }

    // Hidden files count too, so a temporary dot file left behind by a copy would raise the
    // number. A folder that does not exist gives 0.
    int ImagesCount() const { return QDir(home.QPath("MyDocs/Images")).entryList(QDir::Files | QDir::Hidden).size(); }

    // Members are destroyed in reverse order, so the document goes before the home folder it
    // worked in.
    ScopedHome home;
    CVeltranoDoc doc;
};

} // namespace

TEST_F(Gathering, SameNameFromTwoFoldersGetsANumberedCopy)
{
    // The two files share a name but differ in length, so the second cannot pass for a copy of the
    // first.
    WriteBytes(home.Path("one/a.gif"), {1});
    WriteBytes(home.Path("two/a.gif"), {2, 2});
    CDocTestObject* first = Add(home.Path("one/a.gif"));
    CDocTestObject* second = Add(home.Path("two/a.gif"));
    doc.SetBackgroundImage(home.Path("one/a.gif"));

    std::vector<ImageCopyFailure> failures;
    EXPECT_TRUE(doc.GatherImages(&failures));
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(first->m_image, home.Path("MyDocs/Images/a.gif"));
    // a.gif is taken by the first object's copy, so the number goes between the base name and the
    // extension.
    EXPECT_EQ(second->m_image, home.Path("MyDocs/Images/a_01.gif"));
    EXPECT_EQ(ReadBytes(second->m_image), (std::vector<uint8_t>{2, 2}));
    // The background is the same file as the first picture: its copy is reused.
    EXPECT_EQ(doc.GetSettings().m_strBackgroundImage, home.Path("MyDocs/Images/a.gif"));
    // Three references, the two objects and the background, end up as two files.
    EXPECT_EQ(ImagesCount(), 2);

    // A second save finds every path inside the Images folder.
    EXPECT_TRUE(doc.GatherImages());
    EXPECT_EQ(second->m_image, home.Path("MyDocs/Images/a_01.gif"));
    EXPECT_EQ(ImagesCount(), 2);
}

TEST_F(Gathering, IdenticalCopyIsReusedAndADifferentOneIsNot)
{
    WriteBytes(home.Path("one/b.png"), {7, 7, 7});
    CString copy = home.Path("MyDocs/Images/b.png");
    ASSERT_TRUE(CopyImageFile(home.Path("one/b.png"), copy));
    // The copy has to carry the source's modification time. With a time of its own it would not
    // count as identical, and the gathering below would add b_01.png instead of reusing b.png.
    EXPECT_EQ(QFileInfo(home.QPath("MyDocs/Images/b.png")).lastModified(),
              QFileInfo(home.QPath("one/b.png")).lastModified());
    CDocTestObject* same = Add(home.Path("one/b.png"));
    EXPECT_TRUE(doc.GatherImages());
    EXPECT_EQ(same->m_image, home.Path("MyDocs/Images/b.png"));
    EXPECT_EQ(ImagesCount(), 1);

    // Same size, other time: not identical.
    WriteBytes(home.Path("two/b.png"), {8, 8, 8});
    QFile f(home.QPath("two/b.png"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Qt needs the file open to set its time, and ReadWrite leaves the three bytes in place. The
    // stamp falls in January 1970, far from the time of the copy already in Images.
    ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(MakeUniqueCopyName(home.Path("MyDocs/Images/b.png"), home.Path("two/b.png")),
              home.Path("MyDocs/Images/b_01.png"));
}

TEST_F(Gathering, AddressesBareNamesAndImagesPathsInAnyCaseStay)
{
    CDocTestObject* web = Add("http://example.com/pics/a.gif");
    CDocTestObject* bare = Add("a.gif");
    CDocTestObject* empty = Add("");
    // The folder compares ignoring case; the path itself is not touched.
    CString inside = home.Path("mydocs/IMAGES/c.gif");
    CDocTestObject* already = Add(inside);
    // None of these files exists, yet gathering reports success: such paths are passed over, not
    // tried and counted as failures.
    EXPECT_TRUE(doc.GatherImages());
    EXPECT_EQ(web->m_image, "http://example.com/pics/a.gif");
    EXPECT_EQ(bare->m_image, "a.gif");
    EXPECT_EQ(empty->m_image, "");
    EXPECT_EQ(already->m_image, inside);
    EXPECT_EQ(CVeltranoDoc::GetImagesFolder(), home.Path("MyDocs/Images"));
}

TEST_F(Gathering, FailedCopiesAreListedAndTheSaveStillCompletes)
{
    WriteBytes(home.Path("two/ok.gif"), {3});
    CDocTestObject* missing = Add(home.Path("one/missing.gif"));
    CDocTestObject* windows = Add("C:\\pics\\win.gif");
    CDocTestObject* fine = Add(home.Path("two/ok.gif"));

    const CString path = home.Path("MyDocs/page.wzq");
    int aboutToSave = 0;
    // The comparison adds 1 for an AboutToSave notice and 0 for other kinds, so the total shows
    // that one save announces itself once.
    doc.AddChangeListener([&](const DocumentChange& c) { aboutToSave += c.kind == DocumentChange::AboutToSave; });
    // The save returns true although two pictures cannot be copied; the failures are read from the
    // document afterwards.
    ASSERT_TRUE(doc.OnSaveDocument(path)) << doc.GetLastError().c_str();
    EXPECT_EQ(aboutToSave, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path);
    const auto& failures = doc.GetImageCopyFailures();
    // Failures come in object order, and the third object is still copied after the first two have
    // failed.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].source, home.Path("one/missing.gif"));
    EXPECT_EQ(failures[0].target, home.Path("MyDocs/Images/missing.gif"));
    EXPECT_FALSE(failures[0].reason.IsEmpty());
    EXPECT_EQ(failures[1].source, "C:\\pics\\win.gif");
    // A failed copy leaves the object's old path alone, so the reference is not lost.
    EXPECT_EQ(missing->m_image, home.Path("one/missing.gif"));
    EXPECT_EQ(windows->m_image, "C:\\pics\\win.gif");
    EXPECT_EQ(fine->m_image, home.Path("MyDocs/Images/ok.gif"));

    // The saved file holds the paths as they then were.
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    // Index 2 is the third object added. Its new path in the file shows that gathering ran before
    // the record was written.
    auto* last = static_cast<CDocTestObject*>(reopened.GetObjects().GetAt(2));
    EXPECT_EQ(last->m_image, home.Path("MyDocs/Images/ok.gif"));
}

TEST_F(Gathering, MissingImagesFolderIsNotCreated)
{
    // SetUp made this folder, so it has to be taken away again for this case.
    ASSERT_TRUE(QDir(home.QPath("MyDocs/Images")).removeRecursively());
    WriteBytes(home.Path("one/a.gif"), {1});
    CDocTestObject* obj = Add(home.Path("one/a.gif"));
    std::vector<ImageCopyFailure> failures;
    // Without the folder the copy is reported as one failure and the path stays, just as for a
    // missing source.
    EXPECT_FALSE(doc.GatherImages(&failures));
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(obj->m_image, home.Path("one/a.gif"));
    EXPECT_FALSE(QFileInfo::exists(home.QPath("MyDocs/Images")));
}
