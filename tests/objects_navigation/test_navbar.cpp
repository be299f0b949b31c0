// The navigation bar and the text menu: their records with the version
// gates, the HTML they write, the button pictures they render, the style
// pictures a template carries and the sizes they keep.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QPainter>

#include "../objects_graphics/pictures.h"
#include "model/hyperlinkstyle.h"
#include "model/template.h"
#include "model/utils.h"
#include "model/veltranodoc.h"
#include "navigation_env.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/navigation/webtextmenu.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/textmetrics.h"
#include "platform/userfolders.h"
#include "render/gdiplus.h"

using namespace nav_test;

namespace {

// The id is the name the fixture gives the bar, so changing that SetName call breaks each expected
// text built on this constant.
constexpr const char* kTableStart = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" id=\"NavigationBar1\">\r\n";
// 124 x 30 is the size of the built-in style picture. The cases set no other normal style, so one
// cell text serves for all of them.
constexpr const char* kCell = "<td align=\"left\" valign=\"top\" width=\"124\" height=\"30\">";
constexpr const char* kSize = "align=\"top\" border=\"0\" width=\"124\" height=\"30\"";
// The 3 in navsound3 is the object id set by the fixture. The src is the bare file name, whatever
// folder the sound path names.
constexpr const char* kEmbed = "<embed name=\"navsound3\" src=\"ding.wav\" type=\"application/x-mplayer2\" "
                               "autostart=\"false\" mastersound hidden=\"true\" volume=\"100\" width=\"0\" "
                               "height=\"0\">\r\n";

// The document is given the bar and no test deletes it; the raw pointer is only a shortcut to it.
// The tests change this one bar through its setters, and a new fixture is made for each test.
class NavBarTest : public testing::Test
{
protected:
    NavBarTest()
    {
        doc.AddView(&view);
        // The rectangle is 10 x 10, smaller than one button, so that a later SetRect shows the bar
        // growing to its minimum.
        bar = new CWebNavigationBar(CRect(10, 20, 20, 30));
        doc.AddObject(bar);
        bar->SetId(3);
        bar->SetName("NavigationBar1");
    }
    // Each string holds five fields divided by '|': text, link, target, picture name and alternate
    // text. Field() counts from 1, so the picture name is field 4. An empty list is allowed and
    // leaves the bar without buttons.
    void Buttons(std::initializer_list<const char*> list)
    {
        CStringArray buttons;
        for (const char* b : list)
            buttons.Add(b);
        bar->SetButtons(buttons);
    }
    // The view is declared after the document and so is destroyed before it. It has to be taken
    // off the list here, or the document would be left with a pointer to a dead view.
    ~NavBarTest() override { doc.RemoveView(&view); }
    CVeltranoDoc doc;
    FakeView view;
    CWebNavigationBar* bar;
};

} // namespace

TEST_F(NavBarTest, DefaultsAndBuiltinStyle)
{
    EXPECT_EQ(bar->GetTypeName(), "NavigationBar");
    EXPECT_TRUE(bar->IsDivWrapped());
    EXPECT_EQ(bar->GetButtons().GetSize(), 4);
    // Added to the page, the buttons forgot their (empty) picture names.
    EXPECT_EQ(bar->GetButtons()[0], "Veltrano||||");
    EXPECT_EQ(bar->GetHorzAlign(), 1);
    EXPECT_EQ(bar->GetVertAlign(), 0);
    EXPECT_EQ(bar->GetSpacing(), 4);
    EXPECT_EQ(bar->GetOrientation(), 1);
    // Equal styles, equal colours: no swap, no sound.
    EXPECT_EQ(bar->GetPageNeeds(), 0u);
    // The style has to be loaded before the size checks below, because the minimum size comes from
    // the button picture; with no style loaded no minimum applies.
    ASSERT_TRUE(bar->LoadStyleImage());
    EXPECT_EQ(bar->GetStyleImage().GetSize(), CSize(124, 30));
    // The mask drops the alpha byte, so only the magenta key colour is compared.
    EXPECT_EQ(CWebNavigationBar::BuiltinStyle().pixel(0, 0) & 0xFFFFFF, 0xFF00FFu);
    // The rectangle grows to the bar: 4 x (30 + 4) - 4 high.
    bar->SetRect(CRect(10, 20, 20, 30), &view);
    EXPECT_EQ(bar->GetRect(), CRect(10, 20, 134, 152));
    // A reversed rectangle is ignored.
    bar->SetRect(CRect(50, 20, 10, 30), &view);
    EXPECT_EQ(bar->GetRect(), CRect(10, 20, 134, 152));
    bar->SetOrientation(0);
    // Laid out in a row, the four buttons need 4 x (124 + 4) - 4 = 508 pixels, so the right edge
    // goes to 518. The height falls back to one button, 20 + 30 = 50, and the top left corner
    // stays where it was.
    bar->RecalcSize();
    EXPECT_EQ(bar->GetRect(), CRect(10, 20, 10 + 4 * 128 - 4, 50));
}

