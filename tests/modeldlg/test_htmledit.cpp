// The Object and Page HTML dialog: the preview, tabs, OK and Cancel, and the
// commands that write its result into the page as one undo step.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include "dialogs_env.h"
#include "modeldlg/htmleditdlg.h"
#include "testkinds.h"

using dialogs_test::Click;
using dialogs_test::OnNextModal;

namespace {

// The preview as text with the custom runs in brackets.
std::string Marked(int mode, const CString& generated, const CString texts[6])
{
    std::string out;
    // Brackets go round a run, not a character, so the expected strings also fix whether added
    // spaces and line breaks belong to the custom run or to the generated text around it.
    for (const HtmlPreviewRun& run : CHtmlEditDlg::BuildPreview(mode, generated, texts))
        out += run.custom ? "[" + run.text.str() + "]" : run.text.str();
    return out;
}

const char* const kPage = "<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n"
                          "<div>x</div>\r\n</body>\r\n</html>\r\n";

} // namespace

TEST(HtmlPreview, ObjectModeWithoutPlaceholders)
{
    CString texts[6];
    texts[CHtmlEditDlg::C] = "<!--b-->";
    texts[CHtmlEditDlg::B] = "class=\"x\"";
    texts[CHtmlEditDlg::A] = "<br>";
    // The declarations holding $...$ placeholders drop out of the style, which leaves
    // "position:absolute;". C comes before the tag, A after the object, and B goes inside the
    // opening tag with a space that counts as part of its run.
    EXPECT_EQ(Marked(CHtmlEditDlg::ObjectMode,
                     "<div style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
                     "z-index:$Z_INDEX$\">a</div>",
                     texts),
              "[<!--b-->]<div style=\"position:absolute;\"[ class=\"x\"]>a</div>[<br>]");
    // Generated text without a tag gives an empty preview, not the text itself.
    CString none[6];
    EXPECT_EQ(Marked(CHtmlEditDlg::ObjectMode, "no tag", none), "");
}

TEST(HtmlPreview, PageModePlaces)
{
    CString empty[6];
    // With no custom texts the page must come through unchanged, line breaks included.
    EXPECT_EQ(Marked(CHtmlEditDlg::PageMode, kPage, empty), kPage);

    CString texts[6];
    texts[CHtmlEditDlg::E] = "<!--start-->";
    texts[CHtmlEditDlg::C] = "<meta x>";
    texts[CHtmlEditDlg::B] = "onload=\"f()\"";
    texts[CHtmlEditDlg::A] = "<p>top</p>";
    texts[CHtmlEditDlg::D] = "<p>end</p>";
    texts[CHtmlEditDlg::F] = "<!--end-->";
    // The head text C and the body start text A gain a line break inside their runs, while E, D
    // and F are joined on without one. B again brings its own leading space.
    EXPECT_EQ(Marked(CHtmlEditDlg::PageMode, kPage, texts),
              "[<!--start-->]<html>\r\n<head>\r\n<title>T</title>\r\n[<meta x>\r\n]</head>\r\n"
              "<body bgcolor=\"#FFFFFF\"[ onload=\"f()\"]>\r\n[<p>top</p>\r\n]<div>x</div>\r\n"
              "[<p>end</p>]</body>\r\n</html>\r\n[<!--end-->]");
}

TEST(HtmlEditDlg, TypingInATabUpdatesItsTextAndThePreview)
{
    CHtmlEditDlg dialog;
    dialog.m_nMode = CHtmlEditDlg::PageMode;
    dialog.m_strGenerated = kPage;
    dialog.m_strText[CHtmlEditDlg::E] = "<!--s-->";
    dialog.InitDialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Page HTML"));
    ASSERT_EQ(dialog.Tabs()->count(), 6);
    EXPECT_EQ(dialog.Tabs()->tabText(2), QStringLiteral("&Inside Body Tag"));
    EXPECT_EQ(dialog.Editor()->toPlainText(), QStringLiteral("<!--s-->"));

    dialog.Tabs()->setCurrentIndex(2);
    dialog.Editor()->setPlainText(QStringLiteral("class=\"a\"\nid=\"b\""));
    // The editor works with bare \n, the stored text with \r\n. The conversion has to run both
    // ways, or switching tabs would alter the text, as the last check of this test would show.
    EXPECT_EQ(dialog.m_strText[CHtmlEditDlg::B], "class=\"a\"\r\nid=\"b\"");
    EXPECT_TRUE(dialog.View()->toPlainText().contains(QStringLiteral("<body bgcolor=\"#FFFFFF\" class=\"a\"")));

    dialog.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(dialog.Editor()->toPlainText(), QStringLiteral("<!--s-->"));
    dialog.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Editor()->toPlainText(), QStringLiteral("class=\"a\"\nid=\"b\""));
}

