// The menu bar's record, its generated script and style block, its layout
// on the canvas and the files it writes beside the page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "model/veltranodoc.h"
#include "navigation_env.h"
#include "objects/navigation/webmenubar.h"
#include "output/pagescripts.h"
#include "output/publishcommand.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "platform/textmetrics.h"
#include "platform/userfolders.h"

using namespace nav_test;

namespace {

CMenuBarItem Item(const char* text, const char* url = "", const char* target = "")
{
    CMenuBarItem item;
    item.m_strText = text;
    // The description takes the same text; the script shows it as the last value of each item,
    // where blanks are kept.
    item.m_strDescription = text;
    item.m_strURL = url;
    item.m_strTarget = target;
    return item;
}

// A separator is an ordinary item that is known only by its text.
CMenuBarItem Split() { return Item(CMenuBarItem::kSeparatorText); }

// Home, Products (a child with an apostrophe and a blank, a separator, a
// bare "http://"), a separator, and a mail link.
CMenuBarItemArray SampleItems()
{
    CMenuBarItemArray items;
    items.Add(Item("Home", "index.html"));
    CMenuBarItem products = Item("Products");
    products.m_subItems.Add(Item("Item's A", "a.html", "_blank"));
    products.m_subItems.Add(Split());
    // An address that is nothing but its scheme counts as no link, in capitals too, and the script
    // then says null.
    products.m_subItems.Add(Item("B", "HTTP://"));
    items.Add(products);
    items.Add(Split());
    items.Add(Item("Mail", "mailto:me@example.org"));
    return items;
}

// The two places for links are left open, because only they differ between page and preview. An
// item without a target gets _self. Apostrophes are escaped in text and description alike, but
// only the text has its blanks turned into &nbsp;.
const char* const kItemArray =
    "<script type=\"text/javascript\">\r\n<!--\r\nvar jvMenuMenuBar1 =\r\n[\r\n"
    "\t[null, 'Home', '%s', '_self', 'Home'],\r\n"
    "\t[null, 'Products', null, '_self', 'Products',\r\n"
    "\t\t[null, 'Item\\'s&nbsp;A', '%s', '_blank', 'Item\\'s A'],\r\n"
    "\t\t_cmSplit,\r\n"
    "\t\t[null, 'B', null, '_self', 'B']\r\n"
    "\t],\r\n"
    "\t_cmSplit,\r\n"
    "\t[null, 'Mail', 'mailto:me@example.org', '_self', 'Mail']\r\n"
    "];\r\n-->\r\n</script>\r\n";

const char* const kDefaultTheme =
    "<div id=\"MenuIDMenuBar1\"></div>\r\n"
    "<script type=\"text/javascript\">\r\n<!--\r\n"
    "var cmMenuBarMenuBar1 =\r\n{\r\n"
    "   mainFolderLeft: '',\r\n   mainFolderRight: '',\r\n   mainItemLeft: '',\r\n   mainItemRight: '',\r\n"
    "   folderLeft: '',\r\n   folderRight: '',\r\n   itemLeft: '',\r\n   itemRight: '',\r\n"
    "   mainSpacing: 0,\r\n   subSpacing: 0,\r\n   delay: 100,\r\n   offsetSubAdjust: [0, -1]\r\n};\r\n"
    "var cmMenuBarMenuBar1HSplit = [_cmNoClick, '<td colspan=\"3\"><div class=\"MenuBarMenuBar1MenuSplit\"></div>"
    "</td>'];\r\n"
    "var cmMenuBarMenuBar1MainHSplit = [_cmNoClick, '<td colspan=\"3\"><div class=\"MenuBarMenuBar1MenuSplit\">"
    "</div></td>'];\r\n"
    "var cmMenuBarMenuBar1MainVSplit = [_cmNoClick, '<div class=\"MenuBarMenuBar1MenuVSplit\">|</div>'];\r\n\r\n";

const char* const kDraw = "cmDraw('MenuIDMenuBar1', jvMenuMenuBar1, 'hbr', cmMenuBarMenuBar1, 'MenuBarMenuBar1');\r\n"
                          "-->\r\n</script>\r\n";

class MenuBarTest : public testing::Test
{
protected:
    // The name is fixed because it is part of every variable, id and class in the generated code.
    // The bar belongs to no document.
    MenuBarTest() : bar(CRect(10, 20, 200, 60)) { bar.SetName("MenuBar1"); }
    CWebMenuBar bar;
};

} // namespace

