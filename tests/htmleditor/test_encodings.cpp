// Pages in the encodings a Czech user meets, opened, searched, edited and
// saved through the main window.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>

#include "editor_fixture.h"
#include "finddialog.h"
#include "preview_driver.h"

using namespace editortest;

namespace {

// "Příliš žluťoučký kůň úpěl ďábelské ódy." + a non-breaking space + "Čeněk".
const QString kSample = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy.\u00A0Čeněk");
// The same in Windows-1250 and in ISO-8859-2 (š, ž and ť differ).
const QByteArray kSample1250("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65lsk\xE9 \xF3\x64y.\xA0\xC8\x65n\xECk");
// š is 9A in Windows-1250 but B9 here, ž is 9E and BE, ť is 9D and BB. Letters that are hex
// digits, such as the b and e after \xE1, are escaped too, or they would be read as part of the
// number before them.
const QByteArray kSample88592("P\xF8\xEDli\xB9 \xBElu\xBBou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65lsk\xE9 \xF3\x64y.\xA0\xC8\x65n\xECk");

// Writes each UTF-16 unit as two bytes and adds no byte order mark; the table below puts FF FE or
// FE FF in front of the text. ě (U+011B) becomes 1B 01 when little is set, else 01 1B.
QByteArray Utf16(const QString& text, bool little)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        bytes.append(little ? low : high).append(little ? high : low);
    }
    return bytes;
}

// Finds the action by object name at any depth below the form, so that tests trigger a command
// without opening its menu.
QAction* Item(TfrmHlavni* form, const char* name)
{
    auto* action = form->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Counts (and closes) message boxes that come up while it lives.
class BoxWatch
{
public:
    // The timer also ticks inside a message box's own event loop, so the watch answers boxes while
    // the command under test is blocked in them. Unlike Answer it takes any number of boxes, none
    // included.
    BoxWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++m_count;
                m_texts += box->text();
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->close();
            }
        });
        m_timer.start(10);
    }
    int Count() const { return m_count; }
    QString Texts() const { return m_texts; }

private:
    QTimer m_timer;
    int m_count = 0;
    QString m_texts;
};

} // namespace

// Each row is opened, compared, searched, saved untouched, then saved with one more letter. The
// editor shows line ends as \n and leaves out the final one, yet saving must bring back the file's
// own line ends and its byte order mark.
TEST_F(EditorTest, PagesInEachEncodingShowSearchAndSaveInTheirOwnEncoding)
{
    const QByteArray metaCharset("<meta charset=\"windows-1250\">");
    const QByteArray metaHttpEquiv("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">");
    const QByteArray metaLatin2("<meta http-equiv='content-type' content='text/html;charset=ISO-8859-2'>");
    const QString p = QStringLiteral("<p>"), ep = QStringLiteral("</p>");
    const struct {
        const char* name;
        QByteArray head;     // the file without its final line end
        QByteArray end;      // the final line end
        QString shown;       // the editor's text
        QByteArray typedE;   // "ě" typed at the end of the text, as saved
    } cases[] = {
        {"utf-8", ("<p>" + kSample + "</p>\n<p>x</p>").toUtf8(), "\n", p + kSample + ep + "\n<p>x</p>", "\xC4\x9B"},
        {"utf-8 with mark", "\xEF\xBB\xBF" + ("<p>" + kSample + "</p>").toUtf8(), "\r\n", p + kSample + ep, "\xC4\x9B"},
        {"utf-16le with mark", "\xFF\xFE" + Utf16(p + kSample + ep, true), Utf16("\r\n", true), p + kSample + ep,
         QByteArray("\x1B\x01", 2)},
        {"utf-16be with mark", "\xFE\xFF" + Utf16(p + kSample + ep, false), Utf16("\r\n", false), p + kSample + ep,
         QByteArray("\x01\x1B", 2)},
        {"windows-1250 undeclared", "<p>" + kSample1250 + "</p>", "\r\n", p + kSample + ep, "\xEC"},
        {"windows-1250 meta charset", metaCharset + "\r\n<p>" + kSample1250 + "</p>", "\r\n",
         QString::fromLatin1(metaCharset) + "\n" + p + kSample + ep, "\xEC"},
        {"windows-1250 http-equiv", metaHttpEquiv + "\n<p>" + kSample1250 + "</p>", "\n",
         QString::fromLatin1(metaHttpEquiv) + "\n" + p + kSample + ep, "\xEC"},
        {"iso-8859-2 declared", metaLatin2 + "\r\n<p>" + kSample88592 + "</p>", "\r\n",
         QString::fromLatin1(metaLatin2) + "\n" + p + kSample + ep, "\xEC"},
        // Plain ASCII is valid UTF-8, but the page says what it is written in.
        {"ascii declaring windows-1250", metaCharset + "\r\n<p>Cenek</p>", "\r\n",
         QString::fromLatin1(metaCharset) + "\n<p>Cenek</p>", "\xEC"},
    };
    const QString folder = NewFolder("encodings");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's window, so that no row inherits the text or encoding of the one
        // before.
        Start();
        const QString path = folder + "/" + c.name + ".html";
        const QByteArray original = c.head + c.end;
        ASSERT_TRUE(WriteBytes(path, original));
        ASSERT_TRUE(m_form->OpenFile(path));
        EXPECT_EQ(m_form->EditorText(), c.shown);

        // Find (case ignored) selects the Czech word.
        if (c.shown.contains(QString::fromUtf8("Čeněk"))) {
            // A message that nothing was found would block the click; the watch closes it and lets
            // its text be reported. The row with plain Cenek is not searched.
            BoxWatch notFound;
            m_form->Najt1Click();
            m_form->FindDialog()->SetFindText(QString::fromUtf8("čeněk"));
            m_form->FindDialog()->findChild<QPushButton*>("FindNext")->click();
            EXPECT_EQ(notFound.Count(), 0) << notFound.Texts().toStdString();
            EXPECT_EQ(Editor()->textCursor().selectedText(), QString::fromUtf8("Čeněk"));
        }

        // Saved untouched: every byte as it was.
        Item(m_form.get(), "Uloit1")->trigger();
        EXPECT_EQ(ReadBytes(path), original);

        // A typed letter is written in the file's encoding, the rest unchanged.
        Type(QString::fromUtf8("ě"));
        Item(m_form.get(), "Uloit1")->trigger();
        // The letter goes to the end of the shown text and so before the final line end: the
        // undeclared Windows-1250 row now ends in EC 0D 0A.
        EXPECT_EQ(ReadBytes(path), c.head + c.typedE + c.end);
    }
}

