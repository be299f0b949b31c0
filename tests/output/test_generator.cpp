// The page text: head, body tag, blocks, z-index numbering and the end of
// the body.
#include <gtest/gtest.h>

#include "outputtest.h"
#include "output/htmlgenerator.h"

using namespace testkinds;

namespace {

// Checks the HTML text that CHTMLGenerator returns, often as one whole string, so a moved line
// break or a changed attribute order fails too. A test puts settings into Inputs() and Needs(),
// adds objects with their rectangles to a TestPage and passes its list to GetPageHTML with a null
// folder; BodyOf cuts the head away where just the body matters. The z-index counter belongs to
// the class and not to one generator, so expected numbers start at 0 only because the fixture
// resets it. Colours left unset are written as #000000.
const char* const kDoctype = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n";

// A generator set up as the page commands fill it for a new page titled Home.
void FillHome(CHTMLGenerator& gen)
{
    HTMLPageInputs& in = gen.Inputs();
    in.title = "Home";
    in.charset = "ISO-8859-1";
    in.backgroundColor = 0xFFFFFF;
    in.textColor = 0;
    // COLORREF keeps red in the lowest byte, so 0xFF0000 is blue. This value and the next two are
    // the defaults, which is why pages filled here have no link, vlink or alink attribute.
    in.linkColor = 0xFF0000;
    in.visitedLinkColor = 0x800080;
    in.activeLinkColor = 0x0000FF;
}

// The text from the body tag on.
std::string BodyOf(const CString& page)
{
    // A page without the tag gives an empty string, which fails the comparison with the expected
    // text; Mid is not called with -1.
    const int at = page.Find("<body ");
    return at < 0 ? std::string() : page.Mid(at).str();
}

class GeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override { CHTMLGenerator::ResetZIndex(); }
    // GoogleTest builds a new fixture object for each test, so settings and objects do not carry
    // over. Within one test they do, so tests that loop over cases make their own generator.
    CHTMLGenerator gen;
    TestPage page;
};

} // namespace

TEST_F(GeneratorTest, HomePageWithoutObjectsIsExact)
{
    FillHome(gen);
    const CString expected = CString(kDoctype)
        + "<html>\r\n<head>\r\n"
          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\r\n"
          "<title>Home</title>\r\n"
          "<meta name=\"GENERATOR\" content=\"Created by Veltrano\">\r\n"
          "</head>\r\n"
          "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
          "</body>\r\n</html>";
    EXPECT_EQ(gen.GetPageHTML(page.List(), nullptr).str(), expected.str());
}

// Centring adds a style block, which gives the container the page width and automatic side
// margins, and the container div itself, which is written even with nothing to hold.
TEST_F(GeneratorTest, CentredPageWithoutObjectsKeepsAnEmptyContainer)
{
    FillHome(gen);
    gen.Inputs().centred = TRUE;
    gen.Inputs().pageWidth = 780;
    const CString html = gen.GetPageHTML(page.List(), nullptr);
    EXPECT_NE(html.Find("<meta name=\"GENERATOR\" content=\"Created by Veltrano\">\r\n"
                        "<style type=\"text/css\">\r\ndiv#container\r\n{\r\n   width: 780px;\r\n"
                        "   position: relative;\r\n   margin-top: 0px;\r\n   margin-left: auto;\r\n"
                        "   margin-right: auto;\r\n   text-align: left;\r\n}\r\nbody\r\n{\r\n"
                        "   text-align: center;\r\n   margin: 0;\r\n}\r\n</style>\r\n</head>\r\n"),
              -1);
    EXPECT_EQ(BodyOf(html), "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
                            "<div id=\"container\">\r\n</div>\r\n</body>\r\n</html>");
}

