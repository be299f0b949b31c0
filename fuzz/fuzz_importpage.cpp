// What the import reads of an outside page: the inner HTML that becomes a
// text's HTML, and the walker's whole report. The text keeps to its tag
// subset with every attribute closed; the report maps without fetching.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzzenv.h"
#include "import/htmlimporter.h"
#include "import/texthtml.h"

namespace {

class NoFetch : public htmlimport::PictureFetcher
{
public:
    CString Fetch(const CString&, const CString&) override { return CString(); }
};

bool AllowedTag(const std::string& tag)
{
    for (const char* name : {"b", "/b", "i", "/i", "u", "/u", "br", "font", "/font", "a", "/a"}) {
        const std::string n = name;
        if (tag.compare(0, n.size(), n) == 0 && (tag.size() == n.size() || tag[n.size()] == ' '))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<CString> tags;
    const std::string html = htmlimport::ConvertTextHTML(CString(bytes), tags).str();
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const size_t end = html.find('>', at);
        if (end == std::string::npos)
            fuzzenv::Broken("a tag without its end");
        const std::string tag = html.substr(at + 1, end - at - 1);
        if (!AllowedTag(tag))
            fuzzenv::Broken("a tag outside the text subset");
        if (tag.find('<') != std::string::npos || std::count(tag.begin(), tag.end(), '"') % 2 != 0)
            fuzzenv::Broken("an attribute left open");
    }

    htmlimport::ImportedPage page;
    if (htmlimport::ParseImportedPage(QByteArray(bytes.data(), static_cast<int>(bytes.size())), page)) {
        NoFetch fetcher;
        htmlimport::ImportPage(page, fetcher, CString());
    }
    return 0;
}
