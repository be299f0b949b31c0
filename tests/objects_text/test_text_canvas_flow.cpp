// What a user does with text on the canvas: insert it, type and format in
// place, end with Esc, undo and redo, save, reopen and publish.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <memory>

#include "canvas/canvassettings.h"
#include "canvas/drawtool.h"
#include "canvas/inplaceeditor.h"
#include "canvas/veltranoview.h"
#include "controls/richtexteditor.h"
#include "model/veltranodoc.h"
#include "objects/text/webadvancedbutton.h"
#include "objects/text/webtext.h"
#include "output/htmlgenerator.h"
#include "platform/paths.h"
#include "shell/appsettings.h"
#include "text_env.h"

using namespace text_test;

namespace {

// Drives a real view over a document the way a user would: a tool command inserts an object, a
// double click opens the rich text editor over it, and keys change the text until editing ends.
// The object's HTML is then compared exactly, or followed through undo, a saved file and a
// generated page. Ending through EndTextEditing takes effect at once, while Esc and Tab need the
// event loop to run before the result can be checked. This constant is what the first test expects
// at its later stages.
const CString kTyped = "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\"><b>Hello</b> world</font>";

class TextFlow : public testing::Test
{
protected:
    TextFlow()
    {
        // Settings and tool state outlive a single test, so both are reset before the view is
        // built on them.
        CanvasSettings() = CAppSettings();
        CDrawTool::ResetState();
        view = std::make_unique<CVeltranoView>(&doc);
        view->resize(600, 400);
        view->show();
        view->OnInitialUpdate();
    }
    ~TextFlow() override
    {
        // The view goes first, while the document it shows still exists and before the tool state
        // is reset.
        view.reset();
        CDrawTool::ResetState();
    }
    // The tool command places the new object at the next insertion point.
    CWebBase* Insert(int command)
    {
        view->OnToolCommand(command);
        // The head of the list is the new object only if the document was empty before, so a test
        // should insert just once through this helper.
        return doc.GetObjectCount() ? doc.GetObjects().GetHead() : nullptr;
    }
    // A double click a few pixels inside the object's top-left corner.
    void DoubleClick(const CWebBase* obj)
    {
        // Mouse handlers take client coordinates, so the page rectangle is converted first;
        // normalizing makes left and top the real corner.
        const CRect client = view->PageToClient(obj->GetNormalizedRect());
        view->HandleLButtonDblClk(kMkLButton, CPoint(client.left + 5, client.top + 5));
    }
    // Gives null both when nothing is being edited and when the editor in place is of another
    // kind.
    CRichTextEditor* Editor()
    {
        CInPlaceEditor* editor = view->GetTextEditor();
        return editor ? qobject_cast<CRichTextEditor*>(editor->Widget()) : nullptr;
    }

    CVeltranoDoc doc;
    std::unique_ptr<CVeltranoView> view;
};

} // namespace

