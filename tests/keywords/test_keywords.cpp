// Keyword suggestions: reading the service's reply, the request as a local
// server receives it, and the dialog's Go, Copy and messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "../net/localserver.h"
#include "net/httpclient.h"
#include "output/dialogs/keyworddiggerdlg.h"
#include "output/keywordsuggest.h"
#include "platform/cp1252.h"
#include "widgetenv.h"

namespace {

// Registered from a namespace-scope initialiser because gtest wants its environments before
// RUN_ALL_TESTS. gtest takes ownership of the object, so nothing here deletes it.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new WidgetTestEnvironment("test_keywords"));

// The suggestion path answers with the two tables of a reply whose one row
// holds the request's content type and body; the keyword "none" gets the
// no-suggestions page; every other path is 404.
const char* kServer = R"PY(
import html, os, sys, threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("latin-1")
        if self.path != "/d/searchinventory/suggestion/":
            self.send_response(404); self.send_header("Content-Length", "0"); self.end_headers(); return
        if body.endswith("term=none"):
            page = "<html>No suggestions for none</html>"
        else:
            page = ("<table><tr><td>head</td></tr></table><table>\n<tr><td>Count</td><td>Term</td></tr>\n"
                    "<tr><td>" + html.escape(self.headers.get("Content-Type", "")) + "</td><td>" +
                    html.escape(body) + "</td></tr></table>")
        data = page.encode("latin-1")
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
ThreadingHTTPServer.daemon_threads = True
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
def watch_stdin():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=watch_stdin, daemon=True).start()
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// FAIL and GTEST_SKIP return from this function only, so a test body that calls it must check its
// condition again and return by itself.
void RequireOrSkip(bool ok, const QString& why)
{
    // Where CI is set, even to an empty value, a server that does not start is a failure instead
    // of a skip. FAIL returns, so the skip below is not reached as well.
    if (!ok && qEnvironmentVariableIsSet("CI"))
        FAIL() << why.toStdString();
    if (!ok)
        GTEST_SKIP() << why.toStdString();
}

TEST(KeywordReply, SecondTableRowsBecomeTermsAndCounts)
{
    std::vector<keywords::Suggestion> rows;
    // The first table is passed over, and the mixed case of the tags must not matter. In the cells
    // the link markup is dropped, the entities are decoded, and the &nbsp; and the tab each end up
    // as a plain space. The row with a single cell is left out without an error, hence two rows
    // from three.
    const CString reply = "<TABLE><tr><td>x</td></tr></TABLE>\r\n<table class=\"s\">"
                          "<tr><td>120</td><td><a href=\"#\">fish&nbsp;chips</a></td></tr>\r\n"
                          "<tr><td>7</td><td>salt\t&amp; vinegar &lt;b&gt;</td></tr>"
                          "<tr><td>only one cell</td></tr></table>";
    EXPECT_EQ(keywords::ParseReply(reply, rows), CString());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].words, CString("fish chips"));
    EXPECT_EQ(rows[0].count, CString("120"));
    EXPECT_EQ(rows[1].words, CString("salt & vinegar <b>"));
    EXPECT_EQ(rows[1].count, CString("7"));
}

TEST(KeywordReply, BrokenRepliesGiveTheirErrors)
{
    // `rows` is the number of suggestions left in the output beside the error. One table, three
    // tables or an unclosed second table give the table error. A missing </tr> is found before any
    // row is stored, so even the good first row is absent. A missing </td> shows up only at its
    // own row, so the row before it stays.
    struct Case
    {
        const char* reply;
        const char* error;
        size_t rows;
    } cases[] = {
        {"<table><tr><td>1</td><td>a</td></tr></table>", keywords::kTableError, 0},
        {"<table></table><table><tr><td>1</td><td>a</td></tr></table><table></table>", keywords::kTableError, 0},
        {"<table></table><table><tr><td>1</td><td>a</td></tr>", keywords::kTableError, 0},
        {"<table></table><table><tr><td>1</td><td>a</td></tr><tr><td>2</td></table>", keywords::kRowsError, 0},
        {"<table></table><table><tr><td>1</td><td>a</td></tr><tr><td>2<td>b</tr></table>", keywords::kRowError, 1},
    };
    for (const Case& c : cases) {
        std::vector<keywords::Suggestion> rows;
        EXPECT_EQ(keywords::ParseReply(c.reply, rows), CString(c.error)) << c.reply;
        EXPECT_EQ(rows.size(), c.rows) << c.reply;
    }
}