TEST_F(NavBarTest, HtmlOfTheExamples)
{
    // Without a loaded style the pictures would be written with width and height 0, and none of
    // the expected texts would match.
    bar->LoadStyleImage();
    // One bar serves all the cases: setup changes it after the loop has put the settings back, and
    // expected is the whole HTML text, not a part of it.
    struct Case
    {
        const char* name;
        std::function<void()> setup;
        CString expected;
    };
    // A button with alternate text gets it as both alt and title. One without, such as "B" below,
    // gets its link as alt and no title.
    const CString a = "<a href=\"a.html\" target=\"_top\"><img id=\"wz00001\" src=\"wz00001.gif\" alt=\"Alt A\" "
                      "title=\"Alt A\" ";
    const Case cases[] = {
        {"no buttons, with a sound",
         [&] {
             Buttons({});
             // A path with backslashes has to be cut to "ding.wav" just like one with slashes,
             // whatever platform the test runs on.
             bar->SetSoundPath("C:\\sounds\\ding.wav");
         },
         CString(kTableStart) + "</table>\r\n" + kEmbed},
        {"sound without mouse-over pictures",
         [&] {
             // The normal and the mouse-over look are the same here, so onmouseover only plays the
             // sound and there is no onmouseout.
             Buttons({"Home|index.html||wz00001.gif|"});
             bar->SetSoundPath("/home/u/ding.wav");
         },
         CString(kTableStart) + "<tr>\r\n" + kCell +
             "<a href=\"index.html\"><img id=\"wz00001\" src=\"wz00001.gif\" alt=\"index.html\" " + kSize +
             " onmouseover=\"PlaySound('navsound3')\"></a></td>\r\n</tr>\r\n</table>\r\n" + kEmbed},
        {"hover differs, horizontal with spacing",
         [&] {
             Buttons({"A|a.html|_top|wz00001.gif|Alt A", "B|b.html||wz00002.gif|"});
             bar->SetOrientation(0);
             // The normal text colour is left alone, so a red mouse-over colour alone is enough to
             // call for a second picture and the pair of SwapImage calls.
             bar->SetHoverColor(RGB(255, 0, 0));
         },
         CString(kTableStart) + "<tr>\r\n" + kCell + a + kSize +
             " onmouseover=\"SwapImage(1,0,'wz00001','wz00001_over.gif')\" "
             "onmouseout=\"SwapImage(0,0,'wz00001','wz00001.gif')\"></a></td>\r\n"
             "<td width=\"4\"></td>" +
             kCell + "<a href=\"b.html\"><img id=\"wz00002\" src=\"wz00002.gif\" alt=\"b.html\" " + kSize +
             " onmouseover=\"SwapImage(1,0,'wz00002','wz00002_over.gif')\" "
             "onmouseout=\"SwapImage(0,0,'wz00002','wz00002.gif')\"></a></td>\r\n</tr>\r\n</table>\r\n"},
        {"hover and sound, vertical with spacing",
         [&] {
             // The second button has no picture name, so GetHTML makes one up. wz01000 in the
             // expected text stands for that name and is replaced in the loop below.
             Buttons({"A|a.html|_top|wz00001.gif|Alt A", "B|http://x.org/|||"});
             bar->SetHoverStylePath(CWebNavigationBar::ProgramStyleFolder() + "/blue_hover.gif");
             bar->SetSoundPath("ding.wav");
         },
         CString(kTableStart) + "<tr>\r\n" + kCell + a + kSize +
             " onmouseover=\"SwapImage(1,0,'wz00001','wz00001_over.gif');PlaySound('navsound3')\" "
             "onmouseout=\"SwapImage(0,0,'wz00001','wz00001.gif')\"></a></td>\r\n</tr>\r\n"
             "<tr><td height=\"4\"></td></tr><tr>\r\n" +
             kCell + "<a href=\"http://x.org/\"><img id=\"wz01000\" src=\"wz01000.gif\" alt=\"http://x.org/\" " +
             kSize +
             " onmouseover=\"SwapImage(1,0,'wz01000','wz01000_over.gif');PlaySound('navsound3')\" "
             "onmouseout=\"SwapImage(0,0,'wz01000','wz01000.gif')\"></a></td>\r\n</tr>\r\n</table>\r\n" +
             kEmbed},
        {"styles equal but for case, spacing 0",
         [&] {
             Buttons({"A|a.html||wz00001.gif|", "B|b.html||wz00002.gif|"});
             bar->SetStylePath("");
             bar->SetHoverStylePath("");
             // With spacing 0 there is no spacer row at all, rather than one of height 0: the
             // second button's row follows the first directly.
             bar->SetSpacing(0);
         },
         CString(kTableStart) + "<tr>\r\n" + kCell +
             "<a href=\"a.html\"><img id=\"wz00001\" src=\"wz00001.gif\" alt=\"a.html\" " + kSize +
             "></a></td>\r\n</tr>\r\n<tr>\r\n" + kCell +
             "<a href=\"b.html\"><img id=\"wz00002\" src=\"wz00002.gif\" alt=\"b.html\" " + kSize +
             "></a></td>\r\n</tr>\r\n</table>\r\n"},
        {"quotes in link, target and alternate text stay inside their attributes",
         [&] {
             // Each quote becomes &quot;, so the onclick text stays part of the href value and
             // cannot become an attribute of its own.
             Buttons({"A|a.html\" onclick=\"x|_top\"x|wz00001.gif|say \"hi\""});
             bar->SetHoverColor(RGB(1, 2, 3));
         },
         CString(kTableStart) + "<tr>\r\n" + kCell +
             "<a href=\"a.html&quot; onclick=&quot;x\" target=\"_top&quot;x\"><img id=\"wz00001\" "
             "src=\"wz00001.gif\" alt=\"say &quot;hi&quot;\" title=\"say &quot;hi&quot;\" " +
             kSize +
             " onmouseover=\"SwapImage(1,0,'wz00001','wz00001_over.gif')\" "
             "onmouseout=\"SwapImage(0,0,'wz00001','wz00001.gif')\"></a></td>\r\n</tr>\r\n</table>\r\n"},
        {"a picture name from the page file with '&' and quotes stays whole",
         [&] {
             // The name meets two kinds of escaping. Inside SwapImage the apostrophe gets a
             // backslash for the script string, then '&' and the quotes become references for the
             // HTML attribute. In id and src the apostrophe needs nothing. The id is the name
             // without ".gif".
             Buttons({"A|a.html||R&D's \"x\"&copy.gif|"});
             bar->SetHoverColor(RGB(1, 2, 3));
         },
         CString(kTableStart) + "<tr>\r\n" + kCell +
             "<a href=\"a.html\"><img id=\"R&amp;D's &quot;x&quot;&amp;copy\" "
             "src=\"R&amp;D's &quot;x&quot;&amp;copy.gif\" alt=\"a.html\" " +
             kSize +
             " onmouseover=\"SwapImage(1,0,'R&amp;D\\'s &quot;x&quot;&amp;copy',"
             "'R&amp;D\\'s &quot;x&quot;&amp;copy_over.gif')\" "
             "onmouseout=\"SwapImage(0,0,'R&amp;D\\'s &quot;x&quot;&amp;copy',"
             "'R&amp;D\\'s &quot;x&quot;&amp;copy.gif')\"></a></td>\r\n</tr>\r\n</table>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back what an earlier case may have set, as the bar is shared: a sound left over from
        // one case would add an embed tag to the next. The buttons are not reset, so each setup
        // has to set its own.
        bar->SetOrientation(1);
        bar->SetSpacing(4);
        bar->SetHoverColor(0);
        bar->SetHoverStylePath("");
        bar->SetSoundPath("");
        c.setup();
        // GetHTML has to run before the buttons are read below, since it is what fills in missing
        // picture names.
        const CString html = bar->GetHTML(FALSE, FALSE);
        // A generated name comes from the counter; the case names its first.
        CString expected = c.expected;
        // The generated name is looked for on the last button, so a case that uses wz01000 must
        // put its unnamed button last. With no buttons the name is empty and nothing is replaced.
        const int n = bar->GetButtons().GetSize();
        const CString given = n ? CWebNavigationBar::Field(bar->GetButtons()[n - 1], 4) : CString();
        // PictureId gives the name without its extension. Replacing that stem everywhere also
        // covers the "_over.gif" and ".gif" names built on it.
        if (expected.Find("wz01000") >= 0)
            expected.Replace("wz01000", CWebNavigationBar::PictureId(given).GetString());
        EXPECT_EQ(html, expected);
    }
}

TEST_F(NavBarTest, PreviewMapsLinksWithoutScheme)
{
    Buttons({"A|a.html||wz00001.gif|", "B|http://x.org/||wz00002.gif|"});
    const CString html = bar->GetHTML(FALSE, TRUE);
    EXPECT_GE(html.Find("<a href=\"nolinks.html\"><img id=\"wz00001\" src=\"wz00001.gif\" alt=\"nolinks.html\" "), 0)
        << html.GetString();
    EXPECT_GE(html.Find("<a href=\"http://x.org/\">"), 0);
}

TEST_F(NavBarTest, PictureNamesFollowTheOutputFormat)
{
    const QString folder = TempFolder();
    QImage style(100, 20, QImage::Format_ARGB32);
    style.fill(QColor(0, 128, 0, 200));
    ASSERT_TRUE(style.save(folder + "style.png"));
    // Three starting points: a name with the wrong extension for a PNG style, no name at all, and
    // a name that carries a folder path.
    Buttons({"A|a.html||wz00001.gif|", "B|b.html|||", "C|c.html||../../evil.gif|"});
    // PNG output needs both a PNG style and this switch; further down the same style gives GIF
    // names once the switch is off.
    SetGdiPlusInUse(true);
    bar->SetStylePath(fromQString(folder + "style.png"));
    EXPECT_TRUE(bar->IsPngOutput());
    EXPECT_TRUE(bar->UsesPng());
    const CString html = bar->GetHTML(FALSE, FALSE);
    // This is a copy, because the next change of format rewrites the names in the bar and the two
    // sets are compared later.
    CStringArray png = bar->GetButtons();
    for (const CString& b : png) {
        const CString name = CWebNavigationBar::Field(b, 4);
        EXPECT_EQ(paths::Extension(name), "png") << b.GetString();
        // A name equal to its own bare file name has no folder part, which shows that
        // "../../evil.gif" was replaced and not merely given a new extension.
        EXPECT_EQ(paths::BareFileName(name), name);
        EXPECT_GE(html.Find("src=\"" + name + "\""), 0);
    }
    // Back to GIF: every name changes again; an existing fitting name stays.
    SetGdiPlusInUse(false);
    EXPECT_FALSE(bar->IsPngOutput());
    bar->GetHTML(FALSE, FALSE);
    const CStringArray gif = bar->GetButtons();
    for (int i = 0; i < gif.GetSize(); ++i) {
        EXPECT_EQ(paths::Extension(CWebNavigationBar::Field(gif[i], 4)), "gif");
        // The names differ as a whole and not just by extension, so this holds for each button
        // after the switch back.
        EXPECT_NE(CWebNavigationBar::Field(gif[i], 4), CWebNavigationBar::Field(png[i], 4));
    }
    // A second run with nothing changed must not use up new names, or the page would name other
    // pictures on every generate.
    bar->GetHTML(FALSE, FALSE);
    EXPECT_TRUE(CompareStringArrays(bar->GetButtons(), gif));
    // Only the picture field is emptied; text and link stay.
    bar->ResetGeneratedFile();
    EXPECT_EQ(bar->GetButtons()[0], "A|a.html|||");
}

TEST_F(NavBarTest, CanvasDrawsTheStylesKeyColourTransparent)
{
    Buttons({"Home|index.html|||"});
    bar->SetTextColor(RGB(0, 0, 0));
    const CString folder = CWebNavigationBar::ProgramStyleFolder();
    // Both ways of drawing must treat the key colour alike. The empty path among the styles stands
    // for the built-in one.
    for (const bool gdiPlus : {true, false}) {
        SetGdiPlusInUse(gdiPlus);
        for (const CString& style : {CString(), folder + "/blue.gif", folder + "/orange_hover.gif"}) {
            SCOPED_TRACE(style.str() + (gdiPlus ? " (alpha drawing)" : " (plain drawing)"));
            bar->SetStylePath(style);
            ASSERT_TRUE(bar->LoadStyleImage());
            const CRect r = bar->GetButtonRect(0);
            QImage canvas(200, 200, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            {
                // The painter has its own block so that it has finished with the canvas before the
                // pixels are read.
                QPainter p(&canvas);
                bar->Draw(&p);
            }
            // The corner lies outside the rounded body, the middle inside it.
            EXPECT_EQ(canvas.pixel(r.left, r.top), qRgb(255, 255, 255));
            // The right and bottom edges of a CRect lie just outside it, so the last pixel inside
            // is one less in each direction.
            EXPECT_EQ(canvas.pixel(r.right - 1, r.bottom - 1), qRgb(255, 255, 255));
            EXPECT_NE(canvas.pixel(r.left + 4, r.top + 15), qRgb(255, 255, 255));
        }
    }
    SetGdiPlusInUse(true);
    // A PNG style is drawn with its own transparency: its key colour stays.
    QImage png(124, 30, QImage::Format_RGB32);
    png.fill(QColor(255, 0, 255));
    const QString file = TempFolder() + "magenta.png";
    ASSERT_TRUE(png.save(file));
    CImageHolder holder;
    ASSERT_TRUE(CWebNavigationBar::LoadStyle(holder, fromQString(file)));
    EXPECT_EQ(holder.GetImage().ToQImage().pixel(0, 0), qRgb(255, 0, 255));
}

TEST_F(NavBarTest, RenderedGifPicturesDecodeWithTheKeyTransparent)
{
    Buttons({"Home|index.html||wz00001.gif|"});
    // Both the colour and the style of the mouse-over look are changed, so that a second picture
    // is written and differs from the first.
    bar->SetHoverColor(RGB(255, 255, 255));
    bar->SetHoverStylePath(CWebNavigationBar::ProgramStyleFolder() + "/blue_hover.gif");
    const QString folder = TempFolder();
    bar->LoadStyleImage();
    ASSERT_TRUE(bar->ExportFiles(fromQString(folder)));
    for (const char* name : {"wz00001.gif", "wz00001_over.gif"}) {
        // The point (62, 15) is the middle of a 124 x 30 picture. The alphas come back in the
        // order of the points, so alphas[0] is the corner and alphas[1] the middle.
        SCOPED_TRACE(name);
        // A corner is outside the rounded body (magenta), the middle inside.
        const graphics_test::Decoded d = graphics_test::DecodeWithPil(folder + name, {QPoint(0, 0), QPoint(62, 15)});
        REQUIRE_DECODED(d);
        EXPECT_EQ(d.format, "GIF");
        EXPECT_EQ(d.width, 124);
        EXPECT_EQ(d.height, 30);
        EXPECT_TRUE(d.hasTransparency);
        EXPECT_GT(d.transparentPixels, 0);
        ASSERT_EQ(d.alphas.size(), 2u);
        EXPECT_EQ(d.alphas[0], 0);
        EXPECT_EQ(d.alphas[1], 255);
    }
    // The text is drawn in its own colour on the picture.
    const QImage normal(folder + "wz00001.gif");
    const QImage over(folder + "wz00001_over.gif");
    // The files must differ as pictures: two equal ones would mean that the mouse-over settings
    // never reached the drawing.
    EXPECT_NE(normal, over);
}

TEST_F(NavBarTest, RenderedPngPicturesAndTheSound)
{
    const QString folder = TempFolder();
    QImage style(124, 30, QImage::Format_ARGB32);
    style.fill(QColor(0, 0, 200, 255));
    ASSERT_TRUE(style.save(folder + "blue.png"));
    // The content need not be a playable sound, as the export only has to copy the bytes
    // unchanged.
    ASSERT_TRUE(WriteFile(folder + "ding.wav", "RIFF....WAVE"));
    Buttons({"Home|index.html|||"});
    SetGdiPlusInUse(true);
    bar->SetStylePath(fromQString(folder + "blue.png"));
    // The path differs from the style path only in case. Paths are compared without regard to
    // case, so the looks count as equal and no "_over" file may appear.
    bar->SetHoverStylePath(fromQString(folder + "BLUE.png"));
    bar->SetSoundPath(fromQString(folder + "ding.wav"));
    const QString out = TempFolder();
    EXPECT_TRUE(bar->ExportFiles(fromQString(out)));
    SetGdiPlusInUse(false);
    // The button began without a picture name, so the name read here was given by the export
    // itself.
    const CString name = CWebNavigationBar::Field(bar->GetButtons()[0], 4);
    const graphics_test::Decoded d = graphics_test::DecodeWithPil(out + toQString(name), {QPoint(1, 1)});
    REQUIRE_DECODED(d);
    EXPECT_EQ(d.format, "PNG");
    EXPECT_EQ(d.width, 124);
    EXPECT_EQ(d.height, 30);
    EXPECT_EQ(d.alphas.at(0), 255);
    EXPECT_EQ(ReadFile(out + "ding.wav"), QByteArray("RIFF....WAVE"));
    // Equal looks: no mouse-over picture.
    EXPECT_FALSE(QFile::exists(out + toQString(CWebNavigationBar::OverName(name))));
}

// A picture name read from a page file names a file of the output folder:
// only a name of the kind the style writes is kept; the
// files of the folder that other names pointed at are left as they were.
TEST_F(NavBarTest, OnlyPictureNamesOfTheStylesKindAreKept)
{
    // Besides names of the wrong kind, the list holds names that clash: Keep.GIF and keep.gif
    // differ only in case, and keep_OVER.gif is the name of the mouse-over picture of either.
    // ".gif" has no stem and "gif" no extension.
    Buttons({"A|a.html||.htaccess|", "B|b.html||notes.txt|", "C|c.html||Keep.GIF|", "D|d.html||keep.gif|",
             "E|e.html||keep_OVER.gif|", "F|f.html||other.png|", "G|g.html||.gif|", "H|h.html||gif|"});
    // With a mouse-over colour each button needs two pictures, which brings the clashes with
    // "_over" names into play.
    bar->SetHoverColor(RGB(255, 255, 255));
    bar->LoadStyleImage();
    ASSERT_FALSE(bar->IsPngOutput());
    const QString out = TempFolder();
    // The files exist before the export and each holds its own name, so one that was overwritten
    // or mixed up with another would show.
    for (const char* name : {".htaccess", "notes.txt", "other.png", "gif"})
        ASSERT_TRUE(WriteFile(out + name, QByteArray("kept: ") + name));
    EXPECT_TRUE(bar->ExportFiles(fromQString(out)));
    for (const char* name : {".htaccess", "notes.txt", "other.png", "gif"})
        EXPECT_EQ(ReadFile(out + name), QByteArray("kept: ") + name) << name;

    const CStringArray& buttons = bar->GetButtons();
    // A fitting name keeps its spelling. The extension is compared without regard to case, so
    // "GIF" is as good as "gif".
    EXPECT_EQ(CWebNavigationBar::Field(buttons[2], 4), "Keep.GIF");
    for (int i = 0; i < buttons.GetSize(); ++i) {
        const CString name = CWebNavigationBar::Field(buttons[i], 4);
        SCOPED_TRACE(buttons[i].str());
        EXPECT_EQ(paths::Extension(name), "gif");
        EXPECT_EQ(paths::BareFileName(name), name);
    }
    // Names that meet another button's (ignoring case, or as its mouse-over
    // picture) are settled by the register of the generate: each button's
    // pictures go to files of their own, and the page names those.
    const QString html = toQString(bar->GetHTML(FALSE, FALSE));
    // The first half matches the src of a picture, the second the file name in the call with 1,0,
    // which shows the mouse-over picture. The 0,0 call is left out because it names the src file
    // again.
    static const QRegularExpression picture(QStringLiteral("src=\"([^\"]*)\"|SwapImage\\(1,0,'[^']*','([^']*)'\\)"));
    QStringList written;
    for (auto it = picture.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only one of the two groups takes part in a match and the other is empty, so joining them
        // gives the name.
        const QString name = m.captured(1) + m.captured(2);
        // A null image means the file is missing or cannot be decoded, so this checks that each
        // name the page uses leads to a real picture.
        EXPECT_FALSE(QImage(out + name).isNull()) << name.toStdString();
        written << name.toLower();
    }
    // The names were put in lower case first, so two that differ only in case count as one. Eight
    // buttons with two pictures each must leave 16 names.
    written.removeDuplicates();
    EXPECT_EQ(written.size(), 2 * buttons.GetSize()) << "no two pictures share a file";
}

// Generating a page into the folder that holds its sound: the sound is
// already where it belongs and must survive, however the folder is spelled.
TEST_F(NavBarTest, ExportIntoTheSoundsOwnFolderKeepsTheSound)
{
    const QString folder = TempFolder();
    ASSERT_TRUE(WriteFile(folder + "ding.wav", "RIFF....WAVE"));
    // The link inside the folder points back at the folder, so "again/" is the same place under a
    // different path.
    ASSERT_TRUE(QFile::link(folder, folder + "again"));
    Buttons({"Home|index.html|||"});
    bar->LoadStyleImage();
    bar->SetSoundPath(fromQString(folder + "ding.wav"));
    // Comparing the paths as text would find only the first of the three equal. In the other two a
    // plain copy would have the sound as both source and target and could empty it.
    for (const QString& out : {folder, folder + "again/", folder + "./"}) {
        SCOPED_TRACE(out.toStdString());
        EXPECT_TRUE(bar->ExportFiles(fromQString(out)));
        EXPECT_EQ(ReadFile(folder + "ding.wav"), QByteArray("RIFF....WAVE"));
    }
}

// A button picture that cannot be written fails the export, as every kind
// reports a file it could not write; the other pictures and the sound still go out.
TEST_F(NavBarTest, AnUnwritablePictureIsReportedAndTheRestGoesOut)
{
    const QString folder = TempFolder();
    ASSERT_TRUE(WriteFile(folder + "ding.wav", "RIFF"));
    Buttons({"Home|index.html||wz00001.gif|", "News|news.html||wz00002.gif|"});
    bar->LoadStyleImage();
    bar->SetSoundPath(fromQString(folder + "ding.wav"));
    const QString out = TempFolder();
    // A folder where the first picture goes: no file can take its name.
    ASSERT_TRUE(QDir(out).mkdir("wz00001.gif"));
    // The result is false, yet the checks that follow need the export to have gone on past the
    // first button.
    EXPECT_FALSE(bar->ExportFiles(fromQString(out)));
    // Reading the second picture back proves that it was written whole, not only that a file of
    // that name exists.
    EXPECT_FALSE(QImage(out + "wz00002.gif").isNull());
    EXPECT_EQ(ReadFile(out + "ding.wav"), QByteArray("RIFF"));
}

TEST_F(NavBarTest, MissingStyleWritesNothing)
{
    bar->SetStylePath("/no/such/style.gif");
    EXPECT_FALSE(bar->IsStyleLoaded());
    const QString out = TempFolder();
    EXPECT_FALSE(bar->ExportFiles(fromQString(out)));
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
    // The HTML is still written when the style is missing, with a picture size of 0 x 0.
    EXPECT_GE(bar->GetHTML(FALSE, FALSE).Find("width=\"0\" height=\"0\""), 0);
    // No minimum applies.
    bar->SetRect(CRect(0, 0, 5, 5), &view);
    EXPECT_EQ(bar->GetRect(), CRect(0, 0, 5, 5));
}

TEST_F(NavBarTest, RecordRoundTripsWithItsGates)
{
    // The settings below differ from the defaults where the defaults are known, such as spacing 7
    // for 4 and orientation 0 for 1, so a field lost on the way shows up.
    Buttons({"A|a.html|_top|wz00001.gif|Alt"});
    bar->SetTextColor(RGB(1, 2, 3));
    bar->SetHoverColor(RGB(4, 5, 6));
    bar->SetHoverStylePath("/x/hover.gif");
    bar->SetSoundPath("/x/ding.wav");
    bar->SetSpacing(7);
    bar->SetOrientation(0);
    bar->SetSizeChoice(5);
    const std::vector<uint8_t> bytes = StoreRecord(*bar);
    {
        const int version = 910;
        SCOPED_TRACE(version);
        CVeltranoDoc other;
        // The version sits on the document that loads and decides which fields the record is
        // expected to hold, so it is set before LoadRecord.
        other.SetFileVersion(version);
        CWebNavigationBar copy;
        copy.SetDocument(&other);
        EXPECT_EQ(LoadRecord(copy, bytes, &other), 0u);
        EXPECT_EQ(copy.GetTextColor(), RGB(1, 2, 3));
        EXPECT_EQ(copy.GetHoverColor(), RGB(4, 5, 6));
        EXPECT_EQ(copy.GetHoverStylePath(), "/x/hover.gif");
        EXPECT_EQ(copy.GetSoundPath(), "/x/ding.wav");
        EXPECT_EQ(copy.GetSpacing(), 7);
        EXPECT_EQ(copy.GetOrientation(), 0);
        EXPECT_EQ(copy.GetSizeChoice(), 5);
        EXPECT_TRUE(CompareStringArrays(copy.GetButtons(), bar->GetButtons()));
        EXPECT_TRUE(copy.IsStyleLoaded());
        // Storing the copy again compares every byte, which also covers the fields that have no
        // check of their own above.
        EXPECT_EQ(StoreRecord(copy), bytes);
    }
    // A record written before 710 has no mouse-over fields.
    CWebNavigationBar source;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The base part is written by the base class alone. The bar's own fields then follow by
        // hand in the old order, since the bar's Serialize would add the mouse-over fields as
        // well.
        source.CWebBase::Serialize(ar);
        CString face = "Tahoma", style = "";
        // These values must keep their order and width, as the record carries no field names. The
        // first int after the two bytes is the size choice 3 and the third is the vertical text
        // offset 2.
        ar << DWORD(RGB(7, 7, 7)) << face << int(-13) << int(700) << BYTE(1) << BYTE(0) << int(3) << int(0)
           << int(2) << style << int(1) << int(2);
        CStringArray buttons;
        buttons.Add("Old|old.html|||");
        SerializeStringArray(ar, buttons);
        ar.Close();
    }
    // A base part of before 900: no name (here empty), visible flag, events.
    std::vector<uint8_t> oldBytes = file.Bytes();
    // The sum gives offset 51. The 7 bytes taken out from there are 1 for the length of the empty
    // name, 4 for the visible flag and 2 for the events. If the base part gains or loses a field
    // before the name, this sum has to change with it.
    const size_t nameAt = 3 * 4 + 16 + 4 * 4 + 3 + 4;
    oldBytes.erase(oldBytes.begin() + static_cast<long>(nameAt), oldBytes.begin() + static_cast<long>(nameAt + 1 + 4 + 2));
    CVeltranoDoc v700;
    v700.SetFileVersion(700);
    CWebNavigationBar fromOld;
    fromOld.SetDocument(&v700);
    // Set before loading, so that the check below can show that an old record leaves the
    // mouse-over colour as it was.
    fromOld.SetHoverColor(RGB(9, 9, 9));
    EXPECT_EQ(LoadRecord(fromOld, oldBytes, &v700), 0u);
    EXPECT_EQ(fromOld.GetTextColor(), RGB(7, 7, 7));
    EXPECT_EQ(fromOld.GetFont().face, "Tahoma");
    EXPECT_EQ(fromOld.GetFont().weight, 700);
    EXPECT_EQ(fromOld.GetFont().underline, 1);
    EXPECT_EQ(fromOld.GetSizeChoice(), 3);
    // The height follows the size choice 3, which means 12 points, and not the -13 stored in the
    // record.
    EXPECT_EQ(fromOld.GetFont().height, PointsToLogicalHeight(12));
    EXPECT_EQ(fromOld.GetTextOffsetY(), 2);
    EXPECT_EQ(fromOld.GetHoverColor(), RGB(9, 9, 9));
    EXPECT_TRUE(fromOld.GetHoverStylePath().IsEmpty());
    ASSERT_EQ(fromOld.GetButtons().GetSize(), 1);
    EXPECT_EQ(fromOld.GetButtons()[0], "Old|old.html|||");
}

TEST_F(NavBarTest, TemplateStylePicturesLandAsBareNamesAndKeepExistingFiles)
{
    const QString folder = TempFolder();
    QImage style(124, 30, QImage::Format_RGB32);
    style.fill(Qt::red);
    ASSERT_TRUE(style.save(folder + "red.png"));
    bar->SetStylePath(fromQString(folder + "red.png"));
    bar->SetHoverStylePath(fromQString(folder + "red.png"));
    // A record as a hostile template would carry it: a path for a name.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EmbeddedFileRecord record;
        record.name = "../../../escape.png";
        // The vector is first made as long as the file and then filled, so its size is exactly
        // that of the picture data.
        record.bytes.assign(static_cast<size_t>(ReadFile(folder + "red.png").size()), 0);
        const QByteArray data = ReadFile(folder + "red.png");
        std::copy(data.begin(), data.end(), record.bytes.begin());
        record.Write(ar);
        bar->SerializeEmbeddedFile(ar); // the bar's own two records
        ar.Close();
    }
    const std::vector<uint8_t> bytes = file.Bytes();
    CWebNavigationBar loaded;
    CVeltranoDoc loadDoc;
    // Any version from 710 on has the records; at 700 the load at the end of this test reads none.
    loadDoc.SetFileVersion(910);
    loaded.SetDocument(&loadDoc);
    {
        CMemFile in(bytes.data(), bytes.size());
        CArchive ar(&in, CArchive::load);
        ar.m_pDocument = &loadDoc;
        // The first record read becomes the style and the next one the mouse-over style. That is
        // why the style ends up as escape.png and the mouse-over style as red.png.
        loaded.SerializeEmbeddedFile(ar);
    }
    // The paths go through ToDiskPath on both sides, so that they are compared in one spelling.
    const QString user = paths::ToDiskPath(CWebNavigationBar::UserStyleFolder());
    EXPECT_EQ(paths::ToDiskPath(loaded.GetStylePath()), user + "/escape.png");
    EXPECT_TRUE(QFile::exists(user + "/escape.png"));
    // The record's name is tried as written, relative to the style folder, to show that nothing
    // was put outside it.
    EXPECT_FALSE(QFile::exists(user + "/../../../escape.png"));
    EXPECT_EQ(paths::ToDiskPath(loaded.GetHoverStylePath()), user + "/red.png");
    EXPECT_TRUE(loaded.IsStyleLoaded());

    // An existing file of that name is kept as it is.
    QFile keep(user + "/escape.png");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The content is replaced by something that is no picture, so that writing the record again
    // over it could not go unnoticed.
    keep.write("mine");
    keep.close();
    CWebNavigationBar again;
    again.SetDocument(&loadDoc);
    CMemFile in(bytes.data(), bytes.size());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = &loadDoc;
    again.SerializeEmbeddedFile(ar);
    EXPECT_EQ(ReadFile(user + "/escape.png"), QByteArray("mine"));

    // A template older than 710 carries no records.
    CVeltranoDoc old;
    old.SetFileVersion(700);
    CWebNavigationBar none;
    none.SetDocument(&old);
    // The archive has nothing in it, so the load must return without trying to read a record.
    CMemFile empty;
    CArchive emptyAr(&empty, CArchive::load);
    emptyAr.m_pDocument = &old;
    none.SerializeEmbeddedFile(emptyAr);
    EXPECT_TRUE(none.GetStylePath().IsEmpty());
}

