// vtool import [--timeout SECONDS] PAGE.html|URL OUT.wzq
// Loads the page in the offscreen browser engine, turns its elements into
// page objects as the import command does (pictures go to the documents
// folder's Images folder) and saves them as a project file. Exit status 0
// when the page was imported, 1 when it could not be loaded or saved.
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "importui/importrun.h"
#include "importui/pageloader.h"
#include "model/veltranodoc.h"
#include "platform/cp1252.h"

int RunImport(int argc, char** argv)
{
    int timeout = 60;
    int at = 0;
    if (argc - at >= 2 && std::string(argv[at]) == "--timeout") {
        timeout = std::atoi(argv[at + 1]);
        at += 2;
    }
    if (argc - at != 2 || timeout <= 0) {
        std::fputs("usage: vtool import [--timeout SECONDS] PAGE.html|URL OUT.wzq\n", stderr);
        return 2;
    }
    const CString source = fromQString(QString::fromLocal8Bit(argv[at]));
    const bool remote = QString::fromLocal8Bit(argv[at]).contains(QStringLiteral("://"));
    const QUrl url = htmlimport::SourceUrl(source, remote);
    htmlimport::PageLoader loader;
    htmlimport::ImportRun run = htmlimport::RunImport(url, loader, CVeltranoDoc::GetImagesFolder(), timeout);
    if (!run.reachable || !run.loaded) {
        std::fprintf(stderr, "vtool: %s\n", htmlimport::kImportError);
        return 1;
    }
    if (run.result.framesFound)
        std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(htmlimport::kFramesMessage).c_str());
    CVeltranoDoc doc;
    htmlimport::FillDocument(run.result, doc);
    if (!doc.SaveToFile(fromQString(QString::fromLocal8Bit(argv[at + 1])))) {
        std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(doc.GetLastError()).c_str());
        return 1;
    }
    return 0;
}