TEST_F(MenuBarTest, ConstructorDefaults)
{
    EXPECT_EQ(bar.GetTypeName(), "MenuBar");
    EXPECT_EQ(bar.GetTypeCode(), 0);
    // A COLORREF keeps red in its lowest byte, so 0xF4BE97 is red 0x97, green 0xBE and blue 0xF4,
    // written #97BEF4 in the style block.
    EXPECT_EQ(bar.GetOwnBackColor(), 0xF4BE97u);
    EXPECT_EQ(bar.GetHorzAlign(), 0);
    EXPECT_EQ(bar.GetVertAlign(), 0);
    EXPECT_EQ(bar.GetTheme(), "Default");
    EXPECT_EQ(bar.GetFontSize(), 12);
    EXPECT_EQ(bar.GetNormalFont().face, "Arial");
    EXPECT_TRUE(bar.IsDivWrapped());
    EXPECT_EQ(bar.GetPageNeeds(), static_cast<DWORD>(NeedMenuBar));
}

TEST_F(MenuBarTest, ScriptOfTheItemTreeInPageAndPreview)
{
    bar.SetItems(SampleItems());
    const CString page = bar.GetHTML(TRUE, FALSE);
    // The bare code has three parts in a fixed order: the item array, the theme's settings and the
    // draw call, which names both of them.
    EXPECT_EQ(page, CString::Formatted(kItemArray, "index.html", "a.html") + kDefaultTheme + kDraw);
    // A preview sends links without a scheme to the stand-in page; mailto: keeps its own.
    const CString preview = bar.GetHTML(TRUE, TRUE);
    EXPECT_EQ(preview, CString::Formatted(kItemArray, "nolinks.html", "nolinks.html") + kDefaultTheme + kDraw);
}

TEST_F(MenuBarTest, UserHtmlAroundTheBarUnlessBare)
{
    bar.SetHtmlBefore("<!--b-->");
    bar.SetHtmlAfter("<!--a-->");
    // Text meant for the inside of a tag is dropped for a menu bar.
    bar.SetHtmlInside("never");
    const CString html = bar.GetHTML(FALSE, FALSE);
    EXPECT_EQ(html.Left(8), "<!--b-->");
    EXPECT_EQ(html.Right(8), "<!--a-->");
    EXPECT_LT(html.Find("never"), 0);
    EXPECT_EQ(bar.GetHTML(TRUE, FALSE).Left(8), "<script ");
}

TEST_F(MenuBarTest, EmptyBarThemesOrientationAndEffects)
{
    // Without items the opening "[" loses its line end.
    const CString empty = "<script type=\"text/javascript\">\r\n<!--\r\nvar jvMenuMenuBar1 =\r\n[\r\n];\r\n-->\r\n</";
    // Only the beginning is compared, because the theme and the draw call follow as usual even
    // when there are no items.
    EXPECT_EQ(bar.GetHTML(TRUE, FALSE).Left(empty.GetLength()), empty);

    struct Case
    {
        int orientation;
        const char* theme;
        int effect;
        const char* effectLine;   // null: none
        const char* draw;
    } cases[] = {
        {0, "Default", 1, "cmMenuBarMenuBar1.effect = new CMFadingEffect(30, 50);\r\n",
         "cmDraw('MenuIDMenuBar1', jvMenuMenuBar1, 'hbr', cmMenuBarMenuBar1, 'MenuBarMenuBar1');\r\n"},
        {1, "Default", 2, "cmMenuBarMenuBar1.effect = new CMSlidingEffect(8);\r\n",
         "cmDraw('MenuIDMenuBar1', jvMenuMenuBar1, 'vbr', cmMenuBarMenuBar1, 'MenuBarMenuBar1');\r\n"},
        {1, "Classic", 1, nullptr, "cmDraw('MenuIDMenuBar1', jvMenuMenuBar1, 'vbr', cmClassic, 'Classic');\r\n"},
        // A stored name that is not a bare folder name falls back to the built-in theme.
        {0, "..\\..\\x", 0, nullptr,
         "cmDraw('MenuIDMenuBar1', jvMenuMenuBar1, 'hbr', cmMenuBarMenuBar1, 'MenuBarMenuBar1');\r\n"},
    };
    for (const Case& c : cases) {
        // One bar is used for all cases, so each case sets all three values and nothing carries
        // over from the one before.
        bar.SetOrientation(c.orientation);
        bar.SetTheme(c.theme);
        bar.SetEffect(c.effect);
        const CString html = bar.GetHTML(TRUE, FALSE);
        SCOPED_TRACE(c.theme);
        EXPECT_GE(html.Find(c.draw), 0) << html.str();
        // An effect appears only with the built-in theme: the Classic case asks for effect 1 and
        // still gets none.
        EXPECT_EQ(html.Find(".effect = new") >= 0, c.effectLine != nullptr);
        if (c.effectLine) {
            // The effect is assigned to the theme's variable, so its line has to stand after that
            // variable and directly before the draw call.
            EXPECT_GE(html.Find(CString(c.effectLine) + "cmDraw("), 0);
        }
        // The settings variable is written only when the draw call uses it; a theme from a folder
        // brings its own.
        EXPECT_EQ(html.Find("var cmMenuBarMenuBar1 =") >= 0, CString(c.draw).Find("cmMenuBar") >= 0);
    }
}

