// The guestbook object: its frame byte for byte, its record, clone, canvas
// sample, sheet, the script text it fills in and the admin password hash.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "guestbook_env.h"
#include "model/veltranodoc.h"
#include "controls/textfontdlg.h"
#include "modeldlg/propertysheet.h"
#include "objects/services/passwordhash.h"
#include "objects/services/webguestbook.h"
#include "objects/services/webguestbookdlg.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/syscolors.h"
#include "platform/textmetrics.h"
#include "shell/shellui.h"

using namespace guestbook_test;

namespace {

// The $...$ markers are expected unfilled: GetHTML leaves them in place, so the tests compare
// against this text as it stands, between the name and src attributes.
constexpr const char* kStyle =
    " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;z-index:$Z_INDEX$\"";

// Values other than every default.
GuestbookValues Changed()
{
    GuestbookValues v;
    v.nameLabel = "Your name:";
    v.title = "Sign \"here\"";
    // An empty label or button text removes its row from the script, which
    // ScriptCarriesTheSettings checks for the subject here and the reset button below.
    v.subjectLabel = "";
    v.emailLabel = "Mail:";
    v.websiteLabel = "Home:";
    v.messageLabel = "Text:";
    v.submitText = "Send";
    v.resetText = "";
    v.pageBackColor = RGB(1, 2, 3);
    v.backgroundPicture = "/pics/back.gif";
    v.titleStyle.m_strFace = "Verdana";
    v.messageStyle.m_bItalic = 1;
    v.headerStyle.m_nSize = 9;
    v.formStyle.m_bUnderline = 1;
    v.formBackColor = RGB(4, 5, 6);
    v.linkColor = RGB(7, 8, 9);
    v.hoverLinkColor = RGB(10, 11, 12);
    v.borderColor = RGB(13, 14, 15);
    v.frameBorder = 0;
    // The hash is salted, so two calls of Changed() give different adminPassword values. Compare
    // an object with another object's GetValues(), not with a second Changed().
    v.adminPassword = passwordhash::Hash("other");
    v.dataFile = "./data/entries.php";
    v.scriptName = "gb.php";
    v.dateFormat = "d.m.Y";
    v.reserved[0] = 11;
    v.reserved[4] = 61;
    // The bbcode function leaves the script only when this option and allowBbcode are both clear,
    // so the two are switched off together.
    v.allowUrls = 0;
    v.allowBbcode = 0;
    v.showAdminLink = 1;
    return v;
}

TEST(Guestbook, FrameHtmlFollowsBorderAndScriptName)
{
    CVeltranoDoc doc;
    auto* gb = new CWebGuestbook(CRect(10, 10, 410, 510));
    // Adding the object to the document is what gives it a numbered name; the clone test gets
    // number 2 from a document that already holds number 1.
    doc.AddObject(gb);
    EXPECT_EQ(gb->GetName(), "Guestbook1");
    EXPECT_FALSE(gb->IsDivWrapped());
    // The comparison below is exact and begins at the iframe tag, so GetHTML must not include this
    // text itself.
    gb->SetHtmlBefore("<p>");
    EXPECT_EQ(gb->GetHTML(FALSE, FALSE), CString("<iframe name=\"guestbook\"") + kStyle +
                                             " src=\"./guestbook.php\" frameborder=\"1\"></iframe>");
    GuestbookValues v = gb->GetValues();
    v.frameBorder = 0;
    // Quotes in the name would end the src attribute early, so GetHTML has to write each one as
    // &quot;. The two flags are passed as TRUE this time and the form of the output stays the
    // same.
    v.scriptName = "book \"2\".php";
    gb->SetValues(v);
    EXPECT_EQ(gb->GetHTML(TRUE, TRUE), CString("<iframe name=\"guestbook\"") + kStyle +
                                           " src=\"./book &quot;2&quot;.php\" frameborder=\"0\"></iframe>");
}

TEST(Guestbook, AdminPasswordIsASaltedBcryptHash)
{
    // Hash and Verify are a pair: the salt is stored inside the hash, so Verify can repeat the
    // calculation although Hash gives a new text on each call.
    const CString hash = passwordhash::Hash("s3cret");
    EXPECT_TRUE(passwordhash::IsHash(hash));
    // In bcrypt's notation 2y is the variant and 10 the cost, that is 2 to the power 10 rounds.
    EXPECT_EQ(hash.Left(7), "$2y$10$") << "the form PHP's password_hash writes";
    EXPECT_TRUE(passwordhash::Verify("s3cret", hash));
    EXPECT_FALSE(passwordhash::Verify("s3cre", hash));
    EXPECT_NE(passwordhash::Hash("s3cret"), hash) << "salted";
    // Clear text must not pass for a hash, because loading a record relies on telling the two
    // apart to decide whether a password still needs hashing.
    EXPECT_FALSE(passwordhash::IsHash("tombrixe"));

    // Built before the profile entry is written, so it shows the built-in password.
    CWebGuestbook fresh(CRect(0, 0, 10, 10));
    EXPECT_TRUE(passwordhash::Verify("tombrixe", fresh.GetValues().adminPassword)) << "the shipped default";
    // The entry exists only while the second object is constructed. The check comes after the
    // deletion, so the constructor must have read it, and the clear text from the profile must
    // have been hashed. Deleting it also keeps later tests on the built-in default.
    AppProfile().WriteProfileString("Guestbook", "DefaultAdminPassword", CString("changed"));
    CWebGuestbook configured(CRect(0, 0, 10, 10));
    AppProfile().DeleteValue("Guestbook", "DefaultAdminPassword");
    EXPECT_TRUE(passwordhash::Verify("changed", configured.GetValues().adminPassword));
}

TEST(Guestbook, RecordRoundTripsAndHashesAClearPassword)
{
    CVeltranoDoc doc;
    CWebGuestbook gb(CRect(0, 0, 300, 400));
    gb.SetValues(Changed());
    const std::vector<uint8_t> bytes = StoreRecord(gb);
    CWebGuestbook back;
    // LoadRecord gives the number of bytes it consumed; equality with the record size shows that
    // nothing was left unread.
    ASSERT_EQ(LoadRecord(back, bytes, &doc), bytes.size());
    EXPECT_TRUE(back.GetValues() == gb.GetValues());

    // The font styles close the record, each as text colour, background,
    // face, size and the three flags.
    CFontStyle form;
    // Underline is the one form style setting Changed() alters. The colours and the size set below
    // have to match what the guestbook's own form style starts with, or the tail comparison fails.
    form.m_bUnderline = 1;
    form.m_crText = RGB(0x12, 0x5E, 0xC6);
    form.m_crBackground = RGB(0xFF, 0xFF, 0xFF);
    form.m_nSize = 10;
    const std::vector<uint8_t> tail = StoreRecord(form);
    // Colours take four bytes, red first, with a zero last. The face is a length byte, 5, and its
    // letters. The size and the flags are four-byte little-endian numbers: 10, then 0 and 0, then
    // 1 for underline. That makes 4 + 4 + 6 + 16 = 30 bytes.
    EXPECT_EQ(tail, std::vector<uint8_t>({0x12, 0x5E, 0xC6, 0, 0xFF, 0xFF, 0xFF, 0, 5, 'A', 'r', 'i', 'a', 'l', 10,
                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    // Guards the subtraction from end() below, which would leave the vector if the record were
    // shorter than the tail.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size())));

    // An earlier file kept the password in the clear: loading keeps its hash.
    GuestbookValues clear = Changed();
    CWebGuestbook old(CRect(0, 0, 300, 400));
    old.SetValues(clear);
    std::vector<uint8_t> record = StoreRecord(old);
    const std::string hash = old.GetValues().adminPassword.str();
    // The stored hash is found by its text, so the test needs no fixed offset into the record.
    auto at = std::search(record.begin(), record.end(), hash.begin(), hash.end());
    ASSERT_NE(at, record.end());
    // The string is stored behind a one-byte length. That byte sits just before the hash and is
    // set to 7 for this text before the letters are exchanged; otherwise the reader would take the
    // old number of characters and misread what follows.
    const std::string plain = "letmein";
    *(at - 1) = static_cast<uint8_t>(plain.size());
    // Erasing moves the later bytes, so the returned iterator must replace the old one before the
    // insertion uses it.
    at = record.erase(at, at + static_cast<long>(hash.size()));
    record.insert(at, plain.begin(), plain.end());
    CWebGuestbook loaded;
    ASSERT_EQ(LoadRecord(loaded, record, &doc), record.size());
    // Verify succeeds only against a hash, so this shows that loading converted the clear text and
    // did not keep it.
    EXPECT_TRUE(passwordhash::Verify("letmein", loaded.GetValues().adminPassword));
    // Another field still reads correctly although the password string changed its length.
    EXPECT_EQ(loaded.GetValues().scriptName, "gb.php");
}

TEST(Guestbook, CloneKeepsValuesAndFonts)
{
    CVeltranoDoc doc;
    auto* gb = new CWebGuestbook(CRect(0, 0, 300, 400));
    doc.AddObject(gb);
    GuestbookValues v = Changed();
    // Size and slant differ from the defaults so that a clone with freshly built default fonts
    // would fail the font checks below.
    v.titleStyle.m_nSize = 20;
    v.titleStyle.m_bItalic = 1;
    gb->SetValues(v);
    gb->SetHtmlAfter("<hr>");
    // Clone returns the base class pointer, so the runtime class is asserted before the static
    // cast relies on it.
    CWebBase* copy = gb->Clone(&doc);
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CWebGuestbook)));
    auto* clone = static_cast<CWebGuestbook*>(copy);
    EXPECT_EQ(clone->GetName(), "Guestbook2");
    EXPECT_EQ(clone->GetHtmlAfter(), "<hr>");
    EXPECT_TRUE(clone->GetValues() == gb->GetValues());
    // The fonts and the column width are checked apart from the values, because a clone could copy
    // the values and still keep fonts or measurements built from the defaults.
    EXPECT_EQ(clone->GetTitleFont(), gb->GetTitleFont());
    EXPECT_TRUE(clone->GetTitleFont().italic());
    // The style holds points while the font holds pixels, so the expected size goes through
    // PointsToPixels.
    EXPECT_EQ(clone->GetTitleFont().pixelSize(), PointsToPixels(20));
    EXPECT_EQ(clone->GetLabelColumnWidth(), gb->GetLabelColumnWidth());
}

// The canvas shows the page colour, the sunken frame only with the border
// flag, and the form box in its own colour.
TEST(Guestbook, CanvasSampleShowsFrameAndForm)
{
    // The image is 20 pixels wider and taller than the object and starts out black, so a pixel
    // painted beyond the 300 by 400 rectangle would show.
    auto draw = [](CWebGuestbook& gb) {
        QImage image(320, 420, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        gb.Draw(&painter);
        // The painter must let go of the image before it is returned, since a QImage may not be
        // handed on while a painter is still active on it.
        painter.end();
        return image;
    };
    CWebGuestbook gb(CRect(0, 0, 300, 400));
    const QColor dark(GetRValue(GetSysColor(COLOR_3DDKSHADOW)), GetGValue(GetSysColor(COLOR_3DDKSHADOW)),
                      GetBValue(GetSysColor(COLOR_3DDKSHADOW)));
    QImage image = draw(gb);
    // Column 0 at half height lies on the left edge of the frame, away from the corners, and
    // column 5 lies inside the frame but left of the form box.
    EXPECT_EQ(QColor(image.pixel(0, 200)), dark);
    EXPECT_EQ(QColor(image.pixel(5, 200)), QColor(Qt::white)) << "page background";
    // The height at which the box begins depends on the text above it, so column 12 is scanned
    // downwards for the box colour and no fixed row is assumed.
    bool formBox = false;
    for (int y = 20; y < 200 && !formBox; ++y)
        formBox = QColor(image.pixel(12, y)) == QColor(0xC3, 0xD9, 0xF8);
    EXPECT_TRUE(formBox);

    GuestbookValues v = gb.GetValues();
    v.frameBorder = 0;
    v.pageBackColor = RGB(0x20, 0x40, 0x60);
    gb.SetValues(v);
    image = draw(gb);
    // With the border off, the page colour must reach the pixel that was dark before.
    EXPECT_EQ(QColor(image.pixel(0, 200)), QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(QColor(image.pixel(310, 410)), QColor(0, 0, 0)) << "nothing drawn outside the rectangle";
}

// Stands in for the user: dialogs that the code runs through the shell arrive in Exec and are
// answered at once, so no window waits for input. It must be unset before it goes out of scope.
class SheetUi : public CShellUi
{
public:
    int Exec(QDialog* dialog) override
    {
        // The font dialog opens from a button inside the sheet, so this branch runs nested, while
        // the answer function for the sheet is still active.
        if (auto* font = qobject_cast<CTextFontDlg*>(dialog)) {
            shownFont = font->GetValues();
            CTextFontDlg::Values v = shownFont;
            // Size, slant and highlight change, and the rest of the shown values is passed back
            // untouched, so bold has to survive. A highlight of -1 stands for no background.
            v.size = 18;
            v.italic = true;
            v.highlight = static_cast<COLORREF>(-1);
            font->SetValues(v);
            font->accept();
            return font->result();
        }
        auto* sheet = qobject_cast<CPropertySheet*>(dialog);
        // A dialog of another kind, or a sheet with no answer set, counts as cancelled.
        return sheet && answer ? answer(sheet) : QDialog::Rejected;
    }
    std::function<int(CPropertySheet*)> answer;
    CTextFontDlg::Values shownFont;
};

TEST(Guestbook, SheetWritesBackOnOkOnly)
{
    SheetUi ui;
    SetShellUi(&ui);
    CVeltranoDoc doc;
    auto* gb = new CWebGuestbook(CRect(0, 0, 300, 400));
    doc.AddObject(gb);
    const CString oldHash = gb->GetValues().adminPassword;
    // Taken after the insertion, so the later checks count only the steps that the sheet adds.
    const int steps = doc.GetUndoCount();

    ui.answer = [](CPropertySheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), "PHP Guestbook Properties");
        sheet->GetPage(0)->findChild<QLineEdit*>("id_108")->setText("Changed");
        sheet->GetPage(1)->findChild<QCheckBox*>("id_386")->setChecked(false);
        // Returns without calling accept(), so the edits exist only in the controls and must be
        // lost.
        return int(QDialog::Rejected);
    };
    gb->Properties();
    EXPECT_EQ(gb->GetValues().title, "Welcome to my guestbook!");
    EXPECT_EQ(doc.GetUndoCount(), steps) << "Cancel changes nothing";

    ui.answer = [](CPropertySheet* sheet) {
        QWidget* general = sheet->GetPage(0);
        EXPECT_EQ(general->findChild<QLineEdit*>("id_5011")->text(), "Subject:");
        general->findChild<QLineEdit*>("id_108")->setText("Our book");
        general->findChild<QLineEdit*>("id_5011")->setText("");
        sheet->GetPage(1)->findChild<QCheckBox*>("id_386")->setChecked(false);
        // The click runs the font dialog to its end before the next line, by way of the first
        // branch of SheetUi::Exec. The style chosen there is written back only with the sheet.
        sheet->GetPage(1)->findChild<QPushButton*>("id_5012")->click();
        QWidget* advanced = sheet->GetPage(2);
        // The sheet never shows the stored password: the field opens empty, and emptiness is later
        // read as no change.
        EXPECT_TRUE(advanced->findChild<QLineEdit*>("id_1012")->text().isEmpty());
        EXPECT_EQ(advanced->findChild<QLineEdit*>("id_1012")->echoMode(), QLineEdit::Password);
        advanced->findChild<QLineEdit*>("id_1012")->setText("n3w");
        advanced->findChild<QCheckBox*>("id_5020")->setChecked(true);
        advanced->findChild<QLineEdit*>("id_5027")->setText("book.php");
        sheet->accept();
        return sheet->result();
    };
    gb->Properties();
    EXPECT_EQ(gb->GetValues().title, "Our book");
    EXPECT_TRUE(gb->GetValues().subjectLabel.IsEmpty());
    EXPECT_EQ(gb->GetValues().frameBorder, 0);
    EXPECT_EQ(gb->GetValues().showAdminLink, 1);
    // The Headers button showed the header style and took the font chosen.
    EXPECT_TRUE(ui.shownFont.bold);
    EXPECT_EQ(ui.shownFont.size, 10);
    EXPECT_EQ(ui.shownFont.highlight, RGB(0xAB, 0xCA, 0xF6));
    const CFontStyle& header = gb->GetValues().headerStyle;
    EXPECT_EQ(header.m_nSize, 18);
    EXPECT_EQ(header.m_bItalic, 1);
    EXPECT_EQ(header.m_crBackground, CFontStyle::kNoBackground);
    // 18 points print as 24 pixels, 18 * 96 / 72. The rule also shows bold kept from before and
    // the italic set in the dialog.
    EXPECT_GE(gb->BuildScript().Find(".banner\n{\n   font-family: Arial;\n   font-size: 24px;\n"
                                     "   background-color: #FFFFFF;\n   color: #0F448E;\n"
                                     "   font-weight: bold;\n   font-style: italic;\n}\n"), 0)
        << "no background prints as white";
    EXPECT_TRUE(passwordhash::Verify("n3w", gb->GetValues().adminPassword));
    EXPECT_EQ(gb->GetHTML(FALSE, FALSE),
              CString("<iframe name=\"guestbook\"") + kStyle + " src=\"./book.php\" frameborder=\"0\"></iframe>");
    // Title, labels, font, password and file name together make a single undo step, and the
    // cancelled sheet before it made none.
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);

