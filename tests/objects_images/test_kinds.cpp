// The image button, the line and the roll-over image: records, page text,
// files and what their sheets write back.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/images/webimagebutton.h"
#include "objects/images/webline.h"
#include "objects/images/webrollover.h"
#include "platform/paths.h"

using namespace images_test;

namespace {

// Takes a path in the program's form, as the objects and ExportFiles use it, and converts it for
// the disk.
bool Exists(const CString& path)
{
    return QFileInfo::exists(paths::ToDiskPath(path));
}

} // namespace

// ------------------------------------------------------------ image button

TEST(ImageButton, PageText)
{
    struct Case
    {
        const char* what;
        int stretch;
        CRect rect;
        const char* name;
        const char* file;
        bool bare;
        const char* expected;
    };
    // With stretch 0 the size written is the picture's 40 by 20, cut down to the rectangle: 100 by
    // 100 gives 40 by 20, and 30 by 10 gives 30 by 10. With stretch 1 the rectangle's size is
    // written, and the style gets a width and height as well. A bare button has no style. The
    // $LEFT$ style markers are expected as they stand, because GetHTML does not fill them in.
    const Case cases[] = {
        {"original size, larger rectangle", 0, CRect(0, 0, 100, 100), "go", "C:\\img\\b.gif", false,
         "<input type=\"image\" name=\"go\" id=\"ImageButton1\" src=\"b.gif\" width=\"40\" height=\"20\" "
         "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\">"},
        {"original size, smaller rectangle", 0, CRect(0, 0, 30, 10), "go", "C:\\img\\b.gif", false,
         "<input type=\"image\" name=\"go\" id=\"ImageButton1\" src=\"b.gif\" width=\"30\" height=\"10\" "
         "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;z-index:$Z_INDEX$\">"},
        {"fitted, unnamed, mirrored rectangle", 1, CRect(100, 50, 0, 0), "", "/srv/b.png", false,
         "<input type=\"image\" name=\"\" id=\"ImageButton1\" src=\"b.png\" width=\"100\" height=\"50\" "
         "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
         "z-index:$Z_INDEX$\">"},
        {"web address, bare", 1, CRect(0, 0, 40, 20), "go", "http://pics.example/b.gif", true,
         "<input type=\"image\" name=\"go\" id=\"ImageButton1\" src=\"http://pics.example/b.gif\" width=\"40\" "
         "height=\"20\">"},
    };
    for (const Case& c : cases) {
        CWebImageButton button(c.rect);
        button.SetName("ImageButton1");
        // The alternative text ends up in the name attribute, while SetName supplies the id.
        button.SetAltText(c.name);
        // A local path is reduced to its file name in the page, whichever way its slashes lean; a
        // web address is kept whole.
        button.SetImageFileDirect(c.file);
        button.SetStretch(c.stretch);
        // Set by hand because the paths in the table name no real pictures from which a size could
        // be read.
        button.SetNaturalSize(CSize(40, 20));
        EXPECT_EQ(button.GetHTML(c.bare, FALSE), c.expected) << c.what;
    }
}

TEST(ImageButton, UserHtmlAndNoLinkOrEventsOrEffects)
{
    CWebImageButton button(CRect(0, 0, 40, 20));
    button.SetName("B");
    button.SetImageFileDirect("b.gif");
    // Set to show that it has no effect: the expected text contains no anchor.
    button.SetLinkUrl("x.html");
    button.SetHtmlBefore("<i>");
    // Goes inside the tag, just before its closing bracket, while the other two pieces surround
    // the tag.
    button.SetHtmlInside("title=\"t\"");
    button.SetHtmlAfter("</i>");
    // No stretch was set, yet the style carries a width and height: a new button is fitted to its
    // rectangle.
    EXPECT_EQ(button.GetHTML(FALSE, TRUE),
              "<i><input type=\"image\" name=\"\" id=\"B\" src=\"b.gif\" width=\"40\" height=\"20\" "
              "style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
              "z-index:$Z_INDEX$\" title=\"t\"></i>");
    EXPECT_FALSE(button.UsesPng());
    // The answer comes from the extension, with case ignored; the file need not exist.
    button.SetImageFileDirect("B.PNG");
    EXPECT_TRUE(button.UsesPng());
}

