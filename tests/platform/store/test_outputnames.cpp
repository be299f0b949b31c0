// The register of output names: one content per name within a generate,
// the same answer for the same content, numbered names within the length
// limit, addresses that a browser reads back as the file's name; and files
// of the longest name the file system takes written whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <sys/stat.h>

#include "platform/cp1252.h"
#include "platform/file.h"
#include "platform/outputnames.h"
#include "platform/paths.h"

namespace {

TEST(OutputNames, EachNameHoldsOneContent)
{
    struct Claim
    {
        const char* name;
        const char* key;
        const char* expected;
    };
    const Claim claims[] = {
        {"page.html", "page", "page.html"},
        {"a.png", "copy:/one/a.png", "a.png"},
        {"a.png", "copy:/one/a.png", "a.png"},          // the same content again: the same file
        {"A.PNG", "copy:/two/A.PNG", "A_2.PNG"},        // case does not make a name free
        {"a.png", "copy:/three/a.png", "a_3.png"},      // the stem counts on
        {"a_4.png", "copy:/four/a_4.png", "a_4.png"},   // a user's own numbered name
        {"a.png", "copy:/five/a.png", "a_5.png"},       // ... is stepped over
        {"a.png", "copy:/two/A.PNG", "A_2.PNG"},        // known content, another spelling asked
        {"page.html", "script", "page_2.html"},         // the page claimed first keeps its name
        {"noext", "x", "noext"},
        {"noext", "y", "noext_2"},
        {".htaccess", "x", ".htaccess"},
        {".htaccess", "y", "_2.htaccess"},
        {"my file.txt", "x", "my file.txt"},
        {"my file.txt", "y", "my file_2.txt"},
        // Names compare as the disk spells them: three spellings of "k\u016f.png".
        {"k&#367;.png", "copy:/src1/k\u016f.png", "k&#367;.png"},
        {"k&#x16F;.png", "copy:/src2/k\u016f.png", "k&#x16F;_2.png"},
        {"K&#0367;.PNG", "copy:/src3/K\u016f.PNG", "K&#0367;_3.PNG"},
        {"k&#x16f;.png", "copy:/src2/k\u016f.png", "k&#x16F;_2.png"},
        // A reference the disk keeps as text is that text.
        {"&#233;.png", "copy:/a", "&#233;.png"},
        {"\xE9.png", "copy:/b", "\xE9.png"},
    };
    COutputNames::Run run;
    for (const Claim& c : claims) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.key);
        EXPECT_EQ(COutputNames::Claim(c.name, c.key), c.expected);
    }
    EXPECT_TRUE(COutputNames::IsTaken("A_3.png"));
    EXPECT_FALSE(COutputNames::IsTaken("a_6.png"));
    EXPECT_TRUE(COutputNames::TryClaim("free.php", "data"));
    EXPECT_TRUE(COutputNames::TryClaim("FREE.php", "data"));
    EXPECT_FALSE(COutputNames::TryClaim("free.php", "other"));
    EXPECT_FALSE(COutputNames::TryClaim("page.html", "data"));
    EXPECT_TRUE(COutputNames::IsTaken("k&#X16f;_3.png"));
    EXPECT_FALSE(COutputNames::TryClaim("k&#x16f;.png", "other"));
}

TEST(OutputNames, ARunIsOneGenerateAndInnerRunsJoinIt)
{
    EXPECT_FALSE(COutputNames::IsOpen());
    // Outside a run a name is what was asked.
    EXPECT_EQ(COutputNames::Claim("x.gif", "a"), "x.gif");
    EXPECT_EQ(COutputNames::Claim("x.gif", "b"), "x.gif");
    {
        COutputNames::Run outer;
        EXPECT_EQ(COutputNames::Claim("x.gif", "a"), "x.gif");
        {
            COutputNames::Run inner;
            EXPECT_EQ(COutputNames::Claim("x.gif", "b"), "x_2.gif");
        }
        EXPECT_EQ(COutputNames::Claim("x.gif", "b"), "x_2.gif") << "the inner run's claims stay";
    }
    COutputNames::Run next;
    EXPECT_EQ(COutputNames::Claim("x.gif", "b"), "x.gif") << "a new generate starts empty";
}