TEST_F(MenuBarTest, LinksAndTargetsStayDataInTheScript)
{
    CMenuBarItemArray items;
    // An apostrophe would end the script's string, and a backslash at the end would escape the
    // closing quote, so both get a backslash in front.
    items.Add(Item("Q", "a.html?x=');alert(1);//\\", "w'\\"));
    items.Add(Item("S", "x</script><b>"));
    bar.SetItems(items);
    const CString html = bar.GetHTML(TRUE, FALSE);
    EXPECT_GE(html.Find("\t[null, 'Q', 'a.html?x=\\');alert(1);//\\\\', 'w\\'\\\\', 'Q'],\r\n"), 0) << html.str();
    // A browser ends the script at the first closing tag, even inside a string. The added
    // backslash breaks up the tag and leaves the string's value unchanged.
    EXPECT_GE(html.Find("'x<\\/script><b>'"), 0);
    // The first closing tag found must be the array's own, the one followed by the menu's div.
    EXPECT_EQ(html.Find("</script>"), html.Find("</script>\r\n<div id="));
}

TEST_F(MenuBarTest, DefaultStyleBlock)
{
    const CString expected =
        "<style type=\"text/css\">\r\n"
        ".MenuBarMenuBar1Menu,.MenuBarMenuBar1SubMenuTable\r\n{\r\n"
        "   font-family: Arial, arial, sans-serif;\r\n   font-size:16px;\r\n   color: #000000;\r\n"
        "   background-color: #97BEF4;\r\n   font-weight: normal;\r\n   padding: 0;\r\n   border: 0;\r\n"
        "   cursor: pointer;\r\n}\r\n"
        ".MenuBarMenuBar1SubMenu\r\n{\r\n   position: absolute;\r\n   visibility: hidden;\r\n   border: 0;\r\n"
        "   padding: 0;\r\n}\r\n"
        ".MenuBarMenuBar1SubMenuTable\r\n{\r\n   border-top:  1px solid white;\r\n}\r\n"
        ".MenuBarMenuBar1Menu td\r\n{\r\n   padding:\t0px 3px 0px 3px;\r\n}\r\n"
        ".MenuBarMenuBar1SubMenuTable td\r\n{\r\n   white-space: nowrap;\r\n}\r\n"
        ".MenuBarMenuBar1MainItem,.MenuBarMenuBar1MainItemHover,.MenuBarMenuBar1MainItemActive,\r\n"
        ".MenuBarMenuBar1MenuItem,.MenuBarMenuBar1MenuItemHover,.MenuBarMenuBar1MenuItemActive\r\n{\r\n"
        "   white-space: nowrap;\r\n}\r\n"
        ".MenuBarMenuBar1MainItemHover,.MenuBarMenuBar1MainItemActive,\r\n"
        ".MenuBarMenuBar1MenuItemHover,.MenuBarMenuBar1MenuItemActive\r\n{\r\n"
        "   color: #FFFFFF;\r\n   background-color: #97BEF4;\r\n   font-weight: normal;\r\n   font-size: 16px;\r\n"
        "}\r\n"
        "td.MenuBarMenuBar1MenuSplit\r\n{\r\n   overflow:\thidden;\r\n   background-color:\tinherit;\r\n}\r\n"
        "div.MenuBarMenuBar1MenuSplit\r\n{\r\n   height: 1px;\r\n   margin: 1px 0px 1px 0px;\r\n"
        "   overflow:\thidden;\r\n   background-color:\tinherit;\r\n   border-top: 1px solid #000000;\r\n}\r\n"
        ".MenuBarMenuBar1MenuVSplit\r\n{\r\n   display:\tblock;\r\n   width: 1px;\r\n"
        "   margin: 0px 3px 0px 3px;\r\n   overflow: hidden;\r\n   background-color: inherit;\r\n"
        "   border-right: 1px solid #000000;\r\n}\r\n"
        "</style>\r\n";
    // 12 points are 12 * 96 / 72 = 16 pixels. The hover background equals the normal one by
    // default, so only the text colour changes under the mouse.
    EXPECT_EQ(bar.GetHeadCode(), expected);
}