class KeywordService : public testing::Test
{
protected:
    void SetUp() override
    {
        // The server is a member of the fixture, so each test starts one of its own.
        QString error;
        m_up = m_server.start(kServer, {}, &error);
        RequireOrSkip(m_up, error);
    }
    // The script binds port 0 and prints the port it was given, so this address is valid only
    // after a successful start.
    CString Address() const { return CString::Formatted("http://127.0.0.1:%d", m_server.port()); }

    nettest::LocalServer m_server;
    bool m_up = false;
};

TEST_F(KeywordService, RequestIsAFormPostWithTheKeywordEncoded)
{
    if (!m_up)
        return;
    net::HttpClient client;
    // The keyword holds characters with a meaning in a form body: a bare & would end the term
    // field, and a bare % would start an escape. They must arrive as %26 and %25, the space as %20
    // and the slash as %2F.
    const keywords::Answer answer = keywords::Request(Address(), "cheap fish & chips/100%", client);
    ASSERT_TRUE(answer.reached);
    EXPECT_EQ(answer.error, CString());
    // Row 0 is the reply's own "Count"/"Term" heading row, which the parser keeps like any other.
    // Row 1 is the echo, with the content type in the count cell and the body in the words cell.
    ASSERT_EQ(answer.suggestions.size(), 2u);
    EXPECT_EQ(answer.suggestions[1].count, CString("application/x-www-form-urlencoded"));
    EXPECT_EQ(answer.suggestions[1].words, CString("mkt=us&lang=en_US&term=cheap%20fish%20%26%20chips%2F100%25"));

    EXPECT_TRUE(keywords::Request(Address(), "none", client).noSuggestions);
    // Nothing is expected to listen on port 1, so the connection itself fails; `reached` tells
    // that apart from an answer without suggestions.
    EXPECT_FALSE(keywords::Request("http://127.0.0.1:1", "x", client).reached);
}

TEST_F(KeywordService, DialogListsCopiesAndReports)
{
    if (!m_up)
        return;
    CKeywordDiggerDlg dialog;
    std::vector<QString> messages;
    // Collects the texts in place of message boxes. The list is never cleared, so the sizes
    // checked below count all messages since the dialog was made.
    dialog.m_message = [&](QMessageBox::Icon, const QString& text) { messages.push_back(text); };
    dialog.SetServiceAddress(Address());
    auto* combo = dialog.findChild<QComboBox*>("id_231");
    ASSERT_TRUE(combo);
    combo->setEditText("blue fish");
    dialog.OnGo();
    EXPECT_TRUE(messages.empty());
    QTableWidget* list = dialog.List();
    ASSERT_EQ(list->rowCount(), 2);
    // Column 0 holds the row's number counted from 1, not the count from the reply.
    EXPECT_EQ(list->item(1, 0)->text(), "2");
    EXPECT_EQ(list->item(1, 1)->text(), "mkt=us&lang=en_US&term=blue%20fish");
    EXPECT_TRUE(dialog.findChild<QPushButton*>("id_1111")->isEnabled());

    dialog.OnCopyKeywords();
    // "Term" is the words cell of the first listed row, not a heading added by the copy. Each term
    // ends with CR LF, the last one too.
    EXPECT_EQ(QApplication::clipboard()->text(), "Term\r\nmkt=us&lang=en_US&term=blue%20fish\r\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Keywords where successfully added to the clipboard");

    combo->setEditText("none");
    dialog.OnGo();
    // The two rows of the earlier search must be gone, so a search without suggestions also
    // empties the list.
    EXPECT_EQ(list->rowCount(), 0);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], keywords::kNoSuggestions);

    dialog.SetServiceAddress("http://127.0.0.1:1");
    dialog.OnGo();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2], keywords::kServiceDown);

    // Without a service address nothing is asked and nothing is said.
    dialog.SetServiceAddress("");
    dialog.OnGo();
    EXPECT_EQ(messages.size(), 3u);
}

} // namespace
