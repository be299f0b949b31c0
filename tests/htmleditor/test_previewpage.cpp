// The page as the preview's engine reads it: its encoding, the scripts and
// style sheets beside it, and every local file it names, compared with the
// saved file opened from its folder in the same engine.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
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

// The process's resident memory in KiB.
qint64 ResidentKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// What the window's thread did while the page was at work: the longest
// time a timer of 50 ms waited for its turn, and how far the process's
// memory grew over what it was at the start.
struct Watched
{
    qint64 longestGapMs = 0;
    qint64 growthKb = 0;
    bool done = false;
};

// Turns the window's events until done() or the time is up, watching them.
Watched WatchUntil(const std::function<bool()>& done, int milliseconds)
{
    Watched watched;
    const qint64 startKb = ResidentKb();
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer ticks;
    ticks.setInterval(50);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        watched.longestGapMs = std::max(watched.longestGapMs, now - last);
        watched.growthKb = std::max(watched.growthKb, ResidentKb() - startKb);
        last = now;
    });
    ticks.start();
    watched.done = WaitFor(done, milliseconds);
    watched.longestGapMs = std::max(watched.longestGapMs, clock.elapsed() - last);
    return watched;
}

// A page of at least the given size: what it holds, then a comment of
// lines that fills it.
QByteArray PageOfSize(const QByteArray& content, qsizetype size,
                      const QByteArray& line = QByteArray(98, 'x') + "\r\n")
{
    QByteArray page = content + "\r\n<!--\r\n";
    while (page.size() < size)
        page += line;
    return page + "-->\r\n";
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

// The page's scripts get what they get from the saved file opened by
// file://: the file protocol, and fetch() of files beside the page, in a
// folder below and in the folder above, as XMLHttpRequest gets them.
TEST_F(EditorTest, PreviewGivesThePagesScriptsWhatTheSavedFileGets)
{
    const QString root = NewFolder("fetch");
    const QString folder = root + QString::fromUtf8("/můj web #2");
    ASSERT_TRUE(WriteBytes(folder + "/beside.txt", "vedle"));
    ASSERT_TRUE(WriteBytes(folder + "/sub/x.txt", "dole"));
    ASSERT_TRUE(WriteBytes(root + "/up.txt", "nahore"));
    const QString page = folder + "/page.html";
    ASSERT_TRUE(WriteBytes(page, "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>t</title></head><body>\r\n"
                                 "<p id=\"r\"></p><script>\r\n"
                                 "function get(u) { return fetch(u).then(function (r) { return r.text(); },"
                                 " function (e) { return e.name; }); }\r\n"
                                 "var x = new XMLHttpRequest(); x.open('GET', '../up.txt', false); x.send();\r\n"
                                 "Promise.all([location.protocol, get('beside.txt'), get('sub/x.txt'), get('../up.txt'),"
                                 " x.status + ' ' + x.responseText]).then(function (all) {"
                                 " document.getElementById('r').textContent = all.join('|'); });\r\n"
                                 "</script></body></html>\r\n"));
    ASSERT_TRUE(m_form->OpenFile(page));
    Type("<p id=\"e\">upraveno</p>");
    ASSERT_TRUE(ShowPreview(m_form.get()));
    QWebEngineView saved;
    ASSERT_TRUE(Load(&saved, QUrl::fromLocalFile(page)));
    const QString result = "document.getElementById('r').textContent";
    for (QWebEngineView* view : {&saved, m_form->Browser()}) {
        EXPECT_TRUE(WaitFor([&] { return !Dom(view, result).isEmpty(); }, 20000));
        EXPECT_EQ(Dom(view, result).toStdString(), "file:|vedle|dole|nahore|200 nahore");
    }
    // The preview shows the edited text at the file's own address.
    EXPECT_EQ(Dom(m_form.get(), "document.getElementById('e').textContent"), "upraveno");
    EXPECT_EQ(Dom(m_form.get(), "location.href"), QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded));
}

