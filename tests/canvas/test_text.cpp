// Text commands on a view with an open in-place editor: effects and their
// three-state answers, font and size from the format bar, the Font and
// Symbol dialogs, links, Remove Formatting and alignment, each checked in
// the HTML the text object keeps once the edit ends.
#include <QComboBox>
#include <QTextCursor>
#include <functional>

#include "canvas/inplaceeditor.h"
#include "shell/commandids.h"
#include "canvas_fixture.h"
#include "canvasdlg/insertsymboldlg.h"
#include "canvasdlg/symbollistbox.h"
#include "controls/richtexteditor.h"
#include "controls/textfontdlg.h"
#include "controls/fontcombobox.h"
#include "controls/historycombobox.h"
#include "modeldlg/linkdlg.h"
#include "objects/text/webtext.h"
#include "platform/cp1252.h"

namespace {

// Answers modal dialogs with a script instead of a user.
class AnsweringUi : public CShellUi
{
public:
    // Stands in for a modal run: the script gets the dialog, works its controls and returns the
    // result code. The title is noted first, so a cancelled dialog is listed too, and an empty
    // answer acts as Cancel.
    int Exec(QDialog* dialog) override
    {
        titles << dialog->windowTitle();
        return answer ? answer(dialog) : QDialog::Rejected;
    }
    std::function<int(QDialog*)> answer;
    QStringList titles;
};

// Sizes are in pixels here but in points in the commands and dialogs, at 4 pixels to 3 points:
// these 16px are the 12 points that the Font dialog shows.
const CString kFont = "<font style=\"font-size:16px\" color=\"#000000\" face=\"Arial\">";

class TextCommandTest : public CanvasTest
{
protected:
    TextCommandTest() { SetShellUi(&dialogs); }
    // The shell holds a pointer to dialogs, which is destroyed before the base fixture. The
    // inherited ui has to be put back here, or the shell would be left with a dangling pointer.
    ~TextCommandTest() override { SetShellUi(&ui); }

    // Opens the editor on a new text object holding body inside kFont.
    CRichTextEditor* Edit(const CString& body)
    {
        view->show();   // the editor lays its text out while it is shown
        text = new CWebText(CRect(20, 20, 400, 80));
        doc.AddObject(text);
        text->SetHTML(kFont + body + "</font>");
        text->OnDoubleClick(view.get());
        // Null means that the double click opened no editor, or one whose widget isn't a
        // CRichTextEditor. Callers assert on the result before they use it.
        if (!view->GetTextEditor())
            return nullptr;
        return qobject_cast<CRichTextEditor*>(view->GetTextEditor()->Widget());
    }

    void Select(CRichTextEditor* editor, int from, int to)
    {
        // Positions count characters of the shown text, not of the HTML. The anchor goes to from
        // and the caret to to, so equal values give a bare caret without a selection.
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }

    CCmdUI Update(int id)
    {
        CCmdUI ui(id);
        // True only says that the view knows the command. Whether it can be used now is in
        // m_enabled, which the callers check themselves.
        EXPECT_TRUE(view->OnUpdateCommand(ui)) << id;
        return ui;
    }