TEST_F(GeneratorTest, EveryInputLandsInItsPlace)
{
    HTMLPageInputs& in = gen.Inputs();
    in.startPage = "<!-- start -->";
    in.title = "T";
    in.charset = "UTF-8";
    in.author = "A";
    in.keywords = "K";
    in.description = "D";
    // Kind 3 is written as Transition=1 and 25 as 23, two less. Kind 0 means no transition: the
    // third slot writes no tag and its duration 9 appears nowhere.
    const int kinds[4] = {1, 3, 0, 25}, durations[4] = {2, 4, 9, 1};
    for (int i = 0; i < 4; ++i) {
        in.transition[i] = kinds[i];
        in.transitionDuration[i] = durations[i];
    }
    in.betweenHead = "<link rel=x>";
    in.styles.Add(CHyperLinkStyle());
    in.styles[0].m_strName = "nav";
    in.backgroundImage = "C:\\pics\\bg.gif";
    in.backgroundColor = RGB(0, 0xFF, 0);
    in.textColor = RGB(0xFF, 0, 0);
    in.linkColor = RGB(0, 0xFF, 0);
    in.visitedLinkColor = 0x800080;
    in.activeLinkColor = 0x0000FF;
    in.scrollbar[HTMLPageInputs::Face] = RGB(0x11, 0x22, 0x33);
    in.insideBody = "onload=\"x()\"";
    in.soundFile = "C:\\snd\\a.mid";
    in.soundLoop = -1;
    in.beginBody = "<p>begin</p>";
    in.endBody = "<p>end</p>";
    in.endPage = "<!-- end -->";
    // These flags ask for optional head code that a plain page leaves out: the jscookmenu.js tag,
    // the text of GetPageScripts and the img rule for pngfix.htc.
    gen.Needs().menuBar = TRUE;
    gen.Needs().showObject = TRUE;
    gen.Needs().pngFix = TRUE;
    page.Add<CTestKind>(CRect(1, 2, 3, 4), "x", "Text1")->m_head = "<script src=\"obj.js\"></script>\r\n";

    // The order is checked as well: the object's head code, betweenHead, the page scripts, the
    // link styles, then the img rule. beginBody gets a line break after it, while endBody runs
    // straight into the closing body tag.
    const CString expected = "<!-- start -->" + CString(kDoctype)
        + "<html>\r\n<head>\r\n"
          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n"
          "<title>T</title>\r\n"
          "<meta name=\"AUTHOR\" content=\"A\">\r\n"
          "<meta name=\"KEYWORDS\" content=\"K\">\r\n"
          "<meta name=\"DESCRIPTION\" content=\"D\">\r\n"
          "<meta http-equiv=\"Page-Enter\" content=\"blendTrans(Duration=2)\">\r\n"
          "<meta http-equiv=\"Page-Exit\" content=\"revealTrans(Duration=4,Transition=1)\">\r\n"
          "<meta http-equiv=\"Site-Exit\" content=\"revealTrans(Duration=1,Transition=23)\">\r\n"
          "<meta name=\"GENERATOR\" content=\"Created by Veltrano\">\r\n"
          "<script type=\"text/javascript\" src=\"./jscookmenu.js\"></script>\r\n"
          "<script src=\"obj.js\"></script>\r\n"
          "<link rel=x>\r\n"
        + GetPageScripts(gen.Needs())
        + "<style type=\"text/css\">\r\n"
          "a.nav:link {color: #0000FF;}\r\n"
          "a.nav:visited {color: #800080;text-decoration: underline;}\r\n"
          "a.nav:active {color: #FF0000;text-decoration: underline;}\r\n"
          "a.nav:hover {color: #0000FF;text-decoration: underline;}\r\n"
          "</style>\r\n"
          "<style type=\"text/css\">\r\nimg { behavior: url(\"pngfix.htc\"); }\r\n</style>\r\n"
          "</head>\r\n"
          "<body background=\"bg.gif\" bgcolor=\"#00FF00\" text=\"#FF0000\" link=\"#00FF00\" "
          "style=\"scrollbar-face-color:#112233;scrollbar-arrow-color:#000000;scrollbar-3dlight-color:#C0C0C0;"
          "scrollbar-darkshadow-color:#000000;scrollbar-highlight-color:#FFFFFF;scrollbar-shadow-color:#808080;"
          "scrollbar-track-color:#C0C0C0;\" onload=\"x()\">\r\n"
          "<bgsound src=\"a.mid\" loop=\"-1\">\r\n"
          "<p>begin</p>\r\n"
          "<div id=\"wz_Text1\" style=\"position:absolute;left:1px;top:2px;width:2px;height:2px;z-index:0\" "
          "align=\"left\">\r\nx</div>\r\n"
          "<p>end</p></body>\r\n</html><!-- end -->";
    EXPECT_EQ(gen.GetPageHTML(page.List(), nullptr).str(), expected.str());
    // The expected text takes its scripts from GetPageScripts too, so the comparison above would
    // still pass if that function returned nothing. This line makes sure the ShowObject code is
    // there.
    EXPECT_NE(GetPageScripts(gen.Needs()).Find("function ShowObject"), -1);
}

