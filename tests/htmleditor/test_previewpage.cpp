// The page as the preview's engine reads it: its encoding, the scripts and
// style sheets beside it, and every local file it names, compared with the
// saved file opened from its folder in the same engine.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWebEngineView>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "editor_fixture.h"
#include "preview_driver.h"

using namespace editortest;

namespace {

// The Czech letters of the pages below in the two 8-bit encodings of
// Czech pages.
QByteArray Czech8Bit(const QString& text, bool iso)
{
    const struct { char16_t c; char w1250; char iso88592; } letters[] = {
        {u'Ž', '\x8E', '\xAE'}, {u'ť', '\x9D', '\xBB'}, {u'č', '\xE8', '\xE8'}, {u'ý', '\xFD', '\xFD'},
        {u'ů', '\xF9', '\xF9'}, {u'ň', '\xF2', '\xF2'}, {u'ř', '\xF8', '\xF8'}, {u'š', '\x9A', '\xB9'}, {u'á', '\xE1', '\xE1'},
    };
    QByteArray bytes;
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes.append(char(c.unicode()));
            continue;
        }
        bool found = false;
        for (const auto& l : letters) {
            if (l.c == c.unicode()) {
                bytes.append(iso ? l.iso88592 : l.w1250);
                found = true;
            }
        }
        EXPECT_TRUE(found) << "no byte for " << QString(c).toStdString();
    }
    return bytes;
}

// Waits until the page in view has a query string and returns it.
QString QueryAfterSubmit(QWebEngineView* view, const QString& form)
{
    Dom(view, QString("document.getElementById('%1').submit(); 'sent'").arg(form));
    QString query;
    WaitFor([&] {
        query = Dom(view, "location.search");
        return !query.isEmpty();
    }, 20000);
    return query;
}

} // namespace

// A Czech page in an 8-bit encoding, with a script and a style sheet of the
// same encoding that declare nothing: the preview reads all three in the
// page's encoding, and a form sends its letters in it, as from the file.
TEST_F(EditorTest, PreviewReadsAnEightBitPageAndItsFilesInThePagesOwnEncoding)
{
    const QString words = QString::fromUtf8("Žluťoučký kůň šeptá");
    const struct { const char* label; bool iso; const char* characterSet; } cases[] = {
        {"windows-1250", false, "windows-1250"},
        {"iso-8859-2", true, "ISO-8859-2"},
    };
    QWebEngineView saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Start();
        const QString folder = NewFolder("eightbit");
        const QString page = folder + "/page.html";
        ASSERT_TRUE(WriteBytes(folder + "/skript.js",
                               "document.addEventListener('DOMContentLoaded', function () {\r\n"
                               "  document.getElementById('s').textContent = '" + Czech8Bit(words, c.iso) + "';\r\n});\r\n"));
        ASSERT_TRUE(WriteBytes(folder + "/styl.css", "#c::after { content: '" + Czech8Bit(words, c.iso) + "'; }\r\n"));
        ASSERT_TRUE(WriteBytes(page, "<!DOCTYPE html>\r\n<html><head><meta charset=\"" + QByteArray(c.label) +
                                         "\"><title>t</title>\r\n<link rel=\"stylesheet\" href=\"styl.css\">"
                                         "<script src=\"skript.js\"></script></head>\r\n<body><p id=\"p\">" +
                                         Czech8Bit(words, c.iso) +
                                         "</p><p id=\"s\"></p><p id=\"c\"></p>\r\n<form id=\"f\" action=\"\">"
                                         "<input name=\"q\" value=\"" + Czech8Bit(QString::fromUtf8("ř"), c.iso) +
                                         "\"></form></body></html>\r\n"));
        // Read cold from its file and edited, so the preview is made from
        // the editor's text.
        ASSERT_TRUE(m_form->OpenFile(page));
        Type("<!-- upraveno -->");
        ASSERT_TRUE(ShowPreview(m_form.get()));
        ASSERT_TRUE(Load(&saved, QUrl::fromLocalFile(page)));
        const QString script = "[document.characterSet, document.getElementById('p').textContent,"
                               " document.getElementById('s').textContent,"
                               " getComputedStyle(document.getElementById('c'), '::after').content].join('|')";
        const QString expected = QString("%1|%2|%2|\"%2\"").arg(c.characterSet, words);
        EXPECT_EQ(Dom(&saved, script).toStdString(), expected.toStdString());
        EXPECT_EQ(Dom(m_form.get(), script).toStdString(), expected.toStdString());

        EXPECT_EQ(QueryAfterSubmit(&saved, "f").toStdString(), "?q=%F8");
        EXPECT_EQ(QueryAfterSubmit(m_form->Browser(), "f").toStdString(), "?q=%F8");
    }
}

