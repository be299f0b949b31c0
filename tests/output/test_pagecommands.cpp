// The page commands: how a document fills the generator, and the page file
// Publish names.
#include <gtest/gtest.h>

#include "model/veltranodoc.h"
#include "outputtest.h"
#include "output/htmlgenerator.h"
#include "output/pagecommands.h"

using namespace testkinds;

namespace {

// Gives each of the six custom HTML settings its own marker, so that a search of the page text
// tells exactly which ones were written. Five are HTML comments; m_strInsideBody is an attribute
// instead, because it ends up within the body tag.
CPageSettings WithCustomHTML()
{
    CPageSettings s;
    s.m_strBetweenHead = "<!--head-->";
    s.m_strInsideBody = "data-x=\"1\"";
    s.m_strBeginBody = "<!--begin-->";
    s.m_strEndBody = "<!--endbody-->";
    s.m_strStartPage = "<!--start-->";
    s.m_strEndPage = "<!--endpage-->";
    return s;
}

} // namespace

// The whole text is compared, so a changed attribute, order or line end fails here. Lines end in
// CR LF, but nothing follows the closing html tag. Only the title is set: the two body colours are
// what default settings give.
TEST(PageCommands, NewPageTitledHomeIsTheHomeExample)
{
    CVeltranoDoc doc;
    CPageSettings s;
    s.m_strTitle = "Home";
    doc.SetSettings(s);
    EXPECT_EQ(GetPageHTMLText(doc).str(),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\r\n"
              "<title>Home</title>\r\n<meta name=\"GENERATOR\" content=\"Created by Veltrano\">\r\n</head>\r\n"
              "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n</body>\r\n</html>");
}

TEST(PageCommands, PageHTMLLeavesTheCustomHTMLOut)
{
    CVeltranoDoc doc;
    doc.SetSettings(WithCustomHTML());
    struct Case { PageCommand command; bool custom; BOOL preview; };
    // Preview and Publish both write the custom HTML and differ only in the preview flag; PageHTML
    // does neither. Both columns are needed, since the flag alone does not tell Publish from
    // PageHTML.
    for (const Case& c : {Case{PageCommand::Preview, true, TRUE}, Case{PageCommand::Publish, true, FALSE},
                          Case{PageCommand::PageHTML, false, FALSE}}) {
        CHTMLGenerator gen;
        FillGenerator(gen, doc, c.command);
        const CString html = gen.GetPageHTML(doc.GetObjects(), nullptr);
        EXPECT_EQ(gen.IsPreview(), c.preview);
        // Some snippets carry their neighbour to pin the place as well: the start text must touch
        // the doctype, the end text must follow the closing html tag, and the attribute must be
        // the last thing in its tag. A hit at position 0 counts as found, which the start text
        // needs.
        for (const char* snippet : {"<!--head-->", " data-x=\"1\">", "<!--begin-->", "<!--endbody-->",
                                    "<!--start--><!DOCTYPE", "</html><!--endpage-->"})
            EXPECT_EQ(html.Find(snippet) >= 0, c.custom) << snippet;
    }
}

TEST(PageCommands, NeedsComeFromTheDocument)
{
    CVeltranoDoc doc;
    auto* a = new CTestKind(CRect(0, 0, 10, 10));
    // The needs come from three sources, and each must reach the generator: the object's own
    // flags, its PNG property and the actions of its events.
    a->m_needs = NeedMenuBar | NeedNavBarSound;
    a->m_png = TRUE;
    CEventEx hide;
    hide.m_nAction = 1;
    a->GetEvents().Add(hide);
    doc.AddObject(a);
    auto* b = new CTestKind(CRect(0, 0, 10, 10));
    // With action 1 above, four actions on two objects must come out as just three needs:
    // showObject, moveObject and stopAudio. The needs are gathered over all objects, so neither
    // object may reset what the other one asked for.
    for (int action : {2, 4, 7}) {
        CEventEx e;
        e.m_nAction = action;
        b->GetEvents().Add(e);
    }
    doc.AddObject(b);

    CHTMLGenerator gen;
    FillGenerator(gen, doc, PageCommand::Publish);
    const HTMLPageNeeds& n = gen.Needs();
    EXPECT_TRUE(n.menuBar && n.playSound && n.pngFix && n.showObject && n.moveObject && n.stopAudio);
    // Nothing in the document asks for these five, so a generator that simply switched everything
    // on would fail here.
    EXPECT_FALSE(n.swapImage || n.goMenu || n.setImage || n.playAudio || n.pauseAudio);
}