TEST_F(TextFlow, TypeFormatUndoSaveReopenPublish)
{
    auto* text = static_cast<CWebText*>(Insert(5002));
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->IsKindOf(RUNTIME_CLASS(CWebText)));
    const CString initial = "<font style=\"font-size:10pt\" color=\"#000000\" face=\"Arial\">Double click to edit</font>";
    EXPECT_EQ(text->GetHtmlText(), initial);
    // Gives undo a state from before any editing.
    doc.TakeSnapshot();

    // A double click opens the editor over the text; ending without a change
    // stores the text in the editor's own form.
    DoubleClick(text);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(view->IsTextEditing());
    view->EndTextEditing();
    EXPECT_FALSE(view->IsTextEditing());
    // The size changes unit as well: 10pt is 10 * 96 / 72 = 13.3 pixels, written as 13px.
    EXPECT_EQ(text->GetHtmlText(),
              "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">Double click to edit</font>");

    DoubleClick(text);
    CRichTextEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // With everything selected, the first key typed replaces the placeholder text.
    editor->selectAll();
    QTest::keyClicks(editor, "Hello world");
    QTextCursor c = editor->textCursor();
    c.setPosition(0);
    // Moving from 0 to 5 with the anchor kept selects "Hello" alone, so the space stays outside
    // the bold tag.
    c.setPosition(5, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection counts only once it is set back.
    editor->setTextCursor(c);
    editor->ToggleBold();
    EXPECT_EQ(editor->IsBold(), 1);
    // Esc posts the end of editing to the view.
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(view->IsTextEditing());
    EXPECT_EQ(text->GetHtmlText(), kTyped);
    EXPECT_TRUE(doc.IsModified());

    view->OnEditUndo();
    ASSERT_EQ(doc.GetObjectCount(), 1);
    // Undo and redo read the objects back from a snapshot, so the pointer is fetched again after
    // both.
    text = static_cast<CWebText*>(doc.GetObjects().GetHead());
    EXPECT_NE(text->GetHtmlText(), kTyped);
    view->OnEditRedo();
    text = static_cast<CWebText*>(doc.GetObjects().GetHead());
    EXPECT_EQ(text->GetHtmlText(), kTyped);

    const CString documents = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(documents);
    const CString file = documents + "text.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    // A separate document is opened, so the text can only have come from the file.
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 1);
    auto* loaded = static_cast<CWebText*>(reopened.GetObjects().GetHead());
    EXPECT_EQ(loaded->GetHtmlText(), kTyped);

    const CString out = paths::FromDiskPath(TempFolder());
    CHTMLGenerator generator;
    CHTMLGenerator::ResetZIndex();
    // Publishing the reopened page, not the one edited, puts saving, loading and generating into
    // one chain.
    ASSERT_TRUE(generator.WritePage(reopened.GetObjects(), out + "page.html", FALSE));
    QFile page(paths::ToDiskPath(out + "page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains(QByteArray(kTyped.c_str())));
}

// Letters Windows-1252 cannot hold, typed in place, are kept as references
// and are the letters again when the page is read back and edited in place.
TEST_F(TextFlow, LettersTypedInPlaceComeBackAsTyped)
{
    auto* text = static_cast<CWebText*>(Insert(5002));
    ASSERT_NE(text, nullptr);
    DoubleClick(text);
    CRichTextEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    const QString typed = QStringLiteral("Řeka a kůň");
    // Typed key by key, as a keyboard layout with these letters sends them.
    for (const QChar letter : typed) {
        // The letter travels in the event's text, since no key code stands for it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(editor, &release);
    }
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    // Ř is U+0158, decimal 344, and ů and ň are 367 and 328; letters that Windows-1252 has, such
    // as e and k, stay as they are.
    EXPECT_GE(text->GetHtmlText().Find("&#344;eka a k&#367;&#328;"), 0) << text->GetHtmlText().str();

    const CString documents = paths::FromDiskPath(TempFolder());
    CVeltranoDoc::SetDocumentsFolder(documents);
    const CString file = documents + "k&#367;&#328;.wzq";
    ASSERT_TRUE(doc.OnSaveDocument(file)) << doc.GetLastError().c_str();
    CVeltranoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file)) << reopened.GetLastError().c_str();
    ASSERT_EQ(reopened.GetObjectCount(), 1);
    // Declared after the document it shows, so it is destroyed before it.
    CVeltranoView second(&reopened);
    second.resize(600, 400);
    second.show();
    second.OnInitialUpdate();
    const CRect client = second.PageToClient(reopened.GetObjects().GetHead()->GetNormalizedRect());
    // Selects the object as the first click of a real double click would.
    second.Select(reopened.GetObjects().GetHead());
    second.HandleLButtonDblClk(kMkLButton, CPoint(client.left + 5, client.top + 5));
    CInPlaceEditor* inPlace = second.GetTextEditor();
    ASSERT_NE(inPlace, nullptr);
    auto* reopenedEditor = qobject_cast<CRichTextEditor*>(inPlace->Widget());
    ASSERT_NE(reopenedEditor, nullptr);
    // The editor must show the letters themselves, not the references they are stored as.
    EXPECT_EQ(reopenedEditor->toPlainText(), typed);
    second.EndTextEditing();
}

TEST_F(TextFlow, EditorGrowsTheObjectAsLinesAreAdded)
{
    auto* text = static_cast<CWebText*>(Insert(5002));
    ASSERT_NE(text, nullptr);
    DoubleClick(text);
    CRichTextEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // Measured with the editor already open, so a refit caused by opening it does not count as
    // growth.
    const int before = text->GetRect().Height();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "more");
    // Checked before editing ends: the object has to follow the editor while the user types.
    EXPECT_GT(text->GetRect().Height(), before);
    EXPECT_EQ(editor->height(), text->GetRect().Height());
    // Tab ends editing too, and the height fits the text afterwards.
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(view->IsTextEditing());
    // The Return key is stored as a br tag followed by a line break in the source.
    EXPECT_TRUE(text->GetHtmlText().Find("<br>\r\nmore") >= 0);
}

TEST_F(TextFlow, ButtonCaptionIsEditedInPlace)
{
    auto* button = static_cast<CWebAdvancedButton*>(Insert(5027));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsKindOf(RUNTIME_CLASS(CWebAdvancedButton)));
    // Taken before editing, to show that a short caption does not shrink the button, whereas a
    // text object is fitted to its content.
    const CRect placed = button->GetRect();
    EXPECT_EQ(placed.Size(), CSize(150, 150));
    DoubleClick(button);
    CRichTextEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Send");
    view->EndTextEditing();
    EXPECT_EQ(button->GetHtmlText(), "<font style=\"font-size:13px\" color=\"#000000\" face=\"Arial\">Send</font>");
    EXPECT_EQ(button->GetRect(), placed) << "a larger button keeps its size";
}