TEST(ImageButton, FilesAndWebAddresses)
{
    const QString folder = TempFolder();
    const CString out = paths::FromDiskPath(TempFolder());
    CWebImageButton button(CRect(0, 0, 10, 10));
    // The picture is written to a different folder from the export, so finding it in the export
    // folder proves that it was copied.
    button.SetImageFileDirect(WritePicture(folder, "btn.gif", 8, 8));
    EXPECT_TRUE(button.ExportFiles(out));
    EXPECT_TRUE(Exists(out + "btn.gif"));
    button.SetImageFileDirect("http://pics.example/btn2.gif");
    EXPECT_TRUE(button.ExportFiles(out)) << "an address is left as it is, not a failed copy";
    // A local picture that cannot be found makes the export report failure, unlike the web address
    // above.
    button.SetImageFileDirect(paths::FromDiskPath(folder) + "missing.gif");
    EXPECT_FALSE(button.ExportFiles(out));
}

TEST(ImageButton, SheetOkWithoutAChangeTakesNoSnapshot)
{
    CVeltranoDoc doc;
    auto* button = new CWebImageButton(CRect(0, 0, 40, 20));
    doc.AddObject(button);
    button->SetImageFileDirect("C:\\b.gif");
    // Gives the count a known start of 1, so the sheet's own step can be told apart.
    doc.TakeSnapshot();
    doc.SetModifiedFlag(FALSE);
    // The values go back exactly as they were read. The method finds no difference, returns false
    // and leaves both the undo list and the modified flag alone.
    EXPECT_FALSE(button->ApplyButtonValues(button->GetButtonValues()));
    EXPECT_EQ(doc.GetUndoCount(), 1);
    EXPECT_FALSE(doc.IsModified());

    ImageButtonValues v = button->GetButtonValues();
    v.name = "send";
    EXPECT_TRUE(button->ApplyButtonValues(v));
    EXPECT_EQ(button->GetAltText(), "send");
    EXPECT_EQ(doc.GetUndoCount(), 2);
    EXPECT_TRUE(doc.IsModified());
}

TEST(ImageButton, CloneCopiesTheButtonFieldsOnly)
{
    CWebImageButton button(CRect(1, 2, 41, 22));
    button.SetImageFileDirect("C:\\b.gif");
    button.SetAltText("go");
    button.SetNaturalSize(CSize(40, 20));
    // The original needs an event of its own, or the empty list in the copy would prove nothing.
    CEventEx e;
    e.m_strEvent = "onClick";
    button.GetEvents().Add(e);
    // The caller owns the clone, so it is put into a unique_ptr at once.
    std::unique_ptr<CWebBase> copy(button.Clone(nullptr));
    auto* b = static_cast<CWebImageButton*>(copy.get());
    ASSERT_TRUE(b->IsKindOf(RUNTIME_CLASS(CWebImageButton)));
    EXPECT_EQ(b->GetRect(), CRect(1, 2, 41, 22));
    EXPECT_EQ(b->GetAltText(), "go");
    EXPECT_EQ(b->GetNaturalSize(), CSize(40, 20));
    EXPECT_TRUE(b->GetEvents().IsEmpty());
}

// -------------------------------------------------------------------- line

TEST(Line, PageText)
{
    struct Case
    {
        BOOL solid;
        CRect rect;
        bool bare;
        const char* expected;
    };
    // Size and width come from the rectangle, whichever way round it is: 13 - 10 = 3 high and 210
    // - 10 = 200 wide, then 40 - 10 = 30 high for the mirrored one. The colour is written only for
    // a solid line.
    const Case cases[] = {
        {FALSE, CRect(10, 10, 210, 13), false,
         "<hr size=\"3\" width=\"200\" id=\"Line1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
         "width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\">"},
        {TRUE, CRect(210, 40, 10, 10), false,
         "<hr noshade size=\"30\" width=\"200\" color=\"#112233\" id=\"Line1\" style=\"position:absolute;"
         "left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\">"},
        {TRUE, CRect(0, 0, 50, 2), true, "<hr noshade size=\"2\" width=\"50\" color=\"#112233\" id=\"Line1\">"},
    };
    for (const Case& c : cases) {
        CWebLine line(c.rect);
        line.SetName("Line1");
        // A COLORREF keeps red in its lowest byte, while the page wants red first. Three different
        // values would reveal a swapped order.
        line.SetColor(RGB(0x11, 0x22, 0x33));
        line.SetSolid(c.solid);
        EXPECT_EQ(line.GetHTML(c.bare, FALSE), c.expected);
    }
    CWebLine line(CRect(0, 0, 10, 5));
    line.SetName("L");
    line.SetHtmlBefore("<p>");
    line.SetHtmlInside("class=\"r\"");
    line.SetHtmlAfter("</p>");
    EXPECT_EQ(line.GetHTML(FALSE, FALSE),
              "<p><hr size=\"5\" width=\"10\" id=\"L\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
              "width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\" class=\"r\"></p>");
}

