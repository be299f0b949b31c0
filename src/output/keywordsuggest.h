#pragma once
// Keyword suggestions: the form POST to the suggestion service and the
// reading of its HTML reply into terms and their search counts. The
// service's address is the setting KeywordServiceAddress of section
// "Settings" (empty by default: no service, the command stays disabled).
#include <vector>

#include "platform/cstring.h"

namespace net {
class HttpClient;
}

namespace keywords {

inline constexpr const char* kAddressSetting = "KeywordServiceAddress";
inline constexpr const char* kServicePath = "/d/searchinventory/suggestion/";

inline constexpr const char* kCaption = "Keyword Digger";
inline constexpr const char* kNoSuggestions = "Your selected keyword is not in the overture search engine";
inline constexpr const char* kServiceDown =
    "The overture keyword suggestion tool is temporally down. please try again later.";
inline constexpr const char* kParseError = "An error occurred while parsing HTML response!";
inline constexpr const char* kTableError = "Error while parsing table";
inline constexpr const char* kRowsError = "Error while parsing rows";
inline constexpr const char* kRowError = "Error while parsing row";

// The configured service address ("http://host[:port]"), trimmed; empty
// when none is set.
CString ServiceAddress();
// The address the request goes to: the service address with its path.
CString RequestAddress(const CString& serviceAddress);

struct Suggestion
{
    CString words;
    CString count;
};

// The cell's text: tags dropped, &amp; &lt; &gt; read, other references
// as a blank, line breaks and tabs dropped.
CString PlainText(const CString& cell);

// Reads the suggestion table (the second of exactly two tables) into out.
// Returns the first error text met (empty when none); rows read before a
// row error stay, a rows error lists nothing.
CString ParseReply(const CString& reply, std::vector<Suggestion>& out);

struct Answer
{
    bool reached = false;         // the service answered
    bool noSuggestions = false;   // it knows no suggestions for the keyword
    CString error;                // a parsing error text, empty when none
    std::vector<Suggestion> suggestions;
};

// Sends the request and reads the answer.
Answer Request(const CString& serviceAddress, const CString& keyword, net::HttpClient& client);

} // namespace keywords
