#pragma once
// What every harness shares: a private user home (settings, temporary files
// and extracted pictures stay in it), an offscreen GUI application for the
// kinds that measure text, and a way to stop on a broken promise.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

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
    static QApplication app(qtArgc, qtArgv);
    (void)argc;
}

// A reader accepted the input but broke one of its own promises about it
// (what it read saves again, reads back the same): a fault libFuzzer keeps.
[[noreturn]] inline void Broken(const char* what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

} // namespace fuzzenv
