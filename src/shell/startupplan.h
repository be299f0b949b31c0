#pragma once
// The decisions of start-up and of the page commands, kept apart from the
// windows so they can be checked on their own.
#include <QStringList>
#include <functional>

#include "platform/cstring.h"

struct StartupInputs
{
    bool mruStartup = false;
    bool showNewPage = true;
    QStringList commandLineFiles;
    CString mostRecentFile;                          // recent list entry 1, may be empty
    std::function<bool(const CString&)> fileExists;  // null: every file exists
};

struct StartupPlan
{
    QStringList filesToOpen;      // in order
    bool openBlankPage = false;
    bool dropMostRecent = false;  // the most recent entry names a file that is gone
    bool showStartupDialog = false;
};

// What opens at start:
// - MRUStartup set, no file named and a recent page: that page; when its file
//   is gone, a blank page instead and the entry is dropped, so one lost file
//   does not stop every later start.
// - MRUStartup set otherwise: the named files, or a blank page.
// - MRUStartup 0: the named files; with none, nothing, and the start-up
//   dialog when ShowNewPage is set.
StartupPlan DecideStartup(const StartupInputs& in);

// The path Clone Page saves under: the path without its extension plus
// "_clone.wzq". The extension is looked for in the file name only, so a '.'
// in a folder name does not count and a name without one still gets a new
// file instead of overwriting the original.
CString ClonePagePath(const CString& path);

// The path New from Template saves under: a chosen path without an extension
// becomes its own folder holding <name>.wzq; createFolder makes that folder.
CString TemplatePagePath(const CString& chosen, bool* needsFolder = nullptr);
