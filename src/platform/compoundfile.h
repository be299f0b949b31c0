#pragma once
// Compound (OLE structured storage) files, the container of a project file.
// The page lives in the root stream "Contents"; every other stream and
// storage (embedded objects' storages, for instance) is read into a tree and
// written back unchanged, so a file saves back whole.
#include <QString>
#include <cstdint>
#include <vector>

namespace compoundfile {

// The name of the root stream that holds the document's archive.
inline constexpr const char* kContentsStream = "Contents";

// One stream or storage below the root.
struct Entry
{
    QString name;                    // up to 31 UTF-16 units, no '/', '\', ':' or '!'
    bool isStorage = false;
    std::vector<uint8_t> data;       // a stream's bytes
    std::vector<Entry> children;     // a storage's entries
    uint8_t classId[16] = {};        // a storage's class id (zero when none)
};

struct Document
{
    bool hasContents = false;        // a file without "Contents" reads with this false
    std::vector<uint8_t> contents;   // the root stream "Contents"
    std::vector<Entry> others;       // every other root entry, in file order
    uint8_t rootClassId[16] = {};
    // Entries whose names Write would refuse (empty, too long, holding a
    // separator, equal to another ignoring case, a second "Contents") are
    // renamed on read so that the page saves again; one line per rename,
    // "old path" -> "new path", for telling the user.
    std::vector<QString> renamed;
};

enum class ReadResult {
    Ok,
    NotCompound,   // readable, but not a compound file: the caller may take the whole file as Contents
    Error,         // missing, unreadable, too large or a damaged compound file
};

// Reads a compound file. On Error, *error (when given) holds a text for the user.
// Names that could not be written back are renamed (see Document::renamed).
ReadResult Read(const QString& path, Document& out, QString* error = nullptr);
// The same, from bytes already in memory.
ReadResult ReadBytes(const std::vector<uint8_t>& bytes, Document& out, QString* error = nullptr);

// Writes the document as a compound file: the stream "Contents" plus the
// kept entries. Atomic: the file is written beside the target and renamed
// over it, so the previous file survives any failure. Names compare ignoring
// case, so two entries of one storage with the same name, or a kept root
// entry named "Contents", are refused.
bool Write(const QString& path, const Document& doc, QString* error = nullptr);
// The same, into memory.
bool WriteBytes(const Document& doc, std::vector<uint8_t>& out, QString* error = nullptr);

// Renames, in place, the entries of a storage (and those below) whose names
// Write would refuse, as Read does; one line per rename in *log when given.
// For storages that reach a document by other roads than Read.
void RepairStorageNames(std::vector<Entry>& entries, std::vector<QString>* log = nullptr);

// True when the bytes start with the compound-file signature.
bool HasSignature(const uint8_t* data, size_t size);

} // namespace compoundfile
