// The in-place editor: formats with three-state answers, links, symbols,
// keys, and the HTML it gives back.
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/richtexteditor.h"

namespace {

// Drives the editor as a user or a toolbar would: load HTML, select a range, call a setter or send
// keys, then compare the state answers and the HTML read back. Each test gets a fresh editor
// inside a parent widget, with an owner that records the HTML handed over and can swallow one key.
// State queries answer 0 for no, 1 for yes and 2 for a mixed selection. Setters work on the
// current selection or on its paragraphs, so the selection has to be made first.
CString Font(const char* px, const char* face = "Arial")
{
    return CString::Formatted("<font style=\"font-size:%spx\" color=\"#000000\" face=\"%s\">", px, face);
}

class RecordingOwner : public CRichTextOwner
{
public:
    void EndEdit(const CString& html, CRichTextEditor*) override { received.Add(html); }
    // A true answer makes the editor drop the key. The initial -1 matches no key sent here, so
    // everything passes until a test sets it.
    BOOL OnEditKeyDown(UINT key, UINT, UINT) override { return key == static_cast<UINT>(swallow); }
    CStringArray received;
    int swallow = -1;
};

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = new CRichTextEditor;
        // The parent deletes the editor with itself, unless EndEditing has already had it deleted.
        editor->Create(CRect(0, 0, 300, 100), &parent);
        editor->SetOwner(&owner);
        editor->show();
    }
    void Load(const CString& html) { editor->SetHTML(html); }
    // The start becomes the anchor and the end the cursor; equal values give a bare caret. A
    // paragraph break counts as one position.
    void Select(int start, int end)
    {
        QTextCursor c = editor->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        editor->setTextCursor(c);
    }

    QWidget parent;
    RecordingOwner owner;
    CRichTextEditor* editor = nullptr;   // owned by parent
};

TEST_F(EditorTest, GivesBackWhatItLoaded)
{
    const CString html = Font("13") + "Double <b>click</b> to <a href=\"e.html\" target=\"_top\">edit</a></font>";
    Load(html);
    EXPECT_EQ(editor->GetHTML(), html);
    EXPECT_EQ(editor->objectName(), "id_1444");
}

TEST_F(EditorTest, ThreeStateEffects)
{
    Load(Font("16") + "<b>ab</b>cd</font>");
    Select(0, 2);
    EXPECT_EQ(editor->IsBold(), 1);
    Select(1, 3);
    EXPECT_EQ(editor->IsBold(), 2);
    // Mixed: the effect is set over the whole selection.
    editor->ToggleBold();
    EXPECT_EQ(editor->IsBold(), 1);
    // Uniform: inverted.
    editor->ToggleBold();
    EXPECT_EQ(editor->IsBold(), 0);
    Select(2, 4);
    EXPECT_EQ(editor->IsBold(), 0);
    // Both toggles worked on b and c alone, so b has lost its bold while a keeps it.
    EXPECT_EQ(editor->GetHTML(), Font("16") + "<b>a</b>bcd</font>");

    editor->ToggleSuperscript();
    // The two exclude each other: switching on subscript clears the superscript set just before.
    editor->ToggleSubscript();
    EXPECT_EQ(editor->IsSuperscript(), 0);
    EXPECT_EQ(editor->IsSubscript(), 1);
}

TEST_F(EditorTest, FontQueriesAndSetters)
{
    Load(Font("16") + "ab</font>" + Font("19", "Courier New") + "cd</font>");
    Select(0, 2);
    EXPECT_EQ(editor->GetFontSize(), 12);
    EXPECT_EQ(editor->GetFontName(), "Arial");
    Select(1, 3);
    // The selection holds an Arial 12 and a Courier New 14 character, so no single answer fits; 0
    // and the empty name mean mixed.
    EXPECT_EQ(editor->GetFontSize(), 0);
    EXPECT_EQ(editor->GetFontName(), "");
    editor->SetFontName("Times New Roman");
    editor->SetFontSize(24);
    editor->SetTextColor(RGB(255, 0, 0));
    EXPECT_EQ(editor->GetFontSize(), 24);
    EXPECT_EQ(editor->GetTextColor(), RGB(255, 0, 0));

    editor->SetBackgroundColor(RGB(0, 0, 255));
    editor->SetHighlightColor(RGB(255, 255, 0));
    EXPECT_EQ(editor->GetHighlightColor(), RGB(255, 255, 0));
    // The background colour itself means no highlight.
    editor->SetHighlightColor(RGB(0, 0, 255));
    EXPECT_EQ(editor->GetHighlightColor(), kNoHighlight);
    // Only b and c have changed, and 24 points are written as 32 pixels.
    EXPECT_EQ(editor->GetHTML(), Font("16") + "a</font>"
                                     "<font style=\"font-size:32px\" color=\"#FF0000\" face=\"Times New Roman\">bc</font>" +
                                     Font("19", "Courier New") + "d</font>");
}

TEST_F(EditorTest, FormattingAcrossParagraphsAddsNoTagsAroundBreaks)
{
    Load(Font("16") + "ab<br>\r\ncd</font>");
    editor->selectAll();
    editor->ToggleBold();
    // The bold is applied to two separate paragraphs, but the formats on both sides of the break
    // are equal, so the writer keeps one tag open across it.
    EXPECT_EQ(editor->GetHTML(), Font("16") + "<b>ab<br>\r\ncd</b></font>");
}

