#pragma once
// What every harness shares: a private user home (settings, temporary files
// and extracted pictures stay in it), an offscreen GUI application for the
// kinds that measure text, and a way to stop on a broken promise.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/compoundfile.h"
#include "platform/userfolders.h"

namespace fuzzenv {

// Called once from LLVMFuzzerInitialize.
inline void Start(int* argc, char*** argv)
{
    static QTemporaryDir home(QDir::tempPath() + "/veltrano-fuzz-XXXXXX");
    qputenv(userfolders::kHomeVariable, home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    // Never destroyed: at exit Qt's own globals made after it are gone
    // before its destructor would run the clean-up routines that use them.
    static QApplication* app = new QApplication(qtArgc, qtArgv);
    (void)app;
    (void)argc;
}

// A reader accepted the input but broke one of its own promises about it
// (what it read saves again, reads back the same): a fault libFuzzer keeps.
[[noreturn]] inline void Broken(const char* what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// The page record the input holds: the "Contents" stream of a compound file,
// or the bytes themselves. False when a compound file holds no page.
inline bool PageRecord(const uint8_t* data, size_t size, std::vector<uint8_t>& record)
{
    record.assign(data, data + size);
    if (!compoundfile::HasSignature(data, size))
        return true;
    compoundfile::Document file;
    if (compoundfile::ReadBytes(record, file) != compoundfile::ReadResult::Ok || !file.hasContents)
        return false;
    record = std::move(file.contents);
    return true;
}

} // namespace fuzzenv
