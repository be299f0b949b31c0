// Template files: the page record followed by the files it carries, which
// loading writes out beside the page (here into the private home).
#include <QDir>
#include <QFile>
#include <cstdint>

#include "fuzzenv.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = QDir(qEnvironmentVariable(userfolders::kHomeVariable)).filePath("input.kvt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzzenv::Broken("cannot write the input file");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    CVeltranoDoc doc;
    if (doc.LoadTemplate(paths::FromDiskPath(path))) {
        const std::vector<uint8_t> saved = doc.SaveToBytes();
        CVeltranoDoc again;
        if (!again.LoadFromBytes(saved))
            fuzzenv::Broken(again.GetLastError().c_str());
    }
    return 0;
}
