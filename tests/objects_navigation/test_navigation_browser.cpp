// The generated menus in a real browser engine, driven by DOM events:
// hovering a menu-bar entry opens its submenu below it, clicking an entry
// follows its link; choosing a go-menu entry (and pressing its button when
// it has one) follows the entry's link.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "model/veltranodoc.h"
#include "navigation_env.h"
#include "objects/navigation/webgomenu.h"
#include "objects/navigation/webmenubar.h"
#include "objects/navigation/webnavigationbar.h"
#include "output/publishcommand.h"
#include "platform/paths.h"

using namespace nav_test;

namespace {

// Turns the engine's asynchronous loads and scripts into blocking calls. Each helper starts the
// work, spins a local event loop and returns when the engine's signal or callback quits that loop,
// or when 30 seconds have passed. The view is sized and shown at once, so the positions the tests
// measure come from a page laid out in a 900 by 600 window.
class Browser
{
public:
    Browser()
    {
        m_view.resize(900, 600);
        m_view.show();
    }
    // Runs action (null: none) and waits for the next page load to end.
    bool WaitForLoad(const std::function<void()>& action)
    {
        bool finished = false;
        QEventLoop loop;
        // Connected before the action runs, so even a load that ends at once is caught. The
        // success flag of the signal is ignored: a true result means only that some load ended,
        // which is why the tests go on to check the file name or the page's content.
        const auto connection = QObject::connect(m_view.page(), &QWebEnginePage::loadFinished, &loop,
                                                 [&](bool) {
                                                     finished = true;
                                                     loop.quit();
                                                 });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (action)
            action();
        loop.exec();
        QObject::disconnect(connection);
        return finished;
    }
    bool Load(const QString& path)
    {
        return WaitForLoad([&] { m_view.load(QUrl::fromLocalFile(path)); });
    }
    QVariant Run(const QString& script)
    {
        // Stays an invalid QVariant if no answer comes in time, and that converts to false, 0 or
        // an empty string, so a check that expects a positive answer fails instead of hanging.
        QVariant result;
        QEventLoop loop;
        m_view.page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        return result;
    }
    // Runs a script that makes the page navigate and waits for the new page.
    bool Navigate(const QString& script)
    {
        // No result callback is given, since the page that runs the script is about to be
        // replaced; the end of the next load is the only answer waited for.
        return WaitForLoad([&] { m_view.page()->runJavaScript(script); });
    }
    QString FileName() const { return m_view.url().fileName(); }

private:
    QWebEngineView m_view;
};

// A page holding a horizontal menu bar and two go menus, published into a
// folder together with the pages the links lead to.
class MenusInBrowser : public testing::Test
{
protected:
    // The order matters: the folder is known only after publishing, so the link targets are
    // written afterwards, and the published page is loaded last, when each link has a file to lead
    // to.
    void SetUp() override
    {
        doc.AddView(&view);
        bar = new CWebMenuBar(CRect(20, 10, 300, 40));
        doc.AddObject(bar);
        CMenuBarItemArray items;
        // Products has children but no address, while Home below has an address and no children,
        // so one bar covers both opening a submenu and following a main entry.
        CMenuBarItem products;
        products.m_strText = products.m_strDescription = "Products";
        CMenuBarItem tea;
        tea.m_strText = tea.m_strDescription = "Green tea";
        tea.m_strURL = "tea.html";
        products.m_subItems.Add(tea);
        CMenuBarItem split;
        split.m_strText = CMenuBarItem::kSeparatorText;
        products.m_subItems.Add(split);
        CMenuBarItem home;
        home.m_strText = home.m_strDescription = "Home";
        home.m_strURL = "home.html";
        items.Add(products);
        items.Add(home);
        bar->SetItems(items);

        for (int i = 0; i < 2; ++i) {
            auto* menu = new CWebGoMenu(CRect(40 + 250 * i, 300, 240 + 250 * i, 325));
            doc.AddObject(menu);
            CStringArray entries;
            entries.Add(i == 0 ? "Cups|cups.html|_self" : "Pots|pots.html|");
            menu->SetEntries(entries);
            // The index doubles as the flag: menu 0 has no button and follows a choice at once,
            // menu 1 gets a button and waits for it.
            menu->SetUseButton(i);
            menus[i] = menu;
        }
        out = WritePublishFolder(doc, FALSE);
        ASSERT_FALSE(out.folder.IsEmpty());
        for (const CString& e : out.errors)
            ADD_FAILURE() << e.str();
        // Each stub page carries its own base name as title, so a test can tell from
        // document.title that the target itself was loaded and not just that the address changed.
        for (const char* name : {"tea", "home", "cups", "pots"}) {
            QFile page(paths::ToDiskPath(paths::Join(out.folder, CString(name) + ".html")));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write(QByteArray("<html><head><title>") + name + "</title></head><body></body></html>");
        }
        ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    }
    // Members are destroyed in reverse order, so view goes before doc; the document is made to
    // drop its pointer to the view while both still exist.
    void TearDown() override { doc.RemoveView(&view); }

