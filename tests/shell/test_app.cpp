/*
 * Runs the whole application object against a temporary home and a scripted user. Tests write
 * settings and page files first, start CVeltranoApp with InitInstance, and then drive it through
 * the command router or direct calls. Results are checked in three places: the open page frames,
 * the messages the fake user received, and the files and profile left on disk. The order matters,
 * because start-up reads its settings and its arguments, and dialog answers must be queued before
 * the command that asks for them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/childframe.h"
#include "shell/commandids.h"
#include "shell/commandrouter.h"
#include "shell/mainframe.h"
#include "shell/recentfilelist.h"
#include "shell/veltranoapp.h"
#include "shell_env.h"

namespace {

using shell_test::FakeShellUi;
using shell_test::TempHome;

class App : public testing::Test
{
protected:
    // The application's own start-up does not make this folder, so it must exist before a page is
    // saved into it.
    void SetUp() override { QDir().mkpath(m_pages); }

    // A page file with a title of its own.
    QString MakePage(const QString& name, const char* title = "Test page")
    {
        CVeltranoDoc doc;
        CPageSettings settings = doc.GetSettings();
        settings.m_strTitle = title;
        doc.SetSettings(settings);
        const QString path = m_pages + QLatin1Char('/') + name;
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one. The document's last error is printed to explain a failed save.
        EXPECT_TRUE(doc.SaveToFile(paths::FromDiskPath(path))) << toQString(doc.GetLastError()).toStdString();
        return path;
    }
    // A template file in the pages folder whose page has the title given.
    CString MakeTemplate(const QString& name, const char* title)
    {
        // Works like MakePage except that SaveAsTemplate writes the file, and the path comes back
        // in the CString form that the template chooser hands over.
        CVeltranoDoc doc;
        CPageSettings settings = doc.GetSettings();
        settings.m_strTitle = title;
        doc.SetSettings(settings);
        const CString path = paths::FromDiskPath(m_pages + QLatin1Char('/') + name);
        EXPECT_TRUE(doc.SaveAsTemplate(path)) << toQString(doc.GetLastError()).toStdString();
        return path;
    }
    // Settings that steer start-up must be written before InitInstance is called.
    void SetInt(const char* name, int value) { AppProfile().WriteProfileInt(kSettingsSection, name, value); }
    // The idle work that start-up posted (the start-up dialog).
    static void RunPosted() { QTest::qWait(20); }

    // Members are built in this order: the home must be in place first, since m_pages takes its
    // path from it. Destruction runs the other way, so the folder goes last.
    TempHome m_home;
    FakeShellUi m_ui;
    QString m_pages = m_home.Path() + QStringLiteral("/pages");
};

TEST_F(App, FirstStartShowsTheFrameAndTheStartupDialog)
{
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(app.PageFrames().empty());
    // The frame is already visible here, while the dialog appears only once posted work has run.
    RunPosted();
    EXPECT_TRUE(m_ui.dialogsShown.contains(QStringLiteral("id_226")));

    const QString docs = m_home.Documents() + QStringLiteral("/Veltrano");
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/Images")).isDir());
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("/Templates")).isDir());
    // Start-up stamps the profile with this number. Tests that imitate another version overwrite
    // it with 710.
    EXPECT_EQ(AppProfile().GetProfileInt(kSettingsSection, "VersionID", 0), 910);
    EXPECT_TRUE(QFile::exists(m_home.Path() + QStringLiteral("/data/applications/veltrano.desktop")));
    EXPECT_TRUE(QFile::exists(m_home.Path() + QStringLiteral("/data/mime/packages/veltrano-page.xml")));
    // No partner block in a test program: the built-in addresses.
    EXPECT_EQ(app.GetPartnerString(1), kDefaultPartnerAddress);
    EXPECT_EQ(app.GetPartnerString(7), kDefaultPublishServers);
    frame->close();
}

TEST_F(App, StartupChoicesAgainstTheRecentList)
{
    // The page files live in the fixture's home and are named by absolute path, so they stay
    // reachable while each case below switches to a home of its own.
    const QString recent = MakePage(QStringLiteral("recent.wzq"));
    const QString named = MakePage(QStringLiteral("named.wzq"));
    const QString gone = m_pages + QStringLiteral("/gone.wzq");
    // Each row sets two settings, an optional recent entry and the arguments, then states what
    // opens, whether the dialog shows and how long the recent list is afterwards. The counts
    // follow from opening and dropping: one entry plus a newly opened named page gives 2, and a
    // lost page removed from a list of one gives 0.
    struct Case
    {
        const char* name;
        int mru;
        int showNewPage;
        QString recentEntry;
        QStringList arguments;
        QString expectOpen;     // empty: a page without a path, "-": no page
        bool expectDialog;
        int expectRecentCount;
    } cases[] = {
        {"mru opens the recent page", 1, 1, recent, {}, recent, false, 1},
        {"mru: a named page wins", 1, 1, recent, {named}, named, false, 2},
        {"mru and a lost page: blank page, entry dropped", 1, 1, gone, {}, QString(), false, 0},
        {"no mru: nothing opens, the dialog shows", 0, 1, recent, {}, QStringLiteral("-"), true, 1},
        {"no mru, no dialog", 0, 0, recent, {}, QStringLiteral("-"), false, 1},
        {"no mru: a named page opens", 0, 1, QString(), {QStringLiteral("--some-option"), named}, named, false, 1},
    };
    for (const Case& c : cases) {
        // A new home and a new fake per case keep settings, recent entries and messages from
        // carrying over. The fake built last is the installed one, so this case is checked through
        // ui and not m_ui. The application is declared later and is therefore destroyed before
        // both.
        TempHome home;
        FakeShellUi ui;
        SetInt("MRUStartup", c.mru);
        SetInt("ShowNewPage", c.showNewPage);
        if (!c.recentEntry.isEmpty())
            AppProfile().WriteProfileString(CRecentFileList::kSection, "File1", paths::FromDiskPath(c.recentEntry));
        CVeltranoApp app;
        // ASSERT is right here, as going on without a started application would only crash; the
        // case name tells which row failed.
        ASSERT_TRUE(app.InitInstance(c.arguments)) << c.name;
        RunPosted();
        const auto frames = app.PageFrames();
        // "-" and the empty string are different expectations: the first means no page frame at
        // all, the second one frame whose document has no path yet.
        if (c.expectOpen == QStringLiteral("-")) {
            EXPECT_TRUE(frames.empty()) << c.name;
        } else {
            ASSERT_EQ(frames.size(), 1u) << c.name;
            // For the blank page both sides are empty, so the same comparison covers it.
            EXPECT_EQ(paths::ToDiskPath(frames[0]->GetDocument()->GetPathName()), c.expectOpen) << c.name;
        }
        EXPECT_EQ(ui.dialogsShown.contains(QStringLiteral("id_226")), c.expectDialog) << c.name;
        // A new list object reads the profile again, so this checks what was stored and not what
        // the running program holds in memory.
        CRecentFileList list(AppProfile());
        list.ReadList();
        EXPECT_EQ(list.GetSize(), c.expectRecentCount) << c.name;
        // Even the lost recent page is dropped silently; any message fails the case.
        EXPECT_TRUE(ui.messages.isEmpty()) << c.name << ": " << ui.messages.join(';').toStdString();
        app.MainFrame()->close();
    }
}

TEST_F(App, NamedPageThatCannotOpenEndsTheStart)
{
    const QString broken = m_pages + QStringLiteral("/broken.wzq");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but has no valid content, which separates this case from a missing page.
    file.write("not a page");
    file.close();
    CVeltranoApp app;
    // A page named on the command line that fails to open makes start-up itself fail, unlike a
    // lost recent page, which only leads to a blank page.
    EXPECT_FALSE(app.InitInstance({broken}));
    ASSERT_EQ(m_ui.messages.size(), 1);
    // Only the end of the text is compared, because the message starts with the caption that the
    // fake puts in front. The file is named without its folder.
    EXPECT_TRUE(m_ui.messages.first().endsWith(QStringLiteral("\"broken.wzq\" is not a Veltrano page.")))
        << m_ui.messages.first().toStdString();
}

// A page whose file held an entry name that cannot be saved opens, and the
// user is told once what was renamed.
TEST_F(App, OpeningAPageWithRenamedEntriesSaysSo)
{
    const QString page = m_pages + QStringLiteral("/slash.wzq");
    // The test data is copied into the temporary home so that the original stays untouched.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELTRANO_TEST_DATA "/hostile/cf-slash-entry-name.wzq"), page));
    SetInt("ShowNewPage", 0);
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({page}));
    ASSERT_EQ(app.PageFrames().size(), 1u);
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_TRUE(m_ui.messages.first().contains(QStringLiteral("slash.wzq")));
    // The slash in the entry name becomes an underscore, and the message shows the old and new
    // names side by side.
    EXPECT_TRUE(m_ui.messages.first().contains(QStringLiteral("\"B/g\" -> \"B_g\""))) << m_ui.messages.first().toStdString();
}

// Follows one page through its life: created, saved, opened a second time, changed and closed. The
// steps build on each other, so later checks rely on the frames opened earlier.
TEST_F(App, OpensSavesAndClosesAPage)
{
    SetInt("ShowNewPage", 0);
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainFrame();
    CCommandRouter* router = frame->Router();

    // New blank page, saved under a name typed without extension.
    ASSERT_TRUE(router->Execute(cmd::NewBlankPage));
    ASSERT_EQ(app.PageFrames().size(), 1u);
    CChildFrame* page = app.PageFrames()[0];
    CPageSettings settings = page->GetDocument()->GetSettings();
    settings.m_strTitle = "Saved title";
    page->GetDocument()->SetSettings(settings);
    // This queued answer serves the save dialog, which appears because a new page has no path. The
    // extension is added on saving, so "first" ends up as first.wzq.
    m_ui.fileAnswers.push_back(m_pages + QStringLiteral("/first"));
    ASSERT_TRUE(router->Execute(cmd::Save));
    const QString saved = m_pages + QStringLiteral("/first.wzq");
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(page->GetDocument()->IsModified());
    EXPECT_EQ(page->DisplayTitle(), QStringLiteral("first.wzq"));

    // Open through the command; an open page is activated, not opened twice.
    const QString other = MakePage(QStringLiteral("other.wzq"), "Other");
    m_ui.fileAnswers.push_back(other);
    ASSERT_TRUE(router->Execute(cmd::Open));
    // The new frame comes after the first in the list, which is why index 1 is the opened page
    // below.
    ASSERT_EQ(app.PageFrames().size(), 2u);
    EXPECT_EQ(app.PageFrames()[1]->GetDocument()->GetSettings().m_strTitle, "Other");
    // The page is open already, so the count stays at 2 and its existing frame becomes the active
    // one.
    app.OpenDocumentFile(saved);
    EXPECT_EQ(app.PageFrames().size(), 2u);
    EXPECT_EQ(frame->ActivePageFrame(), page);

    // A separate document loads the file, which proves that the title reached the disk.
    CVeltranoDoc check;
    ASSERT_TRUE(check.OnOpenDocument(paths::FromDiskPath(saved)));
    EXPECT_EQ(check.GetSettings().m_strTitle, "Saved title");

    // Closing asks for the modified page; Cancel keeps the program running.
    page->GetDocument()->SetModifiedFlag(TRUE);
    // Only this page is modified; the other one closes without a question.
    m_ui.messageAnswer = QMessageBox::Cancel;
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(app.PageFrames().size(), 2u);
    // Answering No discards the change and lets the frame close.
    m_ui.messageAnswer = QMessageBox::No;
    EXPECT_TRUE(frame->close());
    // Gives the event loop a turn before the list of page frames is read.
    QTest::qWait(10);
    EXPECT_TRUE(app.PageFrames().empty());
    // One question came from the cancelled close and one from the close answered with No, hence 2.
    EXPECT_EQ(m_ui.messages.filter(QStringLiteral("Save changes to")).size(), 2);
    // The bar layout was saved for the next start.
    EXPECT_FALSE(AppProfile().GetProfileString("Bar State", "State").IsEmpty());
}

TEST_F(App, ClonePageSavesACopyBesideTheOriginal)
{
    SetInt("ShowNewPage", 0);
    const QString original = MakePage(QStringLiteral("index"));   // a name without extension
    // The bytes are read before the application starts, so the comparison below catches any write
    // to the original.
    const QByteArray before = [&] { QFile f(original); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // The clone command asks which page to copy through an open dialog; it asks for no target
    // name.
    m_ui.fileAnswers.push_back(original);
    ASSERT_TRUE(app.MainFrame()->Router()->Execute(cmd::ClonePage));
    EXPECT_EQ(m_ui.fileDialogTitles.last(), QStringLiteral("Select the Page to be Cloned"));
    // The clone's name is the original's base name plus "_clone" plus the page extension: "index"
    // gives index_clone.wzq.
    const QString clone = m_pages + QStringLiteral("/index_clone.wzq");
    EXPECT_TRUE(QFile::exists(clone));
    QFile again(original);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), before);
    ASSERT_EQ(app.PageFrames().size(), 1u);
    // The frame that opens holds the copy and not the page that was selected.
    EXPECT_EQ(paths::ToDiskPath(app.PageFrames()[0]->GetDocument()->GetPathName()), clone);
    app.MainFrame()->close();
}

TEST_F(App, NewFromTemplatePutsANameWithoutExtensionInItsOwnFolder)
{
    SetInt("ShowNewPage", 0);
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    const CString templatePath = MakeTemplate("shop.kvt", "From the template");
    // Replaces the template dialog. Returning true means that a template was chosen, and its path
    // goes back through the reference.
    app.SetTemplateChooser([&](QWidget*, CString& path) {
        path = templatePath;
        return true;
    });
    m_ui.fileAnswers.push_back(m_pages + QStringLiteral("/shop"));
    ASSERT_TRUE(app.MainFrame()->Router()->Execute(cmd::NewFromTemplate));
    // A typed name without extension names a folder as well as a page: "shop" gives shop/shop.wzq.
    const QString page = m_pages + QStringLiteral("/shop/shop.wzq");
    EXPECT_TRUE(QFile::exists(page));
    ASSERT_EQ(app.PageFrames().size(), 1u);
    CVeltranoDoc* doc = app.PageFrames()[0]->GetDocument();
    EXPECT_EQ(paths::ToDiskPath(doc->GetPathName()), page);
    EXPECT_EQ(doc->GetSettings().m_strTitle, CString("From the template"));
    // The new page has already been written to disk, so it must not count as changed.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.messages.join("\n").toStdString();
    CVeltranoDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(paths::FromDiskPath(page)));
    EXPECT_EQ(saved.GetSettings().m_strTitle, CString("From the template"));
    app.MainFrame()->close();
}

// A template that cannot be read makes no page: the user is told which
// template and why, no window opens, and neither the chosen file nor its
// own folder is written (an existing page of that name stays as it was).
TEST_F(App, NewFromTemplateThatCannotBeReadSaysSoAndMakesNoPage)
{
    SetInt("ShowNewPage", 0);
    const QString damaged = m_pages + QStringLiteral("/damaged.kvt");
    {
        // The inner block closes the file, so its content is on disk before the application reads
        // it.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no template");
    }
    const QString existing = MakePage(QStringLiteral("existing.wzq"), "Kept");
    const QByteArray before = [&] { QFile f(existing); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The rows cover a template that is missing, one that is damaged, and a damaged one aimed at a
    // page that exists. The last row leaves mustNotExist empty because its target has to survive;
    // the byte comparison after the loop checks that instead.
    const struct
    {
        QString templatePath;
        QString chosen;
        QString mustNotExist;
    } cases[] = {
        {m_pages + QStringLiteral("/missing.kvt"), m_pages + QStringLiteral("/fresh"), m_pages + QStringLiteral("/fresh")},
        {damaged, m_pages + QStringLiteral("/other.wzq"), m_pages + QStringLiteral("/other.wzq")},
        {damaged, existing, QString()},
    };
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templatePath.toStdString() + " -> " + c.chosen.toStdString());
        // Messages pile up over the rows, so clearing them makes the count of 1 below apply to
        // this row alone.
        m_ui.messages.clear();
        // The chooser refers to the row of the current round, so it is set anew each time and must
        // not be called after the loop.
        app.SetTemplateChooser([&](QWidget*, CString& path) {
            path = paths::FromDiskPath(c.templatePath);
            return true;
        });
        m_ui.fileAnswers.push_back(c.chosen);
        // The command counts as executed even though it ends in an error message; failure shows
        // only in the message and the missing frame.
        ASSERT_TRUE(app.MainFrame()->Router()->Execute(cmd::NewFromTemplate));
        EXPECT_TRUE(app.PageFrames().empty());
        ASSERT_EQ(m_ui.messages.size(), 1);
        EXPECT_TRUE(m_ui.messages[0].contains(QStringLiteral("template could not be read"))) << m_ui.messages[0].toStdString();
        EXPECT_TRUE(m_ui.messages[0].contains(c.templatePath)) << m_ui.messages[0].toStdString();
        if (!c.mustNotExist.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(c.mustNotExist));
    }
    QFile again(existing);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Equal bytes show that the failed command wrote nothing to the page it was pointed at.
    EXPECT_EQ(again.readAll(), before);
    app.MainFrame()->close();
}

// Saving copies the page's pictures into the Images folder; one that
// cannot be copied is named to the user with the reason, and the page is
// saved all the same.
TEST_F(App, SaveNamesThePicturesItCouldNotCopy)
{
    SetInt("ShowNewPage", 0);
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CChildFrame* frame = app.OpenNewDocument();
    ASSERT_TRUE(frame);
    CVeltranoDoc* doc = frame->GetDocument();
    // Neither the folder nor the file exists yet. The second half of the test creates both under
    // this same path.
    const QString missing = m_home.Path() + QStringLiteral("/gone/back.gif");
    CPageSettings settings = doc->GetSettings();
    settings.m_strBackgroundImage = paths::FromDiskPath(missing);
    doc->SetSettings(settings);
    const QString page = m_pages + QStringLiteral("/pictures.wzq");
    m_ui.fileAnswers.push_back(page);
    ASSERT_TRUE(app.MainFrame()->Router()->Execute(cmd::SaveAs));
    EXPECT_TRUE(QFile::exists(page));
    // The failed copy gives exactly one message and does not stop the page file from being
    // written.
    ASSERT_EQ(m_ui.messages.size(), 1) << m_ui.messages.join("\n").toStdString();
    EXPECT_TRUE(m_ui.messages[0].contains(missing)) << m_ui.messages[0].toStdString();
    EXPECT_TRUE(m_ui.messages[0].contains(QStringLiteral("does not exist"))) << m_ui.messages[0].toStdString();

    // A picture that is there is copied without a word.
    QDir().mkpath(m_home.Path() + QStringLiteral("/gone"));
    QFile picture(missing);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // The six bytes are only a GIF signature, which is enough because the file has to be copied,
    // not displayed.
    picture.write("GIF89a");
    picture.close();
    m_ui.messages.clear();
    // This save copies the picture only if the failed attempt left the setting on the original
    // path. The page has a path by now, so no answer is queued.
    ASSERT_TRUE(app.MainFrame()->Router()->Execute(cmd::Save));
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.messages.join("\n").toStdString();
    // After a successful copy the document refers to the file in the Images folder.
    EXPECT_TRUE(doc->GetSettings().m_strBackgroundImage.Find("Images") >= 0);
    app.MainFrame()->close();
}

TEST_F(App, BarLayoutIsRestoredOnlyFromThisVersion)
{
    SetInt("ShowNewPage", 0);
    {
        // Each block ends the application before the next one starts, so the layout can pass only
        // through the profile.
        CVeltranoApp app;
        ASSERT_TRUE(app.InitInstance({}));
        // First start: the designed layout, Table hidden.
        EXPECT_TRUE(app.MainFrame()->ToolBar(cmd::BarTable)->isHidden());
        // The command toggles the bar; as it starts hidden, one call shows it. Closing the frame
        // then stores the layout.
        app.MainFrame()->Router()->Execute(cmd::ShowTableBar);
        app.MainFrame()->close();
    }
    {
        CVeltranoApp app;
        ASSERT_TRUE(app.InitInstance({}));
        // The bar is visible without any command, so the state came from the saved layout.
        EXPECT_FALSE(app.MainFrame()->ToolBar(cmd::BarTable)->isHidden());
        app.MainFrame()->close();
    }
    // A layout saved by another version is not applied.
    SetInt("VersionID", 710);
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // With the stored number changed to 710, the saved layout is passed over and the bar is hidden
    // again as on a first start.
    EXPECT_TRUE(app.MainFrame()->ToolBar(cmd::BarTable)->isHidden());
    app.MainFrame()->close();
}

TEST_F(App, FilesHandedOverOpenInTheRunningProgram)
{
    SetInt("ShowNewPage", 0);
    const QString page = MakePage(QStringLiteral("handed.wzq"));
    CVeltranoApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // The same path is handed over twice, and the second request finds the page already open, so
    // one frame results.
    app.OpenRequestedFiles({page, page});
    ASSERT_EQ(app.PageFrames().size(), 1u);
    EXPECT_EQ(paths::ToDiskPath(app.PageFrames()[0]->GetDocument()->GetPathName()), page);
    app.MainFrame()->close();
}

} // namespace
