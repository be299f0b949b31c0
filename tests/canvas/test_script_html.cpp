// The custom HTML and script kinds: records, generated HTML, property
// changes as undo steps, the import of the HTML dialog, the placeholder.
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "canvas/placeholder.h"
#include "canvas_fixture.h"
#include "objects/text/webhtml.h"
#include "objects/text/webhtmldlg.h"
#include "objects/text/webscript.h"
#include "objects/text/webscriptdlg.h"

namespace {

// Adds nothing to CanvasTest; it only gives these tests a suite name of their own.
class KindTest : public CanvasTest
{
};

TEST_F(KindTest, RecordsReadBack)
{
    auto* html = new CWebHtml(CRect(1, 2, 30, 40));
    // The bytes 0x93 and 0x94 are Windows-1252 quotation marks. They and the CR LF must pass
    // through the file format unchanged.
    html->SetCustomHtml("<p>\r\nhi \x93quoted\x94</p>");
    auto* script = new CWebScript(CRect(5, 6, 70, 80));
    script->SetCode("alert(1);");
    script->SetLanguage(CWebScript::JavaScript);
    script->SetHtmlBefore("<!-- b -->");
    doc.AddObject(html);
    doc.AddObject(script);

    CVeltranoDoc copy;
    // Loading into a second document makes sure that the values below come from the saved bytes
    // and not from the objects still in memory.
    ASSERT_TRUE(copy.LoadFromBytes(doc.SaveToBytes()));
    ASSERT_EQ(copy.GetObjectCount(), 2);
    auto* h = dynamic_cast<CWebHtml*>(copy.GetObjects().GetAt(0));
    auto* s = dynamic_cast<CWebScript*>(copy.GetObjects().GetAt(1));
    // Checks that each record came back as its own kind, before the pointers are used.
    ASSERT_TRUE(h && s);
    EXPECT_EQ(h->GetCustomHtml(), html->GetCustomHtml());
    EXPECT_EQ(h->GetRect(), CRect(1, 2, 30, 40));
    EXPECT_EQ(h->GetHorzAlign(), 0);
    EXPECT_EQ(s->GetCode(), CString("alert(1);"));
    EXPECT_EQ(s->GetLanguage(), 1);
    EXPECT_EQ(s->GetHtmlBefore(), CString("<!-- b -->"));
    // The test sets neither name. The numbers run separately for each kind, so the script is
    // Script1 although it was added second.
    EXPECT_EQ(h->GetName(), CString("Html1"));
    EXPECT_EQ(s->GetName(), CString("Script1"));
}

TEST_F(KindTest, HtmlIsEmittedVerbatim)
{
    CWebHtml html(CRect(0, 0, 10, 10));
    html.SetCustomHtml("<marquee>x</marquee>");
    html.SetHtmlBefore("B");
    html.SetHtmlAfter("A");
    // In all four combinations the result is the custom HTML alone: the texts set before and after
    // it don't appear in GetHTML's result.
    for (BOOL bare : {FALSE, TRUE})
        for (BOOL preview : {FALSE, TRUE})
            EXPECT_EQ(html.GetHTML(bare, preview), CString("<marquee>x</marquee>"));
    EXPECT_TRUE(html.IsDivWrapped());
}

TEST_F(KindTest, ScriptElement)
{
    struct Case { int language; BOOL bare; const char* before; const char* inside; const char* expected; };
    const Case cases[] = {
        {0, FALSE, "", "", "\r\n<script language=\"VBScript\">\r\n<!--\r\n\r\n-->\r\n</script>\r\n"},
        {1, FALSE, "<B>", "defer", "<B>\r\n<script language=\"JavaScript\" defer>\r\n<!--\r\nX\r\n-->\r\n</script>\r\n<A>"},
        {1, TRUE, "<B>", "defer", "\r\n<script language=\"JavaScript\">\r\n<!--\r\nX\r\n-->\r\n</script>\r\n"},
    };
    for (const Case& c : cases) {
        CWebScript script(CRect(0, 0, 10, 10));
        // Language 0 leaves the code, the language and the HTML after it at their defaults, so the
        // first case also covers a new script, whose empty code still gets a line. In the bare
        // case the HTML before, inside and after is dropped.
        if (c.language) {
            script.SetLanguage(c.language);
            script.SetCode("X");
            script.SetHtmlAfter("<A>");
        }
        script.SetHtmlBefore(c.before);
        script.SetHtmlInside(c.inside);
        EXPECT_EQ(script.GetHTML(c.bare, FALSE), CString(c.expected));
        EXPECT_EQ(script.GetHTML(c.bare, TRUE), CString(c.expected));
    }
}

TEST_F(KindTest, PropertyChangesAreOneUndoStepAndNoChangeIsNone)
{
    auto* html = static_cast<CWebHtml*>(AddHtml(CRect(0, 0, 50, 50)));
    html->SetCustomHtml("same");
    auto* script = new CWebScript(CRect(60, 0, 100, 50));
    doc.AddObject(script);
    // Adding the objects may have marked the document as changed and made undo steps, so the flag
    // is cleared and the count taken as the starting point.
    doc.SetModifiedFlag(FALSE);
    const int steps = doc.GetUndoCount();

    // Applying the values already held returns FALSE, and must neither mark the document nor add
    // an undo step.
    EXPECT_FALSE(html->ApplyProperties("same"));
    EXPECT_FALSE(script->ApplyProperties("", 0));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), steps);

    EXPECT_TRUE(script->ApplyProperties("", 1));   // only the language
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_TRUE(html->ApplyProperties("other"));
    EXPECT_EQ(doc.GetUndoCount(), steps + 2);
}

