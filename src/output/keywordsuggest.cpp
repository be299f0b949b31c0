/*
 * Posts a keyword to a suggestion service and picks the suggestions out of the HTML tables in its
 * reply. Request builds the address, sends the form and hands the body to ParseReply, which cuts
 * it into tables, rows and cells with Blocks and cleans each cell with PlainText. No state is kept
 * between calls; the caller passes in the service address and the HTTP client.
 */
#include "output/keywordsuggest.h"

#include "net/httpclient.h"
#include "platform/profile.h"

namespace keywords {

namespace {

// Every block from open to the next close (inclusive); false when an open
// has no close.
bool Blocks(const CString& text, const char* open, const char* close, std::vector<CString>& out)
{
    // The search runs on a lower-case copy, so open and close must be lower case, while the pieces
    // are cut from text at the same offsets and keep their case. For "<td>x</td>" the close "/td>"
    // is found at 6, giving 6 + 4 - 0 = 10 characters.
    CString lower = text;
    lower.MakeLower();
    const int closeLength = static_cast<int>(std::string(close).size());
    int at = 0;
    while ((at = lower.Find(open, at)) >= 0) {
        const int end = lower.Find(close, at);
        if (end < 0)
            return false;
        out.push_back(text.Mid(at, end + closeLength - at));
        at = end + closeLength;
    }
    return true;
}

} // namespace

CString ServiceAddress()
{
    CString address = AppProfile().GetProfileString("Settings", kAddressSetting);
    return address.Trim();
}

CString RequestAddress(const CString& serviceAddress)
{
    // Trailing slashes are dropped so that an address gives the same result with or without them.
    CString base = serviceAddress;
    base.TrimRight("/");
    return base + kServicePath;
}

CString PlainText(const CString& cell)
{
    CString out;
    const int n = cell.GetLength();
    for (int i = 0; i < n; ++i) {
        const char ch = cell[i];
        if (ch == '<') {
            const int end = cell.Find('>', i);
            // A tag that is never closed ends the text here; what was gathered before it is kept.
            if (end < 0)
                break;
            i = end;
        } else if (ch == '&' && cell.Find(';', i) >= 0) {
            const int end = cell.Find(';', i);
            CString name = cell.Mid(i, end - i);
            name.MakeLower();
            // The name still has its ampersand but not the semicolon; any entity other than these
            // three becomes a blank, so "a&nbsp;b" gives "a b".
            out += name == "&amp" ? '&' : name == "&lt" ? '<' : name == "&gt" ? '>' : ' ';
            i = end;
        } else if (ch != '\r' && ch != '\n' && ch != '\t') {
            out += ch;
        }
    }
    return out;
}

CString ParseReply(const CString& reply, std::vector<Suggestion>& out)
{
    std::vector<CString> tables;
    // The reply must hold exactly two tables, and the rows are read from the second.
    if (!Blocks(reply, "<table", "/table>", tables) || tables.size() != 2)
        return kTableError;
    std::vector<CString> rows;
    if (!Blocks(tables[1], "<tr", "/tr>", rows))
        return kRowsError;
    CString error;
    for (CString row : rows) {
        row.Replace("\r", "");
        row.Replace("\n", "");
        // PlainText drops tabs, so they become blanks first to keep words apart.
        row.Replace('\t', ' ');
        std::vector<CString> cells;
        if (!Blocks(row, "<td", "/td>", cells)) {
            // The first bad row sets the error, but later rows are still read, so out can hold
            // suggestions even when an error is returned.
            if (error.IsEmpty())
                error = kRowError;
            continue;
        }
        if (cells.size() < 2)
            continue;
        out.push_back({PlainText(cells[1]), PlainText(cells[0])});
    }
    return error;
}

Answer Request(const CString& serviceAddress, const CString& keyword, net::HttpClient& client)
{
    Answer answer;
    // Sent as "mkt=us&lang=en_US&term=" and the keyword, every character
    // of it that is not plain percent-encoded (a blank as %20).
    const net::HttpResponse reply = client.postForm(RequestAddress(serviceAddress).str(),
                                                    {{"mkt", "us"}, {"lang", "en_US"}, {"term", keyword.str()}});
    if (!reply.ok())
        return answer;
    answer.reached = true;
    const CString text(reply.body.toStdString());
    // Tested before parsing, so that this answer is reported as an empty result and not as a table
    // error.
    if (text.Find("No suggestions for") >= 0) {
        answer.noSuggestions = true;
        return answer;
    }
    answer.error = ParseReply(text, answer.suggestions);
    return answer;
}

} // namespace keywords