// Names are fitted by the bytes they take on disk, in UTF-8: 'é' (0xE9)
// takes two, '€' (0x80) three, a "&#N;" reference to a character outside
// the code page is that character, spelled in its own UTF-8 bytes.
TEST(OutputNames, NamesFitTheBytesOnDiskBetweenWholeCharacters)
{
    const CString e2('\xE9', 1);
    const CString e3('\x80', 1);
    const auto times = [](const CString& text, int n) {
        CString out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    };
    const struct
    {
        CString name;
        const char* insert;
        CString fitted;
    } cases[] = {
        {"a.png", "", "a.png"},
        {times(e2, 125) + ".png", "", times(e2, 125) + ".png"},             // 254 bytes: whole
        {times(e2, 126) + ".png", "", times(e2, 125) + ".png"},             // 256: one letter goes
        {times(e2, 125) + ".png", "_2", times(e2, 124) + "_2.png"},
        {times(e3, 84) + ".gif", "", times(e3, 83) + ".gif"},
        {CString('x', 249) + "&#20013;.png", "", CString('x', 249) + ".png"},  // not inside the reference
        {CString('x', 248) + "&#20013;.png", "", CString('x', 248) + "&#20013;.png"},   // 3 bytes on disk
        {CString('x', 247) + "&#x1F600;.png", "", CString('x', 247) + "&#x1F600;.png"},  // 4 bytes
        {CString('x', 245) + "&#233;.png", "", CString('x', 245) + "&#233;.png"},  // in the code page:
        {CString('x', 246) + "&#233;.png", "", CString('x', 246) + ".png"},        // six bytes of text
        {CString('b', 251) + ".gif", "_over", CString('b', 246) + "_over.gif"},
        {times(e2, 125) + ".gif", "_over", times(e2, 123) + "_over.gif"},   // 246 + 5 + 4 bytes
        {"x." + CString('e', 300), "", "x." + CString('e', 253)},         // no extension that long is kept
        {"noext", "_2", "noext_2"},
    };
    for (const auto& c : cases) {
        const CString fitted = paths::FitFileName(c.name, c.insert);
        SCOPED_TRACE(fitted.str());
        EXPECT_EQ(fitted, c.fitted);
        EXPECT_EQ(static_cast<int>(paths::ToDiskPath(fitted).toUtf8().size()), paths::DiskNameBytes(fitted));
        EXPECT_LE(paths::DiskNameBytes(fitted), outputnames::kMaxName);
    }
}

TEST(OutputNames, NumberedNamesStayWithinTheLimit)
{
    COutputNames::Run run;
    // The longest name that fits, in single-byte and in two-byte letters.
    for (const CString& stem : {CString('n', 251), CString('\xE9', 125)}) {
        const CString longest = stem + ".png";
        ASSERT_LE(outputnames::kMaxName - paths::DiskNameBytes(longest), 1);
        std::set<std::string> answers;
        for (int i = 0; i < 12; ++i) {
            const CString name = COutputNames::Claim(longest, "copy:" + std::to_string(i) + stem.str());
            EXPECT_LE(static_cast<int>(cp1252::toUtf8(name).size()), outputnames::kMaxName) << name.c_str();
            EXPECT_EQ(paths::Extension(name), "png");
            EXPECT_TRUE(answers.insert(CString(name).MakeLower().str()).second) << name.c_str();
        }
    }
    // A name the program makes from a user's name past the limit ("tn_" and
    // a long stem) is fitted as claimed, inside a run and outside one.
    const CString made = "tn_" + CString('\xE9', 20) + CString('s', 220) + ".png";
    ASSERT_GT(paths::DiskNameBytes(made), outputnames::kMaxName);
    for (const CString& name : {COutputNames::Claim(made, "thumbnail"), COutputNames::Claim(made, "other")}) {
        EXPECT_LE(paths::DiskNameBytes(name), outputnames::kMaxName) << name.c_str();
        EXPECT_EQ(name.Left(23), made.Left(23));
    }
    // Even an extension too long to leave room keeps the name within the limit.
    const CString odd = "x." + CString(std::string(253, 'e'));
    EXPECT_EQ(COutputNames::Claim(odd, "a"), odd.Left(outputnames::kMaxName));
    EXPECT_LE(COutputNames::Claim(odd, "b").GetLength(), outputnames::kMaxName);
}

TEST(OutputNames, CopiesAreNamedByTheirSource)
{
    COutputNames::Run run;
    EXPECT_EQ(outputnames::CopyName("/one/photo.png"), "photo.png");
    EXPECT_EQ(outputnames::CopyName("/one/./photo.png"), "photo.png") << "another spelling of the same file";
    EXPECT_EQ(outputnames::CopyName("C:\\two\\photo.png"), "photo_2.png");
    EXPECT_EQ(outputnames::CopyName("/one/.."), "");
    // A page refers to a copy by the name it takes; web addresses stay whole.
    EXPECT_EQ(paths::PageReference("C:\\two\\photo.png"), "photo_2.png");
    EXPECT_EQ(paths::PageReference("http://x.org/photo.png?a#b"), "http://x.org/photo.png?a#b");
}