    CVeltranoDoc doc;
    FakeView view;
    CWebMenuBar* bar = nullptr;
    CWebGoMenu* menus[2] = {};
    PublishFolder out;
    Browser browser;
};

// The script that finds an entry whose class begins with cls (any of its
// states: plain, Hover, Active) and whose text holds the words.
QString Find(const char* cls, const char* words)
{
    // Gives a script expression, not an element, so it is evaluated afresh wherever it is pasted
    // in. That and the prefix match keep it working after the entry's class changes from
    // MenuBarMenuBar1MainItem to MenuBarMenuBar1MainItemHover. Without a match it yields
    // undefined, which the tests catch with != null. The words land in a quoted script string, so
    // they must hold no single quote.
    return QStringLiteral("Array.from(document.querySelectorAll('[class^=%1]'))"
                          ".find(e => e.textContent.indexOf('%2') >= 0)")
        .arg(cls, words);
}

} // namespace

TEST_F(MenusInBrowser, HoverOpensTheSubmenuAndAClickFollowsTheLink)
{
    const QString item = Find("MenuBarMenuBar1MainItem", "Products");
    ASSERT_TRUE(browser.Run(item + " != null").toBool()) << "the bar was drawn";
    EXPECT_EQ(browser.Run("document.querySelector('.MenuBarMenuBar1SubMenu') == null").toBool(), true)
        << "submenus are made when first opened";

    browser.Run(item + ".dispatchEvent(new MouseEvent('mouseover', {bubbles: true}))");
    EXPECT_EQ(browser.Run("getComputedStyle(document.querySelector('.MenuBarMenuBar1SubMenu')).visibility").toString(),
              "visible");
    // The submenu opens right below the entry, at its left edge.
    const QVariantList boxes =
        browser
            .Run("(function(){var i=" + item +
                 ".getBoundingClientRect();var s=document.querySelector('.MenuBarMenuBar1SubMenu')"
                 ".getBoundingClientRect();return [Math.round(i.left),Math.round(i.bottom),Math.round(s.left),"
                 "Math.round(s.top)];})()")
            .toList();
    // The order is entry left, entry bottom, submenu left, submenu top, rounded because a layout
    // may fall on fractions of a pixel. A failed script gives an empty list, so the size is
    // asserted before indexing.
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[2].toInt(), boxes[0].toInt());
    EXPECT_EQ(boxes[3].toInt(), boxes[1].toInt());
    EXPECT_EQ(browser.Run(item + ".className").toString(), "MenuBarMenuBar1MainItemHover");
    EXPECT_TRUE(browser.Run("document.querySelector('.MenuBarMenuBar1SubMenu div.MenuBarMenuBar1MenuSplit') != null")
                    .toBool())
        << "the separator row";

    // Leaving the bar closes the submenu after the theme's delay.
    browser.Run(item + ".dispatchEvent(new MouseEvent('mouseout', {bubbles: true}))");
    // A running event loop rather than a sleep lets the view go on processing its events
    // meanwhile. The 400 ms must stay longer than the theme's closing delay, or the hidden check
    // comes too early.
    QEventLoop wait;
    QTimer::singleShot(400, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(browser.Run("getComputedStyle(document.querySelector('.MenuBarMenuBar1SubMenu')).visibility").toString(),
              "hidden");

    browser.Run(item + ".dispatchEvent(new MouseEvent('mouseover', {bubbles: true}))");
    ASSERT_TRUE(browser.Navigate(Find("MenuBarMenuBar1MenuItem", "Green") +
                                 ".dispatchEvent(new MouseEvent('click', {bubbles: true}))"));
    EXPECT_EQ(browser.FileName(), "tea.html");
    EXPECT_EQ(browser.Run("document.title").toString(), "tea");
}

TEST_F(MenusInBrowser, AMainEntryWithALinkNavigates)
{
    ASSERT_TRUE(browser.Navigate(Find("MenuBarMenuBar1MainItem", "Home") + ".click()"));
    EXPECT_EQ(browser.FileName(), "home.html");
}

TEST_F(MenusInBrowser, ChoosingAGoMenuEntryNavigates)
{
    const QString form = QStringLiteral("document.forms['GoMenuForm%1']").arg(menus[0]->GetId());
    // The go menu's block stands at its rectangle.
    const QVariantList box =
        browser.Run("(function(){var r=" + form + ".parentNode.getBoundingClientRect();return [r.left,r.top];})()")
            .toList();
    ASSERT_EQ(box.size(), 2);
    EXPECT_EQ(box[0].toInt(), 40);
    EXPECT_EQ(box[1].toInt(), 300);
    // Setting selectedIndex from a script raises no change event, so the event is sent by hand.
    // Index 1 picks Cups although the menu was given one entry: the list shows another option
    // ahead of the entries.
    ASSERT_TRUE(browser.Navigate(form + ".GoMenu.selectedIndex = 1;" + form +
                                 ".GoMenu.dispatchEvent(new Event('change'));"));
    EXPECT_EQ(browser.FileName(), "cups.html");
}