TEST_F(MenuBarTest, StyleBlockFontsPicturesAndTransparency)
{
    MenuBarStyle style = bar.GetStyle();
    // The members are face, weight, underline and italic. The hover font's 1 and 0 therefore give
    // an underline but no italic line.
    style.normalFont = {"Verdana", 700, 1, 1};
    // The hover rule writes no font family, so this face must not turn up.
    style.hoverFont = {"ignored", 400, 1, 0};
    // 7 * 96 / 72 = 9.33, written with one decimal as 9.3px.
    style.fontSize = 7;
    style.textColor = RGB(1, 2, 3);
    // A picture on disk appears in the page by its file name alone, since the export puts it
    // beside the page. A web address is kept whole.
    style.backImage = "C:\\pics\\bg.gif";
    style.hoverBackImage = "http://example.org/h.gif";
    bar.SetStyle(style);
    const CString css = bar.GetHeadCode();
    EXPECT_GE(css.Find("   font-family: Verdana, arial, sans-serif;\r\n   font-size:9.3px;\r\n   color: #010203;\r\n"
                       "   background-color: #97BEF4;\r\n   background: url(bg.gif);\r\n   font-weight: bold;\r\n"
                       "   font-style: italic;\r\n   text-decoration: underline;\r\n   padding: 0;\r\n"),
              0)
        << css.str();
    EXPECT_GE(css.Find("   font-weight: normal;\r\n   text-decoration: underline;\r\n   font-size: 9.3px;\r\n}\r\n"),
              0);
    EXPECT_GE(css.Find("MenuItemActive\r\n{\r\n   background: url(http://example.org/h.gif);\r\n}\r\n</style>"), 0);

    // The pictures stay in the style, so this also shows that transparency wins over a stored
    // picture.
    style.transparentBack = 1;
    style.transparentHoverBack = 1;
    bar.SetStyle(style);
    const CString clear = bar.GetHeadCode();
    // The colour line stays even when the background is transparent.
    EXPECT_GE(clear.Find("   background-color: #97BEF4;\r\n   background: transparent;\r\n"), 0);
    EXPECT_LT(clear.Find("url("), 0);
    EXPECT_GE(clear.Find("MenuItemActive\r\n{\r\n   background: transparent;\r\n}\r\n</style>"), 0);
}

TEST_F(MenuBarTest, ThemeFolderHeadCode)
{
    bar.SetTheme("Classic");
    EXPECT_EQ(bar.GetHeadCode(), "<link rel=\"stylesheet\" href=\"./Classic/theme.css\" type=\"text/css\">\r\n"
                                 "<script type=\"text/javascript\" src=\"./Classic/theme.js\"></script>\r\n");
    // A theme name becomes part of a path and of a link. With separators or ".." it could point
    // out of the theme folder, so such names count as no theme and give the built-in style block.
    for (const char* unsafe : {"../Classic", "/etc", "a\\b", ".."}) {
        bar.SetTheme(unsafe);
        EXPECT_EQ(bar.GetHeadCode().Left(7), "<style ") << unsafe;
        EXPECT_TRUE(bar.ThemeFolder().IsEmpty()) << unsafe;
    }
}