    // An empty password entry keeps the stored hash.
    const CString newHash = gb->GetValues().adminPassword;
    EXPECT_NE(newHash, oldHash);
    // Presses OK on an untouched sheet, so the password field is still empty.
    ui.answer = [](CPropertySheet* sheet) {
        sheet->accept();
        return sheet->result();
    };
    gb->Properties();
    EXPECT_EQ(gb->GetValues().adminPassword, newHash);
    // The pointer refers to a local object and must be cleared before that goes out of scope.
    SetShellUi(nullptr);
}

// The filled-in script: style rules and form rows as the settings say,
// object texts only inside PHP literals, markers all filled.
TEST(Guestbook, ScriptCarriesTheSettings)
{
    // Gives each character a width of 6 pixels, so the column width does not depend on the
    // installed fonts. The previous metrics are put back at the end.
    auto previous = SetTextMetricsOverride(std::make_unique<FixedTextMetrics>(6));
    CWebGuestbook gb(CRect(0, 0, 300, 400));
    const CString script = gb.BuildScript();
    EXPECT_EQ(script.Left(7), "<?php\r\n");
    EXPECT_EQ(script.Find("{{"), -1);
    // The hash contains dollar signs. Inside single quotes PHP leaves them alone, where double
    // quotes could read a part of the hash as a variable name.
    EXPECT_GE(script.Find("define('ADMIN_PASS', '" + gb.GetValues().adminPassword + "');\r\n"), 0);
    EXPECT_GE(script.Find("function bbcode($var)"), 0);
    EXPECT_GE(script.Find("<td width=\"53\">"), 0) << "\"Website:\" is 8 characters of 6 pixels, plus 5";
    // A size of 10 points prints as 13 pixels, 10 * 96 / 72 rounded down. Weight lines appear only
    // where the flag is set, and the title rule has no background line, unlike the banner and
    // message rules.
    const char* css = "body\n{\n   background-color: #FFFFFF;\n   color: #125EC6;\n}\n"
                      "td\n{\n   font-family: Arial;\n   color: #125EC6;\n   font-size: 13px;\n}\n"
                      "input, textarea\n{\n   background-color: #FFFFFF;\n   color: #125EC6;\n   font-size: 13px;\n"
                      "   border-style: solid;\n   border-width: 1px;\n   border-color: #125EC6;\n}\n"
                      "p.title\n{\n   font-family: Arial;\n   font-size: 19px;\n   color: #0F448E;\n"
                      "   font-weight: bold;\n}\n"
                      ".banner\n{\n   font-family: Arial;\n   font-size: 13px;\n   background-color: #ABCAF6;\n"
                      "   color: #0F448E;\n   font-weight: bold;\n}\n"
                      ".message\n{\n   font-family: Arial;\n   font-size: 13px;\n   background-color: #E0EBFB;\n"
                      "   color: #125EC6;\n}\n"
                      "a:link, a:visited\n{\n   color: #125EC6;\n}\n"
                      "a:hover\n{\n   color: #125EC6;\n}\n";
    EXPECT_GE(script.Find(CString("define('GB_STYLE', '") + css + "');"), 0);
    // The default texts are not empty, so each of these optional rows is present.
    for (const char* row : {"name=\"subject\"", "name=\"email\"", "name=\"website\"", "type=\"reset\""})
        EXPECT_GE(script.Find(row), 0) << row;

    GuestbookValues v = Changed();
    // In a single-quoted PHP literal only the quote and the backslash need a backslash before
    // them. The dollar sign and the PHP tags are plain characters there and must come through
    // unchanged.
    v.title = "It's a \\ $title <?php echo 1; ?>";
    v.dataFile = "entries.txt";
    // Looks like one of the template's own markers. Filling must not scan inserted text again, or
    // this label would be replaced by another setting.
    v.nameLabel = "{{TITLE}}";
    // The object's text holds the u umlaut as the single byte FC, and the script must carry it as
    // the two UTF-8 bytes C3 BC.
    v.messageLabel = "Nachricht f\xfcr uns:";
    gb.SetValues(v);
    const CString changed = gb.BuildScript();
    EXPECT_GE(changed.Find("define('GB_TITLE', 'It\\'s a \\\\ $title <?php echo 1; ?>');"), 0);
    EXPECT_GE(changed.Find("define('GB_NAME_LABEL', '{{TITLE}}');"), 0) << "a text is not a marker";
    EXPECT_GE(changed.Find("define('GB_MESSAGE_LABEL', 'Nachricht f\xc3\xbcr uns:');"), 0) << "UTF-8";
    EXPECT_GE(changed.Find("define('GB_DATA_FILE', 'entries.txt.php');"), 0) << "never served as text";
    EXPECT_GE(changed.Find("   background-image: url(back.gif);\n"), 0);
    EXPECT_GE(changed.Find("   font-style: italic;\n"), 0);
    // Find returns -1 when the text is absent, so the checks of this kind show what was left out.
    EXPECT_EQ(changed.Find("function bbcode"), -1) << "both options clear";
    for (const char* row : {"name=\"subject\"", "type=\"reset\""})
        EXPECT_EQ(changed.Find(row), -1) << row;
    EXPECT_GE(changed.Find("?admin=login"), 0);
    SetTextMetricsOverride(std::move(previous));
}

