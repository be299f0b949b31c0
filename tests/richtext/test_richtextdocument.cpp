// The QTextDocument bridge and the windowless renderer.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "controls/richtextdocument.h"
#include "controls/richtexthost.h"

namespace {

// Checks that RichText passes through a QTextDocument unchanged and that CRichTextHost measures
// and paints it without a widget. HTML is parsed, appended to a document, read back and written
// again, or given to a host that draws on a small image whose dark pixels are then located.
// Reading a document yields link indexes without their addresses, so the link table travels beside
// it. Layout tests compare multiples of a measured line height instead of fixed numbers, because
// glyph sizes depend on the installed fonts.
CString Font(const char* px, const char* face = "Arial")
{
    return CString::Formatted("<font style=\"font-size:%spx\" color=\"#000000\" face=\"%s\">", px, face);
}

// Columns [first, last] that hold a dark pixel, or (-1, -1).
std::pair<int, int> InkColumns(const QImage& image, int top = 0, int bottom = -1)
{
    // The band runs from top up to but not including bottom; -1 means down to the last row.
    if (bottom < 0)
        bottom = image.height();
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                // Grey below 128 counts as ink, so pale smoothed edges do not. Columns are visited
                // left to right, which makes the latest hit the last column.
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// The white ground lets InkColumns find the text and would reveal a background painted by the
// host. The alignment stays on the host after the call, so each call sets it anew.
QImage Render(CRichTextHost& host, const CRect& rect, int alignment = RichAlignLeft)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    host.SetAlignment(alignment);
    host.Draw(&painter, rect);
    return image;
}

TEST(RichTextDocument, HtmlSurvivesTheDocumentByteForByte)
{
    const CString cases[] = {
        Font("13") + "Double click to edit</font>",
        Font("16") + "one<br>\r\n<br>\r\ntwo</font>",
        Font("16") + "<b>x</font>" + Font("19", "Times New Roman") + "y</b><br>\r\nz</font>",
        "<font style=\"font-size:11px;BACKGROUND-COLOR:#00FF00\" color=\"#0000FF\" face=\"Courier New\">"
        "<i><u><strike>m</strike></u></i>H<sub>2</sub>x<sup>2</sup></font>",
        Font("16") + "&quot;&amp; &#169;&#065;&#128;&#9731; caf\xE9</font>",
        Font("16") + "go <a href=\"a.html\" target=\"_blank\">there</a><a href=\"b.html\">b</a></font>",
    };
    for (const CString& html : cases) {
        // Append adds to what is there, so each case needs a document of its own.
        QTextDocument doc;
        richdoc::Configure(doc);
        const RichText parsed = RichHtml::Parse(html);
        richdoc::Append(doc, parsed, true);
        RichText back = richdoc::Read(doc);
        // Without the table the indexes would point at nothing and the anchors would get an empty
        // href.
        back.links = parsed.links;
        EXPECT_EQ(RichHtml::Write(back), html);
    }
}

TEST(RichTextHost, MeasuresHeightOfLaidOutText)
{
    CRichTextHost host;
    int empty = 0;
    // Only the return value is 0 for an empty host; the height arrives through the second argument
    // and is not 0.
    EXPECT_EQ(host.GetNaturalHeight(200, empty), 0);
    host.SetHTML(Font("16") + "x</font>");
    int oneLine = 0;
    host.GetNaturalHeight(200, oneLine);
    // An empty text is one empty line of the default format (Arial 12 pt).
    EXPECT_GT(empty, 12);
    EXPECT_EQ(empty, oneLine);

    // SetHTML adds to the text already held, so each measurement starts by clearing it.
    host.ClearText();
    host.SetHTML(Font("16") + "x<br>\r\ny</font>");
    int twoLines = 0;
    host.GetNaturalHeight(200, twoLines);
    // Exactly double: no spacing may be added between paragraphs.
    EXPECT_EQ(twoLines, 2 * oneLine);

    // Word wrap at a narrow width.
    host.ClearText();
    host.SetHTML(Font("16") + "one two three four five six</font>");
    int wide = 0, narrow = 0;
    host.GetNaturalHeight(400, wide);
    host.GetNaturalHeight(40, narrow);
    EXPECT_EQ(wide, oneLine);
    // The six words fit on one line at 400 but need at least three at 40. The bound is loose
    // because word widths vary with the font.
    EXPECT_GE(narrow, 3 * oneLine);

    // Larger text is taller.
    host.ClearText();
    host.SetHTML(Font("32") + "x</font>");
    int big = 0;
    host.GetNaturalHeight(200, big);
    EXPECT_GT(big, oneLine);
}

TEST(RichTextHost, DrawsInsideTheRectangleFromItsLeftEdge)
{
    CRichTextHost host;
    host.SetHTML(Font("16") + "IIII<br>\r\nII</font>");
    const QImage left = Render(host, CRect(30, 10, 130, 60));
    const auto [first, last] = InkColumns(left);
    EXPECT_GE(first, 30);
    // Three pixels allow for the blank edge of the letter itself. The usual QTextDocument margin
    // of 4 would push the ink to 34 or beyond and fail.
    EXPECT_LE(first, 33);
    EXPECT_LT(last, 130);

    // Alignment applies to every paragraph: both lines centred.
    const QImage centred = Render(host, CRect(30, 10, 130, 60), RichAlignCenter);
    int lineHeight = 0;
    CRichTextHost one;
    // An empty host measures one line of Arial 12, the size of the drawn text, so this height
    // splits the image into one band for each line.
    one.GetNaturalHeight(100, lineHeight);
    const auto line1 = InkColumns(centred, 10, 10 + lineHeight);
    const auto line2 = InkColumns(centred, 10 + lineHeight, 10 + 2 * lineHeight);
    // The rectangle spans 30 to 130, so its middle is 80.
    EXPECT_NEAR((line1.first + line1.second) / 2.0, 80, 2);
    EXPECT_NEAR((line2.first + line2.second) / 2.0, 80, 2);

    // Nothing outside the rectangle, and no background painted.
    const QImage clipped = Render(host, CRect(30, 10, 40, 20));
    // The rectangle is now 10 by 10, too small for the two lines, so ink at column 40 or at row 20
    // and below would mean that clipping failed.
    EXPECT_LT(InkColumns(clipped).second, 40);
    EXPECT_EQ(InkColumns(clipped, 20).first, -1);
    EXPECT_EQ(QColor(clipped.pixel(0, 0)), QColor(Qt::white));
}

TEST(RichTextHost, KeepsLinksOfAppendedText)
{
    CRichTextHost host;
    host.SetHTML(Font("16") + "<a href=\"a.html\">a</a></font>");
    // This link is number 0 in its own HTML and must become number 1 in the host, behind the one
    // already there.
    host.SetHTML(Font("16") + "<a href=\"b.html\">b</a></font>");
    RichText back = richdoc::Read(host.Document());
    back.links = host.Links();
    EXPECT_EQ(RichHtml::Write(back), Font("16") + "<a href=\"a.html\">a</a><a href=\"b.html\">b</a></font>");
    EXPECT_EQ(host.GetPlainText(), "ab");
}

// The plain text of a text just given is read from its HTML without laying
// it out, and must be what the laid-out document gives.
TEST(RichTextHost, PlainTextWithoutLayoutMatchesTheDocument)
{
    const char* const cases[] = {
        "plain words",
        "<b>bold</b> and <i>italic</i><br>second line<br><br>fourth",
        "a&nbsp;b&nbsp;&nbsp;c",
        "&lt;tag&gt; &amp; &quot;quoted&quot;",
        "euro &#8364; and &#1055;&#1088;&#1080; and &#128512;",
        "<font face=\"Arial\" color=\"#FF0000\">caf\xe9</font> <a href=\"x.html\">link</a>",
        "trailing break<br>",
        "",
    };
    for (const char* html : cases) {
        CRichTextHost fast;
        fast.SetText(html);
        const CString plain = fast.GetPlainText();
        // Proves that asking for the plain text did not build the document.
        EXPECT_FALSE(fast.HasDocument()) << html;

        CRichTextHost laidOut;
        laidOut.SetText(html);
        laidOut.Document();   // from here on the text is read from the document
        // 128512 is one character in RichText but two UTF-16 units in the document, so the two
        // paths must still agree on what it becomes.
        EXPECT_EQ(plain, laidOut.GetPlainText()) << html;
    }
}

} // namespace
