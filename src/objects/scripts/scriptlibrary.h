#pragma once
// The script library "js.dat" in the program's data folder: finding an
// entry, reading its code, parameters and resources, and putting parameter
// values into the code so that each stays data where its token sits.
#include <vector>

#include "platform/cstring.h"

class CXmlDocument;
class CXmlNode;

namespace scriptlibrary {

struct Param
{
    CString name;
    CString type;         // "edit", "color", "enum", "font" or "image"
    CString token;        // the PARAM's var
    CString value;        // default
    CString enumValues;   // for "enum": values joined by '|'
};

struct Entry
{
    CString name;
    CString copyright;
    bool useDiv = false;
    CString code;         // decoded
    std::vector<Param> params;
    std::vector<CString> resources;   // file names as the library gives them
};

// The library file: the program's data folder + "/js.dat".
CString LibraryPath();

// Loads the library; false with a message for the user when it is missing
// or damaged.
bool Load(CXmlDocument& doc, CString& error);

// The first JAVASCRIPT child of the root whose name equals name (both
// compared without regard to case); null when there is none.
CXmlNode* FindEntry(CXmlDocument& doc, const CString& name);

// Base64 text to bytes; characters outside the alphabet are skipped.
CString DecodeBase64(const CString& text);

// The entry's parameters, in file order.
std::vector<Param> ReadParams(CXmlNode* entry);
// Everything the chooser shows of an entry.
Entry ReadEntry(CXmlNode* entry);
// Every entry of the library, in file order.
std::vector<Entry> ReadEntries(CXmlDocument& doc);

struct Replacement
{
    CString token;
    CString value;
};

// Replaces every occurrence of each token (case-sensitive; at one place the
// first replacement in the list that matches wins) in one pass over the
// code, so a value is never searched for tokens itself. Each value is
// escaped for where its token sits: inside a quoted JavaScript string, in
// HTML text or a quoted attribute value it is escaped to stay data there;
// anywhere else (script code, style sheets, unquoted or event attributes)
// only letters, digits, blanks and # . , % _ - are kept.
CString FillTokens(const CString& code, const std::vector<Replacement>& replacements);

} // namespace scriptlibrary