// Only a colour that differs from its default gets its attribute.
TEST_F(GeneratorTest, LinkColourAttributesOnlyWhenChanged)
{
    // In 0x123456 the low byte 0x56 is red, so it is written as #563412. Rows after the first
    // change a single colour, so an attribute cannot come from a neighbour.
    struct Case { COLORREF link, visited, active; const char* attributes; };
    const Case cases[] = {
        {0xFF0000, 0x800080, 0x0000FF, ""},
        {0x123456, 0x800080, 0x0000FF, " link=\"#563412\""},
        {0xFF0000, 0x000000, 0x0000FF, " vlink=\"#000000\""},
        {0xFF0000, 0x800080, 0x00FF00, " alink=\"#00FF00\""},
    };
    for (const Case& c : cases) {
        CHTMLGenerator g;
        FillHome(g);
        g.Inputs().linkColor = c.link;
        g.Inputs().visitedLinkColor = c.visited;
        g.Inputs().activeLinkColor = c.active;
        EXPECT_EQ(BodyOf(g.GetPageHTML(page.List(), nullptr)),
                  std::string("<body bgcolor=\"#FFFFFF\" text=\"#000000\"") + c.attributes
                      + ">\r\n</body>\r\n</html>");
    }
}

TEST_F(GeneratorTest, AnyChangedScrollbarColourWritesAllSeven)
{
    // Each role is changed alone, so one left out of the comparison with the defaults shows up as
    // a body tag without a style. RGB(1, 2, 3) is written as #010203.
    for (int role = 0; role < HTMLPageInputs::ScrollbarRoles; ++role) {
        CHTMLGenerator g;
        FillHome(g);
        g.Inputs().scrollbar[role] = RGB(1, 2, 3);
        const std::string body = BodyOf(g.GetPageHTML(page.List(), nullptr));
        EXPECT_NE(body.find(" style=\"scrollbar-face-color:"), std::string::npos) << role;
        EXPECT_NE(body.find("#010203"), std::string::npos) << role;
    }
}

TEST_F(GeneratorTest, SharedHeadCodeIsWrittenOnce)
{
    FillHome(gen);
    page.Add<CTestKind>(CRect(0, 0, 1, 1), "", "A")->m_head = "<script>one();</script>\r\n";
    page.Add<CTestKind>(CRect(0, 0, 1, 1), "", "B")->m_head = "<script>one();</script>\r\n";
    // Head code is skipped when the text written so far already contains it, not just when two
    // entries are equal: one(); is part of A's script, so C adds nothing. D's style is new and
    // follows.
    page.Add<CTestKind>(CRect(0, 0, 1, 1), "", "C")->m_head = "one();";
    page.Add<CTestKind>(CRect(0, 0, 1, 1), "", "D")->m_head = "<style></style>\r\n";
    const CString html = gen.GetPageHTML(page.List(), nullptr);
    EXPECT_NE(html.Find("Veltrano\">\r\n<script>one();</script>\r\n<style></style>\r\n</head>"), -1) << html.c_str();
}

TEST_F(GeneratorTest, ImageLikeAndPlainBlocks)
{
    FillHome(gen);
    // Image, button and banner blocks get overflow:hidden and no size, and a line break follows
    // their HTML. The plain kind gets width and height, and its HTML runs straight into the
    // closing div.
    page.Add<CWebImage>(CRect(10, 20, 110, 70), "<img src=\"a.gif\">", "Image1");
    // The corners are swapped, so the smaller values become the position: left 5, top 6, width 105
    // - 5 = 100, height 56 - 6 = 50.
    auto* text = page.Add<CTestKind>(CRect(105, 56, 5, 6), "<p>x</p>", "Text1");   // not normalised
    text->m_backColor = "#FF0000";
    text->m_backImage = "C:\\pics\\bg.gif";
    // Alignments 1, 2 and 3 come out as center, right and justify; the image sets none and gets
    // left.
    text->SetHorzAlign(1);
    page.Add<CWebButton>(CRect(0, 0, 80, 20), "<input type=\"button\">", "Button1")->SetHorzAlign(2);
    page.Add<CWebBanner>(CRect(0, 0, 80, 20), "<img>", "Banner1")->SetHorzAlign(3);
    EXPECT_EQ(BodyOf(gen.GetPageHTML(page.List(), nullptr)),
              "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
              "<div id=\"wz_Image1\" style=\"overflow:hidden;position:absolute;left:10px;top:20px;z-index:0\" "
              "align=\"left\">\r\n<img src=\"a.gif\">\r\n</div>\r\n"
              "<div id=\"wz_Text1\" style=\"position:absolute;left:5px;top:6px;width:100px;height:50px;"
              "background-color:#FF0000;background-image:url(bg.gif);z-index:1\" align=\"center\">\r\n"
              "<p>x</p></div>\r\n"
              "<div id=\"wz_Button1\" style=\"overflow:hidden;position:absolute;left:0px;top:0px;z-index:2\" "
              "align=\"right\">\r\n<input type=\"button\">\r\n</div>\r\n"
              "<div id=\"wz_Banner1\" style=\"overflow:hidden;position:absolute;left:0px;top:0px;z-index:3\" "
              "align=\"justify\">\r\n<img>\r\n</div>\r\n"
              "</body>\r\n</html>");
}