TEST_F(MenuBarTest, RecordRoundTripKeepsTheWholeTree)
{
    CVeltranoDoc doc;
    CMenuBarItemArray items = SampleItems();
    // This adds a third level below the submenu, so the record has to carry more than one level of
    // nesting.
    items[1].m_subItems[0].m_subItems.Add(Item("Deep", "d.html", "_top"));
    // No page code uses this field in these tests, yet it has to come back from the file
    // unchanged.
    items[0].m_strReserved = "kept";
    bar.SetItems(items);
    bar.SetOrientation(1);
    MenuBarStyle style = bar.GetStyle();
    // Every member gets a value different from its neighbours of the same kind where possible, so
    // that two fields swapped in the record would show up.
    style = {{"Tahoma", 700, 1, 0}, {"Courier", 400, 0, 1}, 14, RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9),
             RGB(10, 11, 12), "Classic", "bg.gif", "hover.gif", 1, 1, 2};
    bar.SetStyle(style);

    const std::vector<uint8_t> bytes = StoreRecord(bar);
    // The document's version decides which fields are read; 910 is new enough for the pictures,
    // the transparency and the effect.
    doc.SetFileVersion(910);
    CWebMenuBar loaded;
    EXPECT_EQ(LoadRecord(loaded, bytes, &doc), 0u);
    EXPECT_EQ(loaded.GetOrientation(), 1);
    EXPECT_TRUE(loaded.GetItems().GetSize() == 4 && loaded.GetItems()[1] == items[1]);
    EXPECT_EQ(loaded.GetItems()[0].m_strReserved, "kept");
    const MenuBarStyle back = loaded.GetStyle();
    EXPECT_EQ(back.normalFont, style.normalFont);
    EXPECT_EQ(back.hoverFont, style.hoverFont);
    EXPECT_EQ(back.fontSize, 14);
    EXPECT_EQ(back.backColor, RGB(4, 5, 6));
    EXPECT_EQ(back.hoverBackColor, RGB(10, 11, 12));
    EXPECT_EQ(back.theme, "Classic");
    EXPECT_EQ(back.hoverBackImage, "hover.gif");
    EXPECT_EQ(back.transparentHoverBack, 1);
    EXPECT_EQ(back.effect, 2);
    // Storing the loaded bar again must give the same bytes, which also covers fields not compared
    // one by one.
    EXPECT_EQ(StoreRecord(loaded), bytes);

    // A clone shares nothing with its source.
    std::unique_ptr<CWebBase> copy(bar.Clone(nullptr));
    auto* clone = static_cast<CWebMenuBar*>(copy.get());
    // The change is made in the source after cloning; with a shared submenu the clone would show
    // it too.
    bar.Items()[1].m_subItems[0].m_strText = "changed";
    EXPECT_EQ(clone->GetItems()[1].m_subItems[0].m_strText, "Item's A");
    EXPECT_EQ(clone->GetStyle().theme, "Classic");
}

TEST_F(MenuBarTest, OlderRecordsLackPicturesTransparencyAndEffect)
{
    bar.SetItems(SampleItems());
    MenuBarStyle style = bar.GetStyle();
    style.backImage = "bg.gif";
    style.transparentBack = 1;
    style.effect = 1;
    bar.SetStyle(style);
    std::vector<uint8_t> bytes = StoreRecord(bar);
    // Turn the record into what a version-899 writer made: the base part
    // without name, visible flag and events, and no fields 16 to 20.
    const size_t nameAt = 3 * 4 + 16 + 4 * 4 + 3 + 4;
    // The name "MenuBar1" takes a length byte and 8 letters. With the visible flag and the events,
    // 9 + 4 + 2 = 15 bytes are cut out.
    const size_t nameLength = 1 + 8, visible = 4, events = 2;
    bytes.erase(bytes.begin() + static_cast<long>(nameAt),
                bytes.begin() + static_cast<long>(nameAt + nameLength + visible + events));
    // 1 + 6 + 1 + 12 = 20 bytes. The sum depends on the values set above: another picture name
    // would change it.
    const size_t gated = 1 + 6 + 1 + 4 + 4 + 4;   // "bg.gif", "", three ints
    CVeltranoDoc doc;
    doc.SetFileVersion(899);
    // Field 15 (the size) ends where the gated fields begin.
    const size_t fieldsEnd = nameAt + 4 + (1 + 7) + 16 + (1 + 5) + 4 + 1 + 1 + (1 + 5) + 4 + 1 + 1 + 4;
    bytes.erase(bytes.begin() + static_cast<long>(fieldsEnd), bytes.begin() + static_cast<long>(fieldsEnd + gated));
    CWebMenuBar old;
    // Both cuts are right only if nothing is left unread. A reader that still expected the newer
    // fields would take the item tree's bytes for them.
    EXPECT_EQ(LoadRecord(old, bytes, &doc), 0u);
    EXPECT_TRUE(old.GetStyle().backImage.IsEmpty());
    EXPECT_EQ(old.GetStyle().transparentBack, 0);
    // Fields missing from an old file fall back to their defaults; the 1 stored above must not
    // come through.
    EXPECT_EQ(old.GetEffect(), 0);
    EXPECT_EQ(old.GetItems().GetSize(), 4);
    EXPECT_TRUE(old.GetItems()[1] == SampleItems()[1]);
}

// A chain of items whose deepest one lies at the depth given.
CMenuBarItemArray Chain(int deepest)
{
    // The chain is built from the inside out: the deepest item comes first, and each turn wraps it
    // in a new parent. A depth of 0 gives one item without a submenu, 2 gives three items nested
    // in each other.
    CMenuBarItem item = Item("x");
    for (int i = 0; i < deepest; ++i) {
        CMenuBarItem parent = Item("x");
        parent.m_subItems.Add(item);
        item = parent;
    }
    CMenuBarItemArray items;
    items.Add(item);
    return items;
}

