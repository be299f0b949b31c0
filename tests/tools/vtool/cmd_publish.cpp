// vtool publish FILE.wzq ftp://USER@HOST:PORT/FOLDER [--active]
// Publishes the page as the Publish command does, without a window: the page
// and its files are written into a publish folder and uploaded by the same
// run as the "Publishing..." dialog. The password comes from the environment
// variable VELTRANO_FTP_PASSWORD, never from the command line. Prints each
// log line and the result; exits 1 when the publish failed.
#include <QByteArray>
#include <QDateTime>
#include <QUrl>
#include <cstdio>
#include <string>

#include "model/veltranodoc.h"
#include "output/publishcommand.h"
#include "output/publishlog.h"
#include "output/publishrun.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace {

class PrintingObserver : public CPublishObserver
{
public:
    void OnLogLine(const CString& message) override
    {
        CString line = CPublishLog::FormatLine(QDateTime::currentDateTime(), message);
        line.Remove('\r');
        std::fputs(cp1252::toUtf8(line).c_str(), stdout);
        std::fflush(stdout);
    }
};

int Usage()
{
    std::fputs("usage: vtool publish FILE.wzq ftp://USER@HOST:PORT/FOLDER [--active]\n"
               "       (the password is read from VELTRANO_FTP_PASSWORD)\n",
               stderr);
    return 2;
}

// The target from the address; false when it is not a usable ftp:// address.
bool ParseTarget(const QString& text, CPublishLocation& target)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("ftp") || url.host().isEmpty() || url.userName().isEmpty() ||
        !url.password().isEmpty())
        return false;
    target.m_nKind = CPublishLocation::kRemoteFtp;
    target.m_strHost = fromQString(url.host());
    target.m_strUser = fromQString(url.userName(QUrl::FullyDecoded));
    target.m_nPort = url.port(21);
    QString folder = url.path(QUrl::FullyDecoded);
    while (folder.startsWith(QLatin1Char('/')))
        folder.remove(0, 1);
    target.m_strFolder = fromQString(folder);
    target.m_bPassive = TRUE;
    return true;
}

} // namespace

int RunPublish(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
        return Usage();
    CPublishLocation target;
    if (!ParseTarget(QString::fromLocal8Bit(argv[1]), target)) {
        std::fputs("vtool: the target must be ftp://USER@HOST[:PORT][/FOLDER], without a password\n", stderr);
        return 2;
    }
    if (argc == 3) {
        if (std::string(argv[2]) != "--active")
            return Usage();
        target.m_bPassive = FALSE;
    }
    target.m_strPassword = fromQString(qEnvironmentVariable("VELTRANO_FTP_PASSWORD"));

    CVeltranoDoc doc;
    if (!doc.OnOpenDocument(fromQString(QString::fromLocal8Bit(argv[0])))) {
        std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(doc.GetLastError()).c_str());
        return 1;
    }
    if (IsUnsavedTitle(doc.GetTitle())) {
        std::fprintf(stderr, "vtool: %s\n", kSaveBeforePublishText);
        return 1;
    }
    const PublishFolder folder = WritePublishFolder(doc, FALSE);
    if (folder.folder.IsEmpty()) {
        for (const CString& error : folder.errors)
            std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(error).c_str());
        return 1;
    }
    for (const CString& missing : folder.missingPictures)
        std::fprintf(stderr, "vtool: %s\n", cp1252::toUtf8(missing).c_str());
    CPublishRun run(target, folder.folder);
    run.SetOptions(PublishRunOptions::FromProfile());
    run.SetMissingFiles(folder.errors);
    run.SetNotes(folder.notes);
    PrintingObserver observer;
    const PublishResult result = run.Run(observer);
    std::printf("%s\n", cp1252::toUtf8(result.Text()).c_str());
    return result.Succeeded() ? 0 : 1;
}