TEST_F(EditorTest, BinaryFileSavedUntouchedKeepsEveryByte)
{
    // The length is given because the literal holds zero bytes; read as a C string it would end at
    // the first of them, after 8 bytes.
    QByteArray bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    // Mixed line ends, then a UTF-8 lead byte without its continuation: the file ends in neither a
    // line end nor valid UTF-8.
    bytes.append("\r\r\n\n\xC3");
    const QString path = NewFolder("binary") + "/picture.html";
    ASSERT_TRUE(WriteBytes(path, bytes));
    ASSERT_TRUE(m_form->OpenFile(path));
    EXPECT_TRUE(m_form->EditorText().contains(QChar(0)));
    Item(m_form.get(), "Uloit1")->trigger();
    EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(EditorTest, CharactersTheEncodingLacksBecomeReferencesAndTheUserIsToldOnce)
{
    const QString path = NewFolder("references") + "/page.html";
    // No charset is declared and C8 65 is not valid UTF-8, so the page is taken as Windows-1250,
    // which has € but neither the snowman nor the emoji.
    ASSERT_TRUE(WriteBytes(path, "<p>\xC8\x65n\xECk</p>\r\n"));
    ASSERT_TRUE(m_form->OpenFile(path));
    {
        BoxWatch boxes;
        Type(QString::fromUtf8(" € ☃ 😀"));
        Item(m_form.get(), "Uloit1")->trigger();
        EXPECT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts().contains(QString::fromUtf8("☃"))) << boxes.Texts().toStdString();
        EXPECT_TRUE(boxes.Texts().contains(QString::fromUtf8("😀"))) << boxes.Texts().toStdString();
        EXPECT_FALSE(boxes.Texts().contains(QString::fromUtf8("€"))) << boxes.Texts().toStdString();
    }
    // € fits as byte 80. ☃ is U+2603, decimal 9731; 😀 is two UTF-16 units in a QString but must
    // become one reference, 128512 for U+1F600.
    EXPECT_EQ(ReadBytes(path), "<p>\xC8\x65n\xECk</p> \x80 &#9731; &#128512;\r\n");

    // The same characters again: written so, nothing more said.
    BoxWatch boxes;
    Type(QString::fromUtf8("☃"));
    Item(m_form.get(), "Uloit1")->trigger();
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().toStdString();
    // The references from the first save come out as they were, not escaped a second time, with
    // the new one behind them.
    EXPECT_EQ(ReadBytes(path), "<p>\xC8\x65n\xECk</p> \x80 &#9731; &#128512;&#9731;\r\n");
}