// What is written opens again: the deepest menu the reader accepts saves and
// reads back, one level more is refused by the writer with a clear message,
// and a file that holds one (written by hand) is refused by the reader.
TEST_F(MenuBarTest, SubmenusNestedBeyondTheLimitAreNeitherWrittenNorRead)
{
    // This is the deepest menu that is still allowed, so both storing and loading have to succeed.
    bar.SetItems(Chain(CMenuBarItem::kMaxDepth));
    const std::vector<uint8_t> bytes = StoreRecord(bar);
    CVeltranoDoc doc;
    CWebMenuBar loaded;
    EXPECT_EQ(LoadRecord(loaded, bytes, &doc), 0u) << "bytes left unread";
    EXPECT_TRUE(loaded.GetItems()[0] == bar.GetItems()[0]);

    bar.SetItems(Chain(CMenuBarItem::kMaxDepth + 1));
    try {
        StoreRecord(bar);
        // Reached only when the writer did not throw, which has to count as a failure.
        ADD_FAILURE() << "a menu too deep to read again was written";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetErrorMessage(), CMenuBarItem::kTooDeepText);
    }

    // The item array as a file holds it: five strings and the count of the
    // submenu, one item on every level.
    for (int deepest : {CMenuBarItem::kMaxDepth, CMenuBarItem::kMaxDepth + 1, 100000}) {
        // The depth is added to each failure message, since all three rounds run the same lines.
        SCOPED_TRACE(deepest);
        test_support::Bytes record;
        record.u16(1);
        // The record is written in a flat loop, without the bar's own writer, which refuses such
        // depths. Each level announces one child and the last one none. At 100000 levels the
        // reader has to stop at its limit instead of following the nesting all the way down.
        for (int level = 0; level <= deepest; ++level)
            record.str("x").str("").str("").str("").str("").u16(level < deepest ? 1 : 0);
        CMemFile file(record.data().data(), record.data().size());
        CArchive ar(&file, CArchive::load);
        CMenuBarItemArray items;
        if (deepest <= CMenuBarItem::kMaxDepth)
            EXPECT_NO_THROW(SerializeMenuItems(ar, items));
        else
            EXPECT_THROW(SerializeMenuItems(ar, items), CArchiveException);
    }
}

TEST(MenuBarItems, AMenuOfMoreItemsThanAMenuBarMayHoldIsRefusedWithAMessage)
{
    // One top-level item and its submenu: the limit counts every level.
    for (int items : {CMenuBarItem::kMaxItems, CMenuBarItem::kMaxItems + 1}) {
        SCOPED_TRACE(items);
        test_support::Bytes record;
        // The top item counts as well, so its submenu gets one item less than the total.
        record.u16(1).str("top").str("").str("").str("").str("").u16(static_cast<uint16_t>(items - 1));
        for (int i = 1; i < items; ++i)
            record.str("x").str("").str("").str("").str("").u16(0);
        CMemFile file(record.data().data(), record.data().size());
        CArchive ar(&file, CArchive::load);
        CMenuBarItemArray read;
        // Exactly the limit is still read, and one item more is refused, so the two rounds pin
        // down both sides of the border.
        if (items <= CMenuBarItem::kMaxItems) {
            EXPECT_NO_THROW(SerializeMenuItems(ar, read));
            EXPECT_EQ(read[0].m_subItems.GetSize(), items - 1);
            continue;
        }
        try {
            SerializeMenuItems(ar, read);
            // Reached only when the reader accepted too many items without throwing.
            ADD_FAILURE() << "read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetErrorMessage(), CMenuBarItem::kTooManyText);
        }
    }
}

TEST_F(MenuBarTest, LayoutGrowsTheRectangleButNeverShrinksIt)
{
    // Every width below rests on this fixed measure, and it is taken back at the end because it
    // holds for the whole program.
    SetTextMetricsOverride(std::make_unique<FixedTextMetrics>(6));   // 7 pixels a character at 12 points
    CMenuBarItemArray items;
    items.Add(Item("Home"));
    items.Add(Split());
    items.Add(Item("Contact"));
    bar.SetItems(items);
    // The height of one text line at this size; both layouts are built from it.
    const int h = 18;
    // Horizontal: (4*7 + 6) + 11 + (7*7 + 6); one line high.
    EXPECT_EQ(bar.LayoutItems(), CRect(10, 20, 10 + 34 + 11 + 55, 20 + h));
    // Vertical: the widest text + 2 + 16; the rows and 3 per separator.
    bar.SetOrientation(1);
    // 7 * 7 + 2 + 16 = 67 pixels wide and 2 * 18 + 3 = 39 high, so the right edge is 77 and the
    // bottom 59. The separator counts as 3 pixels instead of a row.
    EXPECT_EQ(bar.LayoutItems(), CRect(10, 20, 10 + 49 + 2 + 16, 20 + 2 * h + 3));

    FakeView view;
    // A rectangle of 5 x 5 is too small for the items, but its left upper corner still counts as
    // the new position.
    bar.SetRect(CRect(30, 40, 35, 45), &view);
    EXPECT_EQ(bar.GetRect(), CRect(30, 40, 30 + 67, 40 + 39)) << "moved, and as large as its items";
    bar.SetRect(CRect(30, 40, 300, 200), &view);
    // A rectangle larger than the items is kept as it is; the layout sets only the smallest size.
    EXPECT_EQ(bar.GetRect(), CRect(30, 40, 300, 200));
    SetTextMetricsOverride(nullptr);
}

