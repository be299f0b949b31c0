#pragma once
// The entry points of the module veltrano_compoundfile (libgsf behind
// them), which compoundfile.cpp loads on the first read or write of a
// compound file, so that a program that never opens a page never maps
// libgsf, glib's object system and libxml2.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/compoundfile.h"

namespace compoundfile::store {

inline constexpr const char* kModule = "veltrano_compoundfile";
inline constexpr const char* kReadSymbol = "veltrano_compoundfile_read";
inline constexpr const char* kWriteSymbol = "veltrano_compoundfile_write";

// Reads the compound file in data (whose signature the caller checked) into
// *out, names as stored; returns a ReadResult. On Error, *error holds a text
// for the user.
using ReadFunction = int (*)(const uint8_t* data, size_t size, Document* out, QString* error);
// Writes doc as a compound file into *out; names must already be valid.
using WriteFunction = bool (*)(const Document* doc, std::vector<uint8_t>* out, QString* error);

// Names in a compound file compare ignoring case.
inline bool IsContentsName(const QString& name)
{
    return name.compare(QLatin1String(kContentsStream), Qt::CaseInsensitive) == 0;
}

// A name the format can store: 1 to 31 UTF-16 units, none of '/', '\', ':', '!'.
inline bool ValidName(const QString& name)
{
    if (name.isEmpty() || name.size() > 31)
        return false;
    for (QChar ch : name) {
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch == u'!')
            return false;
    }
    return true;
}

} // namespace compoundfile::store
