// vtool generate [--preview] FILE.wzq OUTDIR
// Writes the page into OUTDIR as Publish does (the page file named from the
// title and the page extension) with every file its objects need, or with
// --preview as Preview does ("preview.html" and "nolinks.html").
#include <QString>
#include <cstdio>
#include <string>

#include "model/veltranodoc.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

int RunGenerate(int argc, char** argv)
{
    bool preview = false;
    int at = 0;
    if (at < argc && std::string(argv[at]) == "--preview") {
        preview = true;
        ++at;
    }
    if (argc - at != 2) {
        std::fputs("usage: vtool generate [--preview] FILE.wzq OUTDIR\n", stderr);
        return 2;
    }
    const CString in = fromQString(QString::fromLocal8Bit(argv[at]));
    CString folder = fromQString(QString::fromLocal8Bit(argv[at + 1]));

    CVeltranoDoc doc;
    if (!doc.OnOpenDocument(in)) {
        std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(doc.GetLastError()).c_str());
        return 1;
    }
    CreateDirectoryPath(folder);
    const CString page = paths::Join(folder, preview ? CString("preview.html") : PublishPageFileName(doc));
    CStringArray errors;
    CStringArray missingPictures;
    bool written = false;
    const bool ok = GeneratePage(doc, page, preview ? PageCommand::Preview : PageCommand::Publish, FALSE, &errors,
                                 &written, &missingPictures);
    for (const CString& error : errors)
        std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(error).c_str());
    for (const CString& missing : missingPictures)
        std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(missing).c_str());
    if (written)
        std::printf("%s\n", cp1252::toUtf8(page).c_str());
    return ok ? 0 : 1;
}