TEST(Line, RecordAndDefaults)
{
    CVeltranoDoc doc;
    Bytes fixture;
    // After the base come two 32-bit values, first the solid flag and then the height.
    fixture.base(910, CRect(0, 0, 100, 4), "Line1").u32(1).u32(4);
    CWebLine line;
    EXPECT_EQ(line.GetColor(), 0u);
    EXPECT_EQ(line.GetHeight(), 3);
    // The loader returns the number of bytes it used. Comparing that with the record's length
    // catches a field left unread as well as one read too many.
    EXPECT_EQ(LoadRecord(line, fixture.data(), &doc), fixture.data().size());
    EXPECT_TRUE(line.IsSolid());
    EXPECT_EQ(line.GetHeight(), 4);
    // Storing must give back the same bytes, which ties writing to the hand-built record and not
    // merely to the loader.
    EXPECT_EQ(StoreRecord(line), fixture.data());
    // No version gate: an old file has the same two fields after its shorter base.
    doc.SetFileVersion(760);
    Bytes old;
    // The base is built for version 760 and the loader learns the version from the document, so
    // the two have to agree. The height of 7 differs from the rectangle's 4, which shows that it
    // is read from its own field.
    old.base(760, CRect(0, 0, 100, 4), "").u32(0).u32(7);
    CWebLine oldLine;
    EXPECT_EQ(LoadRecord(oldLine, old.data(), &doc), old.data().size());
    EXPECT_EQ(oldLine.GetHeight(), 7);
}

TEST(Line, HeightStopsAt100)
{
    CVeltranoDoc doc;
    FakeView view;
    auto* line = new CWebLine(CRect(0, 0, 50, 3));
    doc.AddObject(line);
    // The rectangle is upside down and 150 high. It comes out upright and cut to 100.
    line->SetRect(CRect(0, 150, 50, 0), &view);
    EXPECT_EQ(line->GetRect(), CRect(0, 0, 50, 100));

    doc.TakeSnapshot();
    // The values are colour, height and the solid flag. The height is stored as typed, but the
    // rectangle is still limited to 100.
    line->ApplyLineValues({RGB(1, 2, 3), 150, 1});
    EXPECT_EQ(line->GetHeight(), 150) << "the typed height is kept";
    EXPECT_EQ(line->GetRect(), CRect(0, 0, 50, 100));
    EXPECT_EQ(line->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(doc.GetUndoCount(), 2);

    line->SetRectDirect(CRect(0, 50, 80, 40));   // upside down
    line->ApplyLineValues({0, 5, 0});
    // The edge at 40 stays and the other moves to 40 + 5 = 45. The rectangle remains upside down.
    EXPECT_EQ(line->GetRect(), CRect(0, 45, 80, 40));
    EXPECT_EQ(line->GetHTML(TRUE, FALSE), "<hr size=\"5\" width=\"80\" id=\"Line1\">")
        << "the size is always the rectangle's";
}

// --------------------------------------------------------------- roll-over

TEST(RollOver, ScriptIdentifiers)
{
    // The name becomes a script variable, so it must be a valid one. Characters other than
    // letters, digits, $ and _ turn into _, a leading digit gets _ in front, a reserved word gets
    // _ behind, and an empty name becomes _ alone.
    const std::pair<const char*, const char*> cases[] = {
        {"RollOver1", "RollOver1"}, {"$ok_2", "$ok_2"},       {"my roll-over", "my_roll_over"},
        {"2nd", "_2nd"},            {"new", "new_"},          {"", "_"},
        {"a.b", "a_b"},             {"caf\xE9", "caf_"},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(CWebRollOver::ScriptIdentifier(name), id) << name;
}

// Gives each roll-over test two real pictures of 30 by 20 and a roll-over of 100 by 100 in a
// document. The sizes differ so that a page text shows whether the picture's or the rectangle's
// was used.
class RollOverPage : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = TempFolder();
        first = WritePicture(folder, "up.gif", 30, 20);
        second = WritePicture(folder, "down.gif", 30, 20);
        roll = new CWebRollOver(CRect(0, 0, 100, 100));
        doc.AddObject(roll);
        roll->SetInitialImageDirect(first);
    }

    QString folder;
    CString first, second;
    CVeltranoDoc doc;
    CWebRollOver* roll = nullptr;
};

