// The ready-made script object: its record, its HTML with the values filled
// in, the files it writes, its place on the page and its chooser.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "controls/colorcombobox.h"
#include "controls/fontcombobox.h"
#include "model/veltranodoc.h"
#include "objects/scripts/webjavascript.h"
#include "objects/scripts/webjavascriptdlg.h"
#include "output/htmlgenerator.h"
#include "platform/archive.h"
#include "platform/paths.h"
#include "scriptlib_env.h"
#include "shell/shellui.h"

using namespace scriptlib_test;

namespace {

// The token %who% stands both in markup and inside a script string, so one value has to be escaped
// in two different ways within the same output.
const CString kCode = "<span class=\"who\">%who%</span>\r\n"
                      "<script type=\"text/javascript\">var who = \"%who%\", pic = 'star.gif';</script>\r\n";
// The same characters as the star.gif resource in the library, but on one line. The library breaks
// them over two lines, so a match shows that the break is skipped.
const CString kGif = "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";

// Greeting has a text, a picture and two resources, Twice has two parameters sharing one token,
// and Quiet has no parameters at all. The order counts: the chooser test picks Greeting as row 0.
CString TestLibrary()
{
    return Library(Entry("Greeting", kCode,
                         "\t\t<PARAM name=\"Who\" type=\"edit\" var=\"%who%\" value=\"World\"></PARAM>\r\n"
                         "\t\t<RESOURCE name=\"star.gif\">\r\nR0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAA\r\n"
                         "EAAAIBRAA7\r\n\t\t</RESOURCE>\r\n"
                         "\t\t<PARAM name=\"Picture\" type=\"image\" var=\"star.gif\" value=\"star.gif\"></PARAM>\r\n"
                         "\t\t<RESOURCE name=\"../up/notes.txt\">Tm90ZXM=</RESOURCE>\r\n",
                         " usediv=\"1\" copyright=\"Test scripts\"") +
                   Entry("Twice", "<b>%t%</b>",
                         "\t\t<PARAM name=\"First\" type=\"edit\" var=\"%t%\" value=\"one\"></PARAM>\r\n"
                         "\t\t<PARAM name=\"Second\" type=\"edit\" var=\"%t%\" value=\"two\"></PARAM>\r\n") +
                   Entry("Quiet", "<script type=\"text/javascript\">var q = 1;</script>", ""));
}

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of crashing.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each item has the form name|type|token|value, the same text the object keeps in its record.
CStringArray Settings(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(s);
    return a;
}

// The record is checked byte by byte after its base part, then loaded back, and last the object is
// cloned.
TEST(JavaScriptObject, RecordRoundTripsAndCloneCopies)
{
    CWebJavaScript obj(CRect(10, 20, 110, 120));
    // A new object starts with the div flag set and both alignments at 0. The base object further
    // down is given the same alignments to match.
    EXPECT_EQ(obj.GetDivFlag(), 1);
    EXPECT_EQ(obj.GetHorzAlign(), 0);
    EXPECT_EQ(obj.GetVertAlign(), 0);
    EXPECT_EQ(obj.GetTypeName(), "JavaScript");
    obj.SetName("JavaScript1");
    obj.SetSnippetName("Greeting");
    obj.SetDivFlag(0);
    obj.SetSettings(Settings({"Who|edit|%who%|Ann", "Picture|image|star.gif|/p/a.gif"}));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
        ar.Close();
    }
    const std::vector<uint8_t> bytes = file.Bytes();
    // A plain base object with the same name, alignment and rectangle is stored to learn how long
    // the base part is. Only its length is used; if one of these fields differed in size, the tail
    // would be cut at the wrong place.
    CWebBase base;
    CMemFile baseFile;
    {
        CArchive ar(&baseFile, CArchive::store);
        base.SetName("JavaScript1");
        base.SetHorzAlign(0);
        base.SetVertAlign(0);
        base.SetRectDirect(CRect(10, 20, 110, 120));
        base.Serialize(ar);
        ar.Close();
    }
    // After the base part: the snippet name, the div flag and the settings.
    const std::vector<uint8_t> base_bytes = baseFile.Bytes();
    ASSERT_GT(bytes.size(), base_bytes.size());
    std::vector<uint8_t> tail(bytes.begin() + static_cast<long>(base_bytes.size()), bytes.end());
    // A length byte of 8 and the name, four bytes for the div flag 0, then the count 2 as two
    // bytes with the low one first.
    std::vector<uint8_t> expected = {8, 'G', 'r', 'e', 'e', 't', 'i', 'n', 'g', 0, 0, 0, 0, 2, 0};
    for (const char* s : {"Who|edit|%who%|Ann", "Picture|image|star.gif|/p/a.gif"}) {
        // Each setting is led by one length byte, here 18 and 31, so the cast loses nothing.
        expected.push_back(static_cast<uint8_t>(strlen(s)));
        expected.insert(expected.end(), s, s + strlen(s));
    }
    EXPECT_EQ(tail, expected);

