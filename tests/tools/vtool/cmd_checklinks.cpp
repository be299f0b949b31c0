// vtool checklinks [--timeout SECONDS] FILE.wzq
// Lists every link of the page's objects and checks it as the Verify Links
// dialog does: one tab-separated line per link with the object's kind and
// name, the address and the result. Exit status 0 when every link was
// validated, 3 when one was not, 1 when the page cannot be read.
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "net/httpclient.h"
#include "output/linkcheck.h"
#include "platform/cp1252.h"

int RunCheckLinks(int argc, char** argv)
{
    int timeout = 15;
    int at = 0;
    if (argc - at >= 2 && std::string(argv[at]) == "--timeout") {
        timeout = std::atoi(argv[at + 1]);
        at += 2;
    }
    if (argc - at != 1 || timeout <= 0) {
        std::fputs("usage: vtool checklinks [--timeout SECONDS] FILE.wzq\n", stderr);
        return 2;
    }
    CVeltranoDoc doc;
    if (!doc.OnOpenDocument(fromQString(QString::fromLocal8Bit(argv[at])))) {
        std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(doc.GetLastError()).c_str());
        return 1;
    }
    linkcheck::Context context = linkcheck::ContextFor(&doc);
    context.timeoutSeconds = timeout;
    net::HttpClient client;
    bool allValid = true;
    for (const PageLink& row : linkcheck::CollectLinks(&doc)) {
        const CString result = linkcheck::CheckLink(row.link, context, client);
        allValid = allValid && result == CString(linkcheck::kValidated);
        std::printf("%s %s\t%s\t%s\n", cp1252::toUtf8(row.caption).c_str(),
                    cp1252::toUtf8(row.object->GetName()).c_str(), cp1252::toUtf8(row.link).c_str(),
                    cp1252::toUtf8(result).c_str());
    }
    return allValid ? 0 : 3;
}