TEST_F(KindTest, DialogsGiveBackUntouchedTextByteForByte)
{
    // Lone LF, CR LF and a Windows-1252 quote survive an OK without edits.
    const CString text("a\nb\r\nc \x93q\x94");
    CWebHtmlDlg html;
    html.SetText(text);
    // A QPlainTextEdit does not keep the difference between LF and CR LF, so unedited text cannot
    // simply be read back from the control.
    EXPECT_EQ(html.GetText(), text);
    // Acts as the user's edit. From then on the text comes from the control, with its line ends
    // written as CR LF.
    html.findChild<QPlainTextEdit*>(QStringLiteral("id_193"))->setPlainText(QStringLiteral("x\ny"));
    EXPECT_EQ(html.GetText(), CString("x\r\ny"));

    CWebScriptDlg script;
    script.SetValues(text, 1);
    EXPECT_EQ(script.GetCode(), text);
    EXPECT_EQ(script.GetLanguage(), 1);
}

TEST_F(KindTest, ImportReplacesTheWholeTextUpToANul)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("snippet.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds a NUL, where a plain C string would end: 15 + 2 +
    // 4 + 1 + 4 = 26 bytes.
    file.write(QByteArray("<i>imported</i>\r\nline\0tail", 26));
    // Closing writes out the buffered bytes before the dialog opens the same file.
    file.close();

    CWebHtmlDlg dlg;
    dlg.SetText("old");
    EXPECT_TRUE(dlg.ImportFile(path));
    EXPECT_EQ(dlg.GetText(), CString("<i>imported</i>\r\nline"));
    // A file that cannot be opened gives FALSE and leaves the text from the last import in place.
    EXPECT_FALSE(dlg.ImportFile(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(dlg.GetText(), CString("<i>imported</i>\r\nline"));
}

// In the first case the fill is 98 x 38, so the icon's offsets are (98 - 32) / 2 = 33 and (38 -
// 32) / 2 = 3, added to the fill's corner (1, 1). In the second the fill is 18 x 10, smaller than
// the icon both ways, so the icon takes all of it.
TEST_F(KindTest, PlaceholderIconIsCentredAndShrinksWithTheBox)
{
    // Box (0, 0, 100, 40): the fill is (1, 1, 99, 39), a 32 x 32 icon lands at (34, 4).
    EXPECT_EQ(PlaceholderIconRect(CRect(1, 1, 99, 39), 32, 32), CRect(34, 4, 66, 36));
    // A box smaller than the icon: from the fill's top-left, at the fill's size.
    EXPECT_EQ(PlaceholderIconRect(CRect(11, 11, 29, 21), 32, 32), CRect(11, 11, 29, 21));
}

} // namespace
