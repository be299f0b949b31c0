/*
 * Stores one named file as an archive record and reads it back, Write and Read sharing the same
 * field order.
 */
#include "model/template.h"

#include "platform/paths.h"

void EmbeddedFileRecord::Write(CArchive& ar) const
{
    // A file that cannot be recorded still writes both fields, so whatever follows in the archive
    // stays aligned for Read.
    if (name.IsEmpty() || bytes.size() > 0xFFFFFFFFu) {
        ar << CString() << static_cast<DWORD>(0);
        return;
    }
    ar << name << static_cast<DWORD>(bytes.size());
    if (!bytes.empty())
        ar.Write(bytes.data(), bytes.size());
}

void EmbeddedFileRecord::Read(CArchive& ar)
{
    DWORD length = 0;
    ar >> name >> length;
    // Clears bytes left from an earlier read before the early return.
    bytes.clear();
    if (length == 0 || name.IsEmpty())
        return;
    // Checked before allocating, so a forged length cannot exhaust memory.
    ar.CheckCount(length, 1);
    bytes.resize(length);
    ar.Read(bytes.data(), bytes.size());
}

bool IsEmbeddedPictureName(const CString& name)
{
    const CString ext = paths::Extension(name);
    return ext == "gif" || ext == "jpg" || ext == "jpeg" || ext == "bmp" || ext == "png";
}
