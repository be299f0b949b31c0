// Page scripts, support files and link-style CSS.
#include <gtest/gtest.h>

#include <QImage>
#include <regex>

#include "output/linkstylecss.h"
#include "output/pagescripts.h"

namespace {

// The names of the functions in the scripts text, in order.
std::vector<std::string> Functions(const CString& scripts)
{
    std::vector<std::string> names;
    // Only declarations match, since the word "function" must stand before the name and a bracket
    // right after it. Calls such as FindObject(id) inside a body are passed over.
    const std::regex fn("function (\\w+)\\(");
    // The match results point into this string, so it has to live as long as the loop. A
    // default-made iterator marks the end.
    const std::string& text = scripts.str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), fn); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

} // namespace

TEST(PageScripts, EachNeedBringsItsFunctionsInTheFixedOrder)
{
    using V = std::vector<std::string>;
    // The cases show what a need brings along. showObject alone also gives FindObject, which
    // ShowObject calls. FindObject comes after SwapImage but before the functions for objects and
    // audio, and it appears once however many needs use it.
    HTMLPageNeeds none;
    HTMLPageNeeds show;
    show.showObject = TRUE;
    HTMLPageNeeds swap;
    swap.swapImage = TRUE;
    HTMLPageNeeds audio;
    // Stop is set before play, yet PlayAudio comes first in the result: the order is that of the
    // scripts, not that in which needs are raised.
    audio.stopAudio = TRUE;
    audio.playAudio = TRUE;
    HTMLPageNeeds menu;   // the menu bar is a script tag of the head, not a function
    menu.menuBar = TRUE;
    menu.pngFix = TRUE;
    HTMLPageNeeds all;
    all.playSound = all.swapImage = all.goMenu = all.showObject = all.moveObject = all.setImage = TRUE;
    all.playAudio = all.pauseAudio = all.stopAudio = all.menuBar = all.pngFix = TRUE;
    const std::pair<HTMLPageNeeds, V> cases[] = {
        {none, {}},
        {show, {"FindObject", "ShowObject"}},
        {swap, {"SwapImage", "FindObject"}},
        {audio, {"FindObject", "PlayAudio", "StopAudio"}},
        {menu, {}},
        {all, {"PlaySound", "SwapImage", "FindObject", "OnGoMenuFormLink", "ShowObject", "MoveObject", "SetImage",
               "PlayAudio", "PauseAudio", "StopAudio"}},
    };
    // Whole lists are compared, so an extra, doubled or misplaced function fails as well as a
    // missing one.
    for (const auto& [needs, expected] : cases)
        EXPECT_EQ(Functions(GetPageScripts(needs)), expected);
}

TEST(PageScripts, BlocksAreExact)
{
    HTMLPageNeeds needs;
    // Three needs give four blocks: PlaySound, then the FindObject that the other two share, then
    // ShowObject and StopAudio. The text is taken apart from the front in that order.
    needs.playSound = needs.showObject = needs.stopAudio = TRUE;
    const std::string scripts = GetPageScripts(needs).str();
    const std::string playSound =
        "<script language=\"JavaScript1.4\" type=\"text/javascript\">\r\n<!--\r\n"
        "function PlaySound(strFileName)\r\n{\r\n   var soundfile = eval(\"document.\" + strFileName);\r\n"
        "   try\r\n   {\r\n      soundfile.Play();\r\n   }\r\n   catch (e)\r\n   {\r\n      soundfile.DoPlay();\r\n"
        "   }\r\n}\r\n//-->\r\n</script>\r\n\r\n";
    const std::string findStart = "<script type=\"text/javascript\">\r\n<!--\r\nfunction FindObject(id, doc)\r\n{\r\n";
    // This closer has a blank after the slashes, unlike "//-->" in the other blocks, so the search
    // below stops at the end of FindObject and not at a later block.
    const std::string findEnd = "   return null;\r\n}\r\n// -->\r\n</script>\r\n";
    const std::string show =
        "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\nfunction ShowObject(id, flag)\r\n{\r\n"
        "   var elem=FindObject(id);\r\n   if(elem)\r\n      elem.style.visibility=flag?'visible':'hidden';\r\n}\r\n"
        "//-->\r\n</script>\r\n";
    const std::string stop =
        "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\nfunction StopAudio(id)\r\n{\r\n"
        "   var elem=FindObject(id);\r\n   if(elem)\r\n   {\r\n      elem.stop();\r\n   }\r\n}\r\n//-->\r\n</script>\r\n";
    // This has to be an ASSERT: taking the rest from beyond the end of a shorter text would throw.
    ASSERT_EQ(scripts.substr(0, playSound.size()), playSound);
    const std::string rest = scripts.substr(playSound.size());
    EXPECT_EQ(rest.substr(0, findStart.size()), findStart);
    const size_t end = rest.find(findEnd);
    ASSERT_NE(end, std::string::npos);
    // Everything after FindObject must be these two blocks and nothing more, which also rules out
    // a second FindObject.
    EXPECT_EQ(rest.substr(end + findEnd.size()), show + stop);
    // FindObject: its tag, "<!--", 43 function lines, its closer and "</script>".
    const std::string find = rest.substr(0, end + findEnd.size());
    EXPECT_EQ(std::count(find.begin(), find.end(), '\n'), 47);
    // The body of FindObject is not compared in full. Its start, its end, its line count and this
    // one indented line stand for the whole.
    EXPECT_NE(find.find("         var elems=frm[i].elements;\r\n"), std::string::npos);
}