TEST(PageCommands, SettingsReachTheInputs)
{
    CVeltranoDoc doc;
    CPageSettings s;
    // The values differ from one another, so a setting copied to the wrong input shows up. For the
    // scroll bar colours, the position in the settings array must agree with the named positions
    // of the inputs.
    s.m_crScrollbar[0] = RGB(1, 1, 1);      // track
    s.m_crScrollbar[6] = RGB(7, 7, 7);      // 3D light
    // Transition and duration are set at the same index, 3, because they belong together as a pair
    // and must not shift against each other.
    s.m_nTransition[3] = 4;
    s.m_nTransitionDuration[3] = 9;
    s.m_bCenter = TRUE;
    s.m_nPageWidth = 640;
    s.m_strBackgroundSound = "a.mid";
    s.m_nSoundLoop = 3;
    s.m_styles.Add(CHyperLinkStyle());
    doc.SetSettings(s);
    CHTMLGenerator gen;
    FillGenerator(gen, doc, PageCommand::Preview);
    const HTMLPageInputs& in = gen.Inputs();
    EXPECT_EQ(in.scrollbar[HTMLPageInputs::Track], RGB(1, 1, 1));
    EXPECT_EQ(in.scrollbar[HTMLPageInputs::Light3D], RGB(7, 7, 7));
    EXPECT_EQ(in.transition[3], 4);
    EXPECT_EQ(in.transitionDuration[3], 9);
    EXPECT_TRUE(in.centred);
    EXPECT_EQ(in.pageWidth, 640);
    EXPECT_EQ(in.soundFile, "a.mid");
    EXPECT_EQ(in.soundLoop, 3);
    EXPECT_EQ(in.styles.GetSize(), 1);
}

TEST(PageCommands, PublishNamesThePageFromTitleAndExtension)
{
    struct Case { const char* title; const char* extension; const char* name; };
    // The title counts up to its first dot, not its last: "my.page.wzq" gives "my". An empty
    // extension becomes html, and a leading dot is not doubled. With "x/../../y" only the part
    // after the last slash is left, so the name cannot point out of the publish folder.
    const Case cases[] = {
        {"home.wzq", "html", "home.html"},
        {"home.wzq", "", "home.html"},
        {"home.wzq", ".php", "home.php"},
        {"my.page.wzq", "htm", "my.htm"},
        {"home", "html", "home.html"},
        {"home.wzq", "x/../../y", "y"},
    };
    for (const Case& c : cases) {
        CVeltranoDoc doc;
        doc.SetTitle(c.title);
        CPageSettings s;
        s.m_strPageExtension = c.extension;
        doc.SetSettings(s);
        EXPECT_EQ(PublishPageFileName(doc), c.name) << c.title << " " << c.extension;
    }
}

TEST(PageCommands, GeneratePageWritesThePageWithItsFiles)
{
    ScopedOutputHome home;
    CVeltranoDoc doc;
    auto* obj = new CTestKind(CRect(0, 0, 10, 10));
    obj->m_html = "<p>hello</p>";
    doc.AddObject(obj);
    const CString folder = home.Path("pub/");
    // An empty file is put in first, so that the folder is there when the page is written.
    WriteFileBytes(folder + "x", "");

    CStringArray errors;
    bool written = false;
    EXPECT_TRUE(GeneratePage(doc, folder + "index.html", PageCommand::Publish, FALSE, &errors, &written));
    EXPECT_TRUE(written);
    EXPECT_TRUE(errors.IsEmpty());
    EXPECT_TRUE(ReadFileBytes(folder + "index.html").contains("<p>hello</p></div>"));
    // This must be checked before the Preview call below, which writes nolinks.html into the same
    // folder.
    EXPECT_FALSE(FileExists(folder + "nolinks.html"));
    // One export, to the page's folder with its closing slash. It is also checked before the
    // second call, which may add to the record.
    EXPECT_EQ(obj->m_exportedTo, std::vector<CString>({folder}));

    // The return value and the written flag are separate answers. When an object fails to export
    // its files, the call returns FALSE and adds one error, yet the page itself is still written.
    // The error list was empty until now, so its one entry comes from this call.
    obj->m_exportResult = FALSE;
    EXPECT_FALSE(GeneratePage(doc, folder + "index.html", PageCommand::Preview, FALSE, &errors, &written));
    EXPECT_TRUE(written);
    EXPECT_EQ(errors.GetSize(), 1);
    EXPECT_TRUE(FileExists(folder + "nolinks.html"));
}