TEST(Guestbook, ExportWritesScriptAndPicture)
{
    const QString folder = TempFolder();
    // The test does not create this subfolder, so the export has to.
    const CString out = paths::FromDiskPath(folder) + "site/";
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "tile.png"));
    CWebGuestbook gb(CRect(0, 0, 300, 400));
    GuestbookValues v = gb.GetValues();
    v.backgroundPicture = paths::FromDiskPath(folder) + "tile.png";
    v.scriptName = "book.php";
    gb.SetValues(v);
    EXPECT_TRUE(gb.ExportFiles(out));
    QFile script(folder + "site/book.php");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The file must equal BuildScript's result, so what the other tests check in memory also holds
    // for the exported script.
    EXPECT_EQ(CString(script.readAll().constData()), gb.BuildScript());
    EXPECT_TRUE(QFile::exists(folder + "site/tile.png"));

    // The source does not exist, so copying fails and ExportFiles must report it.
    v.backgroundPicture = paths::FromDiskPath(folder) + "missing.png";
    gb.SetValues(v);
    EXPECT_FALSE(gb.ExportFiles(out)) << "a picture that cannot be copied";
    EXPECT_TRUE(QFile::exists(folder + "site/book.php")) << "the script is written first";
}

// A page file may hold names the sheet refuses: the script then goes out
// under a PHP name, the entries under the default data file, and no two of
// the files the guestbook writes or its script keeps share a name.
TEST(Guestbook, GeneratedFilesNeverShareAName)
{
    // Each row gives three stored names and the two names that must result. The frame, the script
    // and the export have to agree on the results, since the frame loads the script by name.
    const struct
    {
        // The name is compared after ".php" is added and the path is tidied, ignoring case:
        // "guestbook" becomes guestbook.php and clashes with Guestbook.PHP, while
        // "./data/entries.php" lies in another folder and stays.
        const char* dataFile;
        // Only the last path part counts, so "sub/book.php" gives book.php. A name that does not
        // end in ".php", such as "book.txt", is replaced by guestbook.php.
        const char* script;
        // A local picture is copied next to the script, so "/pics/back.php" claims back.php and
        // the data file gives way. The same name in a web address claims nothing.
        const char* picture;
        const char* expectedScript;
        // A clashing data file falls back to ./guestbookdb.php. If the script already has that
        // name, a number is added: guestbookdb_2.php.
        const char* expectedData;
    } cases[] = {
        {"./guestbookdb.php", "guestbook.php", "", "guestbook.php", "./guestbookdb.php"},
        {"guestbook.php", "guestbook.php", "", "guestbook.php", "./guestbookdb.php"},
        {"./guestbook.php", "guestbook.php", "", "guestbook.php", "./guestbookdb.php"},
        {"./GUESTBOOK.php", "guestbook.php", "", "guestbook.php", "./guestbookdb.php"},
        {"guestbook", "Guestbook.PHP", "", "Guestbook.PHP", "./guestbookdb.php"},
        {"x/../book.php", "sub/book.php", "", "book.php", "./guestbookdb.php"},
        {"", "guestbookdb.php", "", "guestbookdb.php", "./guestbookdb_2.php"},
        {"./entries.php", "book.txt", "", "guestbook.php", "./entries.php"},
        {"./guestbook.php", "book", "", "guestbook.php", "./guestbookdb.php"},
        {"./guestbook.php", "book.php", "", "book.php", "./guestbook.php"},
        {"./data/entries.php", "book.php", "", "book.php", "./data/entries.php"},
        {"./back.php", "book.php", "/pics/back.php", "book.php", "./guestbookdb.php"},
        {"./back.php", "book.php", "http://x.org/back.php", "book.php", "./back.php"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dataFile) + " / " + c.script + " / " + c.picture);
        CWebGuestbook written(CRect(0, 0, 300, 400));
        GuestbookValues v = written.GetValues();
        v.dataFile = c.dataFile;
        v.scriptName = c.script;
        v.backgroundPicture = c.picture;
        written.SetValues(v);
        // As a page file holds them: the names are kept as stored.
        CVeltranoDoc doc;
        CWebGuestbook gb;
        ASSERT_GT(LoadRecord(gb, StoreRecord(written), &doc), 0u);
        // The stored value stays as loaded; the replacement names are worked out by
        // ScriptFileName() and DataFileName().
        EXPECT_EQ(gb.GetValues().dataFile, c.dataFile);
        EXPECT_EQ(gb.ScriptFileName(), c.expectedScript);
        EXPECT_EQ(gb.DataFileName(), c.expectedData);
        EXPECT_GE(gb.BuildScript().Find(CString("define('GB_DATA_FILE', '") + c.expectedData + "');"), 0);
        EXPECT_GE(gb.GetHTML(FALSE, FALSE).Find(CString("src=\"./") + c.expectedScript + "\""), 0);
    }
}

