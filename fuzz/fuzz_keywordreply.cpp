// The keyword service's reply: the suggestion table is read without
// reading past the text, and its terms and counts keep no line breaks.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzenv.h"
#include "output/keywordsuggest.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<keywords::Suggestion> rows;
    keywords::ParseReply(CString(std::string(reinterpret_cast<const char*>(data), size)), rows);
    for (const keywords::Suggestion& row : rows)
        for (const CString* text : {&row.words, &row.count})
            if (text->FindOneOf("\r\n\t") >= 0)
                fuzzenv::Broken("a line break in a term or count");
    return 0;
}
