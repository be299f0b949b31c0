// Generated pages laid out by a real browser engine: every positioned block
// must stand where its object stands, with its object's size. Also runs the
// PNG fix component's script against a stand-in element.
#include <gtest/gtest.h>

#include "browserpage.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "outputtest.h"
#include "output/htmlgenerator.h"
#include "output/pagescripts.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

using namespace testkinds;

namespace {

// Builds the application before the first test and destroys it in TearDown, while the program is
// still running, instead of leaving that to static destruction.
class BrowserEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Qt keeps references to these arguments for as long as the application lives, so they
        // must outlast SetUp.
        static int argc = 1;
        static char name[] = "test_output_browser";
        static char* argv[] = {name, nullptr};
        // The web engine needs shared contexts, and this attribute takes effect only if it is set
        // before the application is constructed.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
const auto* const s_env = testing::AddGlobalTestEnvironment(new BrowserEnvironment);


// Gives left, top, width and height in the order the browser's boxes use. For (10, 20, 110, 60)
// with a shift of 100 the result is 110, 20, 100, 40.
std::vector<int> BoxOf(const CRect& r, int dx = 0)
{
    return {r.left + dx, r.top, r.Width(), r.Height()};
}

struct Expected
{
    QString id;
    CRect rect;   // on the page
};

// A page with one object of every kind there is, containers included.
void BuildPage(TestPage& page, std::vector<Expected>& expected)
{
    // Notes the element id together with the rectangle on the page, also for objects inside a
    // container, so nesting must not change where a block finally stands.
    auto add = [&](CTestKind* obj, const QString& id) { expected.push_back({id, obj->GetNormalizedRect()}); };
    auto* text = page.Add<CTestKind>(CRect(10, 20, 210, 70), "<span>Some text</span>", "Text1");
    text->m_backColor = "#FFEECC";
    add(text, "wz_Text1");
    add(page.Add<CWebImage>(CRect(250, 30, 350, 80),
                            "<img src=\"trans.gif\" width=\"100\" height=\"50\" border=\"0\" alt=\"\">", "Image1"),
        "wz_Image1");
    add(page.Add<CWebBanner>(CRect(400, 10, 468, 70),
                             "<img src=\"trans.gif\" width=\"68\" height=\"60\" border=\"0\" alt=\"\">", "Banner1"),
        "wz_Banner1");
    add(page.Add<CWebButton>(CRect(20, 100, 120, 125),
                             "<input type=\"button\" value=\"Go\" style=\"width:100px;height:25px;margin:0;\">",
                             "Button1"),
        "wz_Button1");
    add(page.Add<CWebMenuBar>(CRect(0, 0, 600, 8), "<ul style=\"margin:0\"></ul>", "MenuBar1"), "wz_MenuBar1");
    add(page.Add<CWebJavaScript>(CRect(500, 100, 560, 130), "<b>js</b>", "Script1"), "wz_Script1");

    // The first child has the same top left corner as its form, and the second lies 150 right and
    // 50 below it. Both are given in page coordinates, so a wrong offset inside the form would
    // show in their boxes.
    auto* form = page.Add<CWebForm>(CRect(50, 200, 450, 400), "", "Form1");
    add(form, "wz_Form1");
    auto* child1 = page.Add<CTestKind>(CRect(50, 200, 150, 230), "A", "Text2");
    auto* child2 = page.Add<CWebImage>(CRect(200, 250, 240, 290),
                                       "<img src=\"trans.gif\" width=\"40\" height=\"40\" border=\"0\">", "Image2");
    form->AddChild(child1);
    form->AddChild(child2);
    add(child1, "wz_Text2");
    add(child2, "wz_Image2");

    auto* layer = page.Add<CWebLayer>(CRect(600, 200, 800, 350), "", "Layer1");
    // A layer's element carries the plain object name, while the other blocks have a prefix before
    // theirs.
    add(layer, "Layer1");
    auto* inLayer = page.Add<CTestKind>(CRect(610, 210, 700, 240), "L", "Text3");
    layer->AddChild(inLayer);
    add(inLayer, "wz_Text3");
}

} // namespace

TEST(BrowserLayout, EveryBlockHasItsObjectsPlaceAndSize)
{
    ScopedOutputHome home;
    TestPage page;
    std::vector<Expected> expected;
    BuildPage(page, expected);

    // The numbering is static and outlives a single generator. Without the reset, the exact value
    // expected for the menu bar would depend on which tests ran earlier.
    CHTMLGenerator::ResetZIndex();
    CHTMLGenerator gen;
    gen.Inputs().title = "Layout";
    gen.Inputs().charset = "ISO-8859-1";
    gen.Needs().pngFix = TRUE;
    const CString file = home.Path("site/index.html");
    // Writing this small file creates the site folder, so the folder exists when the page is
    // written.
    WriteFileBytes(home.Path("site/.keep"), "");
    ASSERT_TRUE(gen.WritePage(page.List(), file, FALSE));

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(file)));
    for (const Expected& e : expected)
        EXPECT_EQ(browser.Box(e.id), BoxOf(e.rect)) << e.id.toStdString();
    // Three children come first, then Text1, Image1, Banner1 and Button1: the
    // menu bar is the eighth number, raised by 2000.
    EXPECT_EQ(browser.Run("getComputedStyle(document.getElementById('wz_MenuBar1')).zIndex").toString(),
              QString::number(2000 + 7));
}