// A background picture named like the script is not copied over it: the
// picture keeps its name, and the script and its frame take the next free one.
TEST(Guestbook, PictureNamedLikeTheScriptIsNotCopiedOverIt)
{
    const QString folder = TempFolder();
    QDir().mkpath(folder + "pics");
    // Differs from the default script name only in case. The two would be one file on a file
    // system that ignores case, so this has to count as a clash.
    QFile picture(folder + "pics/Guestbook.php");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // The bytes only need to be recognisable: the export copies the file as it is, and the last
    // check compares them.
    picture.write("GIF89a");
    picture.close();
    CWebGuestbook gb(CRect(0, 0, 300, 400));
    GuestbookValues v = gb.GetValues();
    v.backgroundPicture = paths::FromDiskPath(folder) + "pics/Guestbook.php";
    gb.SetValues(v);
    const CString out = paths::FromDiskPath(folder) + "site/";
    EXPECT_TRUE(gb.ExportFiles(out));
    // The frame must ask for the renamed script, or it would load the picture.
    EXPECT_GE(gb.GetHTML(FALSE, FALSE).Find("src=\"./guestbook_2.php\""), 0);
    QFile script(folder + "site/guestbook_2.php");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_EQ(CString(script.readAll().constData()), gb.BuildScript());
    QFile copied(folder + "site/Guestbook.php");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("GIF89a"));
}

