// A page opened, generated as Preview does and written into a publish
// folder as Publish does (the folder that would be uploaded): every file
// the page writes must land in the folder it was asked to write, however its
// names and paths were crafted; the input file itself must survive.
#include <QDir>
#include <QFile>
#include <cstdint>
#include <vector>

#include "fuzzenv.h"
#include "model/veltranodoc.h"
#include "output/pagecommands.h"
#include "output/publishcommand.h"
#include "outputwatch.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace {

QString gHome;
QString gWork;   // holds the page file; the preview goes to its "site" folder
QSet<QString> gBefore;

void Run(const std::vector<uint8_t>& record, bool check)
{
    CVeltranoDoc doc;
    if (!doc.LoadFromBytes(record))
        return;
    // The page is where the user keeps it: pictures named relative to it are
    // looked for beside it.
    const QString pageFile = gWork + QStringLiteral("/page.wzq");
    doc.SetPathName(paths::FromDiskPath(pageFile));
    const QString site = gWork + QStringLiteral("/site");
    QDir().mkpath(site);
    CStringArray errors;
    GeneratePage(doc, paths::FromDiskPath(site + QStringLiteral("/preview.html")), PageCommand::Preview, FALSE,
                 &errors);
    const PublishFolder published = WritePublishFolder(doc, FALSE);
    const QString publishFolder = paths::ToDiskPath(published.folder);
    if (check) {
        // Besides the two output folders only the program's own folders may
        // gain files: its settings, its data and its private temporary folder.
        outputwatch::Check(gHome, gBefore,
                           {site, publishFolder, userfolders::ConfigFolder(), userfolders::DataFolder(),
                            userfolders::PrivateTempFolder()});
        if (!QFile::exists(pageFile))
            fuzzenv::Broken("the page file was removed");
    }
    QDir(site).removeRecursively();
    if (!publishFolder.isEmpty())
        QDir(publishFolder).removeRecursively();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Start(argc, argv);
    gHome = QDir::cleanPath(qEnvironmentVariable(userfolders::kHomeVariable));
    gWork = gHome + QStringLiteral("/a/b/c/d");
    QDir().mkpath(gWork);
    QFile page(gWork + QStringLiteral("/page.wzq"));
    if (!page.open(QIODevice::WriteOnly) || page.write("the page's own file") <= 0)
        fuzzenv::Broken("cannot write the page file");
    page.close();
    // An empty page first, so that the folders and settings every run makes
    // (the temporary folder, the preview's private folder) count as there.
    CVeltranoDoc empty;
    Run(empty.SaveToBytes(), false);
    gBefore = outputwatch::List(gHome);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record;
    if (!fuzzenv::PageRecord(data, size, record))
        return 0;
    Run(record, true);
    return 0;
}
