/*
 * Checks how settings survive a trip through an ini file on disk, and where the user folders lie
 * once the home variable is redirected. The store tests share one path in a temporary folder; they
 * write through one ProfileStore and then mostly open another on the same path, so that the answer
 * comes from the file and not from memory. The last tests redirect the home variable with a scoped
 * object, which has to be alive while a profile or folder is asked for.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>
#include <sys/stat.h>

#include "platform/profile.h"
#include "platform/userfolders.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own folder and no settings
// carry over. The file itself does not exist until a store saves to it or WriteRaw creates it.
class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps GoogleTest from running the test body, so no test works with
        // a path in a folder that was not created.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("settings.ini");
    }

    void WriteRaw(const QByteArray& bytes)
    {
        // Opened without the Text flag, so CR LF and other bytes reach the disk unchanged. The
        // destructor closes the file, which flushes it before a store reads it.
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::vector<CString> Names(const ProfileStore& store, const char* section)
    {
        // Keeps the order of EnumValues, so comparing the result checks order and spelling
        // together.
        std::vector<CString> names;
        for (const auto& value : store.EnumValues(section))
            names.push_back(value.first);
        return names;
    }

    QTemporaryDir m_dir;
    QString m_path;
};

// Sets VELTRANO_HOME for one test and restores it afterwards.
class HomeOverride
{
public:
    // Both members read the environment before the body changes it. qgetenv gives an empty array
    // for an unset variable and for an empty one; m_had keeps the two apart, so the destructor can
    // restore either state.
    explicit HomeOverride(const QString& home) : m_old(qgetenv(userfolders::kHomeVariable)), m_had(qEnvironmentVariableIsSet(userfolders::kHomeVariable))
    {
        qputenv(userfolders::kHomeVariable, home.toLocal8Bit());
    }
    ~HomeOverride()
    {
        if (m_had)
            qputenv(userfolders::kHomeVariable, m_old);
        else
            qunsetenv(userfolders::kHomeVariable);
    }

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST_F(ProfileTest, ValueOrderIsKeptAsWrittenAcrossReload)
{
    ProfileStore store(m_path);
    ASSERT_TRUE(store.WriteProfileString("Browsers", "Zeta", "/usr/bin/zeta"));
    ASSERT_TRUE(store.WriteProfileString("Browsers", "alpha", "/usr/bin/alpha"));
    ASSERT_TRUE(store.WriteProfileString("Browsers", "Mid", "/opt/mid/bin/mid --new"));
    // Rewriting a value keeps its place and its first spelling.
    ASSERT_TRUE(store.WriteProfileString("BROWSERS", "ZETA", "/usr/local/bin/zeta"));

    // No sorting gives this order: ignoring case it would be alpha, Mid, Zeta, and by bytes Mid,
    // Zeta, alpha. Only a store that keeps the order of writing passes.
    const std::vector<CString> expected = {"Zeta", "alpha", "Mid"};
    EXPECT_EQ(Names(store, "Browsers"), expected);

    ProfileStore reloaded(m_path);
    EXPECT_EQ(Names(reloaded, "browsers"), expected);
    EXPECT_EQ(reloaded.GetProfileString("bRoWsErS", "ALPHA"), "/usr/bin/alpha");
    EXPECT_EQ(reloaded.GetProfileString("Browsers", "zeta"), "/usr/local/bin/zeta");
    // The write to "BROWSERS" has to land in the existing section, which keeps its first spelling,
    // instead of opening a second one.
    EXPECT_EQ(reloaded.EnumSections(), std::vector<CString>{"Browsers"});
}

TEST_F(ProfileTest, IntegersAreReadAsALeadingNumber)
{
    ProfileStore store(m_path);
    struct Case { const char* stored; int read; };
    // Leading blanks and a sign are accepted and reading stops at the first other character, so "
    // -7px" gives -7. Numbers beyond the range of int are clamped to its nearest end.
    const Case cases[] = {
        {"42", 42}, {"  -7px", -7}, {"+5", 5}, {"abc", 0}, {"", 0},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"16777215", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store.WriteProfileString("Settings", "Value", c.stored));
        // The default 1234 must not appear for "abc" or "": a value that is present but has no
        // number reads as 0. The default is for missing values only, as the checks after the loop
        // show.
        EXPECT_EQ(store.GetProfileInt("Settings", "value", 1234), c.read) << c.stored;
    }
    EXPECT_EQ(store.GetProfileInt("Settings", "Missing", 710), 710);
    EXPECT_EQ(store.GetProfileInt("NoSection", "Value", 24), 24);

    ASSERT_TRUE(store.WriteProfileInt("Settings", "VersionID", 910));
    EXPECT_EQ(store.GetProfileString("Settings", "VersionID"), "910");
    ASSERT_TRUE(store.WriteProfileInt("Settings", "Negative", -3));
    EXPECT_EQ(ProfileStore(m_path).GetProfileInt("Settings", "Negative", 0), -3);
}

TEST_F(ProfileTest, MissingValuesGiveTheDefaultButEmptyValuesDoNot)
{
    ProfileStore store(m_path);
    EXPECT_EQ(store.GetProfileString("Settings", "InitialText", "Double click to edit"), "Double click to edit");
    ASSERT_TRUE(store.WriteProfileString("Settings", "InitialText", ""));
    EXPECT_EQ(store.GetProfileString("Settings", "InitialText", "Double click to edit"), "");
    // A fresh store shows that the empty value was written to the file and did not just stay in
    // memory.
    EXPECT_TRUE(ProfileStore(m_path).HasValue("settings", "initialtext"));
}

TEST_F(ProfileTest, DeletingValuesAndSections)
{
    ProfileStore store(m_path);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(store.WriteProfileInt("CustomColors", CString::Formatted("color%d", i), 0x00FF00 + i));
    ASSERT_TRUE(store.WriteProfileString("Publish", "Server", "ftp.example.org"));

    // Of color0, color1 and color2 this removes the middle one and the next line the first, each
    // under a different spelling, so only color2 may be left after a reload.
    EXPECT_TRUE(store.WriteProfileString("CustomColors", "COLOR1", nullptr));   // null deletes
    EXPECT_TRUE(store.DeleteValue("customcolors", "color0"));
    EXPECT_FALSE(store.DeleteValue("CustomColors", "color0"));   // nothing left to delete
    EXPECT_FALSE(store.DeleteValue("Nowhere", "color0"));

    ProfileStore reloaded(m_path);
    EXPECT_EQ(Names(reloaded, "CustomColors"), std::vector<CString>{"color2"});
    EXPECT_TRUE(reloaded.DeleteSection("CUSTOMCOLORS"));
    // The section went with the call before, so the second call has nothing to delete and says so.
    EXPECT_FALSE(reloaded.DeleteSection("CustomColors"));
    EXPECT_EQ(ProfileStore(m_path).EnumSections(), std::vector<CString>{"Publish"});
    EXPECT_EQ(ProfileStore(m_path).GetProfileString("publish", "server"), "ftp.example.org");
}

TEST_F(ProfileTest, AnyBytesRoundTripThroughTheFile)
{
    std::string allBytes;
    // Starts at 1; the zero byte comes with the tail added below.
    for (int b = 1; b < 256; ++b)
        allBytes += static_cast<char>(b);
    // The length 12 counts the eleven characters written and the literal's closing NUL, so the
    // value has a zero byte inside and another at its end. Without a length the text would stop at
    // the first. The tail also holds a real line feed and a backslash followed by n, which must
    // not be confused on reading.
    const CString value(allBytes + std::string("\r\n\\n\\\0end=x", 12));
    const CString awkwardName("[;#a=b\\c\nd\xE9");
    const CString awkwardSection("Sec]tion\\ \x80\x9F");

    ProfileStore store(m_path);
    ASSERT_TRUE(store.WriteProfileString("Settings", "All", value));
    // Written without escaping, the second line of this value would read back as a section header;
    // the HasSection check at the end of the test looks for that.
    ASSERT_TRUE(store.WriteProfileString(awkwardSection, awkwardName, "v=1\n[NotASection]"));
    ASSERT_TRUE(store.WriteProfileString(awkwardSection, "", "empty name"));

    ProfileStore reloaded(m_path);
    EXPECT_EQ(reloaded.GetProfileString("Settings", "All"), value);
    EXPECT_EQ(reloaded.GetProfileString(awkwardSection, awkwardName), "v=1\n[NotASection]");
    EXPECT_EQ(reloaded.GetProfileString(awkwardSection, ""), "empty name");
    EXPECT_EQ(reloaded.EnumSections(), (std::vector<CString>{"Settings", awkwardSection}));
    EXPECT_FALSE(reloaded.HasSection("NotASection"));
}

TEST_F(ProfileTest, MissingOrDamagedFilesReadAsEmpty)
{
    EXPECT_TRUE(ProfileStore(m_path).EnumSections().empty());

    QByteArray garbage;
    // 7919 is odd, so the remainders (0, 239, 222, ...) pass through all 256 byte values before
    // they repeat. The 4096 bytes hold each value 16 times, line ends, brackets and NUL among
    // them.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    WriteRaw(garbage);
    ProfileStore damaged(m_path);
    // The default 3, the stored 1 and the later default 0 all differ, so each result tells where
    // it came from.
    EXPECT_EQ(damaged.GetProfileInt("Settings", "Grid", 3), 3);
    // The store stays usable and writes a clean file.
    ASSERT_TRUE(damaged.WriteProfileInt("Settings", "Grid", 1));
    EXPECT_EQ(ProfileStore(m_path).GetProfileInt("Settings", "Grid", 0), 1);
}

TEST_F(ProfileTest, ReadsHandWrittenFiles)
{
    // The line before any section, the comments and the line without "=" are skipped. The second
    // header differs only in case, so its values join the first section: GRID=2 replaces Grid=1
    // but keeps the place and spelling of Grid, and Rulers follows it.
    WriteRaw("; a comment\r\nstray=before any section\r\n[Settings]\r\nGrid=1\r\n# another\r\n"
             "no assignment here\r\n[settings]\r\nRulers=0\r\nGRID=2\r\n");
    ProfileStore store(m_path);
    EXPECT_EQ(store.EnumSections(), std::vector<CString>{"Settings"});
    EXPECT_EQ(Names(store, "Settings"), (std::vector<CString>{"Grid", "Rulers"}));
    EXPECT_EQ(store.GetProfileInt("Settings", "Grid", 0), 2);
}

TEST_F(ProfileTest, AFailedSaveIsReported)
{
    WriteRaw("");
    // The parent of this path is a regular file, so the save cannot succeed, whatever rights the
    // user running the test has.
    ProfileStore store(m_path + "/below-a-file.ini");
    EXPECT_FALSE(store.WriteProfileInt("Settings", "Grid", 1));
    EXPECT_FALSE(store.LastError().isEmpty());
}

TEST_F(ProfileTest, WritingTheSameValueLeavesTheFileAlone)
{
    // The file is replaced whole on save, so a save shows as a new inode.
    auto inode = [this] {
        // The word struct is needed because a function of the same name hides the type. Inode 0
        // stands for a missing file.
        struct stat info {};
        return ::stat(QFile::encodeName(m_path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    ProfileStore store(m_path);
    ASSERT_TRUE(store.WriteProfileInt("Settings", "VersionID", 900));
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));
    EXPECT_TRUE(store.WriteProfileInt("Settings", "VersionID", 900));
    EXPECT_EQ(inode(), first);
    // A changed value is saved; so is the same value once the file is gone.
    EXPECT_TRUE(store.WriteProfileInt("Settings", "VersionID", 901));
    EXPECT_NE(inode(), first);
    ASSERT_TRUE(QFile::remove(m_path));
    // Comparing with the value in memory is not enough to skip a save: here it is equal, yet the
    // file has to be written again.
    EXPECT_TRUE(store.WriteProfileInt("Settings", "VersionID", 901));
    EXPECT_EQ(ProfileStore(m_path).GetProfileInt("Settings", "VersionID", 0), 901);
}

TEST(AppProfiles, FollowTheHomeOverride)
{
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    {
        HomeOverride home(first.path());
        ASSERT_TRUE(AppProfile().WriteProfileInt("Settings", "VersionID", 910));
        ASSERT_TRUE(CounterProfile().WriteProfileInt("Settings", "UniqueFileId", 1001));
        EXPECT_TRUE(QFileInfo::exists(first.filePath("config/Veltrano 9.ini")));
        EXPECT_TRUE(QFileInfo::exists(first.filePath("config/veltrano.ini")));
        EXPECT_FALSE(AppProfile().HasValue("Settings", "UniqueFileId"));
    }
    {
        HomeOverride home(second.path());
        EXPECT_EQ(AppProfile().GetProfileInt("Settings", "VersionID", 710), 710);
    }
    {
        // Back to the first home after a visit to the second: the values must come from the folder
        // that is set now, not from one remembered at first use.
        HomeOverride home(first.path());
        EXPECT_EQ(AppProfile().GetProfileInt("Settings", "VersionID", 710), 910);
        EXPECT_EQ(CounterProfile().GetProfileInt("Settings", "UniqueFileId", 1000), 1001);
    }
}

TEST(UserFolders, AllMoveBelowTheHomeOverride)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The trailing slash is deliberate: the folders must come out without a doubled one, as in the
    // cleaned base.
    HomeOverride home(root.path() + "/");
    const QString base = QDir::cleanPath(root.path());
    EXPECT_EQ(userfolders::ConfigFolder(), base + "/config");
    EXPECT_EQ(userfolders::DataFolder(), base + "/data");
    EXPECT_EQ(userfolders::MyDocumentsFolder(), base + "/Documents");
    EXPECT_EQ(userfolders::DefaultDocumentsFolder(), base + "/Documents/Veltrano");
    EXPECT_EQ(userfolders::TempFolder(), base + "/tmp");

    // Support data: the shipped folder until the override provides its own.
    EXPECT_NE(userfolders::ProgramDataFolder(), base + "/program");
    ASSERT_TRUE(QDir().mkpath(base + "/program"));
    EXPECT_EQ(userfolders::ProgramDataFolder(), base + "/program");
}
