/*
 * Checks the decisions made at program start and the settings behind them. DecideStartup gets all
 * it needs in a StartupInputs and answers with a StartupPlan, so its cases run without opening a
 * window or a page. The path helpers are tested from tables in the same way. The settings and
 * recent file tests work in a TempHome and read back through a second object what the first one
 * stored, which shows that the values reached the profile.
 */
#include <gtest/gtest.h>

#include "platform/profile.h"
#include "shell/appsettings.h"
#include "shell/recentfilelist.h"
#include "shell/startupplan.h"
#include "shell_env.h"

namespace {

// One row of the start-up table: first the inputs, then the plan expected from them. The name is
// printed when a check fails, since all rows share the same lines.
struct StartupCase
{
    const char* name;
    bool mru;
    bool showNewPage;
    QStringList files;
    const char* recent;
    bool recentExists;
    QStringList expectOpen;
    bool expectBlank;
    // True only in the row where the most recent page is to be reopened but no longer exists.
    bool expectDrop;
    // True only without mru, with showNewPage on and with no file named; a named file takes
    // precedence over the dialog.
    bool expectDialog;
};

TEST(Startup, DecidesWhatOpens)
{
    const QString a = QStringLiteral("/p/a.wzq");
    const StartupCase cases[] = {
        {"mru opens the most recent page", true, true, {}, "/p/r.wzq", true, {"/p/r.wzq"}, false, false, false},
        {"mru with a named file opens the file", true, true, {a}, "/p/r.wzq", true, {a}, false, false, false},
        {"mru with an empty list opens a blank page", true, true, {}, "", true, {}, true, false, false},
        {"mru with a lost recent page: blank page, entry dropped", true, true, {}, "/p/gone.wzq", false, {}, true,
         true, false},
        {"mru ignores ShowNewPage", true, false, {}, "", true, {}, true, false, false},
        {"no mru: the start-up dialog", false, true, {}, "/p/r.wzq", true, {}, false, false, true},
        {"no mru and no dialog: an empty window", false, false, {}, "/p/r.wzq", true, {}, false, false, false},
        {"no mru with a named file opens it without the dialog", false, true, {a}, "", true, {a}, false, false,
         false},
    };
    for (const StartupCase& c : cases) {
        StartupInputs in;
        in.mruStartup = c.mru;
        in.showNewPage = c.showNewPage;
        in.commandLineFiles = c.files;
        in.mostRecentFile = c.recent;
        // Gives the row's answer whatever path is asked for, so the made-up paths need not exist
        // on disk.
        in.fileExists = [&c](const CString&) { return c.recentExists; };
        const StartupPlan plan = DecideStartup(in);
        EXPECT_EQ(plan.filesToOpen, c.expectOpen) << c.name;
        EXPECT_EQ(plan.openBlankPage, c.expectBlank) << c.name;
        EXPECT_EQ(plan.dropMostRecent, c.expectDrop) << c.name;
        EXPECT_EQ(plan.showStartupDialog, c.expectDialog) << c.name;
    }
}

TEST(Startup, ClonePathNeverEqualsTheOriginal)
{
    // The extension is cut at the last '.' of the file name alone. Cutting at the last '.' of the
    // whole path would turn "/home/u/my.site/page" into "/home/u/my_clone.wzq", in another folder.
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\Sites\\a.b\\index.wzq", "D:\\Sites\\a.b\\index_clone.wzq"},
        {"/home/u/site/page.wzq", "/home/u/site/page_clone.wzq"},
        {"/home/u/site/page", "/home/u/site/page_clone.wzq"},            // no '.' at all
        {"/home/u/my.site/page", "/home/u/my.site/page_clone.wzq"},      // '.' only in a folder
        {"/home/u/a.tar.wzq", "/home/u/a.tar_clone.wzq"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(ClonePagePath(path), expected) << path;
        EXPECT_NE(ClonePagePath(path), CString(path)) << path;
    }
}

TEST(Startup, TemplatePageWithoutExtensionGetsItsOwnFolder)
{
    bool folder = false;
    EXPECT_EQ(TemplatePagePath("D:\\Sites\\shop", &folder), "D:\\Sites\\shop\\shop.wzq");
    EXPECT_TRUE(folder);
    // The flag is still true from the call above, so the check after this one shows that the
    // function also writes false.
    EXPECT_EQ(TemplatePagePath("/srv/sites/shop.wzq", &folder), "/srv/sites/shop.wzq");
    EXPECT_FALSE(folder);
}

TEST(Settings, ResolvesTheDocumentsFolder)
{
    // Each row holds the configured folder, the base folder and the result. Outer spaces and
    // trailing separators of either kind are dropped; a blank setting falls back to the Veltrano
    // folder under the base.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {" D:\\Sites\\\\ ", "C:\\Users\\u\\Documents", "D:\\Sites"},
        {"", "/home/u/Documents/", "/home/u/Documents/Veltrano"},
        {"   ", "/home/u/Documents", "/home/u/Documents/Veltrano"},
        {"/srv/pages/", "/home/u", "/srv/pages"},
    };
    for (const auto& [configured, base, expected] : cases)
        EXPECT_EQ(CAppSettings::ResolveDocumentsFolder(configured, base), expected) << configured;
}

TEST(Settings, FirstStartWritesTheVersionAndClampsSpacing)
{
    shell_test::TempHome home;
    ProfileStore& store = AppProfile();
    // Stored before Load, which has to raise it to kMinGridSpace. The vertical spacing is not
    // stored and so gets its default of 24.
    store.WriteProfileInt(kSettingsSection, "HorzSpace", 2);
    CAppSettings first;
    first.Load(store, "/home/u");
    // With no version stored, Load reports the default one as the previous version and then writes
    // the current one, which the second Load below finds.
    EXPECT_EQ(first.m_nPreviousVersionId, kDefaultVersionId);
    EXPECT_EQ(store.GetProfileInt(kSettingsSection, "VersionID", 0), kCurrentVersionId);
    EXPECT_EQ(first.m_nHorzSpace, kMinGridSpace);
    EXPECT_EQ(first.m_nVertSpace, 24);
    EXPECT_TRUE(first.m_bRulers);
    EXPECT_EQ(first.m_strInitialText, "Double click to edit");

    CAppSettings second;
    second.Load(store, "/home/u");
    EXPECT_EQ(second.m_nPreviousVersionId, kCurrentVersionId);
}

TEST(RecentFiles, KeepsFourMostRecentFirst)
{
    shell_test::TempHome home;
    CRecentFileList list(AppProfile());
    // After "/e.wzq" the list is e, d, c, b, as "/a.wzq" has fallen off the end. "/B.WZQ" then
    // replaces "/b.wzq" and goes to the front: B, e, d, c.
    for (const char* path : {"/a.wzq", "/b.wzq", "/c.wzq", "/d.wzq", "/e.wzq", "/B.WZQ"})
        list.Add(path);
    CRecentFileList reread(AppProfile());
    reread.ReadList();
    ASSERT_EQ(reread.GetSize(), 4);
    EXPECT_EQ(reread[0], "/B.WZQ");   // an entry that matches ignoring case moves to the front
    EXPECT_EQ(reread[1], "/e.wzq");
    EXPECT_EQ(reread[3], "/c.wzq");
    // Remove has to store the shorter list itself, because the third list reads only what is in
    // the profile.
    reread.Remove(0);
    CRecentFileList third(AppProfile());
    third.ReadList();
    EXPECT_EQ(third.GetSize(), 3);
    EXPECT_EQ(third[0], "/e.wzq");
}

} // namespace
