// A page of many text objects, as an imported page holds them, in a view:
// it draws, hit-tests, edits in place and generates exactly as the same page
// whose texts keep their layouts and are drawn whole, while only the texts
// on the screen hold a picture of their text and none keeps a layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/inplaceeditor.h"
#include "canvas/veltranoview.h"
#include "controls/richtexteditor.h"
#include "controls/richtexthost.h"
#include "model/veltranodoc.h"
#include "objects/text/webtext.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "text_env.h"

using namespace text_test;

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 60;
constexpr int kCellWidth = 90;
constexpr int kCellHeight = 40;

CString TextHtml(int c, int r)
{
    switch ((c + r) % 5) {
    case 0: return CString::Formatted("<font size=\"2\" face=\"Arial\">%d,%d</font>", c, r);
    case 1:
        return CString::Formatted("<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\"><b>bold</b> "
                                  "<i>and</i> words %d wrap</font>",
                                  r);
    case 2: return CString::Formatted("<font style=\"font-size:16px\" color=\"#0000FF\" face=\"Times New Roman\">%d</font>", c);
    case 3: return CString::Formatted("<font size=\"2\" face=\"Arial\">low %d</font>", r);
    default:
        return CString::Formatted("<font size=\"2\" face=\"Courier New\"><a href=\"p%d.html\">link %d</a></font>", r,
                                  c);
    }
}

// The page as the import makes it: each text gets its element's box and its
// HTML before it joins the page, so nothing fits or measures it.
void Fill(CVeltranoDoc& doc, bool keepLayouts)
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int x = c * kCellWidth + 5, y = r * kCellHeight + 5;
            auto* text = new CWebText(CRect(x, y, x + kCellWidth - 10, y + kCellHeight - 7));
            if (keepLayouts)
                text->Renderer().SetKeepDocument(true);
            switch ((c + r) % 5) {
            case 2: text->SetHorzAlign(1); break;
            case 3: text->SetVertAlign(2); break;
            case 4:
                text->SetInheritBackColor(FALSE);
                text->SetBackColor(0xCCEEFF);
                break;
            default: break;
            }
            text->SetHTML(TextHtml(c, r));
            doc.AddObject(text);
        }
    doc.SetPageSize(CSize(kColumns * kCellWidth, kRows * kCellHeight));
}

class ManyTexts : public testing::Test
{
protected:
    ManyTexts()
    {
        CanvasSettings() = CAppSettings();
        CanvasSettings().m_bGrid = FALSE;
        CanvasSettings().m_bShowGuideBorder = FALSE;
        CanvasSettings().m_bObjectOutlines = FALSE;
        CDrawTool::ResetState();
        Fill(doc, false);
        Fill(reference, true);
        reference.AddView(&referenceView);
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(600, 400);
        view->show();
        view->OnInitialUpdate();
    }
    ~ManyTexts() override
    {
        view.reset();
        reference.RemoveView(&referenceView);
        CDrawTool::ResetState();
    }

    // The whole reference page drawn at once onto one picture, with room
    // for the margin the view scrolls beyond the page: no text lies outside
    // what the painter reaches.
    QImage ReferencePage()
    {
        const CSize page = reference.GetPageSize();
        QImage image(page.cx + 100, page.cy + 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (const auto& obj : reference.GetObjects())
            obj->Draw(&painter);
        return image;
    }
    QImage Shown(QPoint scroll)
    {
        view->ScrollTo(scroll.x(), scroll.y());
        QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        view->viewport()->render(&image);
        return image;
    }
    CWebText* Text(CVeltranoDoc& page, int c, int r)
    {
        return static_cast<CWebText*>(page.GetObjects().GetAt(r * kColumns + c));
    }
    CRect VisiblePage() const
    {
        const QPoint s = view->ScrollPosition();
        return CRect(s.x(), s.y(), s.x() + view->viewport()->width(), s.y() + view->viewport()->height());
    }

    CVeltranoDoc doc;
    CVeltranoDoc reference;
    FakeView referenceView;
    std::unique_ptr<CVeltranoView> view;
};

TEST_F(ManyTexts, DrawsAsTheWholePageAndKeepsOnlyWhatIsOnTheScreen)
{
    const QImage whole = ReferencePage();
    const int right = view->horizontalScrollBar()->maximum(), bottom = view->verticalScrollBar()->maximum();
    ASSERT_GT(right, 1000);
    ASSERT_GT(bottom, 2000);
    // Window edges through texts, through their bottom-aligned lines and
    // between them; back to where it began, laid out again.
    const QPoint scrolls[] = {QPoint(0, 0), QPoint(333, 1021), QPoint(right, bottom), QPoint(47, 2213),
                              QPoint(0, 0)};
    for (const QPoint scroll : scrolls) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll.x() << ", " << scroll.y());
        const QImage shown = Shown(scroll);
        const QPoint at = view->ScrollPosition();
        ASSERT_EQ(shown, whole.copy(QRect(at, shown.size())));

