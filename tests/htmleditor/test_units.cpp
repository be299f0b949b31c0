// The editor's building blocks without a window: the settings file, the text file,
// the search and the desktop entry.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "desktopentry.h"
#include "editor_env.h"
#include "editorsettings.h"
#include "finddialog.h"
#include "textfile.h"

using namespace editortest;

TEST(EditorSettingsFile, MissingFileAndBadKeysGiveDefaults)
{
    const QString folder = NewFolder("settings");
    // No such file exists in the new folder. Reading it still gives a complete set of settings, so
    // a first start needs no file.
    const EditorSettings missing = editorsettings::Read(folder + "/none.ini");
    EXPECT_TRUE(missing.statusBarShown);
    EXPECT_TRUE(missing.toolBarShown);
    EXPECT_TRUE(missing.wrapLines);
    EXPECT_EQ(missing.background, QColor(Qt::white));
    EXPECT_EQ(missing.text, QColor(Qt::black));
    EXPECT_FALSE(missing.deletePreview);

    const QString path = folder + "/some.ini";
    // The keys differ in what is wrong with them, and a bad one must not spoil its neighbours.
    // -2147483643 is 0x80000005 in 32 bits, outside the colour range 0x000000 to 0xFFFFFF, so the
    // background falls back to white.
    ASSERT_TRUE(WriteBytes(path, "[Options]\r\ninfolista=0\r\nradek=abc\r\nbarva1=-2147483643\r\nbarva2=255\r\n"));
    const EditorSettings some = editorsettings::Read(path);
    // The default is true, so a false here proves that the file was found and read.
    EXPECT_FALSE(some.statusBarShown);
    EXPECT_TRUE(some.toolBarShown);              // key missing
    EXPECT_TRUE(some.wrapLines);                 // not a number
    EXPECT_EQ(some.background, QColor(Qt::white)); // a system colour value
    EXPECT_EQ(some.text, QColor(255, 0, 0));     // 0x0000FF is red in 0x00BBGGRR
}