    CWebJavaScript loaded;
    CMemFile in(bytes.data(), bytes.size());
    CArchive ar(&in, CArchive::load);
    loaded.Serialize(ar);
    // Nothing may be left over, or the reader and the writer disagree about the layout.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    EXPECT_EQ(loaded.GetSnippetName(), "Greeting");
    EXPECT_EQ(loaded.GetDivFlag(), 0);
    EXPECT_EQ(loaded.GetSettings().GetSize(), 2);
    // Stored as "Who" and asked for as "who": case does not matter in the name.
    EXPECT_EQ(loaded.GetParamValue("who"), "Ann");

    // Set only after the record was taken, so the bytes above are unaffected while the clone must
    // still carry it.
    obj.SetHtmlBefore("<!--b-->");
    CVeltranoDoc doc;
    CWebBase* copy = obj.Clone(&doc);
    ASSERT_NE(copy, nullptr);
    auto* c = static_cast<CWebJavaScript*>(copy);
    EXPECT_EQ(c->GetSnippetName(), "Greeting");
    EXPECT_EQ(c->GetDivFlag(), 0);
    EXPECT_EQ(c->GetParamValue("Picture"), "/p/a.gif");
    EXPECT_EQ(c->GetHtmlBefore(), "<!--b-->");
    EXPECT_EQ(c->GetRect(), obj.GetRect());
    // The original was never added to the document, so the count of 1 is the copy that Clone put
    // there.
    EXPECT_EQ(doc.GetObjectCount(), 1);
}

TEST(JavaScriptObject, ParamValueIsEverythingAfterTheThirdBar)
{
    CWebJavaScript obj(CRect(0, 0, 10, 10));
    // The first item has more bars in its value, and "a|b|c" must come back whole. The second has
    // too few bars to hold a value. The last repeats the first name and must never be reached,
    // since the first match wins.
    obj.SetSettings(Settings({"Text|edit|%t%|a|b|c", "Short|x", "Empty|edit|%e%|", "Text|edit|%t%|later"}));
    EXPECT_EQ(obj.GetParamValue("TEXT"), "a|b|c");
    EXPECT_EQ(obj.GetParamValue("Short"), "");
    EXPECT_EQ(obj.GetParamValue("Empty"), "");
    EXPECT_EQ(obj.GetParamValue("Missing"), "");
}

TEST(JavaScriptObject, HtmlIsTheCodeWithValuesFilledIn)
{
    // The test library must be in place before the HTML is asked for, because the object holds
    // only an entry's name and settings and finds the code in the library.
    LibraryOverride library(TestLibrary().c_str());
    CWebJavaScript obj(CRect(0, 0, 100, 100));
    EXPECT_EQ(obj.GetHTML(FALSE, FALSE), "") << "a new object has no entry";

    // The entry is called "Greeting", so this also shows that case is ignored when it is looked
    // up.
    obj.SetSnippetName("greeting");
    EXPECT_EQ(obj.GetHTML(FALSE, FALSE), "<span class=\"who\">World</span>\r\n"
                                         "<script type=\"text/javascript\">var who = \"World\", pic = 'star.gif';"
                                         "</script>\r\n");
    // An empty setting takes the default; a picture is named by its file name.
    obj.SetSettings(Settings({"Who|edit|%who%|", "picture|image|star.gif|/home/u/my \"pics\"/sun's.gif"}));
    // The folder with its quotes is dropped, leaving sun's.gif. That name lands in a single-quoted
    // script string, so its apostrophe is written as \x27 and cannot end the string.
    EXPECT_EQ(obj.GetHTML(TRUE, TRUE), "<span class=\"who\">World</span>\r\n"
                                       "<script type=\"text/javascript\">var who = \"World\", pic = 'sun\\x27s.gif';"
                                       "</script>\r\n");
    // The same value is written with entities in the span and with hex escapes in the script.
    // Without the escapes, the quotes would end the string and the closing tag would end the
    // script block. The picture has no setting here and falls back to star.gif.
    obj.SetSettings(Settings({"Who|edit|%who%|Bob \"the\" </script><b>"}));
    EXPECT_EQ(obj.GetHTML(FALSE, TRUE),
              "<span class=\"who\">Bob &quot;the&quot; &lt;/script&gt;&lt;b&gt;</span>\r\n"
              "<script type=\"text/javascript\">var who = \"Bob \\x22the\\x22 \\x3C/script\\x3E\\x3Cb\\x3E\", "
              "pic = 'star.gif';</script>\r\n");

    // Two parameters of one token: the first one's value everywhere.
    obj.SetSnippetName("Twice");
    // Only Second has a setting, but First owns the token by coming first, so its default "one" is
    // used and the 2 has no effect.
    obj.SetSettings(Settings({"Second|edit|%t%|2"}));
    EXPECT_EQ(obj.GetHTML(FALSE, FALSE), "<b>one</b>");
    obj.SetSettings(Settings({"First|edit|%t%|1", "Second|edit|%t%|2"}));
    EXPECT_EQ(obj.GetHTML(FALSE, FALSE), "<b>1</b>");

    // A name the library does not hold gives empty HTML, just as an empty name does.
    obj.SetSnippetName("Nothing like it");
    EXPECT_EQ(obj.GetHTML(FALSE, FALSE), "");
}