TEST_F(EditorTest, TypingEnterAndEndKeys)
{
    QSignalSpy ends(editor, &CRichTextEditor::endEditRequested);
    QSignalSpy tabs(editor, &CRichTextEditor::tabRequested);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "ab");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "c");
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ShiftModifier);
    // Esc ends the edit; Tab and Shift+Tab also move the selection on.
    EXPECT_EQ(ends.count(), 1);
    // Stops here on a wrong count, since the next lines index both signals. The argument is true
    // when Shift was held.
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_FALSE(tabs[0][0].toBool());
    EXPECT_TRUE(tabs[1][0].toBool());
    // Neither Esc nor Tab is inserted, and Esc keeps the typed text.
    EXPECT_EQ(editor->toPlainText(), "ab\nc");
    EXPECT_EQ(editor->GetHTML(), Font("16") + "ab<br>\r\nc</font>");

    // The owner sees keys first and may consume them.
    owner.swallow = Qt::Key_X;
    editor->moveCursor(QTextCursor::End);
    // A typed lower-case x arrives as Key_X and is dropped, while y goes in.
    QTest::keyClicks(editor, "xy");
    EXPECT_EQ(editor->toPlainText(), "ab\ncy");
}

TEST_F(EditorTest, EndEditingHandsTheHtmlToTheOwnerOnce)
{
    Load(Font("16") + "text</font>");
    QPointer<CRichTextEditor> alive(editor);
    editor->EndEditing();
    // The editor still exists here because its deletion is deferred; a second call must not reach
    // the owner again.
    editor->EndEditing();
    ASSERT_EQ(owner.received.GetSize(), 1);
    EXPECT_EQ(owner.received[0], Font("16") + "text</font>");
    EXPECT_FALSE(editor->isVisible());
    // No event loop runs in the test, so the pending deletion has to be delivered by hand before
    // the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(EditorTest, Links)
{
    Load(Font("16") + "go <a href=\"a.html\" target=\"_blank\">there</a> now</font>");
    // A bare caret inside "there", which spans 3 to 8; SelectLink has to widen it to the whole
    // link.
    Select(5, 5);
    editor->SelectLink();
    EXPECT_EQ(editor->textCursor().selectionStart(), 3);
    EXPECT_EQ(editor->textCursor().selectionEnd(), 8);
    EXPECT_EQ(editor->IsLink(), 1);
    EXPECT_EQ(editor->GetLink(), "a.html|_blank|");

    // The whole link string is replaced, so the old target _blank goes as well.
    editor->SetLink("b.html");
    EXPECT_EQ(editor->GetHTML(), Font("16") + "go <a href=\"b.html\">there</a> now</font>");
    EXPECT_EQ(editor->LinkTable().GetSize(), 2);   // the table only grows

    // Removing a link from a selection without one leaves it without one.
    Select(0, 2);
    editor->SelectLink();
    editor->SetLink("");
    Select(0, 2);
    EXPECT_EQ(editor->IsLink(), 0);

    Select(3, 8);
    // A link whose fields are all empty removes the link, as an empty string does.
    editor->SetLink("||");
    EXPECT_EQ(editor->GetHTML(), Font("16") + "go there now</font>");
}

TEST_F(EditorTest, SymbolsAreProtectedAndTypingAfterThemIsNot)
{
    Load(Font("16") + "a</font>");
    editor->setFocus();
    editor->InsertSymbol(0xA9);
    editor->InsertSymbol(0x20AC);
    QTest::keyClicks(editor, "b");
    // The symbols come out as references, the euro sign as its code page 1252 byte 128. If the
    // typed b inherited their protection, it would be written as a reference too.
    EXPECT_EQ(editor->GetHTML(), Font("16") + "a&#169;&#128;b</font>");
}

TEST_F(EditorTest, AlignmentState)
{
    Load(Font("16") + "one<br>\r\ntwo</font>");
    Select(0, 0);
    // Alignment belongs to the paragraph, so a caret is enough to set it. With both paragraphs
    // selected, one centred and one left, each of the two queries then answers 2.
    editor->SetAlignment(RichAlignCenter);
    EXPECT_EQ(editor->IsAlignCenter(), 1);
    editor->selectAll();
    EXPECT_EQ(editor->IsAlignCenter(), 2);
    EXPECT_EQ(editor->IsAlignLeft(), 2);
    editor->SetAlignment(RichAlignRight);
    EXPECT_EQ(editor->IsAlignRight(), 1);
    EXPECT_EQ(editor->IsAlignCenter(), 0);
}

TEST_F(EditorTest, CopyAndPasteKeepFormatsAndLinks)
{
    Load(Font("16") + "<b>bo</b><a href=\"x.html\">ln</a></font>");
    editor->selectAll();
    editor->copy();
    QTextCursor c = editor->textCursor();
    // Moving to the end also drops the selection; otherwise the paste would replace the copied
    // text and the result would look unchanged.
    c.movePosition(QTextCursor::End);
    editor->setTextCursor(c);
    editor->paste();
    EXPECT_EQ(editor->GetHTML(), Font("16") + "<b>bo</b><a href=\"x.html\">ln</a><b>bo</b><a href=\"x.html\">ln</a></font>");
}

} // namespace