TEST_F(GeneratorTest, UnwrappedObjectFillsItsPlaceholders)
{
    // Without a div the object's HTML has to place itself. The rectangle gives left 3, top 4,
    // width 13 - 3 = 10 and height 24 - 4 = 20, and the second $LEFT$ is filled in as well.
    auto* obj = page.Add<CTestKind>(CRect(3, 4, 13, 24), "", "X");
    obj->m_wrap = FALSE;
    obj->m_html = "<p style=\"left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\">"
                  "$LEFT$</p>";
    // An unwrapped menu bar takes the next plain number, 1, and is not raised by 2000 as a wrapped
    // one is.
    page.Add<CWebMenuBar>(CRect(0, 0, 1, 1), "<i style=\"z-index:$Z_INDEX$\"></i>", "MenuBar1")->m_wrap = FALSE;
    EXPECT_EQ(BodyOf(gen.GetPageHTML(page.List(), nullptr)),
              "<body bgcolor=\"#000000\" text=\"#000000\" link=\"#000000\" vlink=\"#000000\" alink=\"#000000\">\r\n"
              "<p style=\"left:3px;top:4px;width:10px;height:20px;z-index:0\">3</p>\r\n"
              "<i style=\"z-index:1\"></i>\r\n"
              "</body>\r\n</html>");
}

// A block's HTML is appended after its div, not formatted into it; the text
// stays what formatting wrote: inside a div the HTML ends at a NUL byte read
// from a file, an unwrapped block is written whole.
TEST_F(GeneratorTest, BlockTextAroundANulByteIsAsFormattingWroteIt)
{
    // The length is given because a plain C string would end at the first NUL. The 11 covers ten
    // characters and the literal's own terminator, so the text holds two NUL bytes, and both are
    // expected from the unwrapped block.
    const CString withNul(std::string("<b>a\0b</b>", 11));
    page.Add<CTestKind>(CRect(1, 2, 3, 4), "", "Plain")->m_html = withNul;
    page.Add<CWebImage>(CRect(1, 2, 3, 4), "", "Image1")->m_html = withNul;
    auto* unwrapped = page.Add<CTestKind>(CRect(1, 2, 3, 4), "", "Free");
    unwrapped->m_html = withNul;
    unwrapped->m_wrap = FALSE;
    EXPECT_EQ(BodyOf(gen.GetPageHTML(page.List(), nullptr)),
              std::string("<body bgcolor=\"#000000\" text=\"#000000\" link=\"#000000\" vlink=\"#000000\" "
                          "alink=\"#000000\">\r\n"
                          "<div id=\"wz_Plain\" style=\"position:absolute;left:1px;top:2px;width:2px;height:2px;"
                          "z-index:0\" align=\"left\">\r\n<b>a</div>\r\n"
                          "<div id=\"wz_Image1\" style=\"overflow:hidden;position:absolute;left:1px;top:2px;"
                          "z-index:1\" align=\"left\">\r\n<b>a\r\n</div>\r\n")
                  + withNul.str() + "\r\n</body>\r\n</html>");
}

