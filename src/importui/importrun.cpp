#include "importui/importrun.h"

#include <QCoreApplication>

#include "import/picturefetch.h"
#include "importui/pageloader.h"

namespace htmlimport {

ImportRun RunImport(const QUrl& url, PageLoader& loader, const CString& pictureFolder, int timeoutSeconds)
{
    ImportRun run;
    // Windows stay painted and Cancel is heard while the network is waited for.
    const auto idle = [&loader] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return !loader.Aborted();
    };
    run.reachable = IsReachable(url, timeoutSeconds, idle);
    if (!run.reachable || loader.Aborted())
        return run;
    QByteArray json;
    ImportedPage page;
    if (!loader.Load(url, json, timeoutSeconds) || !ParseImportedPage(json, page))
        return run;
    run.loaded = true;
    TemporaryPictureFetcher fetcher(timeoutSeconds);
    fetcher.SetIdleCallback(idle);
    // Only a page read from this computer may name pictures on it.
    fetcher.SetLocalFiles(url.isLocalFile());
    run.result = ImportPage(page, fetcher, pictureFolder);
    return run;
}

} // namespace htmlimport