TEST_F(MenuBarTest, ExportWritesTheScriptAndThePictures)
{
    const QString out = TempFolder();
    const QString pics = TempFolder();
    QFile picture(pics + "bg.gif");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("GIF89a");
    picture.close();
    MenuBarStyle style = bar.GetStyle();
    // The full path is stored, and the export has to find the file there and copy it under its
    // bare name.
    style.backImage = paths::FromDiskPath(pics + "bg.gif");
    style.hoverBackImage = "http://example.org/h.gif";
    bar.SetStyle(style);
    EXPECT_TRUE(bar.ExportFiles(paths::FromDiskPath(out)));
    const QByteArray script = ReadFile(out + "jscookmenu.js");
    EXPECT_FALSE(script.isEmpty());
    // The written script must match the built-in support file byte for byte.
    EXPECT_EQ(script, GetSupportFile("jscookmenu.js"));
    EXPECT_TRUE(script.contains("function cmDraw("));
    EXPECT_EQ(ReadFile(out + "bg.gif"), QByteArray("GIF89a"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2) << "the web picture is not copied";

    // A missing picture is reported through the result.
    style.backImage = paths::FromDiskPath(pics + "gone.gif");
    bar.SetStyle(style);
    // The folder is fresh, so a picture copied by the earlier export cannot hide the missing one.
    EXPECT_FALSE(bar.ExportFiles(paths::FromDiskPath(TempFolder())));

    // A transparent background shows no picture: the one kept from before
    // is neither copied nor reported missing.
    style.transparentBack = 1;
    // The normal background still names the missing picture and the hover one now names a picture
    // that exists, so the export must neither fail on the first nor copy the second.
    style.hoverBackImage = paths::FromDiskPath(pics + "bg.gif");
    style.transparentHoverBack = 1;
    bar.SetStyle(style);
    const QString transparent = TempFolder();
    EXPECT_TRUE(bar.ExportFiles(paths::FromDiskPath(transparent)));
    EXPECT_EQ(QDir(transparent).entryList(QDir::Files), QStringList{"jscookmenu.js"});
}

TEST_F(MenuBarTest, ExportCopiesTheThemeFolderAndNothingOutsideIt)
{
    const QString out = TempFolder();
    bar.SetTheme("Classic");
    EXPECT_TRUE(bar.ExportFiles(paths::FromDiskPath(out)));
    // The theme's files come from the program's data folder and keep their folder's name beside
    // the page, where the links in the head code look for them.
    const QString themes = userfolders::ProgramDataFolder() + "/menubar/Classic/";
    EXPECT_EQ(ReadFile(out + "Classic/theme.css"), ReadFile(themes + "theme.css"));
    EXPECT_EQ(ReadFile(out + "Classic/theme.js"), ReadFile(themes + "theme.js"));
    EXPECT_TRUE(ReadFile(out + "Classic/theme.js").contains("var cmClassic ="));

    const QString other = TempFolder();
    // This path would lead back to an existing theme, so a check for mere existence would let it
    // through. The name is refused for its form and the built-in theme is used, which needs no
    // folder and is no error.
    bar.SetTheme("../menubar/Classic");
    EXPECT_TRUE(bar.ExportFiles(paths::FromDiskPath(other)));
    EXPECT_EQ(QDir(other).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"jscookmenu.js"});
}