TEST_F(GeneratorTest, MenuBarIsRaisedOnThePageAndInAForm)
{
    FillHome(gen);
    // A wrapped menu bar gets 2000 added to its number. The form's child is numbered first and
    // gets 2000 + 0, this one gets 2000 + 1, and the form takes a plain 2.
    page.Add<CWebMenuBar>(CRect(0, 0, 100, 20), "M", "MenuBar1");
    auto* form = page.Add<CWebForm>(CRect(0, 100, 200, 200), "", "Form1");
    // The child is in the page list as well as in the form, yet its div must appear once, inside
    // the form. Its rectangle is in page coordinates and is written relative to the form, so top
    // is 100 - 100 = 0.
    form->AddChild(page.Add<CWebMenuBar>(CRect(0, 100, 100, 120), "N", "MenuBar2"));
    EXPECT_EQ(BodyOf(gen.GetPageHTML(page.List(), nullptr)),
              "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
              "<div id=\"wz_MenuBar1\" style=\"position:absolute;left:0px;top:0px;width:100px;height:20px;"
              "z-index:2001\" align=\"left\">\r\nM</div>\r\n"
              "<div id=\"wz_Form1\" style=\"position:absolute;left:0px;top:100px;width:200px;height:100px;"
              "z-index:2\" align=\"left\">\r\n<form name=\"Form1\">\r\n"
              "<div id=\"wz_MenuBar2\" style=\"position:absolute;left:0px;top:0px;width:100px;height:20px;"
              "z-index:2000\" align=\"left\">\r\nN</div>\r\n</form></div>\r\n"
              "</body>\r\n</html>");
}

// Children first (while the form's HTML is asked for), then the page's
// blocks, then the end of the body.
TEST_F(GeneratorTest, ZIndexNumbersChildrenThenBlocksThenEndOfBody)
{
    FillHome(gen);
    auto* form = page.Add<CWebForm>(CRect(100, 50, 300, 250), "", "Form1");
    form->AddChild(page.Add<CTestKind>(CRect(100, 50, 150, 70), "A", "Text1"));
    // The form starts at (100, 50), so (120, 80) on the page becomes left 20, top 30 inside it.
    form->AddChild(page.Add<CTestKind>(CRect(120, 80, 200, 100), "B", "Text2"));
    page.Add<CWebImage>(CRect(0, 0, 10, 10), "I", "Image1");
    // An unwrapped script leaves the row of blocks and goes to the end of the body. Each $Z_INDEX$
    // takes a number of its own, so the two become 4 and 5.
    page.Add<CWebJavaScript>(CRect(0, 0, 10, 10), "<b z=\"$Z_INDEX$\"></b><b z=\"$Z_INDEX$\"></b>", "Script1")
        ->m_wrap = FALSE;
    EXPECT_EQ(BodyOf(gen.GetPageHTML(page.List(), nullptr)),
              "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
              "<div id=\"wz_Form1\" style=\"position:absolute;left:100px;top:50px;width:200px;height:200px;"
              "z-index:2\" align=\"left\">\r\n<form name=\"Form1\">\r\n"
              "<div id=\"wz_Text1\" style=\"position:absolute;left:0px;top:0px;width:50px;height:20px;z-index:0\" "
              "align=\"left\">\r\nA</div>\r\n"
              "<div id=\"wz_Text2\" style=\"position:absolute;left:20px;top:30px;width:80px;height:20px;"
              "z-index:1\" align=\"left\">\r\nB</div>\r\n"
              "</form></div>\r\n"
              "<div id=\"wz_Image1\" style=\"overflow:hidden;position:absolute;left:0px;top:0px;z-index:3\" "
              "align=\"left\">\r\nI\r\n</div>\r\n"
              "<b z=\"4\"></b><b z=\"5\"></b>"
              "</body>\r\n</html>");
    // The counter holds the next free number; 0 to 5 have been used.
    EXPECT_EQ(CHTMLGenerator::GetZIndex(), 6);
}

TEST_F(GeneratorTest, WrappedScriptIsABlock)
{
    page.Add<CWebJavaScript>(CRect(0, 0, 10, 10), "S", "Script1");
    EXPECT_NE(gen.GetPageHTML(page.List(), nullptr).Find("<div id=\"wz_Script1\""), -1);
}

TEST_F(GeneratorTest, EdgeAnchoredLayerOfACentredPageLeavesTheContainer)
{
    FillHome(gen);
    gen.Inputs().centred = TRUE;
    // A right edge replaces the left position. The container is positioned, so inside it the 5px
    // would count from the container's edge; the layer is therefore written after the container
    // closes. It is numbered last too: Layer2 gets 0 and Layer1 gets 1, although Layer1 was added
    // first.
    auto* anchored = page.Add<CWebLayer>(CRect(10, 20, 110, 220), "", "Layer1");
    anchored->m_right = "5";
    page.Add<CWebLayer>(CRect(1, 2, 3, 4), "", "Layer2");
    EXPECT_EQ(BodyOf(gen.GetPageHTML(page.List(), nullptr)),
              "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n<div id=\"container\">\r\n"
              "<div id=\"Layer2\" style=\"position:absolute;left:1px;top:2px;width:2px;height:2px;z-index:0\">\r\n"
              "</div>\r\n"
              "</div>\r\n"
              "<div id=\"Layer1\" style=\"position:absolute;right:5px;top:20px;width:100px;height:200px;"
              "z-index:1\">\r\n</div>"
              "</body>\r\n</html>");
}

