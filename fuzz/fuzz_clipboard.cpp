// The "WebPage Data" clipboard block any program may offer. What it reads
// must write again and read back as as many objects.
#include <cstdint>

#include "canvas/clipboard.h"
#include "fuzzenv.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CVeltranoDoc doc;
    CString error;
    const QByteArray block(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto objects = webpagedata::Read(block, &doc, &error);
    if (objects.empty())
        return 0;
    std::vector<CWebBase*> list;
    for (const auto& obj : objects)
        list.push_back(obj.get());
    const QByteArray written = webpagedata::Write(list, &doc);
    if (webpagedata::Read(written, &doc, &error).size() != objects.size())
        fuzzenv::Broken(error.c_str());
    return 0;
}