TEST_F(NavBarTest, CloneCopiesAndForgetsPictureNames)
{
    Buttons({"A|a.html|_top|wz00001.gif|Alt"});
    bar->SetSoundPath("ding.wav");
    bar->SetHorzAlign(2);
    CWebBase* copy = bar->Clone(&doc);
    auto* c = static_cast<CWebNavigationBar*>(copy);
    // Only the picture name is dropped, as two bars with the same name would write to the same
    // file. The alternate text behind it stays in place.
    EXPECT_EQ(c->GetButtons()[0], "A|a.html|_top||Alt");
    EXPECT_EQ(c->GetSoundPath(), "ding.wav");
    EXPECT_EQ(c->GetHorzAlign(), 2);
    // The looks are equal, so the sound is the only need and no swap flag is set.
    EXPECT_EQ(c->GetPageNeeds(), static_cast<DWORD>(NeedNavBarSound));
    CStringArray names;
    bar->GetGeneratedFileNames(names);
    // Both names are listed although the bar has no different mouse-over look.
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[1], "wz00001_over.gif");
}

// ----------------------------------------------------------------- text menu

namespace {

// The menu breaks its lines by measured text width, so the fixture replaces the measuring with
// fixed widths and the results do not depend on the fonts installed.
class TextMenuTest : public testing::Test
{
protected:
    TextMenuTest()
    {
        // This has to come before the menu is made, so that the menu is never measured with real
        // fonts.
        SetTextMetricsOverride(std::make_unique<FixedTextMetrics>(6));  // 6 pixels a character at 10 pt
        menu = new CWebTextMenu(CRect(0, 0, 300, 20));
        doc.AddObject(menu);
        // SetRectDirect sets the rectangle as given, so the tests start from a known width.
        menu->SetRectDirect(CRect(0, 0, 300, 20));
    }
    // The replacement is not tied to this fixture and would otherwise stay in force for the tests
    // that follow.
    ~TextMenuTest() override { SetTextMetricsOverride(nullptr); }
    CVeltranoDoc doc;
    CWebTextMenu* menu;
};

constexpr const char* kFont = "<font style=\"font-size:13px;\" color=\"#000000\" face=\"Arial\">\r\n";

} // namespace

