#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/paths.h"

namespace {

CString Local(const QTemporaryDir& dir, const char* rest)
{
    return paths::FromDiskPath(dir.path()) + rest;
}

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

} // namespace

TEST(Paths, FileNameAndFolderTreatBothSeparatorsAlike)
{
    struct Case { const char* path; const char* name; const char* folder; };
    const Case cases[] = {
        {"C:\\a\\b.gif", "b.gif", "C:\\a"},
        {"/home/u/b.gif", "b.gif", "/home/u"},
        {"C:\\a/mixed\\c.png", "c.png", "C:\\a/mixed"},
        {"b.gif", "b.gif", ""},
        {"folder/", "", "folder"},
        {"/x", "x", "/"},
        {"\\x", "x", "\\"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths::FileName(c.path), c.name) << c.path;
        EXPECT_EQ(paths::FolderOf(c.path), c.folder) << c.path;
    }
}

TEST(Paths, ExtensionStartsAtLastDotAfterLastBlankOrSeparator)
{
    struct Case { const char* path; int index; const char* ext; const char* stem; };
    const Case cases[] = {
        {"C:\\a\\b.gif", 6, "gif", "C:\\a\\b"},
        {"x/y.tar.gz", 7, "gz", "x/y.tar"},
        {"my file.txt", 7, "txt", "my file"},
        {"my.file txt", 11, "", "my.file txt"},     // blank after the dot: no extension
        {"a.b\\c", 5, "", "a.b\\c"},
        {"a.b/c", 5, "", "a.b/c"},
        {"PHOTO.JPG", 5, "jpg", "PHOTO"},
        {"noext", 5, "", "noext"},
        {"trailing.", 8, "", "trailing"},
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths::ExtensionIndex(c.path), c.index) << c.path;
        EXPECT_EQ(paths::Extension(c.path), c.ext) << c.path;
        EXPECT_EQ(paths::RemoveExtension(c.path), c.stem) << c.path;
    }
    const char* text = "dir.v2/pic.PNG";
    EXPECT_EQ(FindFileExtension(text), text + 10);
    const char* none = "dir.v2/pic";
    EXPECT_EQ(FindFileExtension(none), none + 10);
    EXPECT_EQ(*FindFileExtension(none), '\0');
    EXPECT_EQ(FindFileExtension(nullptr), nullptr);
}

TEST(Paths, JoinKeepsTheFolderStyle)
{
    EXPECT_EQ(paths::Join("C:\\site", "a.gif"), "C:\\site\\a.gif");
    EXPECT_EQ(paths::Join("/home/u", "a.gif"), "/home/u/a.gif");
    EXPECT_EQ(paths::Join("/home/u/", "a.gif"), "/home/u/a.gif");
    EXPECT_EQ(paths::Join("C:\\site\\", "a.gif"), "C:\\site\\a.gif");
    EXPECT_EQ(paths::Join("", "a.gif"), "a.gif");
}

