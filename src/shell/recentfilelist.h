#pragma once
// The recent-file list: four paths, the most recent first, kept in section
// "Recent File List" as "File1" to "File4" and written whenever it changes.
#include <vector>

#include "platform/cstring.h"

class ProfileStore;

class CRecentFileList
{
public:
    static constexpr int kSize = 4;
    static constexpr const char* kSection = "Recent File List";

    explicit CRecentFileList(ProfileStore& store) : m_store(store) {}

    void ReadList();
    void WriteList();

    int GetSize() const { return static_cast<int>(m_files.size()); }
    // Entry n from 0, or empty.
    CString operator[](int n) const { return n >= 0 && n < GetSize() ? m_files[static_cast<size_t>(n)] : CString(); }
    // Moves the path to the front (an existing entry compares ignoring case).
    void Add(const CString& path);
    void Remove(int n);

private:
    ProfileStore& m_store;
    std::vector<CString> m_files;
};
