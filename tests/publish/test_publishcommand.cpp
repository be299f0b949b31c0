// The window-free steps of the Publish command and the remembered account.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <map>

#include "model/veltranodoc.h"
#include "output/publishcommand.h"
#include "output/publishlocation.h"
#include "output/publishsecrets.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "publishtest.h"

using namespace publishtest;

namespace {

// The word is found in either case and anywhere in the title: "MyUntitledSite.wzq" is refused
// because of its middle, while "Untitle.wzq", one letter short, passes.
TEST(PublishCommand, RefusesPagesThatWereNeverSaved)
{
    const std::pair<const char*, bool> cases[] = {
        {"Untitled3", true}, {"untitled", true}, {"MyUntitledSite.wzq", true}, {"UNTITLED.wzq", true},
        {"home.page.wzq", false}, {"Untitle.wzq", false},
    };
    for (const auto& [title, refused] : cases)
        EXPECT_EQ(IsUnsavedTitle(title), refused) << title;
}

// The page file's name and the page extension left in the document.
TEST(PublishCommand, PageFileAndExtension)
{
    // title and extension go into the document. file is the page expected in the publish folder,
    // and kept is the extension the document's settings hold afterwards.
    struct Case
    {
        const char* title;
        const char* extension;
        const char* file;
        const char* kept;
    };
    // "home.page.wzq" loses both endings and becomes "home", while "site" has none to lose. An
    // extension may come with its dot, so ".htm" gives "home.htm" and not "home..htm"; an empty
    // one counts as "html".
    const Case cases[] = {
        {"home.page.wzq", "html", "home.html", "html"},
        {"home.page.wzq", ".htm", "home.htm", "htm"},
        {"home.wzq", "", "home.html", "html"},
        {"site", "php", "site.php", "php"},
    };
    for (const Case& c : cases) {
        ScopedHome home;
        CVeltranoDoc doc;
        doc.SetTitle(c.title);
        CPageSettings settings = doc.GetSettings();
        settings.m_strPageExtension = c.extension;
        doc.SetSettings(settings);
        // Cleared after the setup calls, so that a set flag further down can only come from
        // WritePublishFolder.
        doc.SetModifiedFlag(FALSE);
        const PublishFolder folder = WritePublishFolder(doc, FALSE);
        EXPECT_FALSE(doc.IsModified()) << "publishing changes nothing in the page";
        ASSERT_FALSE(folder.folder.IsEmpty());
        EXPECT_EQ(paths::FileName(folder.pagePath).str(), c.file);
        EXPECT_TRUE(QFileInfo::exists(paths::ToDiskPath(folder.pagePath))) << c.file;
        // The extension in the settings is the cleaned one (".htm" has become "htm", an empty one
        // "html"), although the modified flag is still clear.
        EXPECT_EQ(doc.GetSettings().m_strPageExtension.str(), c.kept);
        // A private folder in the temporary folder, new for every publish.
        EXPECT_TRUE(paths::FileName(folder.folder).str().rfind("~publish-", 0) == 0) << folder.folder.str();
        // The mask keeps three permission bits: read and write for others and write for the group.
        // Zero means that none of them is set.
        EXPECT_EQ(QFileInfo(paths::ToDiskPath(folder.folder)).permissions() &
                      (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup),
                  0);
        // The same document is written again while the first folder still exists, and the second
        // call has to choose another name.
        EXPECT_NE(WritePublishFolder(doc, FALSE).folder, folder.folder);
    }
}

// The record is compared with fixed bytes as well as read back, because a round trip alone would
// still pass if storing and loading changed together and old records became unreadable.
TEST(PublishLocation, ArchiveRecordRoundTrips)
{
    CPublishLocation in;
    in.m_nKind = CPublishLocation::kRemoteFtp;
    in.m_strName = "n";
    // Eleven characters, hence the length byte 0x0b in the expected record. That literal is split
    // after the escape because "f" is a hex digit and would be read as part of it.
    in.m_strHost = "ftp.example";
    in.m_strUser = "u";
    in.m_strPassword = "p";
    in.m_strFolder = "public_html";
    // 2121 is 0x0849. Its two low bytes differ, so 49 08 00 00 in the record proves that the low
    // byte comes first.
    in.m_nPort = 2121;
    in.m_bPassive = TRUE;
    CMemFile file;
    {
        // The storing archive lives in its own block, so it is closed and gone before the file's
        // bytes are looked at and a second archive is opened on them.
        CArchive ar(&file, CArchive::store);
        in.Serialize(ar);
        ar.Close();
    }
    // kind, then name, host, user, password, folder as length-prefixed strings, then port and passive.
    const QByteArray expected = QByteArray("\x01\0\0\0", 4) + "\x01n" + "\x0b" "ftp.example" + "\x01u" + "\x01p" +
                                "\x0bpublic_html" + QByteArray("\x49\x08\0\0\x01\0\0\0", 8);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(file.Bytes().data()), static_cast<int>(file.Bytes().size())),
              expected);
    // Storing left the position behind the record; loading has to start at its first byte.
    file.SeekToBegin();
    CPublishLocation out;
    CArchive ar(&file, CArchive::load);
    out.Serialize(ar);
    EXPECT_EQ(out.m_strHost, in.m_strHost);
    EXPECT_EQ(out.m_strFolder, in.m_strFolder);
    EXPECT_EQ(out.m_strPassword, in.m_strPassword);
    EXPECT_EQ(out.m_nPort, 2121);
    EXPECT_EQ(out.m_bPassive, TRUE);
}

