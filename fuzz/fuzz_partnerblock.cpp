// The partner block at the end of the program file.
#include <QDir>
#include <QFile>
#include <cstdint>

#include "fuzzenv.h"
#include "shell/partnerblock.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Start pointed this variable at a temporary folder, so the input file stays inside the
    // private home.
    const QString path = QDir(qEnvironmentVariable(userfolders::kHomeVariable)).filePath("program");
    QFile file(path);
    // Truncating matters because one path serves each run: a short input would otherwise keep the
    // tail of a longer one before it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzzenv::Broken("cannot write the input file");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    CAppendedDataReader reader(path);
    std::array<CString, CAppendedDataReader::kRecordCount> records;
    if (reader.IsPresent() == 1 && reader.Read(records) == 1) {
        for (int i = 0; i < CAppendedDataReader::kRecordCount; ++i) {
            // Record 6 has a limit of its own; the others share kMaxAddress. A length equal to the
            // limit still passes.
            const int limit = i == 6 ? CAppendedDataReader::kMaxServerList : CAppendedDataReader::kMaxAddress;
            if (records[static_cast<size_t>(i)].GetLength() > limit)
                fuzzenv::Broken("a record longer than its limit");
        }
    }
    return 0;
}
