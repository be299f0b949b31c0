/*
 * Tests the way a link takes from the objects of a page to a verdict. CollectLinks turns the
 * objects into PageLink rows, ApplyEdit writes a changed row back into its object, and CheckLink
 * judges one address against the page's folder, its bookmarks or a server. A row finds its place
 * again by its index within the object, so many cases check that number as well as the text. The
 * HTTP tests run a small Python server on a local port, and the last one runs the vtool program on
 * a saved page and compares its printed lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include "../net/localserver.h"
#include "model/objectlinks.h"
#include "model/veltranodoc.h"
#include "net/httpclient.h"
#include "objects/images/webimage.h"
#include "objects/images/webrotatingimage.h"
#include "objects/navigation/webgomenu.h"
#include "objects/text/webbookmark.h"
#include "objects/navigation/webnavigationbar.h"
#include "objects/text/webtext.h"
#include "output/linkcheck.h"

namespace {

// 200, 204, a 301 to 200, 404 and a slow answer; with a certificate and key
// as arguments it speaks https.
const char* kServer = R"PY(
import os, ssl, sys, threading, time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def answer(self, code, location=None):
        self.send_response(code)
        if location:
            self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()
    def do_GET(self):
        if self.path == "/ok": self.answer(200)
        elif self.path == "/empty": self.answer(204)
        elif self.path == "/moved": self.answer(301, "/ok")
        elif self.path == "/slow":
            time.sleep(5)
            self.answer(200)
        else: self.answer(404)
ThreadingHTTPServer.daemon_threads = True
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
if len(sys.argv) > 2:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
def watch_stdin():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=watch_stdin, daemon=True).start()
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// Only this function is left by FAIL or GTEST_SKIP; the callers repeat the check and return, or
// they would go on without a server or certificate.
void RequireOrSkip(bool ok, const QString& why)
{
    if (!ok && qEnvironmentVariableIsSet("CI"))
        FAIL() << why.toStdString();
    if (!ok)
        GTEST_SKIP() << why.toStdString();
}

// Two anchors that differ on purpose: the first has a target and no class, the second a class and
// no target, and their tags differ in case. Their indexes are 0 and 1, which the collecting and
// rewriting tests rely on.
CString Anchors()
{
    return "<P>See <a href=\"https://a.example/x\" target=\"_top\">one</a> and "
           "<A HREF=\"mailto:me@example.org\" class=\"Nav\">two</A></P>";
}

TEST(LinkCollect, EveryKindThroughItsRegistration)
{
    CVeltranoDoc doc;
    auto* image = new CWebImage(CRect(0, 0, 10, 10));
    image->SetLinkUrl("http://host.example/");
    image->SetLinkTarget("_blank");
    doc.AddObject(image);
    auto* mailImage = new CWebImage(CRect(0, 0, 10, 10));
    mailImage->SetLinkUrl("mailto:me@example.org");   // not external: no row
    doc.AddObject(mailImage);
    auto* text = new CWebText(CRect(0, 0, 10, 10));
    text->SetHTML(Anchors());
    doc.AddObject(text);
    auto* menu = new CWebGoMenu(CRect(0, 0, 10, 10));
    // An entry is caption, link and target separated by bars; the first one has a local page and
    // an empty target.
    CStringArray entries;
    entries.Add("Local|page.html|");
    entries.Add("Far|http://far.example/|_self");
    menu->SetEntries(entries);
    doc.AddObject(menu);

    const std::vector<PageLink> rows = linkcheck::CollectLinks(&doc);
    // One row for the first image, two for the text's anchors and one for the menu. The mailto
    // link gives no row on an image but does give one inside a text, and the menu's local page is
    // left out.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].caption, CString("Image"));
    EXPECT_EQ(rows[0].link, CString("http://host.example/"));
    EXPECT_EQ(rows[0].target, CString("_blank"));
    EXPECT_EQ(rows[1].caption, CString("Text"));
    EXPECT_EQ(rows[1].link, CString("https://a.example/x"));
    EXPECT_EQ(rows[1].target, CString("_top"));
    // The index counts from 0 within the object, so the second anchor of the text is 1.
    EXPECT_EQ(rows[2].index, 1);
    EXPECT_EQ(rows[2].link, CString("mailto:me@example.org"));
    EXPECT_EQ(rows[2].cls, CString("Nav"));
    EXPECT_EQ(rows[3].caption, CString("Go Menu"));
    // The skipped local entry still counts, so the far entry keeps its true position 1. Numbering
    // only the listed entries would make an edit land on the wrong one.
    EXPECT_EQ(rows[3].index, 1);
    EXPECT_EQ(rows[3].target, CString("_self"));
}

TEST(LinkCollect, RewritingTheFirstAnchorKeepsTheSecond)
{
    CString html = Anchors();
    // The opening tag is built anew, as the upper-case A HREF shows: the empty target removes that
    // attribute and the class is added. The anchor's text, its closing tag and the whole second
    // anchor stay as they were.
    ASSERT_TRUE(TextLinks::Rewrite(html, 0, "http://new.example/", "", "Nav"));
    EXPECT_EQ(html, CString("<P>See <A HREF=\"http://new.example/\" class=\"Nav\">one</a> and "
                            "<A HREF=\"mailto:me@example.org\" class=\"Nav\">two</A></P>"));
    // The text has only anchors 0 and 1, so index 2 is refused.
    EXPECT_FALSE(TextLinks::Rewrite(html, 2, "x", "", ""));
}

TEST(LinkCollect, EditWritesBackMarksModifiedAndTakesOneSnapshot)
{
    CVeltranoDoc doc;
    auto* menu = new CWebGoMenu(CRect(0, 0, 10, 10));
    CStringArray entries;
    entries.Add("Far|http://far.example/|_self");
    menu->SetEntries(entries);
    doc.AddObject(menu);
    // Adding the menu belongs to the setup; with the flag cleared and the undo count noted here,
    // the checks below see the effect of the edit alone.
    doc.SetModifiedFlag(FALSE);
    const int undoBefore = doc.GetUndoCount();

    std::vector<PageLink> rows = linkcheck::CollectLinks(&doc);
    ASSERT_EQ(rows.size(), 1u);
    // The rows are copies, so changing one does nothing to the menu until ApplyEdit is called with
    // it.
    rows[0].link = "http://near.example/";
    rows[0].target = "_parent";
    ASSERT_TRUE(linkcheck::ApplyEdit(&doc, rows[0]));
    EXPECT_EQ(menu->GetEntries()[0], CString("Far|http://near.example/|_parent"));
    EXPECT_TRUE(doc.IsModified());
    // Link and target change together in one undo step.
    EXPECT_EQ(doc.GetUndoCount(), undoBefore + 1);

    rows[0].index = 5;   // the entry is gone: nothing changes
    EXPECT_FALSE(linkcheck::ApplyEdit(&doc, rows[0]));
}

// Navigation bar buttons and rotator pictures, each entry by its number;
// an edit keeps what else the entry holds.
TEST(LinkCollect, NavigationBarAndRotatorEntries)
{
    CVeltranoDoc doc;
    auto* bar = new CWebNavigationBar(CRect(0, 0, 100, 20));
    doc.AddObject(bar);   // a new object forgets its generated button pictures
    CStringArray buttons;
    buttons.Add("Home|index.html|_self|home.gif|Go home");
    buttons.Add("News|http://news.example/|_blank|news.gif|Read news");
    bar->SetButtons(buttons);
    auto* rotator = new CWebRotatingImage(CRect(0, 30, 100, 80));
    rotator->AddImage("a.gif");
    rotator->AddImage("b.gif");
    rotator->SetLink(0, "mailto:me@example.org", "");
    rotator->SetLink(1, "http://ads.example/b", "_top");
    doc.AddObject(rotator);

    std::vector<PageLink> rows = linkcheck::CollectLinks(&doc);
    // The bar's local "index.html" and the rotator's mailto link give no rows, so each object
    // contributes only its second entry, and both rows carry index 1.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].caption, CString("NavigationBar"));
    EXPECT_EQ(rows[0].index, 1);
    EXPECT_EQ(rows[0].link, CString("http://news.example/"));
    EXPECT_EQ(rows[0].target, CString("_blank"));
    EXPECT_EQ(rows[1].caption, CString("Ad Rotator"));
    EXPECT_EQ(rows[1].index, 1);
    EXPECT_EQ(rows[1].link, CString("http://ads.example/b"));
    EXPECT_EQ(rows[1].target, CString("_top"));

    rows[0].link = "http://other.example/";
    rows[0].target = "_parent";
    ASSERT_TRUE(linkcheck::ApplyEdit(&doc, rows[0]));
    // Only the second and third fields are replaced; the caption, the picture and the last text of
    // the button must survive, and so must the button before it.
    EXPECT_EQ(bar->GetButtons()[1], CString("News|http://other.example/|_parent|news.gif|Read news"));
    EXPECT_EQ(bar->GetButtons()[0], CString("Home|index.html|_self|home.gif|Go home"));
    rows[1].link = "http://ads.example/c";
    ASSERT_TRUE(linkcheck::ApplyEdit(&doc, rows[1]));
    EXPECT_EQ(rotator->GetLinks()[1], CString("http://ads.example/c|_top"));
    // The rotator stores link and target with a bar between them, and the bar stays when the
    // target is empty.
    EXPECT_EQ(rotator->GetLinks()[0], CString("mailto:me@example.org|"));
}

// A '|' in a link or target edited in the link check stays in its field of
// the entry: go menu and navigation bar rows keep it as "&#124;" (listed
// again as '|'), the rotator's address as %7C, its target whole; the other
// fields stay.
TEST(LinkCollect, EditedBarStaysInItsField)
{
    CVeltranoDoc doc;
    auto* menu = new CWebGoMenu(CRect(0, 0, 10, 10));
    CStringArray entries;
    // The bar inside the address is stored as an entity, since a plain one would end the link
    // field at "a=1".
    entries.Add("Far|http://far.example/?a=1&#124;2|_self");
    menu->SetEntries(entries);
    doc.AddObject(menu);
    auto* bar = new CWebNavigationBar(CRect(0, 20, 100, 40));
    doc.AddObject(bar);
    CStringArray buttons;
    buttons.Add("A&#124;B|http://news.example/|_blank|news.gif|Read news");
    bar->SetButtons(buttons);
    auto* rotator = new CWebRotatingImage(CRect(0, 50, 100, 80));
    rotator->AddImage("a.gif");
    rotator->SetLink(0, "http://ads.example/b", "_top");
    doc.AddObject(rotator);

    std::vector<PageLink> rows = linkcheck::CollectLinks(&doc);
    ASSERT_EQ(rows.size(), 3u);
    // Listed and checked as the browser follows it.
    EXPECT_EQ(rows[0].link, CString("http://far.example/?a=1|2"));

    struct Case
    {
        const char* link;
        const char* target;
        // A function and not a value, because the entry has to be read after the edit has been
        // applied.
        std::function<CString()> stored;
        const char* expect;
    };
    // The order must match the rows, which follow the order in which the objects were added: menu,
    // bar, rotator. The loop pairs case i with row i.
    const Case cases[] = {
        {"http://x.example/?q=a|b", "_top|x", [&] { return menu->GetEntries()[0]; },
         "Far|http://x.example/?q=a&#124;b|_top&#124;x"},
        {"http://y.example/a|b", "_parent", [&] { return bar->GetButtons()[0]; },
         "A&#124;B|http://y.example/a&#124;b|_parent|news.gif|Read news"},
        {"http://z.example/?q=a|b", "win|2", [&] { return rotator->GetLinks()[0]; },
         "http://z.example/?q=a%7Cb|win|2"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.expect);
        rows[i].link = c.link;
        rows[i].target = c.target;
        ASSERT_TRUE(linkcheck::ApplyEdit(&doc, rows[i]));
        EXPECT_EQ(c.stored(), CString(c.expect));
    }
    // Collecting again closes the circle: the entity comes back as a bar, while %7C is now part of
    // the address and stays. The rotator's target "win|2" comes back whole although it is stored
    // with a plain bar, so only the first bar of that entry separates.
    const std::vector<PageLink> again = linkcheck::CollectLinks(&doc);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].link, CString("http://x.example/?q=a|b"));
    EXPECT_EQ(again[0].target, CString("_top|x"));
    EXPECT_EQ(again[1].link, CString("http://y.example/a|b"));
    EXPECT_EQ(again[1].target, CString("_parent"));
    EXPECT_EQ(again[2].link, CString("http://z.example/?q=a%7Cb"));
    EXPECT_EQ(again[2].target, CString("win|2"));
}

TEST(LinkCheck, FilesBesidePageAndBookmarks)
{
    QTemporaryDir dir;
    // Opening for writing is enough to create the file; the temporary QFile closes it at the end
    // of the statement. The file stays empty, so its existence alone has to satisfy the check.
    QFile(dir.filePath("there.html")).open(QIODevice::WriteOnly);
    linkcheck::Context context;
    context.pageFolder = dir.path().toStdString();
    // Bookmark names are given without the # that a link to them carries.
    context.bookmarks = {CString("top")};
    net::HttpClient client;
    // For a link to another file the part after # does not affect the result: "part" is not among
    // the bookmarks and still passes. A link that starts with # is looked up in the bookmarks
    // instead. A mailto address and an empty link both come out as not found.
    const struct { const char* link; const char* want; } cases[] = {
        {"there.html", linkcheck::kValidated},
        {"there.html#part", linkcheck::kValidated},
        {"missing.html", linkcheck::kNotFound},
        {"#top", linkcheck::kValidated},
        {"#bottom", linkcheck::kNotFound},
        {"mailto:me@example.org", linkcheck::kNotFound},
        {"", linkcheck::kNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkcheck::CheckLink(c.link, context, client), CString(c.want)) << c.link;
}

// gtest makes a new fixture for each test, so server, client and context are not carried over from
// one to the next.
class LinkCheckHttp : public testing::Test
{
protected:
    nettest::LocalServer http;
    net::HttpClient client;
    linkcheck::Context context;

    CString url(const char* scheme, int port, const char* path)
    {
        return CString(scheme) + "://127.0.0.1:" + std::to_string(port).c_str() + path;
    }
};

TEST_F(LinkCheckHttp, StatusOfTheFinalAnswerOnTheAddressPort)
{
    QString error;
    const bool up = http.start(kServer, {}, &error);
    RequireOrSkip(up, error);
    if (!up)
        return;
    // Must stay below the five seconds that the server sleeps on /slow, or that case would be
    // answered with 200 and validated.
    context.timeoutSeconds = 2;
    // Listening without a port number lets the system pick a free one. Once the socket is closed,
    // connections to that port should be refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Read before the close, because a closed QTcpServer reports port 0.
    const int refusedPort = closed.serverPort();
    closed.close();

    // A 204 counts as success like a 200. For /moved the verdict comes from the page the 301 leads
    // to, here /ok. A 404, a timeout and a refused connection all give the same "not found"
    // result.
    const struct { CString link; const char* want; } cases[] = {
        {url("http", http.port(), "/ok"), linkcheck::kValidated},
        {url("http", http.port(), "/empty"), linkcheck::kValidated},
        {url("http", http.port(), "/moved"), linkcheck::kValidated},
        {url("http", http.port(), "/missing"), linkcheck::kNotFound},
        {url("http", http.port(), "/slow"), linkcheck::kNotFound},
        {url("http", refusedPort, "/ok"), linkcheck::kNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkcheck::CheckLink(c.link, context, client), CString(c.want)) << c.link.c_str();
}

TEST_F(LinkCheckHttp, HttpsWithSelfSignedCertificateIsReportedAsSuch)
{
    QTemporaryDir dir;
    QProcess openssl;
    // With -x509 the request is signed by its own key, so no known authority vouches for it. The
    // -nodes option leaves the key without a passphrase, which the server script could not be
    // asked for.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                              "/CN=127.0.0.1", "-keyout", dir.filePath("key.pem"), "-out",
                              dir.filePath("cert.pem")});
    // The exit code is looked at only once the process has finished. When openssl cannot be
    // started, the wait returns false and the test is skipped or fails in the same way.
    const bool made = openssl.waitForFinished(30000) && openssl.exitCode() == 0;
    RequireOrSkip(made, "openssl could not make a certificate");
    if (!made)
        return;
    QString error;
    // The two file arguments switch the script to https; the other tests pass none and get plain
    // http.
    const bool up = http.start(kServer, {dir.filePath("cert.pem"), dir.filePath("key.pem")}, &error);
    RequireOrSkip(up, error);
    if (!up)
        return;
    // The server would answer /ok with 200, so the result shows that the certificate decides and
    // gets a message of its own, apart from "not found".
    EXPECT_EQ(linkcheck::CheckLink(url("https", http.port(), "/ok"), context, client),
              CString(linkcheck::kBadCertificate));
}

} // namespace

// vtool checklinks on a saved page: one line per link with the object, the
// address and the result, and an exit status that says whether all passed.
TEST_F(LinkCheckHttp, VtoolChecklinksPrintsOneLinePerLink)
{
    QString error;
    const bool up = http.start(kServer, {}, &error);
    RequireOrSkip(up, error);
    if (!up)
        return;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Stands in the folder where the page is saved below, so the relative link "there.html"
    // resolves to it; "gone.html" is never made.
    QFile(dir.filePath("there.html")).open(QIODevice::WriteOnly);
    CVeltranoDoc doc;
    auto* text = new CWebText(CRect(0, 0, 200, 40));
    text->SetHTML("<a href=\"there.html\">a</a> <a href=\"#top\">b</a> <a href=\"gone.html\">c</a> <a href=\"" +
                  url("http", http.port(), "/ok") + "\">d</a>");
    doc.AddObject(text);
    auto* image = new CWebImage(CRect(0, 50, 10, 60));
    image->SetLinkUrl(url("http", http.port(), "/missing"));
    doc.AddObject(image);
    // Gives the "#top" link its target. The bookmark has no link itself and therefore no line in
    // the expected output.
    auto* bookmark = new CWebBookmark(CRect(0, 70, 10, 80));
    bookmark->SetAnchorName("top");
    doc.AddObject(bookmark);
    const CString page = CString(dir.filePath("links.wzq").toStdString());
    ASSERT_TRUE(doc.SaveToFile(page));

    QProcess vtool;
    vtool.start(VTOOL_PATH, {"checklinks", "--timeout", "5", dir.filePath("links.wzq")});
    // Allows far more time than the five seconds given as the tool's own timeout, so a slow link
    // would not end the test first.
    ASSERT_TRUE(vtool.waitForFinished(60000));
    const QString text1 = QString::fromUtf8(vtool.readAllStandardOutput());
    const QString name = QString::fromStdString(text->GetName().str());
    const QString imageName = QString::fromStdString(image->GetName().str());
    // Lines come in the order of the objects, and within the text in the order of its anchors.
    // Tabs separate object, address and result. Local links of a text are listed too, not just web
    // addresses.
    const QStringList want = {
        "Text " + name + "\tthere.html\tValidated URL",
        "Text " + name + "\t#top\tValidated URL",
        "Text " + name + "\tgone.html\tURL not found",
        "Text " + name + "\t" + QString::fromStdString(url("http", http.port(), "/ok").str()) + "\tValidated URL",
        "Image " + imageName + "\t" + QString::fromStdString(url("http", http.port(), "/missing").str()) +
            "\tURL not found",
    };
    // The output ends its lines with a newline; without SkipEmptyParts the last one would add an
    // empty entry and the lists would differ.
    EXPECT_EQ(text1.split('\n', Qt::SkipEmptyParts), want);
    EXPECT_EQ(vtool.exitCode(), 3);   // not every link was validated
}
