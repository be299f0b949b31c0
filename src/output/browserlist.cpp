/*
 * Keeps the browser list in a profile store and maps preview command ids to its entries.
 * UsableBrowsers filters the loaded list afresh on each call, and GetBrowserCommand indexes the
 * result, so ids follow the settings as they stand. The overloads without a store pass
 * AppProfile().
 */
#include "output/browserlist.h"

#include <utility>

#include "platform/profile.h"

BrowserList LoadBrowserList(const ProfileStore& store)
{
    BrowserList list;
    for (const auto& [name, command] : store.EnumValues(kBrowsersSection))
        list.push_back({name, command});
    return list;
}

BrowserList LoadBrowserList()
{
    return LoadBrowserList(AppProfile());
}

bool SaveBrowserList(const BrowserList& entries, ProfileStore& store)
{
    // Values are deleted one by one so that the section stays, empty, when
    // the list is.
    for (const auto& value : store.EnumValues(kBrowsersSection))
        store.DeleteValue(kBrowsersSection, value.first);
    // An old value that could not be deleted would mix with the new entries, so nothing is written
    // then.
    if (!store.EnumValues(kBrowsersSection).empty())
        return false;
    for (const BrowserEntry& entry : entries)
        if (!store.WriteProfileString(kBrowsersSection, entry.name, entry.command))
            return false;
    return true;
}

bool SaveBrowserList(const BrowserList& entries)
{
    return SaveBrowserList(entries, AppProfile());
}

BrowserList UsableBrowsers(const ProfileStore& store)
{
    // Both ends count: 32847 - 32839 + 1 = 9.
    constexpr size_t kSlots = ID_PREVIEW_LAST_BROWSER - ID_PREVIEW_FIRST_BROWSER + 1;
    BrowserList usable;
    for (BrowserEntry& entry : LoadBrowserList(store)) {
        if (usable.size() == kSlots)
            break;
        // A skipped entry takes no slot: if the second of three is too long, the third gets index
        // 1.
        if (entry.name.GetLength() > kMaxBrowserName || entry.command.GetLength() > kMaxBrowserCommand)
            continue;
        usable.push_back(std::move(entry));
    }
    return usable;
}

BrowserList UsableBrowsers()
{
    return UsableBrowsers(AppProfile());
}

CString GetBrowserCommand(int commandId, const ProfileStore& store)
{
    if (commandId < ID_PREVIEW_FIRST_BROWSER || commandId > ID_PREVIEW_LAST_BROWSER)
        return CString();
    const BrowserList usable = UsableBrowsers(store);
    // Id 32841 gives index 2, which is past the end when only two browsers are usable.
    const auto index = static_cast<size_t>(commandId - ID_PREVIEW_FIRST_BROWSER);
    return index < usable.size() ? usable[index].command : CString();
}

CString GetBrowserCommand(int commandId)
{
    return GetBrowserCommand(commandId, AppProfile());
}