namespace {

// "Šťastný žluťoučký kůň" in ISO-8859-2 (Š, ť and ž differ from Windows-1250).
const QByteArray kHorse88592("\xA9\xBB\x61stn\xFD \xBElu\xBBou\xE8k\xFD k\xF9\xF2");
// Its first letter already tells the encodings apart: byte A9 is Š in ISO-8859-2 and © in
// Windows-1250.
const QString kHorse = QString::fromUtf8("Šťastný žluťoučký kůň");

} // namespace

// Where a page declares its charset, the editor reads it as the browser
// engine reads the same file. A misplaced declaration of ISO-8859-2 is
// tried over UTF-8 text, so passing it over shows as "UTF-8"; one past
// where the engine stops over the ISO-8859-2 text shows as the encoding
// both fall back to for such bytes.
TEST_F(EditorTest, EditorFindsThePagesCharsetWhereTheEngineDoes)
{
    const QByteArray latin2 = "<meta charset=\"iso-8859-2\">";
    const QByteArray utf8 = kHorse.toUtf8();
    // 1613 bytes in all, so what follows it lies past the 1024 that the rows below find as the
    // limit after body content.
    const QByteArray licence = "<!--\r\n" + QByteArray(1600, '*') + "\r\n-->\r\n";
    const QByteArray filler(1100, 'x');
    // metaAt is the offset of the declaration's first byte. The start takes 12 bytes, so 1023 adds
    // 1011 fillers; metaAt must not be less than 12.
    const auto bodyFrom = [&](qsizetype metaAt) {
        const QByteArray start = "<html><body>";
        return start + QByteArray(metaAt - start.size(), 'x') + latin2 + utf8;
    };
    // characterSet is the name the engine reports. In these rows a declaration with only head
    // content or loose text before it counts however late it stands. After body content it counts
    // only if it starts before byte 1024: at 1023 it holds although it runs past the limit, at
    // 1024 it is passed over. Inside comments, scripts, styles, titles and textareas it is no
    // declaration.
    const struct { const char* name; QByteArray bytes; const char* characterSet; } cases[] = {
        {"after a long comment", licence + "<html><head>" + latin2 + "</head><body>" + kHorse88592, "ISO-8859-2"},
        {"http-equiv after a long comment",
         "<html><head>" + licence + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-2\">"
         "</head><body>" + kHorse88592, "ISO-8859-2"},
        {"after a long title", "<html><head><title>" + filler + "</title>" + latin2 + "<body>" + kHorse88592, "ISO-8859-2"},
        {"after long text, scripts and links in the head",
         "<html><head><script>var x;</script><link rel=\"author\" href=\"a.html\"><base href=\"./\">"
         + filler + latin2 + "<body>" + kHorse88592, "ISO-8859-2"},
        {"inside noscript", "<html><head>" + licence + "<noscript>" + latin2 + "</noscript><body>" + kHorse88592, "ISO-8859-2"},
        {"inside a comment", "<html><head><!-- " + latin2 + " --></head><body>" + utf8, "UTF-8"},
        {"inside a bogus comment", "<html><head><? " + latin2 + " ?></head><body>" + utf8, "UTF-8"},
        {"after an empty comment", "<html><head><!-->" + latin2 + "--></head><body>" + kHorse88592, "ISO-8859-2"},
        {"inside a script", "<html><head><script>var m = '" + latin2 + "';</script><body>" + utf8, "UTF-8"},
        {"inside a script's nested script",
         "<script><!-- var s = '<script>s = 1;</script>" + latin2 + "'; --></script><body>" + utf8, "UTF-8"},
        {"after a script holding a long comment", "<script><!--" + filler + "--></script>" + latin2 + kHorse88592, "ISO-8859-2"},
        {"inside a title", "<html><head><title>" + latin2 + "</title><body>" + utf8, "UTF-8"},
        {"inside a style", "<html><head><style>/* " + latin2 + " */</style><body>" + utf8, "UTF-8"},
        {"inside a textarea", "<body><textarea>" + latin2 + "</textarea>" + utf8, "UTF-8"},
        {"after body content, early", "<html><body><p>" + utf8 + "</p>" + latin2, "ISO-8859-2"},
        {"after body content, late", "<html><body><p>" + filler + utf8 + "</p>" + latin2, "UTF-8"},
        {"after body content, at 1023", bodyFrom(1023), "ISO-8859-2"},
        {"after body content, at 1024", bodyFrom(1024), "UTF-8"},
        {"after the head's end, late", "<html><head>" + licence + "</head>" + latin2 + "<body>" + kHorse88592, "windows-1250"},
        {"after a div in the head, late", "<html><head><div></div>" + licence + latin2 + "<body>" + kHorse88592, "windows-1250"},
        {"second of two, the first unknown", "<head><meta charset=\"bogus\">" + licence + latin2 + "<body>" + kHorse88592, "ISO-8859-2"},
        {"second of two, the first known", "<head><meta charset=\"windows-1250\">" + latin2 + "<body>" + kHorse88592, "windows-1250"},
        {"with a character reference", "<meta charset=\"iso&#45;8859-2\">" + kHorse88592, "ISO-8859-2"},
        {"content without http-equiv", "<meta content=\"text/html; charset=iso-8859-2\"><body>" + utf8, "UTF-8"},
        {"http-equiv with a space", "<meta http-equiv=\" content-type\" content=\"text/html; charset=iso-8859-2\">" + utf8, "UTF-8"},
        {"an empty charset before the content",
         "<meta charset=\"\" http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-2\">" + utf8, "UTF-8"},
        {"an XML declaration", "<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\r\n<html><body>" + kHorse88592, "ISO-8859-2"},
        {"an XML declaration and a meta",
         "<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\r\n<html><head><meta charset=\"utf-8\"><body>" + utf8, "UTF-8"},
        {"a byte order mark before it", "\xEF\xBB\xBF<html><head>" + latin2 + "<body>" + utf8, "UTF-8"},
    };
    const QString folder = NewFolder("declared");
    // A view apart from the form's preview, so the engine reads the file itself, not what the
    // editor passes on.
    QWebEngineView engine;
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + QString("/page%1.html").arg(++row);
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        ASSERT_TRUE(Load(&engine, QUrl::fromLocalFile(path)));
        // The engine is checked first, so a failure here means that the table and the engine
        // disagree, whatever the editor does.
        EXPECT_EQ(Dom(&engine, "document.characterSet").toStdString(), c.characterSet);
        // The same window opens the rows in turn, so the charset found for one must not carry over
        // to the next.
        ASSERT_TRUE(m_form->OpenFile(path));
        EXPECT_EQ(TextFile::EncodingName(m_form->File().encoding).toStdString(), QString(c.characterSet).toLower().toStdString());
    }
}