TEST(HtmlEditDlg, ObjectCommandMarksModifiedAndIsUndoable)
{
    CVeltranoDoc doc;
    // A kind the snapshot can rebuild, so Undo can be checked.
    auto* box = AddNamed(doc, new CWebBase(CRect(0, 0, 50, 20)), "Box");
    box->SetHtmlInside("old");
    // Cleared after the setup, so a set flag later can come from the command alone. The snapshot
    // that follows makes the undo count 1, the figure expected again after Cancel.
    doc.SetModifiedFlag(FALSE);
    doc.TakeSnapshot();
    InstallObjectHtmlEditor(nullptr);

    // Cancel after typing in every tab leaves the object and the page alone.
    OnNextModal([](QWidget* d) {
        auto* dialog = static_cast<CHtmlEditDlg*>(d);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Object HTML"));
        EXPECT_EQ(dialog->Tabs()->count(), 3);
        for (int tab = 0; tab < 3; ++tab) {
            dialog->Tabs()->setCurrentIndex(tab);
            dialog->Editor()->setPlainText(QStringLiteral("typed"));
        }
        Click(d, "id_2");
    });
    // The handler has to be in place before this call, because the command runs the dialog modally
    // and returns after it has closed.
    EXPECT_FALSE(RunObjectHtmlCommand(*box));
    EXPECT_EQ(box->GetHtmlInside(), "old");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), 1);

    OnNextModal([](QWidget* d) {
        auto* dialog = static_cast<CHtmlEditDlg*>(d);
        dialog->Tabs()->setCurrentIndex(0);
        dialog->Editor()->setPlainText(QStringLiteral("<b>"));
        dialog->Tabs()->setCurrentIndex(1);
        dialog->Editor()->setPlainText(QStringLiteral("new"));
        Click(d, "id_196");
    });
    ASSERT_TRUE(RunObjectHtmlCommand(*box));
    EXPECT_EQ(box->GetHtmlBefore(), "<b>");
    EXPECT_EQ(box->GetHtmlInside(), "new");
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.CanUndo());

    // The restored object is read from the document again and not through box, since the snapshot
    // rebuilds objects and the old pointer may no longer be good.
    ASSERT_TRUE(doc.Undo());
    ASSERT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(doc.GetObjects().GetHead()->GetHtmlInside(), "old");
}

TEST(HtmlEditDlg, PageCommandWritesTheSixTextsAsOneStep)
{
    CVeltranoDoc doc;
    doc.TakeSnapshot();
    OnNextModal([](QWidget* d) {
        auto* dialog = static_cast<CHtmlEditDlg*>(d);
        // The letters name the text slots in tab order, so a result also tells which tab fed it:
        // tab 2 types "B", which must land in m_strInsideBody.
        const char* typed[] = {"E", "C", "B", "A", "D", "F"};
        for (int tab = 0; tab < 6; ++tab) {
            dialog->Tabs()->setCurrentIndex(tab);
            dialog->Editor()->setPlainText(QString::fromLatin1(typed[tab]));
        }
        Click(d, "id_196");
    });
    ASSERT_TRUE(RunPageHtmlDialog(doc, kPage, nullptr));
    const CPageSettings& s = doc.GetSettings();
    EXPECT_EQ(s.m_strStartPage, "E");
    EXPECT_EQ(s.m_strBetweenHead, "C");
    EXPECT_EQ(s.m_strInsideBody, "B");
    EXPECT_EQ(s.m_strBeginBody, "A");
    EXPECT_EQ(s.m_strEndBody, "D");
    EXPECT_EQ(s.m_strEndPage, "F");
    EXPECT_TRUE(doc.IsModified());
    // One Undo must clear even the text from the last tab, which shows that the six texts were
    // recorded as a single step.
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.GetSettings().m_strEndPage.IsEmpty());
}
