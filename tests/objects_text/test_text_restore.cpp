// Text objects read back from an undo snapshot: the renderer is filled and
// laid out only when needed, heights come from what was measured before,
// and a new renderer takes over the laid-out document of the one it
// replaces; none of it may change a rectangle or a picture.
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "controls/richtextdocument.h"
#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "objects/text/webadvancedbutton.h"
#include "objects/text/webtext.h"
#include "text_env.h"

using namespace text_test;

namespace {

CString Font(int px) { return CString::Formatted("<font style=\"font-size:%dpx\" color=\"#000000\" face=\"Arial\">", px); }

const char* const kWords = "one two three four five six seven eight nine ten eleven twelve";

class RestoredPage : public testing::Test
{
protected:
    RestoredPage()
    {
        doc.AddView(&view);
        // Different sizes, line breaks, wrapping at different widths, an
        // inset (the button's border) and an alignment.
        AddText(CRect(10, 10, 210, 30), Font(16) + "one</font>");
        AddText(CRect(10, 60, 90, 80), Font(13) + kWords + "</font>");
        AddText(CRect(100, 60, 140, 70), Font(20) + "<b>" + kWords + "</b></font>");
        AddText(CRect(10, 200, 300, 210), Font(12) + "a<br>\r\nb<br>\r\nc</font>")->SetHorzAlign(1);
        auto* button = new CWebAdvancedButton(CRect(300, 10, 380, 30));
        doc.AddObject(button);
        button->SetHTML(Font(14) + kWords + "</font>");
        doc.TakeSnapshot();
    }
    ~RestoredPage() override { doc.RemoveView(&view); }

    CWebText* AddText(const CRect& r, const CString& html)
    {
        auto* text = new CWebText(r);
        doc.AddObject(text);
        text->SetHTML(html);
        return text;
    }

    std::vector<CRect> Rects() const
    {
        std::vector<CRect> rects;
        for (const auto& obj : doc.GetObjects())
            rects.push_back(obj->GetRect());
        return rects;
    }

    CWebText* Text(int i) { return static_cast<CWebText*>(doc.GetObjects().GetAt(i)); }

    // Moves the first text and records the move as one step.
    void MoveFirst()
    {
        CRect r = Text(0)->GetRect();
        r.OffsetRect(5, 7);
        Text(0)->SetRect(r, &view);
        doc.TakeSnapshot();
    }

    CVeltranoDoc doc;
    FakeView view;
};

TEST_F(RestoredPage, TextRectanglesAreTheOnesBeforeTheSnapshot)
{
    const std::vector<CRect> before = Rects();
    ASSERT_GT(before[1].Height(), before[0].Height()) << "the narrow text wraps";
    MoveFirst();
    const std::vector<CRect> moved = Rects();
    ASSERT_NE(moved, before);

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Rects(), before);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Rects(), moved);

    // Laid out afresh (nothing remembered, no document to take over), the
    // same snapshot gives the same rectangles.
    CRichTextHost::ClearMeasureCache();
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Rects(), before);
    CRichTextHost::DropSpareDocuments();
    CRichTextHost::ClearMeasureCache();
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Rects(), moved);
}

TEST_F(RestoredPage, RestoredTextsDrawAsBefore)
{
    auto render = [this] {
        QImage image(400, 260, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (const auto& obj : doc.GetObjects())
            obj->Draw(&painter);
        return image;
    };
    const QImage before = render();
    MoveFirst();
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(render(), before) << "documents taken over";
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc.Redo());
    ASSERT_TRUE(doc.Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(render(), before) << "documents made anew";
}

TEST_F(RestoredPage, ChangingTheTextStillRefits)
{
    MoveFirst();
    ASSERT_TRUE(doc.Undo());
    CWebText* first = Text(0);
    const int line = first->GetRect().Height();
    first->SetHTML(Font(16) + "one<br>\r\ntwo<br>\r\nthree</font>");
    EXPECT_EQ(first->GetRect().Height(), 3 * line);

    // Narrower: the words wrap and the text grows.
    CWebText* words = Text(1);
    const CRect wide = words->GetRect();
    words->SetRect(CRect(wide.left, wide.top, wide.left + 40, wide.bottom), &view);
    const int wrapped = words->GetRect().Height();
    EXPECT_GT(wrapped, wide.Height());

    // A snapshot with other text brings back that text's height.
    doc.TakeSnapshot();
    first->SetHTML(Font(16) + "one</font>");
    doc.TakeSnapshot();
    EXPECT_EQ(Text(0)->GetRect().Height(), line);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Text(0)->GetRect().Height(), 3 * line);
    EXPECT_EQ(Text(1)->GetRect().Width(), 40);
    EXPECT_EQ(Text(1)->GetRect().Height(), wrapped);
}

TEST(RichTextRenderer, MeasuresWithoutLayingOutWhatWasMeasuredBefore)
{
    const CString html = Font(15) + kWords + "</font>";
    int laidOut = 0;
    {
        CRichTextHost host;
        host.SetText(html);
        EXPECT_FALSE(host.HasDocument()) << "filled only when needed";
        host.GetNaturalHeight(70, laidOut);
        EXPECT_TRUE(host.HasDocument());
    }
    CRichTextHost::DropSpareDocuments();   // only the remembered height is left
    CRichTextHost again;
    again.SetText(html);
    int remembered = 0;
    again.GetNaturalHeight(70, remembered);
    EXPECT_EQ(remembered, laidOut);
    EXPECT_FALSE(again.HasDocument());
    // The text and what is drawn are still all there.
    EXPECT_EQ(again.GetPlainText(), kWords);
}