TEST_F(MenuBarTest, CanvasDrawingPaintsTheLaidOutItems)
{
    SetTextMetricsOverride(std::make_unique<FixedTextMetrics>(6));
    CMenuBarItemArray items;
    items.Add(Item("Home"));
    items.Add(Split());
    items.Add(Item("Contact"));
    bar.SetItems(items);
    // The rectangle is much larger than the items, so that the painted part can be told from the
    // rest of the object.
    bar.SetRect(CRect(10, 20, 300, 90), nullptr);
    // Each call starts on a new white canvas, so nothing painted before can make a later check
    // pass.
    auto paint = [&] {
        QImage canvas(320, 120, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        bar.Draw(&painter);
        return canvas;
    };
    const CRect layout = bar.LayoutItems();   // 10, 20, 110, 38
    QImage canvas = paint();
    const QRgb back = qRgb(0x97, 0xBE, 0xF4);
    EXPECT_EQ(canvas.pixel(layout.left, layout.top), back);
    // Right and bottom lie just outside the rectangle, so the last painted pixel is one less in
    // each direction.
    EXPECT_EQ(canvas.pixel(layout.right - 1, layout.bottom - 1), back);
    EXPECT_EQ(canvas.pixel(layout.right + 2, layout.top + 2), qRgb(255, 255, 255)) << "only the items' area";
    EXPECT_EQ(canvas.pixel(layout.left, layout.bottom + 2), qRgb(255, 255, 255));
    // The separator: a line in the text colour 5 pixels into its 11.
    EXPECT_EQ(canvas.pixel(layout.left + 34 + 5, layout.top + 1), qRgb(0, 0, 0));
    // The separator starts after "Home", 4 * 7 + 6 = 34 pixels in, so its line is at x = 10 + 34 +
    // 5 = 49. It is checked near the top and near the bottom to show that it runs through the
    // whole height.
    EXPECT_EQ(canvas.pixel(layout.left + 34 + 5, layout.bottom - 2), qRgb(0, 0, 0));

    MenuBarStyle style = bar.GetStyle();
    style.transparentBack = 1;
    bar.SetStyle(style);
    canvas = paint();
    EXPECT_EQ(canvas.pixel(layout.right - 1, layout.bottom - 1), qRgb(255, 255, 255)) << "transparent";

    // Without items: the hint, and no background.
    bar.SetItems(CMenuBarItemArray());
    // The background is made opaque again, so that the white found below comes from the missing
    // items and not from transparency.
    style.transparentBack = 0;
    bar.SetStyle(style);
    canvas = paint();
    // Where the letters fall depends on the font, so the pixels that are not white are counted in
    // the band where the hint stands instead of checking single ones.
    int dark = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 10; x < 300; ++x)
            dark += canvas.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(dark, 50) << "the hint text";
    // Row 85 is still inside the object, which ends at 90, but below the hint.
    EXPECT_EQ(canvas.pixel(12, 85), qRgb(255, 255, 255));
    SetTextMetricsOverride(nullptr);
}

TEST(MenuBarsOnOnePage, DefaultBarsBringTheirOwnStylesAThemeComesOnce)
{
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    for (const char* theme : {"Default", "Default", "Classic", "Classic"}) {
        // The object count moves each bar 50 pixels down; the bars are 30 high, so they do not
        // overlap.
        auto* bar = new CWebMenuBar(CRect(10, 10 + 50 * doc.GetObjectCount(), 200, 40 + 50 * doc.GetObjectCount()));
        doc.AddObject(bar);
        bar->SetTheme(theme);
    }
    const PublishFolder out = WritePublishFolder(doc, FALSE);
    // The view is taken out before the first check that can leave the test early, because it is
    // destroyed before the document.
    doc.RemoveView(&view);
    ASSERT_FALSE(out.folder.IsEmpty());
    EXPECT_TRUE(out.errors.IsEmpty());
    const QString page = QString::fromLatin1(ReadFile(paths::ToDiskPath(out.pagePath)));
    // The built-in styles carry the bar's name in their classes, so two default bars need two
    // blocks, each written once.
    EXPECT_EQ(page.count("<style type=\"text/css\">\r\n.MenuBarMenuBar1Menu,"), 1);
    EXPECT_EQ(page.count("<style type=\"text/css\">\r\n.MenuBarMenuBar2Menu,"), 1);
    // Both Classic bars ask for the same head code, and the page must hold it a single time.
    EXPECT_EQ(page.count("href=\"./Classic/theme.css\""), 1);
    EXPECT_EQ(page.count("src=\"./Classic/theme.js\""), 1);
    EXPECT_EQ(page.count("src=\"./jscookmenu.js\""), 1);
    // Scripts run in page order, so the shared menu script has to come before the theme that
    // builds on it.
    EXPECT_LT(page.indexOf("src=\"./jscookmenu.js\""), page.indexOf("./Classic/theme.js"))
        << "the theme's script uses the menu script's effects";
}