TEST_F(RollOverPage, PageText)
{
    struct Case
    {
        const char* what;
        const char* name;
        bool over;
        int mode;
        const char* link;
        const char* target;
        bool preview;
        const char* expected;
    };
    // Size mode 0 writes the picture's 30 by 20 and mode 1 the rectangle's 100 by 100. Without a
    // mouse-over picture the first one fills both roles. In a preview a link to a page of the site
    // leads to nolinks.html, while a full web address stays. An unsuitable name is altered for the
    // script only: Nav_1 there, but "Nav 1" in the id.
    const Case cases[] = {
        {"no mouse-over picture, original size", "RollOver1", false, 0, "", "", false,
         "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\nRollOver1 = new Image();\r\n"
         "RollOver1.src = \"up.gif\";\r\n//-->\r\n</script>\r\n<img src=\"up.gif\" id=\"RollOver1\" width=\"30\" "
         "height=\"20\" alt=\"\" border=\"0\" onMouseOver=\"this.src='up.gif'\" onMouseOut=\"this.src='up.gif'\">"
         "\r\n"},
        {"fitted, linked in a preview", "RollOver1", true, 1, "page.html", "_blank", true,
         "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\nRollOver1 = new Image();\r\n"
         "RollOver1.src = \"down.gif\";\r\n//-->\r\n</script>\r\n<a href=\"nolinks.html\" target=\"_blank\">\r\n"
         "<img src=\"up.gif\" id=\"RollOver1\" width=\"100\" height=\"100\" alt=\"\" border=\"0\" "
         "onMouseOver=\"this.src='down.gif'\" onMouseOut=\"this.src='up.gif'\">\r\n</a>\r\n"},
        {"address link in a preview, unsafe name", "Nav 1", true, 0, "http://x.org/", "", true,
         "<script language=\"JavaScript\" type=\"text/javascript\">\r\n<!--\r\nNav_1 = new Image();\r\n"
         "Nav_1.src = \"down.gif\";\r\n//-->\r\n</script>\r\n<a href=\"http://x.org/\">\r\n"
         "<img src=\"up.gif\" id=\"Nav 1\" width=\"30\" height=\"20\" alt=\"\" border=\"0\" "
         "onMouseOver=\"this.src='down.gif'\" onMouseOut=\"this.src='up.gif'\">\r\n</a>\r\n"},
    };
    for (const Case& c : cases) {
        // One object serves all the cases, so each round sets every field the table varies, empty
        // ones included; otherwise a value would carry over from the round before.
        roll->SetName(c.name);
        roll->SetOverImage(c.over ? second : CString());
        roll->SetSizeMode(c.mode);
        roll->SetLinkUrl(c.link);
        roll->SetLinkTarget(c.target);
        EXPECT_EQ(roll->GetHTML(TRUE, c.preview), c.expected) << c.what;
    }
    roll->SetHtmlBefore("<b>");
    roll->SetHtmlInside("ignored");
    roll->SetHtmlAfter("</b>");
    const CString html = roll->GetHTML(FALSE, FALSE);
    EXPECT_EQ(html.Left(3), "<b>");
    EXPECT_EQ(html.Right(4), "</b>");
    // Find returns -1 when the text is absent. The roll-over leaves out the inner HTML, and unlike
    // the button it writes no position of its own even when not bare.
    EXPECT_LT(html.Find("ignored"), 0);
    EXPECT_LT(html.Find("$LEFT$"), 0);
}

TEST_F(RollOverPage, AnUnnamedRollOverIsNamedAtItsFirstGeneration)
{
    roll->SetName("");
    // Called for its side effect: generating the page text gives an unnamed roll-over its name, so
    // the result is not needed.
    roll->GetHTML(FALSE, FALSE);
    EXPECT_EQ(roll->GetName(), "RollOver1");
    EXPECT_GE(roll->GetHTML(TRUE, FALSE).Find("RollOver1 = new Image();"), 0);
}