TEST(RichTextRenderer, AlignmentDoesNotChangeTheHeight)
{
    // Heights are remembered whatever the alignment; this holds only while
    // alignment never moves a line break.
    const CString html = Font(15) + kWords + " " + kWords + "</font>";
    std::vector<int> heights;
    for (int alignment : {RichAlignLeft, RichAlignRight, RichAlignCenter, RichAlignJustify}) {
        CRichTextHost::ClearMeasureCache();
        CRichTextHost host;
        host.SetText(html);
        host.SetAlignment(alignment);
        int h = 0;
        host.GetNaturalHeight(90, h);
        heights.push_back(h);
    }
    EXPECT_GT(heights[0], 40);
    EXPECT_EQ(heights, std::vector<int>(4, heights[0]));
}

TEST(RichTextRenderer, ADocumentHandedOutIsMeasuredAfresh)
{
    CRichTextHost host;
    host.SetText(Font(16) + "x</font>");
    int one = 0;
    host.GetNaturalHeight(200, one);
    richdoc::Append(host.Document(), RichHtml::Parse(Font(16) + "x<br>\r\ny</font>"));
    int more = 0;
    host.GetNaturalHeight(200, more);
    EXPECT_EQ(more, 2 * one);

    // Given the same text again, it is the text again.
    host.SetText(Font(16) + "x</font>");
    int back = 0;
    host.GetNaturalHeight(200, back);
    EXPECT_EQ(back, one);
    EXPECT_EQ(host.GetPlainText(), "x");
}

// A host made with the text of one just destroyed takes over what that one
// had: its laid-out document and picture, or the picture alone from a host
// that keeps no document (a text object, a table cell).
TEST(RichTextRenderer, TakesOverTheDocumentOfTheSameText)
{
    const CString html = Font(16) + "IIII<br>\r\nII</font>";
    auto render = [](CRichTextHost& host) {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        host.SetKeepPicture(true);
        host.SetAlignment(RichAlignCenter);
        host.Draw(&painter, CRect(10, 10, 110, 70));
        return image;
    };
    for (const bool keepDocument : {true, false}) {
        SCOPED_TRACE(keepDocument ? "documents kept" : "no document kept");
        CRichTextHost::DropSpareDocuments();
        QImage first;
        {
            CRichTextHost host;
            host.SetKeepDocument(keepDocument);
            host.SetText(html);
            first = render(host);
        }
        EXPECT_EQ(CRichTextHost::SpareDocumentCount(), 1);
        // The view paints a restored page after the event loop has run.
        QCoreApplication::processEvents();
        EXPECT_EQ(CRichTextHost::SpareDocumentCount(), 1);
        CRichTextHost other;
        other.SetKeepDocument(keepDocument);
        other.SetText(Font(16) + "other</font>");
        EXPECT_FALSE(other.HasDocument()) << "another text's document is not taken";
        EXPECT_FALSE(other.HasPicture());
        CRichTextHost same;
        same.SetKeepDocument(keepDocument);
        same.SetText(html);
        EXPECT_EQ(same.HasDocument(), keepDocument);
        EXPECT_EQ(CRichTextHost::SpareDocumentCount(), 0);
        EXPECT_TRUE(same.HasPicture()) << "the drawn text comes along";
        EXPECT_EQ(render(same), first);
        EXPECT_EQ(same.GetPlainText(), "IIII\rII");
        int height = 0;
        same.GetNaturalHeight(100, height);
        EXPECT_GT(height, 0);
    }
}

TEST(RichTextRenderer, SpareDocumentsGoAfterAWhile)
{
    CRichTextHost::DropSpareDocuments();
    {
        CRichTextHost host;
        host.SetText(Font(16) + "gone soon</font>");
        int height = 0;
        host.GetNaturalHeight(100, height);
    }
    ASSERT_EQ(CRichTextHost::SpareDocumentCount(), 1);
    QElapsedTimer clock;
    clock.start();
    while (CRichTextHost::SpareDocumentCount() > 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(CRichTextHost::SpareDocumentCount(), 0);
}

// Pictures of drawn text stay within one budget for the whole program: a
// page of many large texts paints the ones past it directly, and every
// byte counted is given back when the texts go.
TEST(RichTextRenderer, KeptPicturesStayWithinTheirBudget)
{
    CRichTextHost::DropSpareDocuments();
    const long long before = CRichTextHost::KeptPictureBytes();
    QImage page(500, 500, QImage::Format_ARGB32_Premultiplied);
    {
        std::vector<std::unique_ptr<CRichTextHost>> texts;
        int painted = 0, kept = 0;
        for (int i = 0; i < 100; ++i) {
            auto host = std::make_unique<CRichTextHost>();
            host->SetKeepPicture(true);
            host->SetText(Font(12) + CString::Formatted("text %d", i) + "</font>");
            QPainter painter(&page);
            host->Draw(&painter, CRect(0, 0, 500, 500));
            ++painted;
            kept += host->HasPicture() ? 1 : 0;
            texts.push_back(std::move(host));
        }
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, painted) << "past the budget, texts are painted directly";
        EXPECT_LE(CRichTextHost::KeptPictureBytes() - before, 64LL * 1024 * 1024);
    }
    CRichTextHost::DropSpareDocuments();
    EXPECT_EQ(CRichTextHost::KeptPictureBytes(), before);
}

} // namespace
