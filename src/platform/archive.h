#pragma once
// CArchive: the framework's binary archive format, byte for byte.
//
// Values are little-endian. Strings carry a length prefix (see operator<<).
// Objects are framed with class tags: the first object of a class writes
// 0xFFFF, its schema, its name; later ones the class's index. Classes and
// objects share one index sequence starting at 1.
//
// A loading archive never reads past its data and never allocates from a
// length it has not checked against the bytes that remain: a truncated or
// hostile stream ends in a CArchiveException.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/object.h"
#include "platform/wintypes.h"

class CArchive
{
public:
    enum Mode { store = 0, load = 1 };

    // The archive takes bytes from (or gives them to) file through a buffer of
    // bufferSize bytes; the file must outlive the archive and should not be
    // used directly until the archive is flushed or closed.
    CArchive(CFile* file, Mode mode, int bufferSize = 4096);
    // Flushes a storing archive that was not closed, swallowing write errors:
    // call Close() to learn about them.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    CFile* GetFile() const { return m_file; }
    // Storing: writes what is buffered to the file. Loading: gives the bytes
    // read ahead back to the file (seeks back), so the file position is the
    // archive's. The file stays open either way.
    void Flush();
    // Flushes and detaches from the file; later calls throw.
    void Close();

    // The document being read or written; set by the document's own record.
    CObject* m_pDocument = nullptr;

    // Raw bytes.
    void Write(const void* data, size_t count)
    {
        if (static_cast<size_t>(m_wend - m_wcur) >= count) {
            if (count)
                std::memcpy(m_wcur, data, count);
            m_wcur += count;
        } else {
            writeSlow(data, count);
        }
    }
    // Reads exactly count bytes or throws endOfFile.
    void Read(void* data, size_t count)
    {
        if (static_cast<size_t>(m_rend - m_rcur) >= count) {
            if (count)
                std::memcpy(data, m_rcur, count);
            m_rcur += count;
        } else {
            readSlow(data, count);
        }
    }
    // Bytes left in the underlying file from the current read position.
    uint64_t BytesRemaining() const;

    CArchive& operator<<(BYTE v) { return put(v); }
    CArchive& operator<<(WORD v) { return put(v); }
    CArchive& operator<<(DWORD v) { return put(v); }
    CArchive& operator<<(int v) { return put(v); }          // also BOOL and LONG: 4 bytes
    CArchive& operator<<(short v) { return put(v); }
    CArchive& operator<<(char v) { return put(v); }
    CArchive& operator<<(float v) { return put(v); }
    CArchive& operator<<(double v) { return put(v); }
    CArchive& operator<<(long long v) { return put(v); }
    CArchive& operator<<(long) = delete;  // 8 bytes here, 4 in the file format: say LONG or long long
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const char* s) { return *this << CString(s); }
    CArchive& operator<<(bool) = delete;  // the format has no bool: say BOOL, BYTE or DWORD

    CArchive& operator>>(BYTE& v) { return get(v); }
    CArchive& operator>>(WORD& v) { return get(v); }
    CArchive& operator>>(DWORD& v) { return get(v); }
    CArchive& operator>>(int& v) { return get(v); }
    CArchive& operator>>(short& v) { return get(v); }
    CArchive& operator>>(char& v) { return get(v); }
    CArchive& operator>>(float& v) { return get(v); }
    CArchive& operator>>(double& v) { return get(v); }
    CArchive& operator>>(long long& v) { return get(v); }
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(CString& s);
    CArchive& operator>>(bool&) = delete;

    // Array and list counts: WORD below 0xFFFF, else 0xFFFF and a DWORD.
    void WriteCount(DWORD count);
    DWORD ReadCount();
    // Throws endOfFile when count elements of at least minBytesEach cannot
    // fit in what remains, so a reader can size containers safely. A
    // minBytesEach of 0 counts as 1.
    void CheckCount(uint64_t count, uint64_t minBytesEach) const;

    // Object framing.
    void WriteObject(const CObject* obj);            // null writes WORD 0
    // Reads one framed object. When required is given, the class must derive
    // from it (otherwise badClass). Back references to objects already read
    // are refused with badIndex unless allowed, because they would give one
    // object two owners. The caller owns the object returned; when reading
    // the object's own record fails, the object is deleted before the
    // exception leaves.
    CObject* ReadObject(const CRuntimeClass* required = nullptr);
    void WriteClass(const CRuntimeClass* cls);
    // Reads a class tag (a new class record or a reference to a class read
    // before). *schema receives the schema number of the class.
    const CRuntimeClass* ReadClass(const CRuntimeClass* required = nullptr, UINT* schema = nullptr);

    // Limits the classes ReadObject may create (a whitelist); empty allows
    // every registered class. ReadClass itself is not limited (the document
    // reads its own class record with it).
    void SetAllowedClasses(std::set<const CRuntimeClass*> allowed);
    void SetAllowObjectBackReferences(bool allow) { m_allowBackRefs = allow; }

    // Name used in error texts.
    CString m_strFileName;

private:
    template <typename T>
    static T swapLE(T v)
    {
        if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
            unsigned char b[sizeof(T)];
            std::memcpy(b, &v, sizeof(T));
            for (size_t i = 0; i < sizeof(T) / 2; ++i)
                std::swap(b[i], b[sizeof(T) - 1 - i]);
            std::memcpy(&v, b, sizeof(T));
        }
        return v;
    }
    template <typename T>
    CArchive& put(T v)
    {
        v = swapLE(v);
        Write(&v, sizeof(T));
        return *this;
    }
    template <typename T>
    CArchive& get(T& v)
    {
        Read(&v, sizeof(T));
        v = swapLE(v);
        return *this;
    }

    [[noreturn]] void fail(CArchiveException::Cause cause) const;
    void writeSlow(const void* data, size_t count);
    void readSlow(void* data, size_t count);
    // Loading: refills the buffer; returns false at the end of the file.
    bool refill();
    void flushBuffer();
    DWORD readStringLength(bool& wide);
    // Reads a tag word (and the DWORD of the big form); returns the tag in
    // the framework's 32-bit form (class references carry 0x80000000).
    DWORD readTag(WORD& word);
    const CRuntimeClass* loadNewClass(UINT& schema);
    DWORD mapLoaded(const CRuntimeClass* cls, CObject* obj, bool isObject);
    const CRuntimeClass* loadedClass(DWORD index) const;
    void checkLoading() const;
    void checkMapRoom() const;

    CFile* m_file;
    Mode m_mode;
    bool m_closed = false;
    std::vector<uint8_t> m_buf;
    // Loading: the unread bytes of the buffer. Null while storing.
    const uint8_t* m_rcur = nullptr;
    const uint8_t* m_rend = nullptr;
    // Storing: the free room of the buffer. Null while loading.
    uint8_t* m_wcur = nullptr;
    uint8_t* m_wend = nullptr;
    bool m_allowBackRefs = false;
    std::set<const CRuntimeClass*> m_allowed;

    // Storing: index of each class and object written. Loading: what each
    // index stands for (entry 0 is unused).
    struct Entry { const CRuntimeClass* cls = nullptr; CObject* obj = nullptr; bool isObject = false; };
    std::vector<Entry> m_loadMap;
    std::unordered_map<const void*, DWORD> m_storeMap;
    DWORD m_mapCount = 1;
};

// Helpers for the common record shapes.
void SerializeStringArray(CArchive& ar, CStringArray& a);
void SerializeDWordArray(CArchive& ar, CDWordArray& a);
