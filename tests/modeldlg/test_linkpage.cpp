// The Link page and the favorites picker.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

#include "controls/historycombobox.h"
#include "modeldlg/favoritesdlg.h"
#include "modeldlg/linkdlg.h"
#include "platform/profile.h"
#include "testkinds.h"

namespace {

// Answers the file chooser, the favorites dialog and the style editor from preset members, so no
// window opens. A test must set favorites before it calls OnFavorites, because calling an empty
// std::function throws.
class ScriptedLinkPage : public CLinkDlg
{
public:
    QString file;
    std::function<int(CFavoritesDlg&)> favorites;
    bool stylesAccepted = false;

protected:
    QString ChooseLinkFile() override { return file; }
    int RunFavorites(CFavoritesDlg& dialog) override { return favorites(dialog); }
    bool RunStyleSheet() override { return stylesAccepted; }
};

QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Creates the parent folders first, so a nested path such as News/paper.url works directly. A
// failed assertion here leaves this helper but not the calling test, which carries on with the
// failure recorded.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The BASEURL line and the section in front are decoys: a reader has to take the URL key of the
// InternetShortcut section, not the first line that contains "URL=".
QByteArray Shortcut(const char* url)
{
    return QByteArray("[DEFAULT]\r\nBASEURL=x\r\n[InternetShortcut]\r\nURL=") + url + "\r\nIconIndex=0\r\n";
}

} // namespace