TEST_F(MenusInBrowser, TheButtonFollowsTheChosenEntry)
{
    const QString form = QStringLiteral("document.forms['GoMenuForm%1']").arg(menus[1]->GetId());
    // Run is used and not Navigate, since no load should start here. Reading selectedIndex back as
    // 1 afterwards shows that the same page is still there with its choice.
    browser.Run(form + ".GoMenu.selectedIndex = 1;" + form + ".GoMenu.dispatchEvent(new Event('change'));");
    EXPECT_EQ(browser.Run(form + ".GoMenu.selectedIndex").toInt(), 1) << "choosing alone does not follow the link";
    ASSERT_TRUE(browser.Navigate(form + ".querySelector('input[type=button]').click()"));
    EXPECT_EQ(browser.FileName(), "pots.html");
}

// A vertical bar drawn with a theme folder: the theme's files travel with
// the page and its submenus open to the right of their entries.
TEST(ThemedMenuInBrowser, VerticalBarOpensSubmenusToTheRight)
{
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    auto* bar = new CWebMenuBar(CRect(30, 30, 200, 120));
    doc.AddObject(bar);
    CMenuBarItem shop;
    shop.m_strText = shop.m_strDescription = "Shop";
    CMenuBarItem cart;
    cart.m_strText = cart.m_strDescription = "Cart";
    cart.m_strURL = "cart.html";
    shop.m_subItems.Add(cart);
    CMenuBarItemArray items;
    items.Add(shop);
    bar->SetItems(items);
    bar->SetOrientation(1);
    bar->SetTheme("Classic");
    const PublishFolder out = WritePublishFolder(doc, FALSE);
    // Detached before the first ASSERT, because a failed one leaves the test at once and would
    // destroy view while doc still points to it.
    doc.RemoveView(&view);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty());
    EXPECT_FALSE(ReadFile(paths::ToDiskPath(paths::Join(out.folder, "Classic/theme.css"))).isEmpty());

    Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    // With a theme the class names begin with the theme's name, not with the bar's own as in
    // MenuBarMenuBar1MainItem.
    const QString item = Find("ClassicMainItem", "Shop");
    ASSERT_TRUE(browser.Run(item + " != null").toBool());
    browser.Run(item + ".dispatchEvent(new MouseEvent('mouseover', {bubbles: true}))");
    const QVariantList boxes =
        browser
            .Run("(function(){var i=" + item +
                 ".getBoundingClientRect();var d=document.querySelector('.ClassicSubMenu');"
                 "var s=d.getBoundingClientRect();return [Math.round(i.right),Math.round(i.top),"
                 "Math.round(s.left),Math.round(s.top),getComputedStyle(d).visibility];})()")
            .toList();
    ASSERT_EQ(boxes.size(), 5);
    EXPECT_EQ(boxes[2].toInt(), boxes[0].toInt());
    EXPECT_EQ(boxes[3].toInt(), boxes[1].toInt());
    EXPECT_EQ(boxes[4].toString(), "visible");
    // The theme's style sheet reached the page: the bar has its grey face.
    EXPECT_EQ(browser.Run("getComputedStyle(document.querySelector('.ClassicMenu')).backgroundColor").toString(),
              "rgb(212, 208, 200)");
}

// A navigation bar whose mouse-over look differs: moving the pointer over a
// button swaps its picture, moving it away restores it.
TEST(NavigationBarInBrowser, PointerSwapsAndRestoresTheButtonPicture)
{
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    auto* bar = new CWebNavigationBar(CRect(20, 20, 30, 30));
    doc.AddObject(bar);
    CStringArray buttons;
    buttons.Add("Home|home.html|||");
    buttons.Add("Shop|shop.html|||");
    bar->SetButtons(buttons);
    bar->SetHoverColor(RGB(200, 0, 0));
    bar->SetRect(CRect(20, 20, 30, 30), &view);
    const PublishFolder out = WritePublishFolder(doc, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    for (const CString& e : out.errors)
        ADD_FAILURE() << e.str();
    const CString picture = CWebNavigationBar::Field(bar->GetButtons()[1], 4);
    const QString id = paths::ToDiskPath(CWebNavigationBar::PictureId(picture));
    ASSERT_FALSE(id.isEmpty());
    Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    const QString img = QStringLiteral("document.getElementById('%1')").arg(id);
    // getAttribute returns the address as written in the page; the src property would give the
    // resolved file address, which does not equal the bare picture name.
    const QString src = img + ".getAttribute('src')";
    EXPECT_EQ(browser.Run(src).toString(), paths::ToDiskPath(picture));
    // The picture is loaded at the button's size.
    EXPECT_EQ(browser.Run(img + ".naturalWidth").toInt(), 124);
    browser.Run(img + ".dispatchEvent(new MouseEvent('mouseover', {bubbles: true}))");
    EXPECT_EQ(browser.Run(src).toString(), paths::ToDiskPath(CWebNavigationBar::OverName(picture)));
    browser.Run(img + ".dispatchEvent(new MouseEvent('mouseout', {bubbles: true}))");
    EXPECT_EQ(browser.Run(src).toString(), paths::ToDiskPath(picture));
    doc.RemoveView(&view);
}