// A page that asks for its own file again (its script reloads it, a form
// sends to it, a link leads to it) gets the edited text, not the saved file,
// as the preview showed it.
TEST_F(EditorTest, PreviewShowsTheEditedTextWhenThePageAsksForItsFileAgain)
{
    const QString folder = NewFolder("again");
    const QString page = folder + "/page.html";
    ASSERT_TRUE(WriteBytes(page, "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>t</title></head><body>\r\n"
                                 "<form id=\"f\" action=\"\"><input name=\"q\" value=\"1\"></form>\r\n"
                                 "<a id=\"a\" href=\"page.html?z=2\">znovu</a>\r\n</body></html>\r\n"));
    const struct { const char* name; const char* script; const char* search; } cases[] = {
        {"script reloads", "location.reload()", ""},
        {"form sends to the page", "document.getElementById('f').submit()", "?q=1"},
        {"link to the page", "document.getElementById('a').click()", "?z=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_TRUE(m_form->OpenFile(page));
        Type("<p id=\"e\">upraveno</p>");
        ASSERT_TRUE(ShowPreview(m_form.get()));
        Dom(m_form.get(), "window.before = true; 'marked'");
        Dom(m_form.get(), c.script);
        EXPECT_TRUE(WaitFor([&] {
            return Dom(m_form.get(), "String(window.before) + ' ' + document.readyState") == "undefined complete";
        }, 20000));
        EXPECT_EQ(Dom(m_form.get(), "location.pathname + location.search"),
                  QUrl::fromLocalFile(page).path(QUrl::FullyEncoded) + c.search);
        EXPECT_EQ(Dom(m_form.get(), "document.getElementById('e') ? 'upraveno' : 'saved file'"), "upraveno");
    }
}

// Large pages are shown with their edits, their pictures and the text
// files they name in their own charset, at the file's own path: one of
// 1.2 MB still in memory (in the engine's shorter Base64 form), so its
// scripts get the file protocol, one too large for that through the
// preview's server.
TEST_F(EditorTest, PreviewShowsLargePages)
{
    // Czech words in UTF-8 take three characters a byte in the engine's
    // plain form, too many for 1.2 MB of them.
    const QByteArray czech = QString::fromUtf8("<p>Žluťoučký kůň úpěl ďábelské ódy.</p>\r\n").toUtf8();
    // A page too large for memory that its file holds as shown (unchanged)
    // is opened from its file.
    const struct { const char* name; qsizetype size; QByteArray line; bool edited; const char* protocol; } cases[] = {
        {"in memory", 1200 * 1024, czech, true, "file:"},
        {"too large for memory", 3 * 1024 * 1024, czech, true, "karnpreview:"},
        {"too large for memory, unchanged", 3 * 1024 * 1024, czech, false, "file:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        const QString folder = NewFolder("large");
        const QString page = folder + "/page.html";
        ASSERT_TRUE(SavePicture(folder + "/pic.png", 7, 5));
        ASSERT_TRUE(WriteBytes(folder + "/text.txt", QString::fromUtf8("Žluťoučký kůň").toUtf8()));
        ASSERT_TRUE(WriteBytes(page, PageOfSize("<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n"
                                                "<img id=\"i\" src=\"pic.png\"><iframe id=\"f\" src=\"text.txt\"></iframe>"
                                                "</body></html>", c.size, c.line)));
        ASSERT_TRUE(m_form->OpenFile(page));
        if (c.edited)
            Type("<p id=\"e\">upraveno</p>");
        ASSERT_TRUE(ShowPreview(m_form.get()));
        EXPECT_EQ(Dom(m_form.get(), "String(document.getElementById('e') && document.getElementById('e').textContent)"),
                  c.edited ? "upraveno" : "null");
        EXPECT_EQ(Dom(m_form.get(), "String(document.getElementById('i').naturalWidth)"), "7");
        EXPECT_EQ(Dom(m_form.get(), "location.protocol + location.pathname"),
                  c.protocol + QUrl::fromLocalFile(page).path(QUrl::FullyEncoded));
        EXPECT_TRUE(WaitFor([&] {
            return Dom(m_form.get(), "document.getElementById('f').contentDocument.body.innerText") ==
                   QString::fromUtf8("Žluťoučký kůň");
        }, 20000)) << Dom(m_form.get(), "document.getElementById('f').contentDocument.body.innerText").toStdString();
    }
}

// A page that reads a huge file beside it: the engine reads it as it goes,
// while the window keeps answering, and the file is never held whole in the
// program's memory. The same for a page too large to hand over in memory,
// whose files the preview's server gives the engine.
TEST_F(EditorTest, HugeFileThePageReadsLeavesTheWindowAnswering)
{
    const qint64 huge = 256 * 1024 * 1024;
    const QString folder = NewFolder("huge");
    {
        QFile big(folder + "/big.txt");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // Text at its start, the rest a hole that takes no disk.
        ASSERT_TRUE(big.write(QByteArray(4096, 'a')) == 4096);
        ASSERT_TRUE(big.resize(huge));
    }
    const QByteArray content = "<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n"
                               "<script>var r = new XMLHttpRequest(); r.open('GET', 'big.txt');"
                               " r.responseType = 'arraybuffer'; r.onloadend = function () {"
                               " window.got = r.status + ' ' + (r.response ? r.response.byteLength : 0); };"
                               " r.send();</script></body></html>";
    const struct { const char* name; qsizetype size; } cases[] = {
        {"page in memory", 0},
        {"page too large for memory", 3 * 1024 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_TRUE(WriteBytes(folder + "/page.html", PageOfSize(content, c.size)));
        ASSERT_TRUE(m_form->OpenFile(folder + "/page.html"));
        Type("<p id=\"e\">upraveno</p>");
        m_form->Pages()->setCurrentIndex(1);
        QString got;
        const Watched watched = WatchUntil([&] {
            got = m_form->Browser() ? Dom(m_form.get(), "String(window.got)") : QString();
            return got != "undefined" && !got.isEmpty();
        }, 120000);
        EXPECT_TRUE(watched.done);
        EXPECT_EQ(got.toStdString(), "200 " + std::to_string(huge));
        EXPECT_EQ(Dom(m_form.get(), "document.getElementById('e').textContent"), "upraveno");
        EXPECT_LT(watched.longestGapMs, 1000);
        EXPECT_LT(watched.growthKb, huge / 1024 / 2);
    }
}

// A pipe the page names is read by the engine as it reads it for the saved
// file, or refused by the preview's server; either way the window keeps
// answering while the page waits for it, and the request ends once someone
// writes to the pipe.
TEST_F(EditorTest, PipeThePageNamesLeavesTheWindowAnswering)
{
    const QString folder = NewFolder("pipe");
    const QByteArray pipe = QFile::encodeName(folder + "/roura");
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const QByteArray content = "<p id=\"p\">text</p><script>var r = new XMLHttpRequest(); r.open('GET', 'roura');"
                               " r.onloadend = function () { window.piped = 'ended ' + r.status; }; r.send();</script>";
    const struct { const char* name; qsizetype size; } cases[] = {
        {"page in memory", 0},
        {"page too large for memory", 3 * 1024 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_TRUE(WriteBytes(folder + "/page.html", PageOfSize(content, c.size)));
        ASSERT_TRUE(m_form->OpenFile(folder + "/page.html"));
        // From two seconds on, someone opens the pipe to write again and
        // again, so any reader waiting for it goes on.
        std::atomic<bool> done{false};
        std::thread writer([&] {
            for (int i = 0; !done; ++i) {
                if (i >= 40) {
                    const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        m_form->Pages()->setCurrentIndex(1);
        const Watched watched = WatchUntil([&] {
            return m_form->Browser() && Dom(m_form.get(), "String(window.piped)").startsWith("ended");
        }, 20000);
        done = true;
        writer.join();
        EXPECT_TRUE(watched.done);
        EXPECT_LT(watched.longestGapMs, 1000);
    }
}

// A file opened again while the preview shows its edited text replaces that
// text in the preview, also when the page reloads itself.
TEST_F(EditorTest, FileOpenedAgainReplacesTheEditedTextInThePreview)
{
    const QString page = NewFolder("reopen") + "/page.html";
    ASSERT_TRUE(WriteBytes(page, "<p id=\"p\">ulozeno</p>\r\n"));
    ASSERT_TRUE(m_form->OpenFile(page));
    Type("<p id=\"e\">upraveno</p>");
    ASSERT_TRUE(ShowPreview(m_form.get()));
    ASSERT_EQ(Dom(m_form.get(), "document.getElementById('e').textContent"), "upraveno");
    ASSERT_TRUE(Loaded(m_form->Browser(), [&] { m_form->OpenFile(page); }));
    const QString shown = "document.getElementById('e') ? 'edited text' : document.getElementById('p').textContent";
    EXPECT_EQ(Dom(m_form.get(), shown), "ulozeno");
    Dom(m_form.get(), "window.before = true; location.reload(); 'reloading'");
    EXPECT_TRUE(WaitFor([&] {
        return Dom(m_form.get(), "String(window.before) + ' ' + document.readyState") == "undefined complete";
    }, 20000));
    EXPECT_EQ(Dom(m_form.get(), shown), "ulozeno");
}