TEST(JavaScriptObject, EntriesWithFieldsMissing)
{
    // No code, a parameter without a token, a resource without a name.
    LibraryOverride library(
        Library("\t<JAVASCRIPT name=\"Bare\">\r\n\t\t<PARAM name=\"P\" type=\"edit\" value=\"v\"></PARAM>\r\n"
                "\t\t<RESOURCE>TWFu</RESOURCE>\r\n\t</JAVASCRIPT>\r\n" +
                Entry("Tokenless", "<i>%p%</i>", "\t\t<PARAM name=\"P\" type=\"edit\" value=\"v\"></PARAM>\r\n"))
            .c_str());
    CWebJavaScript obj(CRect(0, 0, 100, 100));
    obj.SetSnippetName("Bare");
    EXPECT_EQ(obj.GetHTML(FALSE, FALSE), "");
    const QString out = TempFolder();
    // The result is FALSE although the entry has no code, because a resource exists that has no
    // name to be written under.
    EXPECT_FALSE(obj.ExportFiles(paths::FromDiskPath(out))) << "a resource without a name cannot be written";
    EXPECT_TRUE(QDir(out).isEmpty());
    obj.SetSnippetName("Tokenless");
    // Both the library and the setting have an empty token. It must match nothing, so w goes
    // nowhere and %p% stays in the text.
    obj.SetSettings(Settings({"P|edit||w"}));
    EXPECT_EQ(obj.GetHTML(FALSE, FALSE), "<i>%p%</i>");
    // An entry without resources or pictures has nothing to write, which counts as success.
    EXPECT_TRUE(obj.ExportFiles(paths::FromDiskPath(out)));
}

TEST(JavaScriptObject, MissingOrDamagedLibraryGivesNothing)
{
    // The cast gives both list items the type const char*, which the loop needs to deduce one
    // element type. The first stands for a library that is not there, the second for one whose
    // entry is never closed.
    for (const char* text : {static_cast<const char*>(nullptr), "<TEMPLATE><JAVASCRIPT name=\"Quiet\"></TEMPLATE>"}) {
        LibraryOverride library(text);
        CWebJavaScript obj(CRect(0, 0, 100, 100));
        // The name does occur in the damaged text, yet nothing of that text may be used.
        obj.SetSnippetName("Quiet");
        EXPECT_EQ(obj.GetHTML(FALSE, FALSE), "");
        const QString out = TempFolder();
        // An object with a chosen entry fails here, whereas one with no entry chosen succeeds, as
        // the export test shows.
        EXPECT_FALSE(obj.ExportFiles(paths::FromDiskPath(out))) << "the page lacks the script";
        EXPECT_TRUE(QDir(out).isEmpty());
    }
}

