// The media kinds' HTML, byte for byte, and the escaping of what the user
// typed where it lands inside attributes.
#include <gtest/gtest.h>

#include "model/veltranodoc.h"
#include "objects/media/webactivex.h"
#include "objects/media/webflash.h"
#include "objects/media/webplayers.h"

namespace {

// Checks the object element in two parts, because the user's inside HTML belongs between the last
// attribute and the closing bracket. The first argument of GetHTML decides whether the before,
// inside and after pieces are written: FALSE includes them, TRUE leaves them out.
TEST(MediaHtml, ActiveXWritesObjectAndParams)
{
    CWebActiveX ax(CRect(10, 20, 110, 70));
    ax.SetName("ActiveX1");
    // Braces are stripped however many there are: two opening and one closing here leave the bare
    // id, and the result 1 reports that a control was made.
    EXPECT_EQ(ax.CreateHostedControl("{{6BF52A52-394A-11D3-B153-00C04F79FAA6}"), 1);
    EXPECT_EQ(ax.GetClassId(), "6BF52A52-394A-11D3-B153-00C04F79FAA6");
    CMapStringToString p;
    p.SetAt("URL", "a.mp3");
    p.SetAt("Volume", "50");
    ax.SetParameters(p);
    ax.SetHtmlBefore("<!--b-->");
    ax.SetHtmlInside("title=\"t\"");
    ax.SetHtmlAfter("<!--a-->");
    // The size comes from the rectangle: 110 - 10 = 100 wide and 70 - 20 = 50 high. The string
    // stops before the closing bracket so that the inside HTML can be joined on.
    const CString body = "<object classid=\"CLSID:6BF52A52-394A-11D3-B153-00C04F79FAA6\" id=\"ActiveX1\" "
                         "width=\"100\" height=\"50\"";
    const CString params = ">\r\n<param name=\"URL\" value=\"a.mp3\">\r\n<param name=\"Volume\" value=\"50\">\r\n"
                           "</object>\r\n";
    EXPECT_EQ(ax.GetHTML(FALSE, FALSE), "<!--b-->" + body + " title=\"t\"" + params + "<!--a-->");
    EXPECT_EQ(ax.GetHTML(TRUE, TRUE), body + params);

    // An empty id gives no control and leaves "CLSID:" bare.
    CWebActiveX empty(CRect(0, 0, 5, 5));
    // Stripping the braces leaves nothing, which gives 0. The markup must still be a complete
    // element, with an empty id because no name was set.
    EXPECT_EQ(empty.CreateHostedControl("{}"), 0);
    EXPECT_EQ(empty.GetHTML(TRUE, FALSE),
              "<object classid=\"CLSID:\" id=\"\" width=\"5\" height=\"5\">\r\n</object>\r\n");
}

// A raw quote would end the attribute early and let the rest of the text become markup, so
// parameter names need escaping as much as values do.
TEST(MediaHtml, ParameterNamesAndValuesAreEscapedInAttributes)
{
    CWebActiveX ax(CRect(0, 0, 10, 10));
    CMapStringToString p;
    p.SetAt("a\"b", "say \"hi\"><script>");
    ax.SetParameters(p);
    // Find gives -1 when the text is absent, so anything else means the escaped form was written.
    EXPECT_NE(ax.GetHTML(TRUE, FALSE).Find("<param name=\"a&quot;b\" value=\"say &quot;hi&quot;&gt;&lt;script&gt;\">"),
              -1);

    CWebPlugin plugin(CRect(0, 0, 10, 10));
    CWebPlugin::Values v;
    // Two steps apply to the file: the folder is dropped, then the rest is escaped, so /x/a"b.pdf
    // becomes a&quot;b.pdf.
    v.file = "/x/a\"b.pdf";
    // A plug-in parameter is one string split at the bar. Here the name is on"x and the value is
    // 1"><b, and each half carries a character that could break out of the tag.
    v.parameters.Add("on\"x|1\"><b");
    plugin.SetValues(v);
    const CString html = plugin.GetHTML(TRUE, FALSE);
    EXPECT_NE(html.Find("src=\"a&quot;b.pdf\""), -1) << html.c_str();
    EXPECT_NE(html.Find(" on&quot;x=\"1&quot;&gt;&lt;b\""), -1) << html.c_str();
}

// Only movie and version are set, so the remaining attributes in the expected text pin the
// defaults, such as quality High and play true. Changing a default breaks this test.
TEST(MediaHtml, FlashObjectWithEmbed)
{
    CWebFlash flash(CRect(5, 5, 555, 405));
    flash.SetName("Flash1");
    CWebFlash::Values v;
    v.movie = "/home/u/movies/intro.swf";
    // The version ends up after #version= in the codebase address.
    v.version = "9,0,28,0";
    flash.SetValues(v);
    // The size (555 - 5 = 550 by 405 - 5 = 400) and most settings appear twice, once for the
    // object and once for the embed inside it, and the two must agree.
    const CString expected =
        "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\r\n"
        "codebase=\"http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=9,0,28,0\""
        " width=\"550\" height=\"400\" id=\"Flash1\">\r\n"
        "<param name=\"movie\" value=\"intro.swf\">\r\n"
        "<param name=\"quality\" value=\"High\">\r\n"
        "<param name=\"scale\" value=\"ExactFit\">\r\n"
        "<param name=\"wmode\" value=\"window\">\r\n"
        "<param name=\"play\" value=\"true\">\r\n"
        "<param name=\"loop\" value=\"false\">\r\n"
        "<param name=\"menu\" value=\"false\">\r\n"
        "<param name=\"sAlign\" value=\"L\">\r\n"
        "<embed src=\"intro.swf\" width=\"550\" height=\"400\" quality=\"High\" wmode=\"window\" loop=\"false\" "
        "play=\"true\" menu=\"false\" scale=\"ExactFit\" type=\"application/x-shockwave-flash\" "
        "pluginspace=\"http://www.macromedia.com/go/getflashplayer\">\r\n"
        "</embed>\r\n</object>\r\n";
    EXPECT_EQ(flash.GetHTML(FALSE, FALSE), expected);
    flash.SetHtmlInside("class=\"m\"");
    // The inside HTML goes into the object tag, straight after the id.
    EXPECT_NE(flash.GetHTML(FALSE, FALSE).Find("id=\"Flash1\" class=\"m\">\r\n"), -1);
    // With TRUE the class attribute set above is left out, so the same expected text fits again.
    EXPECT_EQ(flash.GetHTML(TRUE, FALSE), expected);
}

// Fields left unset show each player's own defaults, and these differ: WinMedia starts by itself,
// while QuickTime and RealPlayer do not.
TEST(MediaHtml, PlayersWriteTheirElements)
{
    CWebPlugin plugin(CRect(0, 0, 200, 100));
    plugin.SetName("Plugin1");
    CWebPlugin::Values pv;
    pv.file = "/d/doc.pdf";
    pv.parameters.Add("toolbar|0");
    // Only the first two pieces count: this writes zoom="75" and drops the third.
    pv.parameters.Add("zoom|75|ignored");
    pv.autostart = 1;
    pv.hidden = 1;
    pv.pluginsPage = "http://get.example/";
    plugin.SetValues(pv);

    CWebQuickTime qt(CRect(0, 0, 160, 136));
    qt.SetName("QuickTime1");
    CWebQuickTime::Values qv;
    qv.file = "/d/m.mov";
    // QuickTime writes this as a bare hidden in the embed tag, whereas the plug-in writes
    // hidden="true".
    qv.hidden = 1;
    qt.SetValues(qv);

    CWebRealPlayer real(CRect(0, 0, 176, 132));
    real.SetName("RealPlayer1");
    CWebRealPlayer::Values rv;
    rv.file = "/d/s.rm";
    real.SetValues(rv);

    CWebWinMedia wm(CRect(0, 0, 150, 45));
    wm.SetName("WinMedia1");
    CWebWinMedia::Values wv;
    wv.file = "/d/t.mid";
    wm.SetValues(wv);

    // The table points at the locals above through their common base, so one loop checks every
    // kind through the same virtual calls.
    const struct
    {
        CWebBase* obj;
        CString html;
    } cases[] = {
        {&plugin, "<embed src=\"doc.pdf\" id=\"Plugin1\" border=\"0\" autostart=\"true\" loop=\"false\" hidden=\"true\" "
                  "pluginspage=\"http://get.example/\" width=\"200\" height=\"100\" toolbar=\"0\" zoom=\"75\">\r\n"},
        {&qt, "<object classid=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\" "
              "codebase=\"http://www.apple.com/qtactivex/qtplugin.cab\" width=\"160\" height=\"136\" "
              "id=\"QuickTime1\">\r\n"
              "<param name=\"src\" value=\"m.mov\">\r\n<param name=\"cache\" value=\"true\">\r\n"
              "<param name=\"autoplay\" value=\"false\">\r\n<param name=\"controller\" value=\"true\">\r\n"
              "<param name=\"loop\" value=\"false\">\r\n"
              "<embed src=\"m.mov\" width=\"160\" height=\"136\" pluginspace=\"http://www.apple.com/quicktime/download/\""
              " type=\"video/quicktime\" cache=\"true\" controller=\"true\" autoplay=\"false\" hidden "
              "loop=\"false\">\r\n</object>\r\n"},
        {&real, "<object classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\" width=\"176\" height=\"132\" "
                "id=\"RealPlayer1\">\r\n"
                "<param name=\"src\" value=\"s.rm\">\r\n<param name=\"autostart\" value=\"false\">\r\n"
                "<param name=\"controls\" value=\"ImageWindow\">\r\n<param name=\"loop\" value=\"false\">\r\n"
                "<param name=\"console\" value=\"video\">\r\n"
                "<embed src=\"s.rm\" width=\"176\" height=\"132\" type=\"audio/x-pn-realaudio-plugin\" "
                "controls=\"ImageWindow\" console=\"video\" autostart=\"false\" loop=\"false\">\r\n</object>\r\n"},
        {&wm, "<embed src=\"t.mid\" id=\"WinMedia1\" border=\"0\" autostart=\"true\" loop=\"false\" width=\"150\" "
              "height=\"45\">\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.obj->GetHTML(TRUE, FALSE), c.html) << c.obj->GetTypeName().c_str();
        c.obj->SetHtmlBefore("<i>");
        c.obj->SetHtmlAfter("</i>");
        // The user's HTML must wrap the whole element without altering a byte of it, including the
        // line break at its end.
        EXPECT_EQ(c.obj->GetHTML(FALSE, FALSE), "<i>" + c.html + "</i>") << c.obj->GetTypeName().c_str();
    }
}

} // namespace
