// The script library (js.dat) as the program's data folder holds it: read,
// every entry listed, and each entry placed on a page: its code filled with
// its parameters' values, its resource files written into an output folder.
// A library that cannot be read must say why; the files it names must land
// in the output folder and nowhere else.
#include <QDir>
#include <QFile>
#include <cstdint>

#include "fuzzenv.h"
#include "objects/scripts/scriptlibrary.h"
#include "objects/scripts/webjavascript.h"
#include "objects/scripts/xmldocument.h"
#include "outputwatch.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace {

QString gHome;
QString gLibrary;
QString gOut;
QSet<QString> gBefore;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    gHome = QDir::cleanPath(qEnvironmentVariable(userfolders::kHomeVariable));
    // The program's data folder moves to "program" in the home when it exists.
    QDir().mkpath(gHome + QStringLiteral("/program"));
    gLibrary = gHome + QStringLiteral("/program/js.dat");
    gOut = gHome + QStringLiteral("/a/b/c/d/site");
    QFile library(gLibrary);
    if (!library.open(QIODevice::WriteOnly))
        fuzzenv::Broken("cannot write the library");
    library.close();
    QDir().mkpath(gOut);
    gBefore = outputwatch::List(gHome);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile library(gLibrary);
    if (!library.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzzenv::Broken("cannot write the library");
    library.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    library.close();

    CXmlDocument doc;
    CString error;
    if (!scriptlibrary::Load(doc, error)) {
        if (error.IsEmpty())
            fuzzenv::Broken("a library that cannot be read gives no reason");
        return 0;
    }
    const std::vector<scriptlibrary::Entry> entries = scriptlibrary::ReadEntries(doc);
    QDir().mkpath(gOut);
    // The first few entries: a library of thousands would only repeat them.
    for (size_t i = 0; i < entries.size() && i < 8; ++i) {
        CWebJavaScript script(CRect(0, 0, 100, 100));
        script.SetSnippetName(entries[i].name);
        script.GetHTML(FALSE, FALSE);
        script.ExportFiles(paths::FromDiskPath(gOut));
    }
    outputwatch::Check(gHome, gBefore, {gOut});
    QDir(gOut).removeRecursively();
    return 0;
}
