#pragma once
// One import from a source to mapped page objects: reachability, the
// engine's load and walk, the mapping with its pictures.
#include <QUrl>

#include "import/htmlimporter.h"

namespace htmlimport {

class PageLoader;

struct ImportRun
{
    bool reachable = false;
    bool loaded = false;          // the page loaded and its elements were read
    ImportResult result;
};

ImportRun RunImport(const QUrl& url, PageLoader& loader, const CString& pictureFolder, int timeoutSeconds = 60);

} // namespace htmlimport