TEST(EditorSettingsFile, WritesOnesZerosAndColourValuesAndReadsThemBack)
{
    const QString path = NewFolder("settings") + "/karnhtmlcode.ini";
    EditorSettings settings;
    settings.statusBarShown = false;
    settings.toolBarShown = true;
    settings.wrapLines = false;
    // Three different channel values make a swapped order visible: red 0x11, green 0x22 and blue
    // 0x33 are stored as 0x332211, red in the lowest byte.
    settings.background = QColor(0x11, 0x22, 0x33);
    settings.text = QColor(0xFF, 0xFF, 0xFF);
    settings.deletePreview = true;
    ASSERT_TRUE(editorsettings::Write(settings, path));

    // Reads the stored values without editorsettings::Read. A wrong key or byte order shared by
    // Write and Read would pass the round trip below but fails here.
    const QSettings raw(path, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Options/infolista").toString(), "0");
    EXPECT_EQ(raw.value("Options/panel").toString(), "1");
    EXPECT_EQ(raw.value("Options/radek").toString(), "0");
    EXPECT_EQ(raw.value("Options/barva1").toString(), QString::number(0x332211));
    EXPECT_EQ(raw.value("Options/barva2").toString(), "16777215");
    EXPECT_EQ(raw.value("Options/temp").toString(), "1");

    const EditorSettings back = editorsettings::Read(path);
    // False for the status bar and wrapping, and true for the delete box, are the opposite of the
    // defaults, so a Read that fell back to defaults would be noticed.
    EXPECT_EQ(back.statusBarShown, false);
    EXPECT_EQ(back.wrapLines, false);
    EXPECT_EQ(back.background, settings.background);
    EXPECT_EQ(back.text, settings.text);
    EXPECT_EQ(back.deletePreview, true);
}

TEST(EditorTextFile, EditedLinesAreWrittenWithTheFilesOwnLineEnds)
{
    // The final line end is left out of the text and added again on saving. In the third case the
    // text is "a\nb\n"; with "!" it becomes "a\nb\n!", and the first line end, CR, is then used
    // throughout: "a\rb\r!\r".
    const struct {
        QByteArray bytes;      // on disk
        QString text;          // in the editor
        QByteArray edited;     // written back after "!" was typed at the end
    } cases[] = {
        {"a\nb\n", "a\nb", "a\nb!\n"},
        {"a\r\nb", "a\nb", "a\r\nb!"},
        {"a\rb\r\n\r\n", "a\nb\n", "a\rb\r!\r"},   // the first line end decides
        {"", "", "!\r\n"},                     // a new text ends its lines with CR LF
        {"\xEF\xBB\xBF<p>\xC4\x8D</p>\r\n", QString::fromUtf8("<p>č</p>"), "\xEF\xBB\xBF<p>\xC4\x8D</p>!\r\n"},
    };
    const QString folder = NewFolder("textfile");
    for (const auto& c : cases) {
        const QString path = folder + "/page.html";
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        // A new object for each case, so that no line end, encoding or mark from the previous file
        // is carried over. The path is the same and is overwritten.
        TextFile file;
        ASSERT_TRUE(TextFile::Load(path, file, nullptr));
        EXPECT_EQ(file.text, c.text) << c.bytes.toStdString();
        // Typing at the end goes before the removed final line end, which is why "a\nb\n" is
        // written back as "a\nb!\n".
        file.text += "!";
        ASSERT_TRUE(file.Save(path, nullptr));
        EXPECT_EQ(ReadBytes(path), c.edited) << c.bytes.toStdString();
    }
}

TEST(EditorTextFile, EncodingIsTakenFromTheMarkThenTheDeclarationThenTheBytes)
{
    using E = TextFile::Encoding;
    // A byte order mark wins over a declaration, as in the fourth case. Without either, bytes that
    // form valid UTF-8 are read as such; a lone 0xE8 followed by "<" is not valid UTF-8 and gives
    // Windows-1250. A UTF-16 declaration that can itself be read byte by byte cannot be true, so
    // it does not lead to UTF-16.
    const struct { QByteArray bytes; E encoding; } cases[] = {
        {"<p>x</p>", E::Utf8},
        {"<p>\xC4\x8D</p>", E::Utf8},
        {"<p>\xE8</p>", E::Windows1250},
        {"\xEF\xBB\xBF<meta charset=windows-1250>", E::Utf8WithBom},
        {"\xFF\xFE<\0", E::Utf16LE},
        {"\xFE\xFF\0<", E::Utf16BE},
        {"<META charset='ISO-8859-2'>", E::Iso88592},
        {"<meta name=x content=\"a\" charset=\"cp1250\"/>", E::Windows1250},
        {"<meta http-equiv=\"content-type\" content=\"text/html; charset=latin2\">", E::Iso88592},
        {"<meta content=\"text/html; charset=iso-8859-1\" http-equiv=\"Content-Type\">", E::Windows1252},
        // No http-equiv: a content attribute alone declares nothing.
        {"<meta content=\"text/html; charset=iso-8859-2\"><p>\xE8</p>", E::Windows1250},
        // A declaration inside a comment or an unknown label is passed over.
        {"<!-- <meta charset=iso-8859-2> --><meta charset=bogus><meta charset=windows-1250>", E::Windows1250},
        // Declared UTF-8 but the bytes are not: read byte for byte.
        {"<meta charset=utf-8><p>\xE8</p>", E::Windows1250},
        {"<meta charset=utf-16><p>\xC4\x8D</p>", E::Utf8},
    };
    // The encodings are compared as int so that a failure prints plain numbers, with the bytes of
    // the case beside them.
    for (const auto& c : cases)
        EXPECT_EQ(int(TextFile::Decode(c.bytes).encoding), int(c.encoding)) << c.bytes.toStdString();
}

TEST(EditorTextFile, EightBitTablesReadAndWriteEveryByteAlike)
{
    using E = TextFile::Encoding;
    // The same letters sit at different bytes in the two Central European tables, for example Š at
    // 0x8A in Windows-1250 and 0xA9 in ISO-8859-2, so mixed-up tables fail here.
    const struct { E encoding; QByteArray bytes; QString text; } letters[] = {
        {E::Windows1250, "\x8A\x9A\x8E\x9E\x8D\x9D\xEC\xF8\x80", QString::fromUtf8("ŠšŽžŤťěř€")},
        {E::Iso88592, "\xA9\xB9\xAE\xBE\xAB\xBB\xEC\xF8\xA0", QString::fromUtf8("ŠšŽžŤťěř\u00A0")},
        {E::Windows1252, "\x80\xE8\x9A", QString::fromUtf8("€èš")},
    };
    for (const auto& c : letters) {
        const std::string name = TextFile::EncodingName(c.encoding).toStdString();
        TextFile file;
        file.encoding = c.encoding;
        file.text = c.text;
        // Without this, Encode would add a line end and the result would not equal the bare bytes
        // of the table.
        file.finalLineEnd = false;
        EXPECT_EQ(file.Encode(), c.bytes) << name;

        // Every byte (but the two line ends) reads as a character of its own
        // and an edited text writes it back as the same byte.
        QByteArray bytes = "<meta charset=" + TextFile::EncodingName(c.encoding).toLatin1() + ">";
        // The declaration is plain ASCII, one character for each byte, so its byte length is also
        // the place in the text where the tested characters begin.
        const qsizetype head = bytes.size();
        for (int b = 0; b < 256; ++b) {
            // CR and LF would be taken as line ends and rewritten, so they are left out. That
            // leaves 256 - 2 = 254 characters to be found below.
            if (b != '\n' && b != '\r')
                bytes.append(char(b));
        }
        TextFile read = TextFile::Decode(bytes);
        ASSERT_EQ(int(read.encoding), int(c.encoding)) << name;
        const QString chars = read.text.mid(head);
        ASSERT_EQ(chars.size(), 254) << name;
        // indexOf gives the first place of a character. If two bytes read as the same character,
        // the second would be found at the earlier index, and writing it back could not restore
        // its byte.
        for (qsizetype i = 0; i < chars.size(); ++i)
            EXPECT_EQ(chars.indexOf(chars.at(i)), i) << name << " byte " << i;
        read.text += "!";
        EXPECT_EQ(read.Encode(), bytes + "!") << name;
    }
}

TEST(EditorTextFile, EditedTextIsWrittenAsItsDeclarationSaysUnlessTheFileHasAMark)
{
    using E = TextFile::Encoding;
    const QString latin2 = QString::fromUtf8("<meta charset=iso-8859-2>š");
    // The letter š shows which encoding was used: 0xB9 in ISO-8859-2, 0x9A in Windows-1250, 0xC5
    // 0xA1 in UTF-8. The declaration in the text beats the encoding the file was read in, but a
    // file with a mark stays UTF-8 whatever is declared.
    const struct { QString text; E read; QByteArray written; } cases[] = {
        {latin2, E::Utf8, "<meta charset=iso-8859-2>\xB9\r\n"},
        {latin2, E::Windows1250, "<meta charset=iso-8859-2>\xB9\r\n"},
        {QString::fromUtf8("<meta charset=utf-8>š"), E::Windows1250, "<meta charset=utf-8>\xC5\xA1\r\n"},
        {latin2, E::Utf8WithBom, "\xEF\xBB\xBF<meta charset=iso-8859-2>\xC5\xA1\r\n"},
        {QString::fromUtf8("<p>š</p>"), E::Windows1250, "<p>\x9A</p>\r\n"},
    };
    for (const auto& c : cases) {
        // Just the text and the encoding are given; the remaining members keep their defaults,
        // which is where the CR LF at the end of the expected bytes comes from.
        const TextFile file{c.text, c.read};
        EXPECT_EQ(file.Encode(), c.written) << c.text.toStdString();
    }
}

TEST(EditorTextFile, CharactersAnEightBitFileCannotHoldBecomeReferences)
{
    // Windows-1250 has é at 0xE9 and the euro sign at 0x80 but no è and no emoji. Those become
    // decimal references to their code points: U+00E8 is 232 and U+1F600 is 128512.
    TextFile file{QString::fromUtf8("é è € 😀"), TextFile::Encoding::Windows1250};
    QStringList referenced;
    EXPECT_EQ(file.Encode(&referenced), QByteArray("\xE9 &#232; \x80 &#128512;\r\n"));
    // The list holds the replaced characters themselves in text order. The emoji takes two QChars
    // in a QString but must count as one character, both here and in its reference.
    EXPECT_EQ(referenced, QStringList({QString::fromUtf8("è"), QString::fromUtf8("😀")}));
}

TEST(EditorTextFile, UnreadableAndUnwritablePathsReportAnError)
{
    TextFile file;
    QString error;
    EXPECT_FALSE(TextFile::Load(Home() + "/no/such.html", file, &error));
    EXPECT_FALSE(error.isEmpty());
    // Emptied so that the message from the failed Load cannot satisfy the check after Save.
    error.clear();
    // Saving does not create missing folders; it returns false and fills in the error.
    EXPECT_FALSE(file.Save(Home() + "/no/such/folder/x.html", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(EditorSearch, FindsFromTheGivenPlaceIgnoringCaseAndWraps)
{
    // The text has 12 characters, with matches for "abc" at 0, 5 and 9. Starting at 12, its very
    // end, is allowed and wraps to 0. From 2, "bc x" lies ahead nowhere and is found at 1 on the
    // wrap. An empty needle gives -1 like a missing one.
    const QString text = "Abc xabc ABC";
    const struct { QString needle; qsizetype from; qsizetype at; } cases[] = {
        {"abc", 0, 0},   // at the very beginning
        {"abc", 3, 5},   // after the first match
        {"ABC", 8, 9},
        {"abc", 12, 0},  // wraps at the end
        {"bc x", 2, 1},  // a match that starts before from is found on the wrap
        {"zzz", 0, -1},
        {"", 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textsearch::FindNext(text, c.needle, c.from), c.at) << c.needle.toStdString() << " " << c.from;
}

TEST(EditorDesktopEntry, OnlyAnInstalledProgramOffersItselfWithItsIcon)
{
    // The blank and the $ make the path need quotes. The $ gets a backslash inside them, which is
    // doubled in the file, and % is written as %% so that it is not taken for a field code like
    // the %f after it.
    const struct { QString path; QByteArray exec; } cases[] = {
        {"/usr/bin/karnhtmlcode", "Exec=/usr/bin/karnhtmlcode %f\n"},
        {"/opt/my apps/karn$1/100%", "Exec=\"/opt/my apps/karn\\\\$1/100%%\" %f\n"},
    };
    for (const auto& c : cases) {
        const QByteArray text = desktopentry::Text(c.path, "/usr/share/icons/hicolor/scalable/apps/karnhtmlcode.svg");
        EXPECT_TRUE(text.contains(c.exec)) << text.toStdString();
        EXPECT_TRUE(text.contains("\nIcon=/usr/share/icons/hicolor/scalable/apps/karnhtmlcode.svg\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("MimeType=text/html;")) << text.toStdString();
    }
    const QString entry = Home() + "/data/applications/karnhtmlcode.desktop";
    // An entry left by an earlier run would make the check that nothing was written fail.
    QFile::remove(entry);

    // A program in a build folder (no icon installed beside it) writes nothing.
    const QString build = NewFolder("build") + "/src/htmleditor/karnhtmlcode";
    ASSERT_TRUE(WriteBytes(build, "x"));
    EXPECT_TRUE(desktopentry::InstalledIcon(build).isEmpty());
    // Install returns the path of the entry it wrote, or an empty string when there is no icon
    // beside the program and so nothing is written.
    EXPECT_TRUE(desktopentry::Install(build).isEmpty());
    EXPECT_FALSE(QFile::exists(entry));

    // Under an install prefix: bin/ with share/icons beside it.
    const QString prefix = NewFolder("prefix");
    const QString program = prefix + "/bin/karnhtmlcode";
    // The icon is looked for from the program's own folder, one level up and then under
    // share/icons, so any prefix works. It has to be in place before Install is called.
    const QString icon = prefix + "/share/icons/hicolor/scalable/apps/karnhtmlcode.svg";
    ASSERT_TRUE(WriteBytes(program, "x"));
    ASSERT_TRUE(WriteBytes(icon, "<svg/>"));
    EXPECT_EQ(desktopentry::InstalledIcon(program), icon);
    EXPECT_EQ(desktopentry::Install(program), entry);
    EXPECT_EQ(ReadBytes(entry), desktopentry::Text(program, icon));
}
