#pragma once
// Preview in a browser: the page is generated with the preview flag into
// the "preview" folder of the user's private temporary folder and opened in
// the default browser or in a browser of the user's list.
#include "platform/collections.h"
#include "platform/cstring.h"

class CVeltranoDoc;

// Opens pages. The default one asks the desktop; tests put a recorder in.
class CBrowserLauncher
{
public:
    virtual ~CBrowserLauncher() = default;
    // Opens the file with the desktop's default browser; false when the
    // desktop's opener is missing or reports a failure.
    virtual bool OpenDefault(const CString& file);
    // How long OpenDefault waits for the opener's answer.
    static constexpr int kOpenerWaitMs = 5000;
    // Starts program with the file as its one argument, never through a shell.
    virtual bool StartBrowser(const CString& program, const CString& file);
};

// The folder previews are written to, without a trailing separator: its
// private parent is made here, the folder itself is not. Empty when no
// private folder can be made.
CString GetPreviewFolder();

struct PreviewResult
{
    CString pagePath;       // the page file written (or attempted)
    bool opened = false;    // a browser was asked to open it
    bool defaultBrowserFailed = false;   // the default browser did not take the page
    CStringArray errors;    // what could not be written, copied or started
    CStringArray missingPictures;   // web pictures that did not arrive
};

// "The page was written to <full path of the page file>." for the messages
// that say no browser showed the page, so the user can open it by hand.
CString PreviewWrittenText(const PreviewResult& result);

// The Preview command for ids ID_PREVIEW_DEFAULT_BROWSER to
// ID_PREVIEW_LAST_BROWSER: writes the page with its files into the preview
// folder, then opens what was written, even when some file failed; only a
// page file that could not be written is not opened. An id with no browser
// entry opens nothing and reports nothing. A listed browser that does not
// start is reported with the place of the page file.
PreviewResult PreviewPage(const CVeltranoDoc& doc, int commandId, CBrowserLauncher& launcher);
PreviewResult PreviewPage(const CVeltranoDoc& doc, int commandId);