TEST(JavaScriptObject, ExportWritesResourcesAndCopiesChosenPictures)
{
    LibraryOverride library(TestLibrary().c_str());
    const QString parent = TempFolder();
    // The site/ folder is not created here. It must still be absent after an export with nothing
    // to write, and the next export has to make it.
    const QString out = parent + "site/";
    CWebJavaScript obj(CRect(0, 0, 100, 100));
    EXPECT_TRUE(obj.ExportFiles(paths::FromDiskPath(out))) << "no entry chosen: nothing to write";
    EXPECT_FALSE(QDir(out).exists());

    obj.SetSnippetName("Greeting");
    ASSERT_TRUE(obj.ExportFiles(paths::FromDiskPath(out)));
    EXPECT_EQ(ReadAll(out + "star.gif"), QByteArray::fromBase64(kGif.c_str()));
    // The library's file name is reduced to its bare name.
    EXPECT_EQ(ReadAll(out + "notes.txt"), "Notes");
    // Taken literally, the resource name ../up/notes.txt would lead from site/ to this place
    // beside it.
    EXPECT_FALSE(QFile::exists(parent + "up/notes.txt"));

    const QString pictures = TempFolder();
    QFile picture(pictures + "sun.gif");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("sun bytes");
    picture.close();
    // The text from constData() lives only until the end of this statement, which is enough
    // because Settings copies it into the array before then.
    obj.SetSettings(Settings({("Picture|image|star.gif|" + pictures + "sun.gif").toLatin1().constData()}));
    ASSERT_TRUE(obj.ExportFiles(paths::FromDiskPath(out)));
    // The chosen picture is copied under its own file name, the same name that the HTML puts in
    // place of star.gif.
    EXPECT_EQ(ReadAll(out + "sun.gif"), "sun bytes");

    // A chosen picture that is gone leaves the page without it: reported.
    obj.SetSettings(Settings({("Picture|image|star.gif|" + pictures + "gone.gif").toLatin1().constData()}));
    // The setting names a file that was never made, so the copy fails and the result must say so.
    EXPECT_FALSE(obj.ExportFiles(paths::FromDiskPath(out)));
}

// The same two objects are turned into a page twice, with the first one's div flag on and then
// off. Only that flag changes between the runs.
TEST(JavaScriptObject, DivFlagDecidesWhereThePageHoldsTheScript)
{
    LibraryOverride library(TestLibrary().c_str());
    CVeltranoDoc doc;
    auto* script = new CWebJavaScript(CRect(40, 50, 140, 150));
    doc.AddObject(script);
    script->SetSnippetName("Twice");
    auto* other = new CWebJavaScript(CRect(300, 300, 400, 400));
    doc.AddObject(other);
    other->SetSnippetName("Quiet");

    // The z-index counter is shared by all generators, so it is reset before each page to keep one
    // run from affecting the next.
    CHTMLGenerator::ResetZIndex();
    CHTMLGenerator positioned;
    CString page = positioned.GetPageHTML(doc.GetObjects(), nullptr);
    // A positioned object is wrapped in a div whose id is wz_ and its name. The snippet has to
    // come after the start of that div.
    const int block = page.Find(CString("<div id=\"wz_") + script->GetName());
    ASSERT_NE(block, -1) << page.str();
    EXPECT_GT(page.Find("<b>one</b>"), block);

    // With the flag at 0 the div disappears and the snippet moves behind the other object's block,
    // although its object comes first in the list.
    script->SetDivFlag(0);
    CHTMLGenerator::ResetZIndex();
    CHTMLGenerator unpositioned;
    page = unpositioned.GetPageHTML(doc.GetObjects(), nullptr);
    EXPECT_EQ(page.Find(CString("<div id=\"wz_") + script->GetName()), -1);
    const int snippet = page.Find("<b>one</b>");
    ASSERT_NE(snippet, -1);
    EXPECT_GT(snippet, page.Find(CString("<div id=\"wz_") + other->GetName())) << "after every positioned block";
    // Comparing everything from the snippet to the end proves that nothing stands between it and
    // the closing body tag.
    EXPECT_EQ(page.Mid(snippet), CString("<b>one</b></body>\r\n</html>"));
}

// Answers the chooser with a script instead of a user.
class ChooserUi : public CShellUi
{
public:
    // Makes itself the shell's user interface for as long as it lives, and the destructor clears
    // it again. Two at once would not work: the first to go would clear the other.
    ChooserUi() { SetShellUi(this); }
    ~ChooserUi() override { SetShellUi(nullptr); }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        // Kept so that tests can count and read the messages; the answer is OK whatever buttons
        // were offered.
        messages << text;
        return QMessageBox::Ok;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return picture; }
    int Exec(QDialog* dialog) override
    {
        // The cast gives null for any other dialog. That case, and a chooser without an answer
        // set, counts as Cancel, so a test never waits for input.
        auto* chooser = qobject_cast<CWebJavaScriptDlg*>(dialog);
        return chooser && answer ? answer(*chooser) : QDialog::Rejected;
    }
    std::function<int(CWebJavaScriptDlg&)> answer;
    QStringList messages;
    QString picture;
};