    AnsweringUi dialogs;
    // Points to the object of the latest Edit() call; objects of earlier calls stay on the page.
    CWebText* text = nullptr;
};

// How a command reaches the editor: a command id, or a call of the view.
struct TextCase
{
    const char* name;
    CString body;      // inside kFont
    int from, to;      // the selection
    int command;       // 0: act instead
    std::function<void(CVeltranoView&)> act;
    std::function<int(QDialog*)> answer;
    // 0 is off, 1 is on and 2 is a selection that is partly on. With -1 the loop skips the check.
    int stateBefore;   // the command's check state, -1 when it has none
    int stateAfter;
    CString expected;  // the object's HTML after the edit ends
};

// The symbol dialog's answer: (c) in Liberation Serif.
int ChooseCopyright(QDialog* d)
{
    // The cast is unchecked, so this answer fits only a command that opens the symbol dialog.
    auto* dialog = static_cast<CInsertSymbolDlg*>(d);
    dialog->SelectFont(QStringLiteral("Liberation Serif"));
    EXPECT_EQ(dialog->m_strFontName, CString("Liberation Serif"));
    int cell = 0;
    // The cell is searched by its character, so the test doesn't depend on the grid's layout. The
    // loop has no other end: the grid has to offer this character.
    while (CSymbolListBox::GetCharacter(cell) != 0xA9)
        ++cell;
    dialog->Grid()->SetChosenIndex(cell);
    dialog->accept();
    // accept() has set the result to Accepted, so returning it gives the view what a modal run
    // would have returned.
    return dialog->result();
}

int LinkToPage(QDialog* d)
{
    // The link page is a child widget of the dialog that is shown, so it is looked up by type and
    // the sheet around it needn't be known.
    auto* page = d->findChild<CLinkDlg*>();
    page->AddressCombo()->setEditText(QStringLiteral("a.html"));
    page->TargetCombo()->setEditText(QStringLiteral("_blank"));
    static_cast<QDialog*>(d)->accept();
    return d->result();
}

int BoldAt18Points(QDialog* d)
{
    auto* dialog = static_cast<CTextFontDlg*>(d);
    CTextFontDlg::Values values = dialog->GetValues();
    EXPECT_EQ(values.face, CString("Arial"));
    EXPECT_FALSE(values.bold);
    // The values must come from the selection: 16px shows as 12 points. The 18 points set below
    // come back in the HTML as 24px.
    EXPECT_EQ(values.size, 12);
    values.bold = true;
    values.size = 18;
    values.face = "Liberation Serif";
    dialog->SetValues(values);
    dialog->accept();
    return dialog->result();
}

CString Font(int px, const char* face = "Arial")
{
    // Gives the opening tag only, and the caller closes it. Font(16) is the same text as kFont.
    return CString::Formatted("<font style=\"font-size:%dpx\" color=\"#000000\" face=\"%s\">", px, face);
}

// A text in kFont only.
CString Plain(const CString& body) { return kFont + body + "</font>"; }

TEST_F(TextCommandTest, CommandsReachTheEditedSelection)
{
    // In the shown text "one" is 0 to 3, the space is at 3 and "two" is 4 to 7. A selection of 0
    // to 7 therefore mixes plain and bold.
    const CString mixed = "one <b>two</b>";
    // A change of face or size splits the text into runs with a font tag each, and the text after
    // the changed run returns to kFont's values. Effects such as bold only add tags inside the
    // run. Remove Formatting strips the effects but keeps kFont.
    const TextCase cases[] = {
        {"bold on", mixed, 0, 3, cmd::Bold, {}, {}, 0, 1, Plain("<b>one</b> <b>two</b>")},
        {"bold off", mixed, 4, 7, cmd::Bold, {}, {}, 1, 0, Plain("one two")},
        {"bold on a mixed selection", mixed, 0, 7, cmd::Bold, {}, {}, 2, 1, Plain("<b>one two</b>")},
        {"italic", mixed, 0, 3, cmd::Italic, {}, {}, 0, 1, Plain("<i>one</i> <b>two</b>")},
        {"underline", mixed, 4, 7, cmd::Underline, {}, {}, 0, 1, Plain("one <b><u>two</u></b>")},
        {"strike-out", mixed, 0, 3, cmd::Strikeout, {}, {}, 0, 1, Plain("<strike>one</strike> <b>two</b>")},
        {"superscript", mixed, 0, 3, cmd::Superscript, {}, {}, 0, 1, Plain("<sup>one</sup> <b>two</b>")},
        {"subscript replaces superscript", "<sup>one</sup> two", 0, 3, cmd::Subscript, {}, {}, 0, 1,
         Plain("<sub>one</sub> two")},
        {"font name from the format bar", mixed, 0, 3, 0,
         [](CVeltranoView& v) { v.SetEditorFontName("Courier New"); }, {}, -1, -1,
         Font(16, "Courier New") + "one</font>" + Font(16) + " <b>two</b></font>"},
        {"font size from the format bar", mixed, 4, 7, 0, [](CVeltranoView& v) { v.SetEditorFontSize(18); }, {},
         -1, -1, kFont + "one </font>" + Font(24) + "<b>two</b></font>"},
        {"Font dialog", mixed, 0, 3, cmd::TextFont, {}, &BoldAt18Points, -1, -1,
         Font(24, "Liberation Serif") + "<b>one</font>" + Font(16) + "</b> <b>two</b></font>"},
        {"Remove Formatting", "<b>on<i>e</i></b> <u>two</u>", 0, 7, cmd::RemoveFormatting, {}, {}, -1, -1,
         Plain("one two")},
        {"new link", mixed, 0, 3, cmd::InsertLink, {}, &LinkToPage, -1, -1,
         Plain("<a href=\"a.html\" target=\"_blank\">one</a> <b>two</b>")},
        {"link removed around the caret", "<a href=\"x.html\">one</a> two", 1, 1, cmd::RemoveLink, {}, {},
         -1, -1, Plain("one two")},
        {"symbol at the caret", mixed, 3, 3, cmd::Symbol, {}, &ChooseCopyright, -1, -1,
         kFont + "one</font>" + Font(16, "Liberation Serif") + "&#169;</font>" + Font(16) + " <b>two</b></font>"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRichTextEditor* editor = Edit(c.body);
        ASSERT_NE(editor, nullptr);
        Select(editor, c.from, c.to);
        // The dialog runs inside OnCommand, so its answer has to be in place before that call. For
        // a case without a dialog this also clears the answer of the case before.
        dialogs.answer = c.answer;
        if (c.stateBefore >= 0) {
            const CCmdUI before = Update(c.command);
            EXPECT_TRUE(before.m_enabled);
            EXPECT_EQ(before.m_checkState, c.stateBefore);
            // m_checked is true for state 1 alone; a mixed selection reports state 2 and counts as
            // not checked.
            EXPECT_EQ(before.m_checked, c.stateBefore == 1);
        }
        if (c.command) {
            EXPECT_TRUE(Update(c.command).m_enabled);
            EXPECT_TRUE(view->OnCommand(c.command));
        } else {
            c.act(*view);
        }
        if (c.stateAfter >= 0) {
            // Asked while the editor is still open, because without one these commands are
            // disabled and unchecked.
            EXPECT_EQ(Update(c.command).m_checkState, c.stateAfter);
        }
        ASSERT_TRUE(view->IsTextEditing());   // no command ends the edit
        view->EndTextEditing();
        EXPECT_FALSE(view->IsTextEditing());
        EXPECT_EQ(text->GetHtmlText(), c.expected);
    }
}

TEST_F(TextCommandTest, TextCommandsNeedAnOpenEditor)
{
    for (int id : {cmd::Bold, cmd::Italic, cmd::Subscript, cmd::TextColor, cmd::FontName, cmd::TextFont,
                   cmd::Symbol, cmd::RemoveFormatting, cmd::RemoveLink}) {
        // Update() also expects the view to recognise each command here: without an editor they
        // are disabled, not unknown.
        const CCmdUI ui = Update(id);
        EXPECT_FALSE(ui.m_enabled) << id;
        EXPECT_FALSE(ui.m_checked) << id;
    }
    // Without an editor the setters change nothing and open nothing.
    view->SetEditorFontName("Courier New");
    view->SetEditorFontSize(30);
    EXPECT_EQ(view->GetFormatFontName(), CString("Arial"));
    EXPECT_EQ(view->GetFormatFontSize(), 10);
    // The command still counts as handled although it does nothing; the empty list of titles is
    // what shows that no dialog came up.
    EXPECT_TRUE(view->OnCommand(cmd::TextFont));
    EXPECT_TRUE(dialogs.titles.isEmpty());
}

TEST_F(TextCommandTest, FormatFieldsFollowTheSelectionBeforeEachCommand)
{
    // The body closes the font tag that Edit() opens and starts its own, which Edit() then closes.
    // The text is "one two", with "two" at 24px, that is 18 points.
    CRichTextEditor* editor = Edit("one </font>" + Font(24, "Courier New") + "two");
    ASSERT_NE(editor, nullptr);
    Select(editor, 5, 6);
    // The query itself refreshes the format fields, so its result is dropped and the id doesn't
    // matter. Read without a query, they could still hold the values of an earlier selection.
    Update(cmd::Bold);
    EXPECT_EQ(view->GetFormatFontName(), CString("Courier New"));
    EXPECT_EQ(view->GetFormatFontSize(), 18);
    // A change through the editor shows at the next query, though the
    // selection stayed where it was.
    view->SetEditorFontSize(36);
    Update(cmd::Bold);
    EXPECT_EQ(view->GetFormatFontSize(), 36);
    // Across both faces: no single face or size.
    Select(editor, 0, 7);
    Update(cmd::Italic);
    // An empty name and a size of 0 mean that the selection has no single value.
    EXPECT_EQ(view->GetFormatFontName(), CString());
    EXPECT_EQ(view->GetFormatFontSize(), 0);
}

TEST_F(TextCommandTest, LinkSheetShowsTheLinkAroundTheCaret)
{
    CRichTextEditor* editor = Edit("<a href=\"a.html\" target=\"_top\">one</a> two");
    ASSERT_NE(editor, nullptr);
    // A bare caret inside the link, with nothing selected: the command has to find the link's ends
    // by itself.
    Select(editor, 2, 2);
    QString shownAddress, shownTarget;
    // The lambda writes to the test's locals by reference, so it must not run after they are gone.
    // It copies the shown texts while the dialog is there, then empties the target and leaves the
    // address alone.
    dialogs.answer = [&](QDialog* d) {
        auto* page = d->findChild<CLinkDlg*>();
        shownAddress = page->AddressCombo()->currentText();
        shownTarget = page->TargetCombo()->currentText();
        page->TargetCombo()->setEditText(QString());
        d->accept();
        return d->result();
    };
    EXPECT_TRUE(view->OnCommand(cmd::InsertLink));
    EXPECT_EQ(dialogs.titles, QStringList{QStringLiteral("Edit Hyperlink")});
    EXPECT_EQ(shownAddress, QStringLiteral("a.html"));
    EXPECT_EQ(shownTarget, QStringLiteral("_top"));
    // The whole link took the new string, not only the caret's character.
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("one"));
    ASSERT_EQ(editor->LinkTable().GetSize(), 2);
    // The new string has the address and, with the target emptied, nothing in the fields after it.
    // The cancelled sheet below must leave the table at two entries.
    EXPECT_EQ(editor->LinkTable()[1], CString("a.html||"));

    // Cancel leaves the link as it is.
    dialogs.answer = {};
    EXPECT_TRUE(view->OnCommand(cmd::InsertLink));
    EXPECT_EQ(editor->LinkTable().GetSize(), 2);
    view->EndTextEditing();
    // The target was emptied in the first sheet, so the link is written without a target
    // attribute, while its address and text are unchanged.
    EXPECT_EQ(text->GetHtmlText(), kFont + "<a href=\"a.html\">one</a> two</font>");
}

TEST_F(TextCommandTest, SymbolDialogOpensOnTheCaretsFaceAndIsOneUndoStep)
{
    // Closing kFont at once leaves no text in Arial, so the only face on either side of the caret
    // is Liberation Mono.
    CRichTextEditor* editor = Edit("</font>" + Font(16, "Liberation Mono") + "one");
    ASSERT_NE(editor, nullptr);
    Select(editor, 3, 3);
    // Counted once the editor is open, so that steps made by opening it don't enter the
    // comparison.
    const int steps = doc.GetUndoCount();
    QString shownFace;
    dialogs.answer = [&](QDialog* d) {
        shownFace = static_cast<CInsertSymbolDlg*>(d)->FontCombo()->currentText();
        // Rejecting after the face is read must leave both the text and the undo count alone.
        return QDialog::Rejected;
    };
    EXPECT_TRUE(view->OnCommand(cmd::Symbol));
    EXPECT_EQ(dialogs.titles, QStringList{QStringLiteral("Insert Symbol")});
    EXPECT_EQ(shownFace, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("one"));
    EXPECT_EQ(doc.GetUndoCount(), steps);
    dialogs.answer = &ChooseCopyright;
    EXPECT_TRUE(view->OnCommand(cmd::Symbol));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("one\u00A9"));
    // The symbol comes in another face than the text around it, yet the insertion and its font
    // make a single undo step.
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
}

