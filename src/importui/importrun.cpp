#include "importui/importrun.h"

#include "import/picturefetch.h"
#include "importui/pageloader.h"

namespace htmlimport {

ImportRun RunImport(const QUrl& url, PageLoader& loader, const CString& pictureFolder, int timeoutSeconds)
{
    ImportRun run;
    run.reachable = IsReachable(url, timeoutSeconds);
    if (!run.reachable)
        return run;
    QByteArray json;
    ImportedPage page;
    if (!loader.Load(url, json, timeoutSeconds) || !ParseImportedPage(json, page))
        return run;
    run.loaded = true;
    TemporaryPictureFetcher fetcher(timeoutSeconds);
    run.result = ImportPage(page, fetcher, pictureFolder);
    return run;
}

} // namespace htmlimport