// The background picture follows the page's one reference rule: any web
// address is written whole and not copied, a local path by its file name.
TEST(Guestbook, BackgroundPictureReference)
{
    const QString folder = TempFolder();
    const CString out = paths::FromDiskPath(folder) + "refs/";
    // The scheme is recognised whatever its case and is written as typed. The last row shows that
    // backslashes also separate folders, so only back.gif remains.
    const struct
    {
        const char* picture;
        const char* css;
    } cases[] = {
        {"http://example.com/img/back.gif", "url(http://example.com/img/back.gif)"},
        {"https://example.com/img/back.gif", "url(https://example.com/img/back.gif)"},
        {"HTTPS://example.com/b.png", "url(HTTPS://example.com/b.png)"},
        {"ftp://example.com/b.png", "url(ftp://example.com/b.png)"},
        {"C:\\pics\\back.gif", "url(back.gif)"},
    };
    for (const auto& c : cases) {
        CWebGuestbook gb(CRect(0, 0, 300, 400));
        GuestbookValues v = gb.GetValues();
        v.backgroundPicture = c.picture;
        gb.SetValues(v);
        EXPECT_GE(gb.BuildScript().Find(CString("   background-image: ") + c.css + ";\n"), 0) << c.picture;
        // The local path is left out here because its file does not exist, and the export would
        // report the failed copy.
        if (paths::IsWebAddress(c.picture)) {
            EXPECT_TRUE(gb.ExportFiles(out)) << c.picture << ": nothing to copy";
        }
    }
}

} // namespace
