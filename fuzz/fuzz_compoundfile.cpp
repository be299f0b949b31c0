// The compound-file container of a project file. Whatever the reader
// accepts, the writer must write, and the written file reads back the same.
#include <cstdint>
#include <vector>

#include "fuzzenv.h"
#include "platform/compoundfile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    compoundfile::Document doc;
    if (compoundfile::ReadBytes(bytes, doc) != compoundfile::ReadResult::Ok)
        return 0;
    std::vector<uint8_t> saved;
    QString error;
    if (!compoundfile::WriteBytes(doc, saved, &error))
        fuzzenv::Broken(qPrintable("read but not written again: " + error));
    compoundfile::Document back;
    if (compoundfile::ReadBytes(saved, back) != compoundfile::ReadResult::Ok)
        fuzzenv::Broken("written but not read back");
    if (back.contents != doc.contents || back.others.size() != doc.others.size() || !back.renamed.empty())
        fuzzenv::Broken("read back differently");
    return 0;
}
