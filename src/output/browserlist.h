#pragma once
// The user's list of browsers for Preview: name and program, in the user's
// order, kept in the settings store's "Browsers" section.
#include <vector>

#include "platform/cstring.h"

class ProfileStore;

struct BrowserEntry
{
    CString name;       // as the user typed it
    CString command;    // the program to start

    friend bool operator==(const BrowserEntry&, const BrowserEntry&) = default;
};
using BrowserList = std::vector<BrowserEntry>;

inline constexpr const char* kBrowsersSection = "Browsers";

// Preview commands: the default browser, then one per list entry.
inline constexpr int ID_PREVIEW_DEFAULT_BROWSER = 32838;
inline constexpr int ID_PREVIEW_FIRST_BROWSER = 32839;
inline constexpr int ID_PREVIEW_LAST_BROWSER = 32847;   // so nine entries can be previewed

// The list in stored order; empty when the section is missing. The store
// defaults to the application's settings.
BrowserList LoadBrowserList(const ProfileStore& store);
BrowserList LoadBrowserList();

// Replaces the stored list with entries, in their order; a later entry with
// the same name (names ignore case) replaces the earlier one's command. False
// at the first value that could not be written; the list then ends there.
bool SaveBrowserList(const BrowserList& entries, ProfileStore& store);
bool SaveBrowserList(const BrowserList& entries);

// The longest name and command a browser entry may have. A longer entry is
// skipped, never cut, so that a cut command cannot start another program.
inline constexpr int kMaxBrowserName = 255;
inline constexpr int kMaxBrowserCommand = 259;

// The browsers that can be previewed, in stored order: entries with a name
// or command too long are left out, and only the first nine that remain are
// kept. Entry n is bound to ID_PREVIEW_FIRST_BROWSER + n; the Preview menu
// and the Preview command both number the browsers by this one list.
BrowserList UsableBrowsers(const ProfileStore& store);
BrowserList UsableBrowsers();

// The command of the usable browser bound to a preview command id; empty
// for the default browser, ids outside the range and ids with no entry.
CString GetBrowserCommand(int commandId, const ProfileStore& store);
CString GetBrowserCommand(int commandId);