TEST(BrowserLayout, CentredPageShiftsBlocksButNotEdgeAnchoredLayers)
{
    ScopedOutputHome home;
    TestPage page;
    auto* text = page.Add<CTestKind>(CRect(10, 20, 110, 60), "T", "Text1");
    auto* anchored = page.Add<CWebLayer>(CRect(30, 40, 130, 90), "", "Layer1");
    // A right distance ties the layer to the window's edge. Its left of 30 then has no effect, but
    // its top, width and height still apply.
    anchored->m_right = "5";

    CHTMLGenerator::ResetZIndex();
    CHTMLGenerator gen;
    gen.Inputs().centred = TRUE;
    gen.Inputs().pageWidth = 800;
    const CString file = home.Path("centred/index.html");
    WriteFileBytes(home.Path("centred/.keep"), "");
    ASSERT_TRUE(gen.WritePage(page.List(), file, FALSE));

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(file)));
    // The width is asked from the browser because it need not be a fixed number. At 1000 pixels
    // the container would start at (1000 - 800) / 2 = 100, the text at 110 and the layer at 1000 -
    // 5 - 100 = 895.
    const int viewport = browser.Run("document.documentElement.clientWidth").toInt();
    const int containerLeft = browser.Box("container").at(0);
    EXPECT_EQ(containerLeft, (viewport - 800) / 2);
    EXPECT_EQ(browser.Box("wz_Text1"), BoxOf(text->GetRect(), containerLeft));
    EXPECT_EQ(browser.Box("Layer1"), std::vector<int>({viewport - 5 - 100, 40, 100, 50}));
}

// The PNG fix component run against a stand-in element and browser.
TEST(PngFix, SwapsPngPicturesForTheAlphaFilter)
{
    QByteArray htc = GetSupportFile("pngfix.htc");
    // The opening tag may have attributes, so the script starts after the next closing bracket and
    // not at a fixed distance.
    const int open = htc.indexOf('>', htc.indexOf("<script"));
    const int close = htc.indexOf("</script>");
    // A search without a match gives -1, so both positions are checked before the body is cut out.
    ASSERT_GT(open, 0);
    ASSERT_GT(close, open);
    const QString body = QString::fromLatin1(htc.mid(open + 1, close - open - 1));

    ScopedOutputHome home;
    const CString file = home.Path("htc.html");
    WriteFileBytes(file, "<!DOCTYPE html><html><body></body></html>");
    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(file)));
    // The script runs inside a function whose local element, navigator and event take the place of
    // the browser's own. Each Attach call runs the body anew, so the cases share no state. The
    // final true tells the test that the whole text was parsed and run.
    ASSERT_TRUE(browser.Run("window.Attach = function(ua, platform, src) {"
                            "  var element = {src: src, runtimeStyle: {filter: 'none'}};"
                            "  var navigator = {userAgent: ua, platform: platform};"
                            "  var event = {propertyName: 'src'};"
                            + body
                            + "  return {state: function() { return element.src + '|' + element.runtimeStyle.filter; },"
                              "          set: function(s) { element.src = s; PngFixPropertyChange(); return this.state(); }};"
                              "}; true;")
                    .toBool());

    // The inner quotes belong to the value, because it is pasted into script source as a string
    // literal.
    const QString ie6 = "'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)'";
    const QString filter = "progid:DXImageTransform.Microsoft.AlphaImageLoader(src='%1',sizingMethod='scale')";
    auto state = [&](const QString& script) { return browser.Run(script).toString(); };
    // The capital extension counts as well. The element then shows the blank picture, and the real
    // one moves into the filter.
    EXPECT_EQ(state("Attach(" + ie6 + ", 'Win32', 'pic.PNG').state()"), "trans.gif|" + filter.arg("pic.PNG"));
    // The filter started as none and is now empty: the script ran, but had nothing to swap.
    EXPECT_EQ(state("Attach(" + ie6 + ", 'Win32', 'pic.gif').state()"), "pic.gif|");
    // Here the filter is still none, so on another platform the script leaves the element alone.
    // The next case shows the same for an older browser version.
    EXPECT_EQ(state("Attach(" + ie6 + ", 'Linux', 'pic.png').state()"), "pic.png|none");
    EXPECT_EQ(state("Attach('Mozilla/5.0 (MSIE 5.0)', 'Win32', 'pic.png').state()"), "pic.png|none");
    // A plain object raises no change event, so set calls the handler itself after changing the
    // source.
    EXPECT_EQ(state("var a = Attach(" + ie6 + ", 'Win32', 'a.png'); a.set('b.png')"), "trans.gif|" + filter.arg("b.png"));
    // Setting the remembered picture again only swaps back; the filter stays.
    EXPECT_EQ(state("a.set('b.png')"), "trans.gif|" + filter.arg("b.png"));
    // Changing to a picture that is not a PNG also clears the filter, or the old picture would
    // still be drawn.
    EXPECT_EQ(state("a.set('c.gif')"), "c.gif|");
}