TEST(JavaScriptChooser, EditsEachParameterByItsType)
{
    // No library is needed because the entries are handed to the dialog directly.
    LibraryOverride library(nullptr);
    scriptlibrary::Entry entry;
    entry.name = "Styled";
    entry.copyright = "Test scripts";
    entry.useDiv = true;
    entry.code = "<b>%t%</b>";
    // The fields are name, type, token, default value and, for an enum, the choices separated by
    // bars.
    entry.params = {{"Text", "edit", "%t%", "hi", ""},
                    {"Colour", "color", "%c%", "#FF0000", ""},
                    {"Size", "enum", "%s%", "2", "1|2|3"},
                    {"Face", "font", "%f%", "Arial", ""},
                    {"Picture", "image", "a.gif", "a.gif", ""}};
    scriptlibrary::Entry plain;
    plain.name = "Plain";
    CWebJavaScriptDlg dlg;
    dlg.SetEntries({plain, entry});
    // The name differs in case from the entry and must still select row 1. Only two of the five
    // parameters have settings, so the other three show their defaults.
    dlg.SetValues("styled", Settings({"Text|edit|%t%|hello", "Size|enum|%s%|3"}));
    ASSERT_EQ(dlg.EntryList()->currentRow(), 1);
    EXPECT_EQ(dlg.CodeView()->toPlainText(), "<b>%t%</b>");
    EXPECT_EQ(dlg.CreditField()->text(), "Test scripts");
    EXPECT_TRUE(dlg.NoConfigNote()->isHidden());
    ASSERT_EQ(dlg.ParamList()->topLevelItemCount(), 5);
    EXPECT_EQ(dlg.ParamList()->topLevelItem(0)->text(1), "hello");
    EXPECT_EQ(dlg.ParamList()->topLevelItem(1)->text(1), "#FF0000") << "unset: the default";

    QTreeWidget* params = dlg.ParamList();
    params->setCurrentItem(params->topLevelItem(0));
    EXPECT_EQ(dlg.CurrentEditor(), dlg.TextEdit());
    // The field is cleared by code and then filled with real key presses, so the change arrives as
    // a user's typing would. The bar in "a|b" must survive in the stored value.
    dlg.TextEdit()->setText("");
    QTest::keyClicks(dlg.TextEdit(), "a|b");

    params->setCurrentItem(params->topLevelItem(1));
    ASSERT_EQ(dlg.CurrentEditor(), dlg.ColorBox());
    EXPECT_EQ(dlg.ColorBox()->GetColor(), RGB(255, 0, 0));
    dlg.ColorBox()->SetColor(RGB(0, 0x80, 0xFF));
    // Qt emits activated only for a user's choice, so after setting the colour by code the signal
    // is sent by hand.
    emit dlg.ColorBox()->activated(dlg.ColorBox()->currentIndex());

    params->setCurrentItem(params->topLevelItem(2));
    ASSERT_EQ(dlg.CurrentEditor(), dlg.ChoiceBox());
    EXPECT_EQ(dlg.ChoiceBox()->count(), 3);
    // The setting 3 wins over the entry's default of 2. Choosing index 0 afterwards gives 1.
    EXPECT_EQ(dlg.ChoiceBox()->currentText(), "3");
    dlg.ChoiceBox()->setCurrentIndex(0);

    params->setCurrentItem(params->topLevelItem(3));
    ASSERT_EQ(dlg.CurrentEditor(), dlg.FontBox());
    EXPECT_EQ(dlg.FontBox()->Face(), "Arial");
    dlg.FontBox()->SetFace("Courier New");

    params->setCurrentItem(params->topLevelItem(4));
    // Created only now, since browsing is the first step here that asks the shell for something.
    ChooserUi ui;
    ui.picture = "/home/u/sun.gif";
    dlg.OnBrowse();

    // The entry's own spelling is returned, not the "styled" that was passed in, and the div flag
    // below comes from the entry's useDiv.
    EXPECT_EQ(dlg.GetSnippetName(), "Styled");
    EXPECT_EQ(dlg.GetDivFlag(), 1);
    // All five parameters are returned in the entry's order, changed or not. The colour is written
    // as hex digits, so 0, 0x80, 0xFF becomes #0080FF.
    const CStringArray settings = dlg.GetSettings();
    ASSERT_EQ(settings.GetSize(), 5);
    EXPECT_EQ(settings[0], "Text|edit|%t%|a|b");
    EXPECT_EQ(settings[1], "Colour|color|%c%|#0080FF");
    EXPECT_EQ(settings[2], "Size|enum|%s%|1");
    EXPECT_EQ(settings[3], "Face|font|%f%|Courier New");
    EXPECT_EQ(settings[4], "Picture|image|a.gif|/home/u/sun.gif");

    // Another entry shows its defaults; one without parameters says so.
    dlg.EntryList()->setCurrentRow(0);
    // The plain entry does not ask for a div, so the flag follows the newly selected row, and the
    // edits made for the other entry are gone.
    EXPECT_EQ(dlg.GetDivFlag(), 0);
    EXPECT_FALSE(dlg.NoConfigNote()->isHidden());
    EXPECT_EQ(dlg.GetSettings().GetSize(), 0);
}

