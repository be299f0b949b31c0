#pragma once
// Embedded-file records: one file carried inside an archive (templates).
#include <cstdint>
#include <vector>

#include "platform/archive.h"
#include "platform/cstring.h"

struct EmbeddedFileRecord
{
    CString name;                  // without folder; empty when no file is carried
    std::vector<uint8_t> bytes;

    // Name as CString, length as DWORD, then the bytes.
    void Write(CArchive& ar) const;
    // Reads one record. The bytes are read only when both the name and the
    // length are non-empty; the length must fit in what the archive holds.
    void Read(CArchive& ar);
    bool CarriesFile() const { return !name.IsEmpty() && !bytes.empty(); }
};

// Picture files are extracted into an "images" subfolder.
bool IsEmbeddedPictureName(const CString& name);