TEST(LinkPage, ChangingTheLinkTypeReplacesTheScheme)
{
    struct Case { const char* address; int type; const char* expected; };
    const Case cases[] = {
        {"mailto:ann@example.com", 3, "http://ann@example.com"},
        {"ftp://files.example.com/a.zip", 0, "file://files.example.com/a.zip"},
        {"http://www.example.com", 4, "mailto:www.example.com"},
        {"news:comp.lang", 6, "telnet:comp.lang"},
        {"telnet:host", 1, "ftp://host"},
        {"www.example.com", 3, "http://www.example.com"},
        {"", 3, "http://"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLinkDlg::ReplaceScheme(c.address, c.type), c.expected) << c.address;
}

TEST(LinkPage, BrowsedFilesBecomeRelativeLinks)
{
    // A .wzq file is linked under its .html name, while .htm and .html names are kept. Files on
    // another drive, or picked when there is no base path, shrink to the bare file name. Drive
    // paths are compared without regard to case, so D:\site and d:\SITE count as the same folder.
    struct Case { const char* file; const char* base; const char* expected; };
    const Case cases[] = {
        {"/home/u/site/contact.html", "/home/u/site/index.wzq", "contact.html"},
        {"/home/u/site/pages/about.wzq", "/home/u/site/index.wzq", "pages/about.html"},
        {"/home/u/other/a.htm", "/home/u/site/index.wzq", "../other/a.htm"},
        {"E:\\docs\\about.wzq", "D:\\site\\index.wzq", "about.html"},
        {"D:\\site\\sub\\x.html", "d:\\SITE\\index.wzq", "sub/x.html"},
        {"/home/u/a.html", "", "a.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLinkDlg::BrowsedAddress(c.file, c.base), c.expected) << c.file;

    ScriptedLinkPage page;
    // The base is the path of the page file itself, not of its folder; the link is worked out from
    // the folder that holds it.
    page.m_strBasePath = "/home/u/site/index.wzq";
    page.m_strAddress = "http://x";
    page.OnInitPage();
    page.file = QStringLiteral("/home/u/site/news.wzq");
    page.OnBrowse();
    EXPECT_EQ(page.AddressCombo()->currentText(), QStringLiteral("news.html"));
    EXPECT_TRUE(page.IsModified());
}

TEST(LinkPage, EmptyAddressStartsWithTheTypePrefix)
{
    ScriptedLinkPage page;
    page.OnInitPage();
    EXPECT_EQ(page.LinkTypeCombo()->currentText(), QStringLiteral("http:"));
    EXPECT_EQ(page.AddressCombo()->currentText(), QStringLiteral("http://"));
    // Filling in the prefix counts as a change. A page opened with a stored address, as in the
    // next test, starts unmodified.
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(Items(page.TargetCombo()), (QStringList{"_blank", "_self", "_parent", "_top"}));
}

TEST(LinkPage, AddressSelectsItsSchemeOrBookmark)
{
    CVeltranoDoc doc;
    // The link uses the name given to the constructor, "top", and not the object name "Bookmark1".
    // The box between the two bookmarks must not be listed, so two names are expected from three
    // objects.
    AddNamed(doc, new CWebBookmark("top"), "Bookmark1");
    AddNamed(doc, new TestBox, "Box");
    AddNamed(doc, new CWebBookmark("contact"), "Bookmark2");

    ScriptedLinkPage page;
    page.AddBookmarks(&doc);
    ASSERT_EQ(page.m_bookmarkNames.GetSize(), 2);
    page.m_strAddress = "#top";
    page.OnInitPage();
    EXPECT_EQ(page.BookmarkCombo()->currentText(), QStringLiteral("top"));
    EXPECT_FALSE(page.IsModified());

    page.BookmarkCombo()->setCurrentIndex(page.BookmarkCombo()->findText(QStringLiteral("contact")));
    page.OnBookmarkChange();
    EXPECT_EQ(page.AddressCombo()->currentText(), QStringLiteral("#contact"));

    ScriptedLinkPage mail;
    // Schemes are recognised without regard to case, so this selects mailto at index 4.
    mail.m_strAddress = "MAILTO:ann@example.com";
    mail.OnInitPage();
    EXPECT_EQ(mail.LinkTypeCombo()->currentIndex(), 4);

    ScriptedLinkPage unknown;
    // A scheme that is not in the list leaves the stored type as it was and the address unchanged.
    unknown.m_nLinkType = 1;
    unknown.m_strAddress = "javascript:void(0)";
    unknown.OnInitPage();
    EXPECT_EQ(unknown.LinkTypeCombo()->currentIndex(), 1);
    EXPECT_EQ(unknown.AddressCombo()->currentText(), QStringLiteral("javascript:void(0)"));
}

TEST(LinkPage, StyleListAndItsVisibility)
{
    CVeltranoDoc doc;
    // This is a copy, so a change to it reaches the document through SetSettings and not before.
    // The later removal of a style follows the same two steps.
    CPageSettings settings = doc.GetSettings();
    CHyperLinkStyle nav;
    nav.m_strName = "nav";
    settings.m_styles.Add(nav);
    nav.m_strName = "footer";
    settings.m_styles.Add(nav);
    doc.SetSettings(settings);

    ScriptedLinkPage page;
    page.m_pDocument = &doc;
    page.m_strAddress = "http://x";
    page.m_strStyleName = "footer";
    page.OnInitPage();
    // "None" takes index 0, so a style sits one place further down than in the settings array.
    // Choosing "None" is stored as an empty name.
    EXPECT_EQ(Items(page.StyleCombo()), (QStringList{"None", "nav", "footer"}));
    EXPECT_EQ(page.StyleCombo()->currentText(), QStringLiteral("footer"));
    page.StyleCombo()->setCurrentIndex(0);
    page.OnStyleChange();
    EXPECT_TRUE(page.m_strStyleName.IsEmpty());

    // After Edit Styles the list is filled again; a style that is gone falls back to None.
    page.StyleCombo()->setCurrentIndex(1);
    page.OnStyleChange();
    // Removes "nav", the style just chosen at index 1. After the refill "footer" stands at that
    // index, so a selection kept by position would silently pick the wrong style; the expected
    // result is "None".
    settings.m_styles.RemoveAt(0);
    doc.SetSettings(settings);
    page.stylesAccepted = true;
    page.OnEditStyles();
    EXPECT_EQ(Items(page.StyleCombo()), (QStringList{"None", "footer"}));
    EXPECT_EQ(page.StyleCombo()->currentIndex(), 0);

    ScriptedLinkPage hidden;
    // Set before OnInitPage, which is where the list and the control id_380 beside it are hidden.
    hidden.m_bShowStyle = FALSE;
    hidden.OnInitPage();
    EXPECT_TRUE(hidden.StyleCombo()->isHidden());
    EXPECT_TRUE(hidden.findChild<QWidget*>(QStringLiteral("id_380"))->isHidden());
}

TEST(LinkPage, ApplyReadsTheControlsAndRemembersTheAddress)
{
    {
        // The inner block destroys this page before the next one is made, so the address can reach
        // the second page just through the stored history, not through shared controls.
        ScriptedLinkPage page;
        page.m_strAddress = "http://a.example.com";
        page.OnInitPage();
        page.AddressCombo()->setEditText(QStringLiteral("http://b.example.com/page"));
        page.TargetCombo()->setEditText(QStringLiteral("_top"));
        page.OnApply();
        EXPECT_EQ(page.m_strAddress, "http://b.example.com/page");
        EXPECT_EQ(page.m_strTarget, "_top");
        EXPECT_EQ(page.m_nLinkType, 3);
    }
    ScriptedLinkPage next;
    next.OnInitPage();
    // Checks that the address is somewhere in the list, not at a fixed place, since the history
    // may hold other entries as well.
    EXPECT_GE(next.AddressCombo()->findText(QStringLiteral("http://b.example.com/page")), 0);
}

TEST(LinkPage, FavoritesResultBecomesTheAddress)
{
    ScriptedLinkPage page;
    page.m_strAddress = "http://old";
    page.OnInitPage();
    page.favorites = [](CFavoritesDlg& d) {
        d.m_strResult = "http://fav.example.com/";
        return QDialog::Accepted;
    };
    page.OnFavorites();
    EXPECT_EQ(page.AddressCombo()->currentText(), QStringLiteral("http://fav.example.com/"));
    // The result is filled in although the dialog is rejected, so the page has to go by the return
    // code and not by whether m_strResult is empty.
    page.favorites = [](CFavoritesDlg& d) {
        d.m_strResult = "http://other";
        return QDialog::Rejected;
    };
    page.OnFavorites();
    EXPECT_EQ(page.AddressCombo()->currentText(), QStringLiteral("http://fav.example.com/"));
}

TEST(Favorites, TreeHoldsFoldersFirstThenSortedLinks)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    WriteFile(root + "/beta.url", Shortcut("http://beta.example.com/"));
    // These two names differ in case, as do their extensions, so both must be recognised as links.
    // They need a file system that tells case apart; otherwise the second write would replace the
    // first file.
    WriteFile(root + "/Alpha.url", Shortcut("http://alpha1/"));
    WriteFile(root + "/alpha.URL", Shortcut("http://alpha2/"));
    WriteFile(root + "/notes.txt", "not a link");
    WriteFile(root + "/nourl.url", "[InternetShortcut]\r\nIconIndex=1\r\n");
    WriteFile(root + "/News/paper.url", Shortcut("http://paper/"));
    QDir().mkpath(root + "/Empty");

    CFavoritesDlg dialog;
    dialog.SetFolder(CString(root.toStdString()));
    dialog.InitDialog();
    QTreeWidget* tree = dialog.Tree();
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << tree->topLevelItem(i)->text(0);
    // Alpha and alpha keep the order the folder listing gave them.
    ASSERT_EQ(top.size(), 6);
    // An empty folder is still shown, and folders stand before links whatever their names: "News"
    // comes ahead of "alpha".
    EXPECT_EQ(top.mid(0, 2), (QStringList{"Empty", "News"}));
    EXPECT_EQ(top.mid(4), (QStringList{"beta", "nourl"}));
    EXPECT_EQ(QStringList(top.mid(2, 2)).join(',').toLower(), QStringLiteral("alpha,alpha"));
    ASSERT_EQ(tree->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
    // Counts the two alphas, beta, nourl and the paper link inside News. The shortcut without a
    // URL keeps its entry, while notes.txt gets none.
    EXPECT_EQ(dialog.Addresses().GetSize(), 5);

    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    dialog.accept();
    EXPECT_EQ(dialog.m_strResult, "http://paper/");

    CFavoritesDlg folder;
    folder.SetFolder(CString(root.toStdString()));
    folder.InitDialog();
    folder.Tree()->setCurrentItem(folder.Tree()->topLevelItem(0));
    // Accepting with a folder selected must give an empty result, since a folder has no address.
    folder.accept();
    EXPECT_TRUE(folder.m_strResult.IsEmpty());

    CFavoritesDlg empty;
    empty.SetFolder(CString((root + "/missing").toStdString()));
    empty.InitDialog();
    EXPECT_EQ(empty.Tree()->topLevelItemCount(), 0);
}

TEST(Favorites, FoldersReachedAgainThroughLinksAreWalkedOnce)
{
    // Each folder holds one link; "loop" is a link back to a folder above it
    // (the top itself, or the top from its subfolder). A link to a real
    // folder outside the tree is walked as any other.
    struct Case { const char* what; const char* loop; QStringList path; };
    const Case cases[] = {
        {"a link to itself", "/Self", {"Self"}},
        {"a link from a subfolder up", "/Sub/Up", {"Sub", "Up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir, outside;
        const QString root = dir.path();
        WriteFile(root + "/top.url", Shortcut("http://top/"));
        WriteFile(root + "/Sub/inner.url", Shortcut("http://inner/"));
        WriteFile(outside.path() + "/far.url", Shortcut("http://far/"));
        // The links come after the files, because /Sub has to exist before a link can be made
        // inside it.
        ASSERT_TRUE(QFile::link(root, root + c.loop));
        ASSERT_TRUE(QFile::link(outside.path(), root + "/Elsewhere"));

        CFavoritesDlg dialog;
        dialog.SetFolder(CString(root.toStdString()));
        dialog.InitDialog();
        const CStringArray& addresses = dialog.Addresses();
        QStringList found;
        for (int i = 0; i < addresses.GetSize(); ++i)
            found << QString::fromStdString(addresses[i].str());
        found.sort();
        EXPECT_EQ(found.join(' ').toStdString(), "http://far/ http://inner/ http://top/");

        // The link back up shows as an empty folder.
        QTreeWidgetItem* loop = nullptr;
        QTreeWidget* tree = dialog.Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == c.path.front())
                loop = tree->topLevelItem(i);
        // Goes down the tree one name at a time: for {"Sub", "Up"} the loop above found Sub, and
        // this one looks for Up among its children. The pointer is reset at each level, so a
        // missing name ends in null and fails the assertion below instead of leaving the parent to
        // be checked.
        for (int level = 1; loop && level < c.path.size(); ++level) {
            QTreeWidgetItem* parent = loop;
            loop = nullptr;
            for (int i = 0; i < parent->childCount(); ++i)
                if (parent->child(i)->text(0) == c.path[level])
                    loop = parent->child(i);
        }
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(loop->childCount(), 0);
    }
}

TEST(Favorites, FolderComesFromTheSetting)
{
    // Expects a profile without this setting, which is why the value is deleted again at the end.
    // The checks are EXPECTs, so that cleanup runs even when one of them fails.
    EXPECT_TRUE(CFavoritesDlg::ConfiguredFolder().IsEmpty());
    AppProfile().WriteProfileString("Settings", CFavoritesDlg::kFolderSetting, CString("/somewhere/favs"));
    EXPECT_EQ(CFavoritesDlg::ConfiguredFolder(), "/somewhere/favs");
    AppProfile().DeleteValue("Settings", CFavoritesDlg::kFolderSetting);
}