TEST(OutputNames, AddressesKeepTheFileName)
{
    const struct
    {
        const char* name;
        const char* address;
    } cases[] = {
        {"photo #1.png", "photo %231.png"},
        {"what?.gif", "what%3F.gif"},
        {"100%.png", "100%25.png"},
        {"%23.png", "%2523.png"},
        {"plain name.png", "plain name.png"},
        // A reference the disk spells as its character is asked for by its
        // UTF-8 bytes; one to a character of the code page stays text.
        {"k&#367;&#x148;.png", "k%C5%AF%C5%88.png"},
        {"&#128512;&#26085;.png", "%F0%9F%98%80%E6%97%A5.png"},
        {"&#233; a&b;#.png", "&%23233; a&b;%23.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outputnames::Address(c.name), c.address);
        EXPECT_EQ(paths::PageReference(CString("/pics/") + c.name), c.address);
    }
}

TEST(OutputNames, CopiesGoUnderTheirRegisterName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString root = paths::FromDiskPath(dir.path());
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/one") && QDir().mkpath(dir.path() + "/two") &&
                QDir().mkpath(dir.path() + "/out"));
    ASSERT_TRUE(SaveFileAtomically(root + "/one/a.png", "first", 5));
    ASSERT_TRUE(SaveFileAtomically(root + "/two/a.png", "second", 6));
    COutputNames::Run run;
    EXPECT_TRUE(CopyIntoOutputFolder(root + "/one/a.png", root + "/out"));
    EXPECT_TRUE(CopyIntoOutputFolder(root + "/two/a.png", root + "/out"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(root + "/out/a.png", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "first");
    ASSERT_TRUE(ReadWholeFile(root + "/out/a_2.png", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
    CString error;
    EXPECT_FALSE(CopyIntoOutputFolder(root + "/..", root + "/out", &error));
    EXPECT_FALSE(error.IsEmpty());

    // Two pictures of the longest name in two-byte letters: the second copy's
    // numbered name still fits, and each copy lies under the name claimed.
    const CString longest = CString('\xE9', 125) + ".png";
    ASSERT_TRUE(SaveFileAtomically(root + "/one/" + longest, "first long", 10));
    ASSERT_TRUE(SaveFileAtomically(root + "/two/" + longest, "second long", 11));
    for (const char* folder : {"/one/", "/two/"}) {
        const CString source = root + folder + longest;
        EXPECT_TRUE(CopyIntoOutputFolder(source, root + "/out", &error)) << error.c_str();
        ASSERT_TRUE(ReadWholeFile(root + "/out/" + outputnames::CopyName(source), bytes));
        std::vector<uint8_t> original;
        ASSERT_TRUE(ReadWholeFile(source, original));
        EXPECT_EQ(bytes, original);
    }
}

// A file of the longest name is written in both modes; the temporary file
// beside it never outgrows the limit, and none is left behind.
TEST(OutputNames, TheLongestNameIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString folder = paths::FromDiskPath(dir.path());
    const CString name = CString(std::string(251, 'l')) + ".png";
    for (const WriteMode mode : {WriteMode::Regenerable, WriteMode::Durable}) {
        CString error;
        ASSERT_TRUE(SaveFileAtomically(folder + "/" + name, "bytes", 5, &error, mode)) << error.c_str();
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(folder + "/" + name, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bytes");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

// A durable save replaces the user's file and keeps its permissions, and a
// link is followed to the file it names, as before.
TEST(OutputNames, DurableSavesKeepPermissionsAndLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString folder = paths::FromDiskPath(dir.path());
    ASSERT_TRUE(SaveFileAtomically(folder + "/page.wzq", "old", 3));
    ASSERT_EQ(::chmod((folder + "/page.wzq").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("page.wzq", (folder + "/link.wzq").c_str()), 0);
    ASSERT_TRUE(SaveFileAtomically(folder + "/link.wzq", "new", 3));
    struct stat st;
    ASSERT_EQ(::lstat((folder + "/link.wzq").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(::stat((folder + "/page.wzq").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(folder + "/page.wzq", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
}

} // namespace
