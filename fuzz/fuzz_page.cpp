// The page record, as a project file holds it: a compound file with the
// record in "Contents", or the record alone. A page that opens must save,
// and what it saves must open to the same bytes.
#include <cstdint>
#include <vector>

#include "fuzzenv.h"
#include "model/veltranodoc.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record;
    if (!fuzzenv::PageRecord(data, size, record))
        return 0;
    CVeltranoDoc doc;
    if (!doc.LoadFromBytes(record))
        return 0;
    const std::vector<uint8_t> saved = doc.SaveToBytes();
    CVeltranoDoc again;
    if (!again.LoadFromBytes(saved))
        fuzzenv::Broken(again.GetLastError().c_str());
    if (again.SaveToBytes() != saved)
        fuzzenv::Broken("a saved page reads back differently");
    return 0;
}