// In-memory secret stores: a working one and one with no service behind it.
class MemoryStore : public CSecretStore
{
public:
    Status Read(const QString& key, CString& secret) override
    {
        const auto it = values.find(key);
        // A missing key leaves secret as it was. NotFound says that the store works but holds
        // nothing, which is different from Unavailable.
        if (it == values.end())
            return Status::NotFound;
        secret = it->second;
        return Status::Ok;
    }
    Status Write(const QString& key, const CString& secret) override
    {
        values[key] = secret;
        return Status::Ok;
    }
    Status Remove(const QString& key) override
    {
        // Erasing a key that is not there does nothing, so a repeated Remove is still Ok.
        values.erase(key);
        return Status::Ok;
    }
    // Public so that a test can look at what was stored without going through Read.
    std::map<QString, CString> values;
};

class NoServiceStore : public CSecretStore
{
public:
    Status Read(const QString&, CString&) override { return Status::Unavailable; }
    Status Write(const QString&, const CString&) override { return Status::Unavailable; }
    Status Remove(const QString&) override { return Status::Unavailable; }
};

class RememberedAccountTest : public ::testing::Test
{
protected:
    // Reads the settings file as raw bytes, so a password would be found under whatever key it had
    // been written.
    QByteArray SettingsBytes() const { return ReadBytes(AppProfile().FilePath()); }
    ScopedHome m_home;
};

TEST_F(RememberedAccountTest, PasswordGoesToTheSecretStoreOnly)
{
    MemoryStore store;
    // The result tells whether the password is now in the store: true here, false when remember is
    // off and false when the store has no service.
    EXPECT_TRUE(SaveRememberedAccount(store, true, "alice", kPassword));
    EXPECT_EQ(store.values[kPublishPasswordKey].str(), kPassword);
    EXPECT_FALSE(SettingsBytes().contains(kPassword));
    // This also shows that the settings were written, so the missing password above is not just
    // the effect of an empty file.
    EXPECT_TRUE(SettingsBytes().contains("alice"));

    const RememberedAccount account = LoadRememberedAccount(store);
    EXPECT_TRUE(account.remember);
    EXPECT_TRUE(account.storeAvailable);
    EXPECT_EQ(account.user.str(), "alice");
    EXPECT_EQ(account.password.str(), kPassword);

    // Unticking forgets the password; the user name is only not read.
    EXPECT_FALSE(SaveRememberedAccount(store, false, "alice", kPassword));
    EXPECT_TRUE(store.values.empty());
    const RememberedAccount later = LoadRememberedAccount(store);
    EXPECT_FALSE(later.remember);
    EXPECT_TRUE(later.user.IsEmpty());
    EXPECT_TRUE(later.password.IsEmpty());
}

TEST_F(RememberedAccountTest, WithoutASecretServiceNothingIsRemembered)
{
    NoServiceStore store;
    EXPECT_FALSE(SaveRememberedAccount(store, true, "alice", kPassword));
    EXPECT_FALSE(SettingsBytes().contains(kPassword));
    const RememberedAccount account = LoadRememberedAccount(store);
    EXPECT_FALSE(account.storeAvailable);
    // The choice and the user name survive a failed store; the password alone is lost, and it does
    // not fall back to the settings file.
    EXPECT_TRUE(account.remember);
    EXPECT_EQ(account.user.str(), "alice");
    EXPECT_TRUE(account.password.IsEmpty());
}

// A password an earlier version kept in the clear is read once, moved into
// the store when there is one, and gone from the settings in both cases.
TEST_F(RememberedAccountTest, ClearTextPasswordOfAnEarlierVersionIsMoved)
{
    // Both passes use the profile in turn, so the old password is written again each time after
    // the first load has removed it.
    for (const bool service : {true, false}) {
        ProfileStore& profile = AppProfile();
        profile.WriteProfileInt("Publish", "SaveData", 1);
        profile.WriteProfileString("Publish", "UserName", "alice");
        profile.WriteProfileString("Publish", "Password", "old-clear-pw");
        // Both stores are new in each pass, so the second load can find only what the first one
        // moved there.
        MemoryStore memory;
        NoServiceStore none;
        // The two stores are unrelated types, so one side is cast to the base to give the
        // conditional a common type. The result refers to the store itself and is no copy.
        CSecretStore& store = service ? static_cast<CSecretStore&>(memory) : none;

        const RememberedAccount account = LoadRememberedAccount(store);
        EXPECT_EQ(account.password.str(), "old-clear-pw");
        EXPECT_EQ(account.storeAvailable, service);
        EXPECT_FALSE(profile.HasValue("Publish", "Password"));
        EXPECT_FALSE(SettingsBytes().contains("old-clear-pw"));
        if (service) {
            EXPECT_EQ(memory.values[kPublishPasswordKey].str(), "old-clear-pw");
        }
        // With a service the second load gets the password from the store. Without one the first
        // load has already handed it out for the last time, so this one is empty.
        EXPECT_EQ(LoadRememberedAccount(store).password.str(), service ? "old-clear-pw" : "");
    }
}

} // namespace