TEST(Paths, EqualNoCaseAndIsAbsolute)
{
    EXPECT_TRUE(paths::EqualNoCase("C:\\Site\\A.GIF", "c:\\site\\a.gif"));
    EXPECT_FALSE(paths::EqualNoCase("a.gif", "a.gi"));
    EXPECT_FALSE(paths::EqualNoCase("\xC4.gif", "\xE4.gif"));   // only ASCII folds

    struct Case { const char* path; bool absolute; };
    const Case cases[] = {
        {"/x", true}, {"C:\\x", true}, {"c:/x", true}, {"\\\\server\\share", true},
        {"C:x", false}, {"a/b", false}, {"", false}, {"images\\a.gif", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths::IsAbsolute(c.path), c.absolute) << c.path;
}

TEST(Paths, BareFileNameLeavesOnlyASafeName)
{
    struct Case { const char* outside; const char* bare; };
    const Case cases[] = {
        {"../../etc/passwd", "passwd"},
        {"C:\\x\\..\\..\\y.gif", "y.gif"},
        {"..", ""},
        {".", ""},
        {"...", ""},
        {"", ""},
        {"a/..", ""},
        {"folder\\", ""},
        {"pic\x01\x1F\x7F.gif", "pic.gif"},
        {"line\nbreak.gif", "linebreak.gif"},
        {"\x01\x02", ""},
        {"caf\xE9 menu.html", "caf\xE9 menu.html"},   // Windows-1252 letters and blanks stay
        {"..hidden", "..hidden"},                     // a name, not a step upwards
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths::BareFileName(c.outside), c.bare) << c.outside;

    // A NUL inside the text (CString may hold one) is dropped too.
    EXPECT_EQ(paths::BareFileName(CString(std::string("a\0b.gif", 7))), "ab.gif");

    // Longer than a file system takes: cut to 255 bytes on disk, keeping the
    // extension; a letter such as 0xE9 takes two bytes there.
    const CString longName = CString('n', 300) + ".gif";
    const CString bare = paths::BareFileName(longName);
    EXPECT_EQ(bare.GetLength(), 255);
    EXPECT_EQ(bare.Right(4), ".gif");
    EXPECT_EQ(paths::BareFileName(CString('\xE9', 200) + ".gif"), CString('\xE9', 125) + ".gif");
}

// A character Windows-1252 cannot hold comes in as a "&#N;" reference; the
// disk spells it as the character. References to characters the code page
// holds, and anything that is no well-formed reference, stay text.
TEST(Paths, ToDiskPathSpellsReferencesAsTheirCharacters)
{
    struct Case { const char* stored; const char* disk; };
    const Case cases[] = {
        {"C:\\pics\\k&#367;&#328;.png", "C:/pics/k\u016f\u0148.png"},
        {"/p/sl&#X159;ka/&#x16f;.gif", "/p/sl\u0159ka/\u016f.gif"},
        {"&#26085;&#26412;.png", "\u65e5\u672c.png"},
        {"&#128512;.png", "\U0001F600.png"},
        {"caf\xE9 &#367;.png", "caf\u00e9 \u016f.png"},
        {"&#233;&#8364;&#47;&#92;&#x17E;.png", "&#233;&#8364;&#47;&#92;&#x17E;.png"},   // the code page holds them
        {"a&b &amp; &#; &#x; &#367 &#12a;.png", "a&b &amp; &#; &#x; &#367 &#12a;.png"},
        {"&#0;&#55296;&#xDFFF;&#1114112;&#99999999999;.png", "&#0;&#55296;&#xDFFF;&#1114112;&#99999999999;.png"},
        {"&&#367;;", "&\u016f;"},
        // Control characters and line breaks stay out of a name on disk.
        {"&#133;&#x85;&#159;&#8232;&#x2029;.png", "&#133;&#x85;&#159;&#8232;&#x2029;.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths::ToDiskPath(c.stored), QString::fromUtf8(c.disk)) << c.stored;
    // The name a server is told is the same text, its separators untouched.
    EXPECT_EQ(paths::DiskNameUtf8("a\\k&#367;&#233;.png"), "a\\k\u016f&#233;.png");
    // What the disk reports reads back as the same file.
    for (const char* disk : {"/p/k\u016f\u0148 \u65e5\U0001F600 caf\u00e9 a&b.png", "/\u20ac/x"}) {
        const QString path = QString::fromUtf8(disk);
        EXPECT_EQ(paths::ToDiskPath(paths::FromDiskPath(path)), path) << disk;
    }
}

TEST(Paths, MakeRelativePath)
{
    struct Case { const char* from; const char* to; bool ok; const char* relative; };
    const Case cases[] = {
        {"/home/u/site", "/home/u/site/images/a.gif", true, "images/a.gif"},
        {"/home/u/site/pages", "/home/u/site/x.html", true, "../x.html"},
        {"/home/u/site/", "/home/u/site/a.gif", true, "a.gif"},
        {"/a/./b/../c", "/a/c/d.gif", true, "d.gif"},
        {"/a/b", "/c/d.gif", true, "../../c/d.gif"},
        {"/a", "/a", true, "."},
        {"/home/U", "/home/u/x.gif", true, "../u/x.gif"},          // Linux: case matters
        {"C:\\Site", "c:\\site\\Images\\A.gif", true, "Images/A.gif"},   // Windows: it does not
        {"\\\\srv\\share\\a", "\\\\SRV\\Share\\b\\c.gif", true, "../b/c.gif"},
        {"site", "site/img/a.gif", true, "img/a.gif"},
        {"C:\\a", "D:\\a\\b.gif", false, ""},
        {"/a", "C:\\a\\b.gif", false, ""},
        {"\\\\srv\\one", "\\\\srv\\two\\x", false, ""},
        {"/a", "rel/x.gif", false, ""},
        {"../x", "y.gif", false, ""},
    };
    for (const Case& c : cases) {
        CString out("stale");
        EXPECT_EQ(MakeRelativePath(out, c.from, c.to) != 0, c.ok) << c.from << " -> " << c.to;
        EXPECT_EQ(out, c.relative) << c.from << " -> " << c.to;
    }
}

TEST(PathsOnDisk, PathExistsTellsFilesFromFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Touch(dir.filePath("f.txt"));
    EXPECT_TRUE(PathExists(Local(dir, "/f.txt"), FALSE));
    EXPECT_FALSE(PathExists(Local(dir, "/f.txt"), TRUE));
    EXPECT_TRUE(PathExists(Local(dir, ""), TRUE));
    EXPECT_FALSE(PathExists(Local(dir, ""), FALSE));
    EXPECT_FALSE(PathExists(Local(dir, "/missing"), FALSE));
    EXPECT_FALSE(PathExists(Local(dir, "/missing"), TRUE));
    EXPECT_TRUE(PathExists(Local(dir, "\\f.txt"), FALSE));   // a backslash reaches the disk as '/'
    EXPECT_FALSE(PathExists("", TRUE));
}

TEST(PathsOnDisk, CreateDirectoryPathMakesParentsAndReportsTheLastCreation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(CreateDirectoryPath(Local(dir, "/a/b/c")));
    EXPECT_TRUE(QFileInfo(dir.filePath("a/b/c")).isDir());

    // The whole path exists already: false.
    EXPECT_FALSE(CreateDirectoryPath(Local(dir, "/a/b")));
    // A trailing separator makes the folder at the separator, so the final
    // creation finds it there: false, yet every missing folder was made.
    EXPECT_FALSE(CreateDirectoryPath(Local(dir, "/m/n/")));
    EXPECT_TRUE(QFileInfo(dir.filePath("m/n")).isDir());

    // Windows separators in a stored path.
    EXPECT_TRUE(CreateDirectoryPath(Local(dir, "\\w1\\w2")));
    EXPECT_TRUE(QFileInfo(dir.filePath("w1/w2")).isDir());

    // A file in the way: the folder cannot be made.
    Touch(dir.filePath("file"));
    EXPECT_FALSE(CreateDirectoryPath(Local(dir, "/file/sub")));
}

// A folder and a file whose names the code page cannot hold, made and found
// through their stored spelling.
TEST(PathsOnDisk, ReferencedNamesAreTheFilesOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString folder = Local(dir, "/sl&#367;&#x159;ka/&#26085;");
    ASSERT_TRUE(CreateDirectoryPath(folder));
    EXPECT_TRUE(QFileInfo(dir.path() + QString::fromUtf8("/sl\u016f\u0159ka/\u65e5")).isDir());
    Touch(dir.path() + QString::fromUtf8("/sl\u016f\u0159ka/\u65e5/k\u016f\u0148.png"));
    EXPECT_TRUE(PathExists(folder + "/k&#367;&#328;.png", FALSE));
    EXPECT_TRUE(PathExists(folder, TRUE));
}

TEST(PathsOnDisk, DeleteFolderTreeRemovesNestedTreeButNotLinkTargets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("tree/a/b/c")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("tree/empty")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("outside")));
    Touch(dir.filePath("tree/top.txt"));
    Touch(dir.filePath("tree/.hidden"));
    Touch(dir.filePath("tree/a/b/c/deep.gif"));
    Touch(dir.filePath("outside/keep.txt"));
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), dir.filePath("tree/a/link")));

    EXPECT_TRUE(DeleteFolderTree(Local(dir, "/tree/")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("tree")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("outside/keep.txt")));

    EXPECT_FALSE(DeleteFolderTree(Local(dir, "/tree")));   // gone already
    EXPECT_FALSE(DeleteFolderTree(Local(dir, "/outside/keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("outside/keep.txt")));
    EXPECT_FALSE(DeleteFolderTree("/"));
}