TEST_F(TextMenuTest, HtmlCases)
{
    struct Case
    {
        const char* name;
        std::function<void()> setup;
        CString expected;
    };
    // In the narrow case three items need at least 3 x 48 = 144 pixels and only 110 are there, so
    // the break comes after the second. It takes the place of the &nbsp; between the items.
    const Case cases[] = {
        {"defaults", [] {},
         CString(kFont) + "[<a href=\"\">Link 1</a>]&nbsp;[<a href=\"\">Link 2</a>]&nbsp;[<a href=\"\">Link 3</a>]&nbsp;"
                          "[<a href=\"\">Link 4</a>]</font>"},
        {"narrow: a break before the item that no longer fits", [&] { menu->SetRectDirect(CRect(0, 0, 110, 20)); },
         CString(kFont) + "[<a href=\"\">Link 1</a>]&nbsp;[<a href=\"\">Link 2</a>]<br>[<a href=\"\">Link 3</a>]&nbsp;"
                          "[<a href=\"\">Link 4</a>]</font>"},
        {"vertical, delimiters in the link, style and target",
         [&] {
             menu->SetOrientation(1);
             // The brackets move inside the link and become part of what is clicked. In the
             // default case they stand outside it.
             menu->SetDelimitersInLink(1);
             menu->SetLinkStyleName("nav");
             CStringArray items;
             items.Add("Tea|tea.html|_blank");
             // An empty target leaves the whole attribute out instead of writing an empty one.
             items.Add("Cups|cups.html|");
             menu->SetButtons(items);
         },
         CString(kFont) + "<a href=\"tea.html\" class=\"nav\" target=\"_blank\">[Tea]</a><br>"
                          "<a href=\"cups.html\" class=\"nav\">[Cups]</a></font>"},
        {"no delimiters, a quote in the link",
         [&] {
             menu->SetStartDelimiter("");
             menu->SetEndDelimiter("");
             CStringArray items;
             items.Add("A|a\"b.html|");
             items.Add("B|b.html|x\"y");
             menu->SetButtons(items);
         },
         CString(kFont) + "<a href=\"a&quot;b.html\">A</a>&nbsp;<a href=\"b.html\" target=\"x&quot;y\">B</a></font>"},
        {"no items", [&] { menu->SetButtons(CStringArray()); }, CString(kFont) + "</font>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The items and settings are put back for each case, or the empty list of one case would
        // carry over to the next.
        CStringArray defaults;
        for (const char* item : {"Link 1||", "Link 2||", "Link 3||", "Link 4||"})
            defaults.Add(item);
        menu->SetButtons(defaults);
        menu->SetRectDirect(CRect(0, 0, 300, 20));
        menu->SetOrientation(0);
        menu->SetDelimitersInLink(0);
        menu->SetLinkStyleName("");
        menu->SetStartDelimiter("[");
        menu->SetEndDelimiter("]");
        c.setup();
        // The second argument asks for the preview, but unlike the navigation bar the menu keeps
        // links such as tea.html as they are.
        EXPECT_EQ(menu->GetHTML(TRUE, TRUE), c.expected);
    }
}

TEST_F(TextMenuTest, UserHtmlOnlyWhenNotBareAndNoFilesOrScripts)
{
    menu->SetHtmlBefore("<p>");
    menu->SetHtmlAfter("</p>");
    menu->SetHtmlInside("ignored");
    const CString full = menu->GetHTML(FALSE, FALSE);
    EXPECT_EQ(full.Left(3), "<p>");
    // Eleven characters are just "</font></p>", so the user's text must follow the closing tag
    // with nothing between them.
    EXPECT_EQ(full.Right(11), "</font></p>");
    EXPECT_LT(full.Find("ignored"), 0);
    EXPECT_EQ(menu->GetHTML(TRUE, FALSE).Left(5), "<font");
    EXPECT_EQ(menu->GetTypeName(), "TextMenu");
    EXPECT_FALSE(menu->UsesPng());
    EXPECT_EQ(menu->GetPageNeeds(), 0u);
    const QString out = TempFolder();
    EXPECT_TRUE(menu->ExportFiles(fromQString(out)));
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

TEST_F(TextMenuTest, RecordRoundTripsAndTakesTheLinkStyle)
{
    // The settings are changed in a copy and take effect only when SetSettings hands them back.
    CPageSettings settings = doc.GetSettings();
    CHyperLinkStyle style;
    style.m_strName = "Nav";
    style.m_bBold[CHyperLinkStyle::Link] = TRUE;
    style.m_bUnderline[CHyperLinkStyle::Link] = FALSE;
    settings.m_styles.Add(style);
    doc.SetSettings(settings);
    // The style is called "Nav" and asked for as "nav": the lookup ignores case, while the menu
    // keeps the spelling it was given.
    menu->SetLinkStyleName("nav");
    menu->SetStartDelimiter("<");
    menu->SetEndDelimiter(">");
    menu->SetDelimitersInLink(1);
    menu->SetPointSize(14);
    // Applied before the record is stored, so the copy gets its weight 700 and missing underline
    // from the record and not from a lookup of its own.
    menu->ApplyLinkStyle();
    const std::vector<uint8_t> bytes = StoreRecord(*menu);
    CWebTextMenu copy;
    copy.SetDocument(&doc);
    EXPECT_EQ(LoadRecord(copy, bytes, &doc), 0u);
    EXPECT_EQ(copy.GetLinkStyleName(), "nav");
    EXPECT_EQ(copy.GetStartDelimiter(), "<");
    EXPECT_EQ(copy.GetEndDelimiter(), ">");
    EXPECT_EQ(copy.GetDelimitersInLink(), 1);
    EXPECT_EQ(copy.GetPointSize(), 14);
    EXPECT_EQ(copy.GetFont().weight, 700);
    EXPECT_EQ(copy.GetFont().underline, 0);
    EXPECT_EQ(StoreRecord(copy), bytes);
    // A style that is gone: the default one (underlined, not bold).
    copy.SetLinkStyleName("gone");
    copy.ApplyLinkStyle();
    EXPECT_EQ(copy.GetFont().weight, 400);
    EXPECT_EQ(copy.GetFont().underline, 1);
}

TEST_F(TextMenuTest, MinimumSizeAndCanvasText)
{
    FakeView view;
    menu->SetRect(CRect(0, 0, 5, 5), &view);
    // The widest item with its delimiters ("[Link 4]", 48 pixels) + 2 per item.
    EXPECT_GE(menu->GetRect().Width(), 48);
    EXPECT_GT(menu->GetRect().Height(), 5);
    const CString canvas = menu->GetCanvasHtml();
    EXPECT_GE(canvas.Find("<font color=\"#000000\">[</font>"), 0) << canvas.GetString();
    EXPECT_GE(canvas.Find("<u>Link 1</u>"), 0);
}

TEST_F(TextMenuTest, ResizeLaysTheLinesOutAtTheNewWidth)
{
    // "[Link n]" is 48 pixels: all four fit in 300, two a line in 110.
    FakeView view;
    // This call gives the height of a single line, against which the steps below are measured.
    menu->SetRect(CRect(0, 0, 300, 21), &view);
    const int oneLine = menu->GetRect().Height();
    EXPECT_EQ(menu->GetCanvasHtml().Find("<br>"), -1) << menu->GetCanvasHtml().GetString();

    // The widths go down and up again, and 110 comes twice, so a layout left over from the step
    // before would show. At 60 only one item of 48 pixels fits, which makes three breaks.
    struct Step
    {
        int width;
        int breaks;
    } steps[] = {{110, 1}, {300, 0}, {60, 3}, {110, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.width);
        menu->SetRect(CRect(0, 0, step.width, 20), &view);
        const CString canvas = menu->GetCanvasHtml();
        // The canvas text is the one for the rectangle the menu now has ...
        EXPECT_EQ(canvas, menu->BuildCanvasHtml()) << canvas.GetString();
        int breaks = 0;
        // Each search starts one character after the last hit, so no break is counted twice, and
        // it ends when Find returns -1.
        for (int at = canvas.Find("<br>"); at >= 0; at = canvas.Find("<br>", at + 1))
            ++breaks;
        EXPECT_EQ(breaks, step.breaks) << canvas.GetString();
        // ... and its height that of those lines.
        if (step.breaks == 0)
            EXPECT_EQ(menu->GetRect().Height(), oneLine);
        else
            EXPECT_GT(menu->GetRect().Height(), oneLine);
    }
}

TEST(NavigationKindsPage, ReopenedPageKeepsItsBytes)
{
    CVeltranoDoc doc;
    auto* bar = new CWebNavigationBar(CRect(10, 10, 400, 40));
    doc.AddObject(bar);
    // A few settings are changed on both objects, so that the comparison does not rest on defaults
    // alone.
    bar->SetOrientation(0);
    bar->SetHoverColor(RGB(1, 2, 3));
    auto* menu = new CWebTextMenu(CRect(10, 100, 200, 140));
    doc.AddObject(menu);
    menu->SetPointSize(12);
    menu->SetFace("Times New Roman");
    menu->SetStartDelimiter("");
    const std::vector<uint8_t> first = doc.SaveToBytes();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.LoadFromBytes(first));
    const std::vector<uint8_t> again = reopened.SaveToBytes();
    // The sizes must match before the bytes are compared, because mismatch walks the second buffer
    // for the full length of the first.
    ASSERT_EQ(again.size(), first.size());
    const auto diff = std::mismatch(first.begin(), first.end(), again.begin());
    EXPECT_TRUE(diff.first == first.end()) << "first difference at " << (diff.first - first.begin());
}

// A button's letter the page keeps as a reference ("&#345;" for "ř") is
// drawn into its picture as the letter, as wide as the plain letter.
TEST_F(NavBarTest, LettersKeptAsReferencesAreDrawnAsLetters)
{
    // The picture without text serves as the background: a pixel that differs from it belongs to
    // the letters.
    const QImage empty = bar->RenderButtonPicture("", 124, 30, false);
    const auto inkWidth = [&](const char* text) {
        const QImage picture = bar->RenderButtonPicture(text, 124, 30, false);
        // These starting values lie outside the picture on opposite sides. If no pixel differs,
        // the result is -1 - 124 + 1 = -124, which the check that plain is above 0 catches.
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != empty.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const int plain = inkWidth("rrr");
    const int letters = inkWidth("&#345;&#345;&#345;");
    ASSERT_GT(plain, 0);
    // Two pixels are allowed for the difference in shape between the letters. Drawn as written,
    // the references would be 18 characters instead of 3 and much wider.
    EXPECT_LE(std::abs(letters - plain), 2) << letters << " against " << plain;
}