        const CRect visible = VisiblePage();
        int layouts = 0, picturesOff = 0, picturesOn = 0;
        for (const auto& obj : doc.GetObjects()) {
            auto* text = static_cast<CWebText*>(obj.get());
            layouts += text->Renderer().HasDocument() ? 1 : 0;
            const bool on = !(text->GetNormalizedRect() & visible).IsRectEmpty();
            if (text->Renderer().HasPicture())
                ++(on ? picturesOn : picturesOff);
        }
        EXPECT_EQ(layouts, 0);
        EXPECT_EQ(picturesOff, 0);
        EXPECT_GT(picturesOn, 20);
    }
}

TEST_F(ManyTexts, ClicksFindTheTextsTheWholePageShowsThere)
{
    Shown(QPoint(0, 0));
    // Texts never drawn before, each where the view is scrolled to it.
    for (const auto& [c, r] : {std::pair{3, 17}, {11, 40}, {19, 59}, {7, 33}, {0, 58}}) {
        SCOPED_TRACE(testing::Message() << c << ", " << r);
        const CRect box = Text(doc, c, r)->GetNormalizedRect();
        view->ScrollTo(box.left - 100, box.top - 100);
        const CPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        const CRect client = view->PageToClient(CRect(centre, CSize(1, 1)));
        view->HandleLButtonDown(kMkLButton, client.TopLeft());
        view->HandleLButtonUp(kMkLButton, client.TopLeft());
        ASSERT_EQ(view->Selection().size(), 1u);
        EXPECT_EQ(view->Selection().front(), Text(doc, c, r));
        EXPECT_EQ(reference.ObjectAt(centre), Text(reference, c, r));
    }
}

TEST_F(ManyTexts, ATextNeverDrawnIsEditedInPlaceAsTheSameTextKeptWhole)
{
    for (const auto& [c, r] : {std::pair{5, 44}, {8, 45}, {12, 45}}) {
        SCOPED_TRACE(testing::Message() << c << ", " << r);
        CWebText* text = Text(doc, c, r);
        const CRect box = text->GetNormalizedRect();
        view->ScrollTo(box.left - 50, box.top - 50);
        const CRect client = view->PageToClient(box);
        // A double click: the first click selects, the second opens the editor.
        const CPoint inside(client.left + 5, client.top + 5);
        view->HandleLButtonDown(kMkLButton, inside);
        view->HandleLButtonUp(kMkLButton, inside);
        view->HandleLButtonDblClk(kMkLButton, inside);
        CInPlaceEditor* editing = view->GetTextEditor();
        ASSERT_NE(editing, nullptr);
        auto* editor = qobject_cast<CRichTextEditor*>(editing->Widget());
        ASSERT_NE(editor, nullptr);
        // Over the text, as tall as the text it holds.
        EXPECT_EQ(editor->geometry().topLeft(), QPoint(client.left, client.top));
        EXPECT_EQ(editor->width(), client.Width());
        EXPECT_EQ(editor->height(), text->GetRect().Height());
        EXPECT_EQ(editor->toPlainText(), Text(reference, c, r)->Renderer().Document().toPlainText());
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, " typed here");
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_FALSE(view->IsTextEditing());

        // The same text set on the page kept whole: the same box and pixels.
        CWebText* same = Text(reference, c, r);
        same->SetHTML(text->GetHtmlText());
        EXPECT_EQ(text->GetRect(), same->GetRect());
        view->ClearSelection();
        const QImage shown = Shown(view->ScrollPosition());
        EXPECT_EQ(shown, ReferencePage().copy(QRect(view->ScrollPosition(), shown.size())));
    }
}

TEST_F(ManyTexts, GeneratesTheSamePageByteForByte)
{
    // Drawn in part first: what drawing leaves behind must not matter.
    Shown(QPoint(400, 800));
    for (int i = 0; i < doc.GetObjectCount(); i += 37) {
        auto* a = static_cast<CWebText*>(doc.GetObjects().GetAt(i));
        auto* b = static_cast<CWebText*>(reference.GetObjects().GetAt(i));
        ASSERT_EQ(a->GetHTML(FALSE, FALSE), b->GetHTML(FALSE, FALSE)) << i;
        ASSERT_EQ(a->GetHTML(TRUE, FALSE), b->GetHTML(TRUE, FALSE)) << i;
    }
    auto generate = [](CVeltranoDoc& page) {
        const CString folder = paths::FromDiskPath(TempFolder());
        CHTMLGenerator generator;
        CHTMLGenerator::ResetZIndex();
        EXPECT_TRUE(generator.WritePage(page.GetObjects(), folder + "page.html", FALSE));
        QFile file(paths::ToDiskPath(folder + "page.html"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray mine = generate(doc);
    EXPECT_GT(mine.size(), kColumns * kRows * 40);
    EXPECT_EQ(mine, generate(reference));
}

} // namespace