TEST(JavaScriptChooser, PropertiesStoresTheChoiceAsOneUndoStep)
{
    LibraryOverride library(TestLibrary().c_str());
    CVeltranoDoc doc;
    auto* obj = new CWebJavaScript(CRect(0, 0, 100, 100));
    doc.AddObject(obj);
    // Gives undo a state to return to, in which the object is on the page but has no entry yet.
    doc.TakeSnapshot();
    ChooserUi ui;
    ui.answer = [](CWebJavaScriptDlg& dlg) {
        EXPECT_EQ(dlg.EntryList()->count(), 3);
        // The object has no snippet name, so no row is selected until the answer picks Greeting.
        EXPECT_EQ(dlg.EntryList()->currentRow(), -1);
        dlg.EntryList()->setCurrentRow(0);
        // Picking the entry makes its first parameter, Who, ready for editing, so the text can be
        // typed without selecting a row.
        dlg.TextEdit()->setText("");
        QTest::keyClicks(dlg.TextEdit(), "Ann");
        return int(QDialog::Accepted);
    };
    // The double click leads to the chooser, which reaches the answer above through Exec.
    obj->OnDoubleClick(nullptr);
    EXPECT_EQ(obj->GetSnippetName(), "Greeting");
    EXPECT_EQ(obj->GetDivFlag(), 1);
    EXPECT_EQ(obj->GetParamValue("Who"), "Ann");
    // The picture was left alone, yet its default is stored as a setting along with the changed
    // one.
    EXPECT_EQ(obj->GetParamValue("Picture"), "star.gif");
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.Undo());
    // Fetched from the document after the undo; the earlier pointer is not used again.
    auto* undone = static_cast<CWebJavaScript*>(doc.GetObjects().GetHead());
    EXPECT_EQ(undone->GetSnippetName(), "");

    // Cancel changes nothing.
    ui.answer = [](CWebJavaScriptDlg& dlg) {
        // A row is selected before cancelling, so the check shows that a mere selection does not
        // reach the object.
        dlg.EntryList()->setCurrentRow(1);
        return int(QDialog::Rejected);
    };
    undone->Properties();
    EXPECT_EQ(undone->GetSnippetName(), "");
    // A readable library produces no message in either round.
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(JavaScriptChooser, DamagedLibraryIsReportedAndTheListIsEmpty)
{
    // The second text breaks off inside its last tag, so it exists but cannot be parsed.
    for (const char* text : {static_cast<const char*>(nullptr), "<TEMPLATE><JAVASCRIPT name=\"x\"></TEMPLATE"}) {
        LibraryOverride library(text);
        CWebJavaScript obj(CRect(0, 0, 100, 100));
        ChooserUi ui;
        // No list has -1 entries, so the later check for 0 also proves that the chooser was opened
        // after the message.
        int listed = -1;
        ui.answer = [&](CWebJavaScriptDlg& dlg) {
            listed = dlg.EntryList()->count();
            // The answer is OK with nothing to choose from, and the object must still keep its
            // empty name.
            return int(QDialog::Accepted);
        };
        obj.Properties();
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].contains("js.dat")) << ui.messages[0].toStdString();
        // The two causes have different wording: a null text must be reported as not found, and a
        // broken one as unreadable.
        EXPECT_TRUE(ui.messages[0].contains(text ? "cannot be read" : "was not found")) << ui.messages[0].toStdString();
        EXPECT_EQ(listed, 0);
        EXPECT_EQ(obj.GetSnippetName(), "");
    }
}

} // namespace
