/*
 * Keeps the list in memory and the profile store in step: ReadList fills it, and Add and Remove
 * write every change back at once. ReadList has to come first, since WriteList replaces the stored
 * entries with what memory holds.
 */
#include "shell/recentfilelist.h"

#include "platform/paths.h"
#include "platform/profile.h"

void CRecentFileList::ReadList()
{
    m_files.clear();
    for (int i = 1; i <= kSize; ++i) {
        // Empty entries are skipped and later ones move up: File1 and File3 alone become entries 0
        // and 1.
        const CString path = m_store.GetProfileString(kSection, CString::Formatted("File%d", i), "");
        if (!path.IsEmpty())
            m_files.push_back(path);
    }
}

void CRecentFileList::WriteList()
{
    for (int i = 1; i <= kSize; ++i) {
        const CString name = CString::Formatted("File%d", i);
        // Slots past the end are deleted, or a shortened list would regain old paths at the next
        // ReadList.
        if (i <= GetSize())
            m_store.WriteProfileString(kSection, name, m_files[static_cast<size_t>(i - 1)]);
        else if (m_store.HasValue(kSection, name))
            m_store.DeleteValue(kSection, name);
    }
}

void CRecentFileList::Add(const CString& path)
{
    if (path.IsEmpty())
        return;
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (paths::EqualNoCase(m_files[i], path)) {
            m_files.erase(m_files.begin() + static_cast<long>(i));
            break;
        }
    }
    m_files.insert(m_files.begin(), path);
    if (GetSize() > kSize)
        m_files.resize(kSize);
    WriteList();
}

void CRecentFileList::Remove(int n)
{
    if (n < 0 || n >= GetSize())
        return;
    m_files.erase(m_files.begin() + n);
    WriteList();
}
