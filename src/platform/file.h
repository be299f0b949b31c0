#pragma once
// Byte files behind archives: an abstract CFile, an in-memory CMemFile and a
// file on disk. Errors are thrown as CFileException.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/exceptions.h"

class CFile
{
public:
    enum SeekPosition { begin = 0, current = 1, end = 2 };
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
    };

    virtual ~CFile() = default;
    // Reads up to count bytes; returns how many were read (0 at the end).
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual void Write(const void* buffer, size_t count) = 0;
    virtual uint64_t Seek(int64_t offset, SeekPosition from) = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual uint64_t GetLength() const = 0;
    virtual void SetLength(uint64_t length) = 0;
    virtual void Flush() {}
    virtual void Close() {}
    void SeekToBegin() { Seek(0, begin); }
    uint64_t SeekToEnd() { return Seek(0, end); }
};

// A growable memory file. Owns its bytes.
class CMemFile : public CFile
{
public:
    explicit CMemFile(size_t growBytes = 1024);
    CMemFile(const void* data, size_t size);
    explicit CMemFile(std::vector<uint8_t> bytes);

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t Seek(int64_t offset, SeekPosition from) override;
    uint64_t GetPosition() const override { return m_pos; }
    uint64_t GetLength() const override { return m_data.size(); }
    void SetLength(uint64_t length) override;

    const std::vector<uint8_t>& Bytes() const { return m_data; }
    std::vector<uint8_t> Detach();

private:
    std::vector<uint8_t> m_data;
    size_t m_pos = 0;
    size_t m_grow;
};

// A file on disk, opened with the framework's flags.
class CDiskFile : public CFile
{
public:
    CDiskFile();
    ~CDiskFile() override;
    // Returns false and fills *error (when given) instead of throwing.
    bool Open(const CString& path, unsigned flags, CFileException* error = nullptr);

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t Seek(int64_t offset, SeekPosition from) override;
    uint64_t GetPosition() const override;
    uint64_t GetLength() const override;
    void SetLength(uint64_t length) override;
    void Flush() override;
    void Close() override;
    const CString& GetFilePath() const { return m_path; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    CString m_path;
};

// How a file is written. Both write beside the target and rename, so the
// previous file survives any failure; only a durable write waits until the
// bytes are on the disk, which costs a disk flush per file.
enum class WriteMode {
    Durable,    // the user's own pages, templates and settings
    Regenerable // generated pages, their pictures and copies: made again at will
};

// Whole-file helpers. SaveFileAtomically writes beside the target and renames,
// so the previous file survives any failure.
bool ReadWholeFile(const CString& path, std::vector<uint8_t>& out, CString* error = nullptr);
bool SaveFileAtomically(const CString& path, const void* data, size_t size, CString* error = nullptr,
                        WriteMode mode = WriteMode::Durable);

// The one copy of a file into an output folder: every copy the program makes
// goes through it. Copies source to target, replacing an existing target. A
// target that is the source itself (the same path, another spelling of it or
// a link to it) counts as copied: replacing it would destroy the only copy.
// The copy is written beside the target and renamed, so a failure never
// leaves a half file; it is not forced to disk, as it can be made again.
// Inside an output run (COutputRun) a source already copied to the same
// target is not copied again. On failure *error says why.
bool CopyFileOverwriting(const CString& source, const CString& target, CString* error = nullptr);

// A file written in pieces: Open makes a new file with a short hidden name
// in the target's folder, Commit renames it over the target. Until Commit
// the target is untouched; a file never committed is removed. A durable
// file is forced to disk before the rename, keeps the permissions of the
// file it replaces, and a link is followed to the file it names.
class CRegenerableFile
{
public:
    explicit CRegenerableFile(const CString& path, WriteMode mode = WriteMode::Regenerable);
    ~CRegenerableFile();
    CRegenerableFile(const CRegenerableFile&) = delete;
    CRegenerableFile& operator=(const CRegenerableFile&) = delete;

    bool Open();
    bool Write(const void* data, size_t size);
    bool Commit();
    // Why the last step failed, for the user.
    const CString& ErrorText() const { return m_error; }

private:
    bool Fail(const char* what);
    void Discard();

    CString m_path;
    WriteMode m_mode;
    std::string m_target; // the file replaced at Commit, as the disk names it
    std::string m_temp;   // the new file's name on the disk while it is open
    int m_fd = -1;
    CString m_error;
};

// One output run: a page written with its files. While the outermost run is
// open (inner ones join it), the copies made into output folders are
// remembered, so a file that many objects share is copied once per run.
// Runs belong to the thread that opens them.
class COutputRun
{
public:
    COutputRun();
    ~COutputRun();
    COutputRun(const COutputRun&) = delete;
    COutputRun& operator=(const COutputRun&) = delete;

    // True when the open run has already copied source to target.
    static bool HasCopied(const CString& source, const CString& target);
    // Remembers a finished copy; does nothing outside a run.
    static void NoteCopied(const CString& source, const CString& target);
};
