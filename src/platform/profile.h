#pragma once
// A settings store standing in for the registry and the framework's profile
// files: one INI file of sections and named values.
//
// - Value order is kept as written (the browser list's order is the user's
//   order), which is why this is our own reader and writer, not QSettings.
// - Section and value names compare ignoring ASCII case and keep the
//   spelling they were first written with.
// - Every write goes to disk at once (write-through), atomically through
//   QSaveFile, so a crash never leaves half a file.
// - The file holds bytes: names and values are CStrings (Windows-1252) and
//   any byte survives. '\', line breaks and NUL are escaped as \\, \n, \r,
//   \0; in names also '=', and a leading '[', ';' or '#'; in section
//   names ']'.
// - A missing or unreadable file reads as empty; lines that are neither a
//   section, a value nor a comment are skipped.
#include <QString>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/cstring.h"

class ProfileStore
{
public:
    using Value = std::pair<CString, CString>;   // name, data

    ProfileStore() = default;
    explicit ProfileStore(const QString& filePath) { Open(filePath); }

    // Points the store at a file and reads it (missing: empty).
    void Open(const QString& filePath);
    // Reads the file again, dropping what is in memory.
    void Reload();
    QString FilePath() const;

    // The value read as a leading decimal integer (blanks, then an optional
    // sign, then digits; 0 when there are none; clamped to int); def when the
    // value is missing.
    int GetProfileInt(const CString& section, const CString& entry, int def) const;
    // The value, or def when it is missing (an empty value is not missing).
    CString GetProfileString(const CString& section, const CString& entry, const CString& def = CString()) const;
    bool HasValue(const CString& section, const CString& entry) const;

    // Writes the value (decimal) and saves; false when the file could not be saved.
    bool WriteProfileInt(const CString& section, const CString& entry, int value);
    // A null value deletes the entry, as the framework's call does.
    bool WriteProfileString(const CString& section, const CString& entry, const char* value);
    bool WriteProfileString(const CString& section, const CString& entry, const CString& value)
    {
        return WriteValue(section, entry, &value);
    }
    // Both false when there was nothing to delete or the file could not be saved.
    bool DeleteValue(const CString& section, const CString& entry);
    bool DeleteSection(const CString& section);

    // The section's values in stored order; empty when it is missing.
    std::vector<Value> EnumValues(const CString& section) const;
    bool HasSection(const CString& section) const;
    std::vector<CString> EnumSections() const;

    // Why the last save failed (empty after a success).
    QString LastError() const;

private:
    struct Section
    {
        CString name;
        std::vector<Value> values;
    };

    Section* FindSection(const CString& name);
    const Section* FindSection(const CString& name) const;
    void Parse(const std::string& bytes);
    std::string Serialize() const;
    bool WriteValue(const CString& section, const CString& entry, const CString* value);
    bool Save();

    mutable std::mutex m_mutex;
    QString m_path;
    std::vector<Section> m_sections;
    QString m_error;
};

// The application's settings: "<config folder>/Veltrano 9.ini". Follows
// VELTRANO_HOME (see userfolders.h): when the folder changes, the store is
// re-opened at the new place on the next call.
ProfileStore& AppProfile();

// The counter file "veltrano.ini" in the same folder.
ProfileStore& CounterProfile();