TEST_F(GeneratorTest, EdgeAnchoredLayerOfAnUncentredPageStaysABlock)
{
    // With no container to leave, the layer keeps its place among the blocks. The bottom distance
    // replaces top, while left 10 stays.
    auto* layer = page.Add<CWebLayer>(CRect(10, 20, 110, 220), "", "Layer1");
    layer->m_bottom = "7";
    EXPECT_NE(gen.GetPageHTML(page.List(), nullptr)
                  .Find("<div id=\"Layer1\" style=\"position:absolute;left:10px;bottom:7px;width:100px;"
                        "height:200px;z-index:0\">\r\n</div>\r\n</body>"),
              -1);
}

TEST_F(GeneratorTest, NegativePositionGetsNoBlockButItsHeadCode)
{
    // One negative coordinate is enough to drop the block: the left edge here, the top in Up1. The
    // marker is in capitals because the search is case-sensitive and the head code, which stays,
    // contains off().
    auto* off = page.Add<CTestKind>(CRect(-5, 10, 20, 30), "OFF", "Off1");
    off->m_head = "<script>off();</script>";
    page.Add<CTestKind>(CRect(0, -1, 20, 30), "UP", "Up1");
    const CString html = gen.GetPageHTML(page.List(), nullptr);
    EXPECT_EQ(html.Find("OFF"), -1);
    EXPECT_EQ(html.Find("UP"), -1);
    EXPECT_NE(html.Find("<script>off();</script>"), -1);
}

TEST_F(GeneratorTest, ChildrenOutsideTheirContainerAreOnlyTakenWithTakeAll)
{
    page.Add<CTestKind>(CRect(10, 10, 20, 20), "top", "Top1");
    page.Add<CTestKind>(CRect(10, 10, 20, 20), "child", "Child1")->SetParentId(7);
    CHTMLGenerator some;
    // The two offsets are added to the position, so 10 - 10 puts Top1 at 0, 0. The last argument
    // decides whether objects with a parent id are taken too.
    const CString only = some.GetChildrenHTML(page.List(), -10, -10, FALSE);
    EXPECT_NE(only.Find("wz_Top1\" style=\"position:absolute;left:0px;top:0px;"), -1);
    EXPECT_EQ(only.Find("Child1"), -1);
    CHTMLGenerator all;
    const CString both = all.GetChildrenHTML(page.List(), 0, 0, TRUE);
    EXPECT_NE(both.Find("Child1"), -1);
}

TEST_F(GeneratorTest, PreviewFlagReachesPageObjectsButNotChildren)
{
    gen.SetPreview(TRUE);
    // The form stands before its child in the list, so its own generator asks the child first and
    // the page pass follows. That gives the order FALSE, TRUE below.
    auto* form = page.Add<CWebForm>(CRect(0, 0, 100, 100), "", "Form1");
    auto* child = page.Add<CTestKind>(CRect(0, 0, 10, 10), "", "Child1");
    form->AddChild(child);
    gen.GetPageHTML(page.List(), nullptr);
    EXPECT_EQ(form->m_previewFlags, std::vector<BOOL>({TRUE}));
    // Once through its form's own generator, once in the page pass.
    EXPECT_EQ(child->m_previewFlags, std::vector<BOOL>({FALSE, TRUE}));
}

// Kind 1 is the blend, which has no Transition number. The other kinds here are reveals counted
// from 0, so kind 2 gives 0.
TEST(GeneratorTransition, BlendAndReveal)
{
    EXPECT_EQ(CHTMLGenerator::GetTransition(1, 3).str(), "blendTrans(Duration=3)");
    EXPECT_EQ(CHTMLGenerator::GetTransition(2, 5).str(), "revealTrans(Duration=5,Transition=0)");
    EXPECT_EQ(CHTMLGenerator::GetTransition(25, 0).str(), "revealTrans(Duration=0,Transition=23)");
    // A kind read from a file as the smallest int is written as it is, less two.
    EXPECT_EQ(CHTMLGenerator::GetTransition(-2147483647 - 1, 0).str(), "revealTrans(Duration=0,Transition=-2147483650)");
}