TEST_F(TextCommandTest, AlignmentInTheEditorAndOnASelectedTextObject)
{
    CRichTextEditor* editor = Edit("one<br>\r\ntwo");
    ASSERT_NE(editor, nullptr);
    Select(editor, 0, 0);
    EXPECT_EQ(Update(cmd::ParaLeft).m_checkState, 1);
    EXPECT_TRUE(view->OnCommand(cmd::ParaRight));
    // The whole text takes it and the caret goes to the end.
    EXPECT_EQ(Update(cmd::ParaRight).m_checkState, 1);
    EXPECT_EQ(Update(cmd::ParaLeft).m_checkState, 0);
    EXPECT_FALSE(editor->textCursor().hasSelection());
    // The line break counts as one character and the CR LF after it in the HTML as none: 3 + 1 + 3
    // puts the end at 7.
    EXPECT_EQ(editor->textCursor().position(), 7);
    view->EndTextEditing();
    // The object keeps the alignment as a number: 2 after ParaRight, and 3 after ParaJustify
    // below.
    EXPECT_EQ(text->GetHorzAlign(), 2);

    // Not edited: the selected object's alignment, no undo step.
    const int steps = doc.GetUndoCount();
    view->Select(text);
    EXPECT_TRUE(Update(cmd::ParaRight).m_checked);
    EXPECT_TRUE(view->OnCommand(cmd::ParaJustify));
    EXPECT_EQ(text->GetHorzAlign(), 3);
    EXPECT_TRUE(Update(cmd::ParaJustify).m_checked);
    EXPECT_FALSE(Update(cmd::ParaRight).m_checked);
    EXPECT_EQ(doc.GetUndoCount(), steps);
    // Any other selection disables it.
    view->Select(AddHtml(CRect(300, 200, 350, 250)));
    EXPECT_FALSE(Update(cmd::ParaCenter).m_enabled);
}

TEST_F(TextCommandTest, GrowingTextGrowsTheObjectAndMovesTheEditor)
{
    CRichTextEditor* editor = Edit("one");
    ASSERT_NE(editor, nullptr);
    const int height = text->GetNormalizedRect().Height();
    // textCursor() returns a copy, but inserting through it changes the editor's document
    // directly. The object thus has to follow the text itself, as no key is pressed.
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    for (int i = 0; i < 4; ++i)
        cursor.insertBlock();
    // Four more lines at 16px need at least 64, so a bound of 40 holds whatever the exact line
    // height of the font.
    EXPECT_GT(text->GetNormalizedRect().Height(), height + 40);
    // QRect::bottom() is the last row inside the rectangle, while CRect's bottom lies one past it,
    // hence the + 1. The object's rectangle is in page coordinates and is converted before the two
    // are compared.
    EXPECT_EQ(editor->geometry().bottom() + 1, view->PageToClient(text->GetNormalizedRect()).bottom);
}

} // namespace