TEST(SupportFiles, ShippedBytesAreExact)
{
    const char* const nolinks =
        "<html>\r\n\r\n<head>\r\n<meta http-equiv=\"Content-Type\"\r\ncontent=\"text/html; charset=iso-8859-1\">\r\n"
        "<title>This link has been disabled</title>\r\n</head>\r\n\r\n<body>\r\n\r\n"
        "<p align=\"center\"><font color=\"#FF0000\" face=\"Arial\"><strong>This\r\n"
        "link has been disabled.</strong></font></p>\r\n\r\n"
        "<p align=\"center\"><font face=\"Arial\">Veltrano has generated HTML\r\n"
        "for the current page only and as a result all internal links are\r\ndisabled.<br>\r\n<br>\r\n"
        "To enable these links be sure to publish all referenced pages to\r\n"
        "your website and specify their absolute URLs in the link properties.<br>\r\n<br>\r\n"
        "</font></p>\r\n</body>\r\n</html>\r\n";
    EXPECT_EQ(GetSupportFile("nolinks.html").toStdString(), nolinks);

    const QByteArray gif = QByteArray::fromHex("47494638396101000100800100000000FFFFFF21F90401000001002C00000000"
                                               "010001000002024C01003B");
    EXPECT_EQ(GetSupportFile("TRANS.GIF"), gif);
    // The bytes are also decoded, to show that they are a picture a reader accepts: one pixel,
    // fully transparent. The null check comes first because a null image has no pixel to ask for.
    const QImage image = QImage::fromData(gif, "GIF");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

    const QByteArray htc = GetSupportFile("pngfix.htc");
    ASSERT_FALSE(htc.isEmpty());
    // Equal counts mean that each line feed has a carriage return before it. A file whose line
    // ends were converted to plain LF would have line feeds but fewer pairs, and fail.
    EXPECT_EQ(htc.count('\n'), htc.count("\r\n"));
    EXPECT_TRUE(htc.endsWith("\r\n"));

    // Files are found by their bare name. A path that ends in a known name gives nothing, and
    // neither does an unknown name: both return empty bytes.
    EXPECT_TRUE(GetSupportFile("../site/nolinks.html").isEmpty());
    EXPECT_TRUE(GetSupportFile("other.txt").isEmpty());
}

TEST(LinkStylesCSS, NoStylesNoBlock)
{
    // Without styles the result is an empty string, not a style tag with nothing in it.
    EXPECT_TRUE(GetLinkStylesCSS(CHyperLinkStyleArray()).IsEmpty());
}

TEST(LinkStylesCSS, DefaultStyleIsExact)
{
    CHyperLinkStyleArray styles;
    styles.Add(CHyperLinkStyle());
    // The name becomes the class in each selector, so "nav" gives a.nav:link and so on, always in
    // the order link, visited, active, hover.
    styles[0].m_strName = "nav";
    // The link state says nothing about underlining, while the other three state it. All four are
    // underlined by default, but for a plain link the default is left unwritten.
    EXPECT_EQ(GetLinkStylesCSS(styles).str(),
              "<style type=\"text/css\">\r\n"
              "a.nav:link {color: #0000FF;}\r\n"
              "a.nav:visited {color: #800080;text-decoration: underline;}\r\n"
              "a.nav:active {color: #FF0000;text-decoration: underline;}\r\n"
              "a.nav:hover {color: #0000FF;text-decoration: underline;}\r\n"
              "</style>\r\n");
}

TEST(LinkStylesCSS, DeclarationsFollowTheColumnOrder)
{
    CHyperLinkStyleArray styles;
    CHyperLinkStyle a;
    a.m_strName = "a";
    // Turning the underline off is written for the link state as well, as "none". Only the
    // underlined link stays silent, as style b below shows.
    a.m_bUnderline[CHyperLinkStyle::Link] = FALSE;
    a.m_bUnderline[CHyperLinkStyle::Hover] = FALSE;
    // Black has the value 0 and still counts as a background: it is written as #000000. A test for
    // non-zero would lose it.
    a.m_crBackground[CHyperLinkStyle::Visited] = 0;
    // Active has everything set at once, which fixes the order of the declarations: colour,
    // background, weight, slant, underline. The small parts of RGB(1, 2, 3) must each fill two
    // digits, giving #010203.
    a.m_bBold[CHyperLinkStyle::Active] = TRUE;
    a.m_bItalic[CHyperLinkStyle::Active] = TRUE;
    a.m_crBackground[CHyperLinkStyle::Active] = RGB(1, 2, 3);
    // RGB keeps red in the lowest byte, so printing the number as it stands would give EFCDAB. The
    // three different parts show that red is written first.
    a.m_crColor[CHyperLinkStyle::Hover] = RGB(0xAB, 0xCD, 0xEF);
    styles.Add(a);
    // The second style keeps its defaults, which shows that nothing set for the first carries
    // over. Both share one style block, in the order they were added.
    CHyperLinkStyle b;
    b.m_strName = "b";
    styles.Add(b);
    const std::string css = GetLinkStylesCSS(styles).str();
    EXPECT_EQ(css,
              "<style type=\"text/css\">\r\n"
              "a.a:link {color: #0000FF;text-decoration: none;}\r\n"
              "a.a:visited {color: #800080;background: #000000;text-decoration: underline;}\r\n"
              "a.a:active {color: #FF0000;background: #010203;font-weight: bold;font-style: italic;"
              "text-decoration: underline;}\r\n"
              "a.a:hover {color: #ABCDEF;text-decoration: none;}\r\n"
              "a.b:link {color: #0000FF;}\r\n"
              "a.b:visited {color: #800080;text-decoration: underline;}\r\n"
              "a.b:active {color: #FF0000;text-decoration: underline;}\r\n"
              "a.b:hover {color: #0000FF;text-decoration: underline;}\r\n"
              "</style>\r\n");
}
