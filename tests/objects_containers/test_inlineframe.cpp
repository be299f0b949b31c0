// The inline frame: its iframe byte for byte, record, canvas drawing with
// the inert scroll bar, and its sheet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include "containers_env.h"
#include "model/veltranodoc.h"
#include "objects/containers/webinlineframe.h"
#include "objects/containers/webinlineframedlg.h"
#include "platform/syscolors.h"

using namespace containers_test;

namespace {

// Checks an inline frame by the markup it writes, the bytes it stores, the pixels it paints and
// the values its sheet returns. State goes in through one set of values: name, source, scrolling,
// border and fallback text. Markup is compared as whole strings, so the order of the attributes
// counts as well. The style below keeps its placeholders because GetHTML, called directly on an
// object without a parent, leaves them unfilled.
constexpr const char* kStyle =
    " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\"";

TEST(InlineFrame, HtmlByScrollingBorderAndFallback)
{
    CVeltranoDoc doc;
    auto* frame = new CWebInlineFrame(CRect(10, 10, 210, 110));
    doc.AddObject(frame);
    EXPECT_EQ(frame->GetTypeName(), "InlineFrame");
    EXPECT_FALSE(frame->IsDivWrapped());
    const CString fallback = CWebInlineFrame::kDefaultFallback;
    // The first argument FALSE asks for the full form with the style. A new frame has a border, no
    // scrolling attribute and the default fallback text.
    EXPECT_EQ(frame->GetHTML(FALSE, FALSE), CString("<iframe name=\"\" id=\"InlineFrame1\"") + kStyle +
                                                " src=\"\" frameborder=\"1\">" + fallback + "</iframe>");

    struct Case
    {
        int scrolling;
        BOOL border;
        const char* attributes;
    };
    // Scrolling 0 leaves the attribute out, which is the browser's automatic behaviour; 1 writes
    // no and 2 writes yes. The border is always spelled out as 1 or 0.
    const Case cases[] = {
        {0, TRUE, " frameborder=\"1\""},
        {1, TRUE, " scrolling=\"no\" frameborder=\"1\""},
        {2, FALSE, " scrolling=\"yes\" frameborder=\"0\""},
    };
    for (const Case& c : cases) {
        frame->SetValues({"main", "pages/a.html", c.scrolling, c.border, ""});
        // The bare form leaves out the style and nothing else here; an empty fallback leaves
        // nothing between the tags.
        EXPECT_EQ(frame->GetHTML(TRUE, FALSE), CString("<iframe name=\"main\" id=\"InlineFrame1\" src=\"pages/a.html\"") +
                                                   c.attributes + "></iframe>")
            << c.scrolling;
    }
    frame->SetHtmlBefore("<p>");
    frame->SetHtmlInside("class=\"x\"");
    frame->SetHtmlAfter("</p>");
    // Quotes in the name and source become &quot;, or they would end the attribute early. The
    // inside snippet goes last in the opening tag.
    frame->SetValues({"a\"b", "x.html?a=\"1\"", 0, TRUE, "old browser"});
    EXPECT_EQ(frame->GetHTML(FALSE, FALSE), CString("<p><iframe name=\"a&quot;b\" id=\"InlineFrame1\"") + kStyle +
                                                " src=\"x.html?a=&quot;1&quot;\" frameborder=\"1\" class=\"x\">"
                                                "old browser</iframe></p>");
    EXPECT_EQ(frame->GetHTML(TRUE, FALSE).Find("<p>"), -1) << "bare: no snippets";
}

TEST(InlineFrame, RecordRoundTripsInEveryVersion)
{
    CVeltranoDoc doc;
    CWebInlineFrame frame(CRect(0, 0, 50, 50));
    frame.SetValues({"n", "s.html", 2, FALSE, "f"});
    const std::vector<uint8_t> bytes = StoreRecord(frame);
    CWebBase base(CRect(0, 0, 50, 50));
    // The frame's own part is what exceeds a plain base object of the same size. A short string
    // takes its length plus one byte: 2 for n, 7 for s.html and 2 for f, with 4 each for scrolling
    // and border.
    EXPECT_EQ(bytes.size() - StoreRecord(base).size(), 2u + 7 + 4 + 4 + 2);
    // 0 stands for the record just as stored. It must come first, since 800 changes the document's
    // file version and that stays set.
    for (int version : {0, 800}) {
        std::vector<uint8_t> record = bytes;
        if (version) {
            doc.SetFileVersion(version);
            record = OlderRecord(bytes);
        }
        CWebInlineFrame back;
        // The reader must use up exactly the whole record, because in a file the next object would
        // begin at the byte where it stops.
        ASSERT_EQ(LoadRecord(back, record, &doc), record.size());
        EXPECT_EQ(back.GetValues(), frame.GetValues()) << version;
    }
}

// The fake scroll bar stands in the column right of the text; the rest of
// the box is the window colour.
TEST(InlineFrame, DrawsTheScrollBarUnlessScrollingIsNever)
{
    const int b = GetSystemMetrics(SM_CXHSCROLL);
    const QColor window = QColor(GetRValue(GetSysColor(COLOR_WINDOW)), GetGValue(GetSysColor(COLOR_WINDOW)),
                                 GetBValue(GetSysColor(COLOR_WINDOW)));
    // Pixels of another colour than the window's in the columns [left, right).
    auto marked = [&](CWebInlineFrame& frame, int left, int right) {
        QImage image(260, 120, QImage::Format_RGB32);
        // Starting from black makes a pixel that was not painted count as marked, so a count of 0
        // shows that the window colour really covers the area.
        image.fill(Qt::black);
        QPainter painter(&image);
        frame.Draw(&painter);
        painter.end();
        int count = 0;
        for (int x = left; x < right; ++x)
            for (int y = 30; y < 80; ++y)
                count += QColor(image.pixel(x, y)) != window;
        return count;
    };
    CWebInlineFrame frame(CRect(5, 5, 205, 105));
    for (int scrolling : {0, 1, 2}) {
        frame.SetValues({"", "", scrolling, TRUE, ""});
        // The strip is as wide as the bar and ends two pixels inside the right edge, clear of the
        // border: with b at 16 it runs from 187 to 202.
        EXPECT_EQ(marked(frame, 205 - b - 2, 205 - 2) > 0, scrolling != 1) << scrolling;
        EXPECT_EQ(marked(frame, 20, 150), 0);
    }
    CWebInlineFrame narrow(CRect(5, 5, 15, 105));
    // The border is off, so the whole width from 5 to 15 can be checked without border pixels
    // being counted.
    narrow.SetValues({"", "", 0, FALSE, ""});
    EXPECT_EQ(marked(narrow, 5, 15), 0) << "a frame narrower than the bar draws none";
}

TEST(InlineFrame, SheetChangesAreOneStepAndBrowsingMakesRelativeSources)
{
    CVeltranoDoc doc;
    auto* frame = new CWebInlineFrame(CRect(0, 0, 100, 100));
    doc.AddObject(frame);
    CWebInlineFrameDlg page(frame->GetValues(), "/site/home.wzq");
    EXPECT_EQ(page.findChild<QComboBox*>("id_387")->currentIndex(), 0);
    EXPECT_TRUE(page.findChild<QCheckBox*>("id_386")->isChecked());
    page.findChild<QComboBox*>("id_149")->setEditText("next.html");
    page.findChild<QComboBox*>("id_387")->setCurrentIndex(1);
    page.findChild<QPlainTextEdit*>("id_389")->setPlainText("");
    // OnApply gathers the controls into the page's m_values. The sheet was given just values and a
    // path, so the frame stays as it was until ApplyValues.
    page.OnApply();

    const int steps = doc.GetUndoCount();
    frame->ApplyValues(frame->GetValues());
    EXPECT_EQ(doc.GetUndoCount(), steps) << "nothing changed, nothing recorded";
    frame->ApplyValues(page.m_values);
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame->GetHTML(TRUE, FALSE),
              "<iframe name=\"\" id=\"InlineFrame1\" src=\"next.html\" scrolling=\"no\" frameborder=\"1\"></iframe>");

    // The source is made relative to the folder of the page being edited, and a .wzq page is named
    // by its .html output. From /site/, a file in /other/ needs one step up.
    EXPECT_EQ(CWebInlineFrameDlg::SourceForFile("/site/home.wzq", "/site/more/page2.wzq"), "more/page2.html");
    EXPECT_EQ(CWebInlineFrameDlg::SourceForFile("/site/home.wzq", "/other/x.html"), "../other/x.html");
    EXPECT_EQ(CWebInlineFrameDlg::SourceForFile("", "/site/a.wzq"), "/site/a.html")
        << "an unsaved page keeps the full path";
}

} // namespace
