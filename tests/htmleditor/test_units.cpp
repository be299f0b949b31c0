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
    const EditorSettings missing = editorsettings::Read(folder + "/none.ini");
    EXPECT_TRUE(missing.statusBarShown);
    EXPECT_TRUE(missing.toolBarShown);
    EXPECT_TRUE(missing.wrapLines);
    EXPECT_EQ(missing.background, QColor(Qt::white));
    EXPECT_EQ(missing.text, QColor(Qt::black));
    EXPECT_FALSE(missing.deletePreview);

    const QString path = folder + "/some.ini";
    ASSERT_TRUE(WriteBytes(path, "[Options]\r\ninfolista=0\r\nradek=abc\r\nbarva1=-2147483643\r\nbarva2=255\r\n"));
    const EditorSettings some = editorsettings::Read(path);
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
    settings.background = QColor(0x11, 0x22, 0x33);
    settings.text = QColor(0xFF, 0xFF, 0xFF);
    settings.deletePreview = true;
    ASSERT_TRUE(editorsettings::Write(settings, path));

    const QSettings raw(path, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Options/infolista").toString(), "0");
    EXPECT_EQ(raw.value("Options/panel").toString(), "1");
    EXPECT_EQ(raw.value("Options/radek").toString(), "0");
    EXPECT_EQ(raw.value("Options/barva1").toString(), QString::number(0x332211));
    EXPECT_EQ(raw.value("Options/barva2").toString(), "16777215");
    EXPECT_EQ(raw.value("Options/temp").toString(), "1");

    const EditorSettings back = editorsettings::Read(path);
    EXPECT_EQ(back.statusBarShown, false);
    EXPECT_EQ(back.wrapLines, false);
    EXPECT_EQ(back.background, settings.background);
    EXPECT_EQ(back.text, settings.text);
    EXPECT_EQ(back.deletePreview, true);
}

TEST(EditorTextFile, LinesAreWrittenWithCrLfInTheFilesOwnEncoding)
{
    const struct {
        QByteArray bytes;      // on disk
        QString text;          // in the editor
        QByteArray saved;      // written back
    } cases[] = {
        {"a\nb\n", "a\nb", "a\r\nb\r\n"},
        {"a\r\nb", "a\nb", "a\r\nb\r\n"},
        {"a\rb\r\n\r\n", "a\nb\n", "a\r\nb\r\n\r\n"},
        {"", "", ""},
        {"\xEF\xBB\xBF<p>\xC4\x8D</p>\r\n", QString::fromUtf8("<p>č</p>"), "\xEF\xBB\xBF<p>\xC4\x8D</p>\r\n"},
        // Not UTF-8: the bytes come back as they were.
        {"<p>\xE8\x9A</p>\r\n", QString::fromLatin1("<p>\xE8\x9A</p>"), "<p>\xE8\x9A</p>\r\n"},
    };
    const QString folder = NewFolder("textfile");
    for (const auto& c : cases) {
        const QString path = folder + "/page.html";
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        TextFile file;
        ASSERT_TRUE(TextFile::Load(path, file, nullptr));
        EXPECT_EQ(file.text, c.text) << c.bytes.toStdString();
        ASSERT_TRUE(file.Save(path, nullptr));
        EXPECT_EQ(ReadBytes(path), c.saved) << c.bytes.toStdString();
    }
}

TEST(EditorTextFile, CharactersAnEightBitFileCannotHoldBecomeReferences)
{
    TextFile file{QString::fromUtf8("è € 😀"), TextFile::Encoding::Latin1};
    EXPECT_EQ(file.Encode(), QByteArray("\xE8 &#8364; &#128512;\r\n"));
}

TEST(EditorTextFile, UnreadableAndUnwritablePathsReportAnError)
{
    TextFile file;
    QString error;
    EXPECT_FALSE(TextFile::Load(Home() + "/no/such.html", file, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(file.Save(Home() + "/no/such/folder/x.html", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(EditorSearch, FindsFromTheGivenPlaceIgnoringCaseAndWraps)
{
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

TEST(EditorDesktopEntry, OffersTheProgramForHtmlWithItsPathQuoted)
{
    const struct { QString path; QByteArray exec; } cases[] = {
        {"/usr/bin/karnhtmlcode", "Exec=/usr/bin/karnhtmlcode %f\n"},
        {"/opt/my apps/karn$1/100%", "Exec=\"/opt/my apps/karn\\\\$1/100%%\" %f\n"},
    };
    for (const auto& c : cases) {
        const QByteArray text = desktopentry::Text(c.path);
        EXPECT_TRUE(text.contains(c.exec)) << text.toStdString();
        EXPECT_TRUE(text.contains("MimeType=text/html;")) << text.toStdString();
    }
    const QString written = desktopentry::Install("/usr/bin/karnhtmlcode");
    EXPECT_EQ(written, Home() + "/data/applications/karnhtmlcode.desktop");
    EXPECT_EQ(ReadBytes(written), desktopentry::Text("/usr/bin/karnhtmlcode"));
}