// An ISO-8859-2 page under a licence comment: the editor shows its
// letters, and what is typed is saved (and previewed) in ISO-8859-2.
TEST_F(EditorTest, PageDeclaredBelowALicenceCommentIsShownAndSavedInItsCharset)
{
    // The declaration starts at offset 1625, well past 1024, but only a comment and the opening
    // tags precede it.
    const QByteArray head = "<!--\r\n" + QByteArray(1600, '*') + "\r\n-->\r\n<html><head><meta charset=\"iso-8859-2\">"
                            "</head>\r\n<body><p id=\"p\">";
    const QString path = NewFolder("licence") + "/page.html";
    ASSERT_TRUE(WriteBytes(path, head + kHorse88592 + "</p></body></html>\r\n"));
    ASSERT_TRUE(m_form->OpenFile(path));
    EXPECT_TRUE(m_form->EditorText().contains(kHorse)) << m_form->EditorText().right(60).toStdString();

    // The edit is not saved before the preview opens, so the added word on the page has to come
    // from the editor.
    Editor()->setPlainText(m_form->EditorText().replace(kHorse, kHorse + QString::fromUtf8(" řeší")));
    ASSERT_TRUE(ShowPreview(m_form.get()));
    EXPECT_EQ(Dom(m_form.get(), "document.characterSet + '|' + document.getElementById('p').textContent").toStdString(),
              ("ISO-8859-2|" + kHorse + QString::fromUtf8(" řeší")).toStdString());
    Item(m_form.get(), "Uloit1")->trigger();
    // š is written as B9, where Windows-1250 would have 9A. The bytes around the insertion, the
    // comment's line ends included, stay as they were written above.
    EXPECT_EQ(ReadBytes(path), head + kHorse88592 + " \xF8\x65\xB9\xED</p></body></html>\r\n");
}