// A page that declares no charset: the engine tells it from the bytes alike
// for the preview and for the saved file, UTF-8 included, which it finds in
// a local file's bytes only; a page it links to is read the same way.
TEST_F(EditorTest, PreviewFindsTheCharsetOfAPageThatDeclaresNoneAsFromTheFile)
{
    const QString words = QString::fromUtf8("Žluťoučký kůň");
    const struct { const char* name; QByteArray bytes; const char* shown; } cases[] = {
        {"utf-8", words.toUtf8(), "UTF-8|Žluťoučký kůň"},
        {"ascii", "Zlutoucky kun", "windows-1252|Zlutoucky kun"},
        {"windows-1250", Czech8Bit(words, false), "windows-1250|Žluťoučký kůň"},
    };
    const QString script = "[document.characterSet, document.getElementById('p').textContent].join('|')";
    QWebEngineView saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        const QString folder = NewFolder("undeclared");
        const QString page = folder + "/page.html";
        ASSERT_TRUE(WriteBytes(page, "<p id=p>" + c.bytes + "</p>\r\n<a id=a href=\"dalsi.html\">dal</a>\r\n"));
        ASSERT_TRUE(WriteBytes(folder + "/dalsi.html", "<p id=p>" + c.bytes + "</p>\r\n"));
        ASSERT_TRUE(m_form->OpenFile(page));
        Type("<!-- upraveno -->");
        ASSERT_TRUE(ShowPreview(m_form.get()));
        ASSERT_TRUE(Load(&saved, QUrl::fromLocalFile(page)));
        EXPECT_EQ(Dom(&saved, script).toStdString(), c.shown);
        EXPECT_EQ(Dom(m_form.get(), script).toStdString(), c.shown);

        ASSERT_TRUE(Loaded(m_form->Browser(), [&] { Dom(m_form.get(), "document.getElementById('a').click()"); }));
        EXPECT_TRUE(m_form->Browser()->url().path().endsWith("/dalsi.html"));
        EXPECT_EQ(Dom(m_form.get(), script).toStdString(), c.shown);
    }
}

// A link to a folder shows the engine's listing of it, as from the file.
TEST_F(EditorTest, PreviewFollowsALinkToAFolderToItsListing)
{
    const QString folder = NewFolder("listing");
    const QString page = folder + "/page.html";
    ASSERT_TRUE(SavePicture(folder + QString::fromUtf8("/sub/obrázek 1.png"), 3, 3));
    ASSERT_TRUE(WriteBytes(page, "<a id=\"a\" href=\"sub/\">sub</a>\r\n"));
    ASSERT_TRUE(m_form->OpenFile(page));
    ASSERT_TRUE(ShowPreview(m_form.get()));
    QWebEngineView saved;
    ASSERT_TRUE(Load(&saved, QUrl::fromLocalFile(page)));
    const QString listing = "location.href + ' ' + document.body.innerText.includes('obrázek 1.png')";
    for (QWebEngineView* view : {&saved, m_form->Browser()}) {
        ASSERT_TRUE(Loaded(view, [&] { Dom(view, "document.getElementById('a').click()"); }));
        EXPECT_EQ(Dom(view, listing), QUrl::fromLocalFile(folder + "/sub/").toString(QUrl::FullyEncoded) + " true");
    }
}

// A path the page names that is no regular file (a pipe here) is refused at
// once: reading it would hold the window's thread until someone writes.
TEST_F(EditorTest, PreviewRefusesAPipeAtOnce)
{
    const QString folder = NewFolder("pipe");
    const QByteArray pipe = QFile::encodeName(folder + "/roura");
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    ASSERT_TRUE(WriteBytes(folder + "/page.html", "<p id=\"p\">text</p>\r\n"));
    ASSERT_TRUE(m_form->OpenFile(folder + "/page.html"));
    ASSERT_TRUE(ShowPreview(m_form.get()));
    // Should the pipe be opened after all, a writer lets the test go on.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 400 && !done; ++i) {
            if (i >= 100) {
                const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    QElapsedTimer clock;
    clock.start();
    const QString answer = Dom(m_form.get(), "(function () { try { const r = new XMLHttpRequest();"
                                             " r.open('GET', 'roura', false); r.send(); return 'read ' + r.status; }"
                                             " catch (e) { return e.name; } })()");
    const qint64 took = clock.elapsed();
    done = true;
    writer.join();
    EXPECT_EQ(answer.toStdString(), "NetworkError");
    EXPECT_LT(took, 3000);
}