TEST_F(RollOverPage, FilesAreCopiedAndAddressesLeftAlone)
{
    const CString out = paths::FromDiskPath(TempFolder());
    EXPECT_TRUE(roll->ExportFiles(out)) << "no mouse-over picture is nothing missing";
    EXPECT_TRUE(Exists(out + "up.gif"));
    roll->SetOverImage(second);
    EXPECT_TRUE(roll->ExportFiles(out));
    EXPECT_TRUE(Exists(out + "down.gif"));
    roll->SetOverImage("http://pics.example/over.gif");
    EXPECT_TRUE(roll->ExportFiles(out));
    roll->SetInitialImageDirect(paths::FromDiskPath(folder) + "none.gif");
    // The initial picture is missing, and that alone fails the export, although the mouse-over
    // address is acceptable.
    EXPECT_FALSE(roll->ExportFiles(out));
    EXPECT_FALSE(roll->UsesPng());
    roll->SetOverImage("C:\\x.Png");
    // The initial picture is still a GIF, so one PNG of the two is enough, whatever the case of
    // its extension.
    EXPECT_TRUE(roll->UsesPng());
}

TEST_F(RollOverPage, RecordRoundTrip)
{
    Bytes fixture;
    // After the base come the initial picture, the mouse-over picture, the size mode, the link and
    // its target. The strings all differ, so two fields read in the wrong order would show.
    fixture.base(910, CRect(5, 6, 7, 8), "R").str("C:\\a.gif").str("C:\\b.gif").u32(1).str("x.html").str("_top");
    CWebRollOver loaded;
    EXPECT_EQ(LoadRecord(loaded, fixture.data(), &doc), fixture.data().size());
    EXPECT_EQ(loaded.GetInitialImage(), "C:\\a.gif");
    EXPECT_EQ(loaded.GetOverImage(), "C:\\b.gif");
    EXPECT_EQ(loaded.GetSizeMode(), 1);
    EXPECT_EQ(loaded.GetLinkUrl(), "x.html");
    EXPECT_EQ(loaded.GetLinkTarget(), "_top");
    EXPECT_EQ(StoreRecord(loaded), fixture.data());
}

TEST_F(RollOverPage, SheetOkResizesToThePictureOnlyWhenSomethingChanged)
{
    FakeView view;
    doc.AddView(&view);
    doc.TakeSnapshot();
    // Unchanged values are turned away before anything is resized or an undo step is taken.
    EXPECT_FALSE(roll->ApplyValues(roll->GetValues()));
    EXPECT_EQ(doc.GetUndoCount(), 1);

    RollOverValues v = roll->GetValues();
    // The picture is 64 by 32, different from both the old rectangle and the old picture, so the
    // new rectangle can only come from it.
    v.initialImage = WritePicture(folder, "big.gif", 64, 32);
    v.sizeMode = 1;
    EXPECT_TRUE(roll->ApplyValues(v));
    EXPECT_EQ(roll->GetRect(), CRect(0, 0, 64, 32)) << "the picture's size, whatever the size mode";
    EXPECT_EQ(roll->GetSizeMode(), 1);
    EXPECT_EQ(doc.GetUndoCount(), 2);

    roll->SetRectDirect(CRect(10, 10, 300, 300));
    roll->RestoreOriginalSize();
    // The top left corner stays and the size comes from the picture: 10 + 64 = 74 and 10 + 32 =
    // 42.
    EXPECT_EQ(roll->GetRect(), CRect(10, 10, 74, 42));
    // The view is local and dies before doc, which belongs to the fixture, so it has to be
    // detached here.
    doc.RemoveView(&view);
}

TEST_F(RollOverPage, TemplatesCarryBothPictures)
{
    roll->SetOverImage(second);
    const CString templ = paths::FromDiskPath(TempFolder()) + "r.kvt";
    ASSERT_TRUE(doc.SaveAsTemplate(templ));
    CVeltranoDoc fresh;
    // The new page lies in a fresh folder, away from the original pictures.
    fresh.SetPathName(paths::FromDiskPath(TempFolder()) + "page.wzq");
    ASSERT_TRUE(fresh.LoadTemplate(templ));
    auto* loaded = static_cast<CWebRollOver*>(fresh.GetObjects().GetHead());
    // A different path with the same file name shows that the loaded page uses a picture that came
    // with the template, not the one in the original folder.
    EXPECT_NE(loaded->GetInitialImage(), first);
    EXPECT_EQ(paths::FileName(loaded->GetInitialImage()), "up.gif");
    EXPECT_EQ(paths::FileName(loaded->GetOverImage()), "down.gif");
    EXPECT_TRUE(Exists(loaded->GetOverImage()));
}
