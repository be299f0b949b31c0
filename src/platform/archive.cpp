/*
 * Writes or reads numbers, strings and whole objects through a buffer over a CFile, in one
 * direction per archive. Objects and classes share one numbering: each takes the next index when
 * it is first written, and loading repeats the same steps, so a later mention is just that index.
 * Any change to the order of these steps must be made on both sides. The string and array readers
 * check a stored length against the bytes left before they take memory for it. Bad data ends in a
 * CArchiveException.
 */
#include "platform/archive.h"
#include "platform/archivelimits.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/cp1252.h"

namespace {

// The word that starts an object or class entry: 0 is null, 0xFFFF a new class, 1 to 0x7FFE the
// index of an object, and a set top bit marks the index of a class. 0x7FFF says that a DWORD with
// the full index follows, in which bit 31 marks a class.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
constexpr size_t kMaxClassName = 64;   // a stored name of this length or more is refused

} // namespace

CArchive::CArchive(CFile* file, Mode mode, int bufferSize) : m_file(file), m_mode(mode)
{
    if (file == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException);
    // A smaller size is raised to 64 bytes; a negative one would otherwise turn into a huge
    // size_t.
    m_buf.resize(static_cast<size_t>(std::max(bufferSize, 64)));
    if (mode == store) {
        m_wcur = m_buf.data();
        m_wend = m_buf.data() + m_buf.size();
    } else {
        m_rcur = m_rend = m_buf.data();
        m_loadMap.reserve(64);
        m_loadMap.push_back(Entry{});   // index 0 stands for the null object
    }
}

CArchive::~CArchive()
{
    if (m_closed)
        return;
    try {
        Flush();
    } catch (...) {
        // A destructor cannot report; Close() does.
    }
}

void CArchive::fail(CArchiveException::Cause cause) const
{
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::checkLoading() const
{
    if (m_closed)
        fail(CArchiveException::genericException);
    if (m_mode != load)
        fail(CArchiveException::writeOnly);
}

void CArchive::Flush()
{
    if (m_closed)
        return;
    if (m_mode == store) {
        flushBuffer();
    } else {
        // The file is ahead of the reader by the unread part. With 4096 bytes buffered and 100
        // taken it seeks back 3996, so the next user of the file goes on where the reader stopped.
        auto unread = static_cast<int64_t>(m_rend - m_rcur);
        m_rcur = m_rend = m_buf.data();
        if (unread > 0)
            m_file->Seek(-unread, CFile::current);
    }
}

void CArchive::Close()
{
    if (m_closed)
        return;
    Flush();
    // Set after the flush: if that throws, the archive still counts as open and the destructor
    // tries once more. The file is let go below but not closed.
    m_closed = true;
    m_rcur = m_rend = nullptr;
    m_wcur = m_wend = nullptr;
    m_file = nullptr;
}

void CArchive::flushBuffer()
{
    size_t n = static_cast<size_t>(m_wcur - m_buf.data());
    if (n > 0) {
        m_file->Write(m_buf.data(), n);
        m_wcur = m_buf.data();
    }
}

void CArchive::writeSlow(const void* data, size_t count)
{
    if (m_closed)
        fail(CArchiveException::genericException);
    if (m_mode != store)
        fail(CArchiveException::readOnly);
    // Buffered bytes go out first to keep the order in the file. Afterwards the whole buffer is
    // free, so a block smaller than it fits.
    flushBuffer();
    if (count >= m_buf.size()) {
        m_file->Write(data, count);
    } else {
        std::memcpy(m_wcur, data, count);
        m_wcur += count;
    }
}

// Moves the unread rest to the front and reads behind it, so an item that straddles two reads ends
// up in one piece. On false the file gave nothing more, and the rest is still there.
bool CArchive::refill()
{
    size_t rest = static_cast<size_t>(m_rend - m_rcur);
    uint8_t* base = m_buf.data();
    if (rest > 0 && m_rcur != base)
        std::memmove(base, m_rcur, rest);
    m_rcur = base;
    m_rend = base + rest;
    size_t n = m_file->Read(base + rest, m_buf.size() - rest);
    m_rend += n;
    return n > 0;
}

void CArchive::readSlow(void* data, size_t count)
{
    checkLoading();
    auto* out = static_cast<uint8_t*>(data);
    size_t have = static_cast<size_t>(m_rend - m_rcur);
    // The buffer can hold no more than count bytes in this branch, so copying all that is buffered
    // cannot run past the caller's block.
    if (count >= m_buf.size()) {
        // Large blocks go straight from the file to their place.
        std::memcpy(out, m_rcur, have);
        m_rcur = m_rend = m_buf.data();
        out += have;
        count -= have;
        while (count > 0) {
            size_t n = m_file->Read(out, count);
            if (n == 0)
                fail(CArchiveException::endOfFile);
            out += n;
            count -= n;
        }
        return;
    }
    // One read may give less than asked, so refilling repeats until the item is whole. As count is
    // below the buffer's size, there is room for it.
    while (static_cast<size_t>(m_rend - m_rcur) < count)
        if (!refill())
            fail(CArchiveException::endOfFile);
    std::memcpy(out, m_rcur, count);
    m_rcur += count;
}

uint64_t CArchive::BytesRemaining() const
{
    if (m_closed || m_mode != load)
        return 0;
    // The file's position is already past the buffered bytes, so they are added: length 1000,
    // position 600 and 50 unread give 450. A position behind the end counts as nothing left
    // instead of wrapping around.
    uint64_t buffered = static_cast<uint64_t>(m_rend - m_rcur);
    uint64_t length = m_file->GetLength();
    uint64_t pos = m_file->GetPosition();
    return buffered + (length > pos ? length - pos : 0);
}

// Meant to be called before memory is taken: 1000 entries of at least 4 bytes need 4000, and with
// fewer left the count is refused. A minimum of 0 is treated as 1.
void CArchive::CheckCount(uint64_t count, uint64_t minBytesEach) const
{
    if (m_mode != load || count == 0)
        return;
    if (minBytesEach == 0)
        minBytesEach = 1;
    // Tested by division, since the product itself could overflow and make a huge count look
    // small.
    if (count > UINT64_MAX / minBytesEach)
        fail(CArchiveException::endOfFile);
    uint64_t need = count * minBytesEach;
    if (need <= static_cast<uint64_t>(m_rend - m_rcur))
        return;   // already buffered: no need to ask the file
    if (need > BytesRemaining())
        fail(CArchiveException::endOfFile);
}

void CheckArchiveLimit(const CArchive& ar, uint64_t count, uint64_t max, const char* tooMany)
{
    // The caller's own limit, reported with the caller's text; when storing nothing is checked.
    if (ar.IsLoading() && count > max)
        throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName, tooMany);
}

// ---------------------------------------------------------------- strings

CArchive& CArchive::operator<<(const CString& s)
{
    // Lengths up to 254 take one byte, up to 65533 three, and longer ones seven: 300 is written as
    // 0xFF and the WORD 300. 0xFFFE is kept out of the WORD form because the reader takes it as
    // the mark of 2-byte text.
    size_t len = static_cast<size_t>(s.GetLength());
    if (len < 255) {
        *this << static_cast<BYTE>(len);
    } else if (len < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(len);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(len);
    }
    Write(s.c_str(), len);
    return *this;
}

// Returns characters, not bytes; wide tells the caller to double them. The highest value of each
// form says that a longer form follows.
DWORD CArchive::readStringLength(bool& wide)
{
    wide = false;
    BYTE b;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    *this >> w;
    if (w == 0xFFFE) {
        // A string of 2-byte characters; its own length prefix follows.
        wide = true;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    if (d < 0xFFFFFFFF)
        return d;
    // The 64-bit form: no text we could hold is that long.
    fail(CArchiveException::endOfFile);
}

CArchive& CArchive::operator>>(CString& s)
{
    checkLoading();
    bool wide;
    DWORD len = readStringLength(wide);
    // Multiplied in 64 bits, so a wide length near the DWORD's limit does not wrap.
    uint64_t bytes = wide ? uint64_t(len) * 2 : uint64_t(len);
    // Comes before the resize, so a damaged length cannot claim memory for text that the file does
    // not hold.
    CheckCount(bytes, 1);
    if (len > static_cast<DWORD>(INT_MAX))
        fail(CArchiveException::endOfFile);
    if (!wide) {
        std::string& str = s.str();
        str.resize(len);
        Read(str.data(), len);
        return *this;
    }
    std::u16string text(len, u'\0');
    Read(text.data(), bytes);
    // The characters are stored with the low byte first, so a big-endian machine has to swap them.
    if constexpr (std::endian::native == std::endian::big)
        for (auto& ch : text)
            ch = swapLE(ch);
    s = cp1252::fromUtf16(text);
    return *this;
}

// ---------------------------------------------------------------- counts

void CArchive::WriteCount(DWORD count)
{
    // 65534 takes one WORD. 65535 is itself the mark of the long form, so it is written as the
    // mark and a DWORD, six bytes.
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << static_cast<WORD>(0xFFFF) << count;
    }
}

DWORD CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    return d;
}

// ---------------------------------------------------------------- object framing

void CArchive::checkMapRoom() const
{
    // Keeps indexes below bit 31, which marks a class in the long form.
    if (m_mapCount >= kMaxMapCount)
        fail(CArchiveException::badIndex);
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    if (m_mode != store || m_closed)
        fail(m_closed ? CArchiveException::genericException : CArchiveException::readOnly);
    if (cls == nullptr || cls->m_wSchema == 0xFFFF || cls->m_lpszClassName == nullptr)
        fail(CArchiveException::badClass);
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        DWORD index = it->second;
        // Index 5 becomes 0x8005. The largest short index, 0x7FFE, becomes 0xFFFE, so the word
        // never equals the new-class mark 0xFFFF.
        if (index < kBigObjectTag)
            *this << static_cast<WORD>(kClassTag | index);
        else
            *this << kBigObjectTag << static_cast<DWORD>(kBigClassTag | index);
        return;
    }
    size_t nameLength = std::strlen(cls->m_lpszClassName);
    if (nameLength >= kMaxClassName)
        fail(CArchiveException::badClass);   // no reader would take it back
    checkMapRoom();
    *this << kNewClassTag << static_cast<WORD>(cls->m_wSchema) << static_cast<WORD>(nameLength);
    Write(cls->m_lpszClassName, nameLength);
    // The class takes its index here and the object that follows takes the next one, the same
    // order as in loadNewClass and ReadObject.
    m_storeMap.emplace(cls, m_mapCount++);
}

void CArchive::WriteObject(const CObject* obj)
{
    if (m_mode != store || m_closed)
        fail(m_closed ? CArchiveException::genericException : CArchiveException::readOnly);
    if (obj == nullptr) {
        *this << kNullTag;
        return;
    }
    // Objects are known by their address, so they must stay alive until storing is done; a new
    // object at a freed address would be written as a mention of the old one.
    auto it = m_storeMap.find(obj);
    if (it != m_storeMap.end()) {
        DWORD index = it->second;
        if (index < kBigObjectTag)
            *this << static_cast<WORD>(index);
        else
            *this << kBigObjectTag << index;
        return;
    }
    WriteClass(obj->GetRuntimeClass());
    checkMapRoom();
    // Entered before Serialize, so an object that refers back to itself, directly or through
    // others, is written as an index and does not recurse forever.
    m_storeMap.emplace(obj, m_mapCount++);
    const_cast<CObject*>(obj)->Serialize(*this);
}

// Brings the short and long forms to one shape: 0x8005 gives 0x80000005 and 5 stays 5. For 0xFFFF
// the result has no meaning, so callers test word for the new-class mark first.
DWORD CArchive::readTag(WORD& word)
{
    *this >> word;
    if (word == kBigObjectTag) {
        DWORD big;
        *this >> big;
        return big;
    }
    return (DWORD(word & kClassTag) << 16) | DWORD(word & ~kClassTag);
}

DWORD CArchive::mapLoaded(const CRuntimeClass* cls, CObject* obj, bool isObject)
{
    // The entry's position in m_loadMap must equal the returned index, so adding an entry and
    // counting go together. The map does not own the object.
    checkMapRoom();
    m_loadMap.push_back(Entry{cls, obj, isObject});
    return m_mapCount++;
}

const CRuntimeClass* CArchive::loadNewClass(UINT& schema)
{
    WORD storedSchema, nameLength;
    *this >> storedSchema >> nameLength;
    // A name below 64 characters leaves room for the closing zero in the array.
    if (nameLength >= kMaxClassName)
        fail(CArchiveException::badClass);
    char name[kMaxClassName];
    Read(name, nameLength);
    name[nameLength] = '\0';
    if (std::strlen(name) != nameLength)
        fail(CArchiveException::badClass);   // a zero byte inside the name
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    if (cls == nullptr || cls->m_wSchema == 0xFFFF)
        fail(CArchiveException::badClass);
    // Only the schema that the class has now is accepted; there is no reading of records with
    // another number.
    if (cls->m_wSchema != storedSchema)
        fail(CArchiveException::badSchema);
    mapLoaded(cls, nullptr, false);
    schema = storedSchema;
    return cls;
}

const CRuntimeClass* CArchive::loadedClass(DWORD index) const
{
    // A damaged file may name the null entry, an object or an index not yet given, so each of
    // these is refused.
    if (index == 0 || index >= m_loadMap.size() || m_loadMap[index].isObject || m_loadMap[index].cls == nullptr)
        fail(CArchiveException::badIndex);
    return m_loadMap[index].cls;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* required, UINT* schema)
{
    checkLoading();
    WORD word;
    DWORD tag = readTag(word);
    const CRuntimeClass* cls;
    UINT storedSchema;
    if (word == kNewClassTag) {
        cls = loadNewClass(storedSchema);
    } else {
        if (!(tag & kBigClassTag))
            fail(CArchiveException::badIndex);   // null or an object where a class belongs
        cls = loadedClass(tag & ~kBigClassTag);
        // A repeated class carries no schema of its own; loadNewClass has already found the stored
        // one equal to this.
        storedSchema = cls->m_wSchema;
    }
    if (required != nullptr && !cls->IsDerivedFrom(required))
        fail(CArchiveException::badClass);
    if (schema)
        *schema = storedSchema;
    return cls;
}

// Gives null for a stored null, the earlier pointer for a repeated object, or a new object that
// the caller owns. A caller that frees what it gets must allow for one pointer coming twice,
// unless back references are off.
CObject* CArchive::ReadObject(const CRuntimeClass* required)
{
    checkLoading();
    WORD word;
    DWORD tag = readTag(word);
    const CRuntimeClass* cls;
    if (word == kNewClassTag) {
        UINT schema;
        cls = loadNewClass(schema);
    } else if (tag & kBigClassTag) {
        cls = loadedClass(tag & ~kBigClassTag);
    } else {
        if (tag == 0)
            return nullptr;
        // An object whose loading failed has a null pointer in its entry and is refused here like
        // a wrong index.
        if (tag >= m_loadMap.size() || !m_loadMap[tag].isObject || m_loadMap[tag].obj == nullptr)
            fail(CArchiveException::badIndex);
        if (!m_allowBackRefs)
            fail(CArchiveException::badIndex);
        CObject* obj = m_loadMap[tag].obj;
        if (required != nullptr && !obj->IsKindOf(required))
            fail(CArchiveException::badClass);
        return obj;
    }

    // Type and allowed list are checked before CreateObject, so no object of a refused class is
    // made. An empty list allows any class, and nested objects read through this archive pass the
    // same tests.
    if (required != nullptr && !cls->IsDerivedFrom(required))
        fail(CArchiveException::badClass);
    if (!m_allowed.empty() && m_allowed.find(cls) == m_allowed.end())
        fail(CArchiveException::badClass);
    std::unique_ptr<CObject> obj(cls->CreateObject());
    if (!obj)
        fail(CArchiveException::badClass);
    // Mapped before Serialize, as in WriteObject, so nested entries get matching indexes and may
    // refer back to this object. The index is kept, not a reference, because nested reads can grow
    // the vector and move its entries.
    DWORD index = mapLoaded(cls, obj.get(), true);
    try {
        obj->Serialize(*this);
    } catch (...) {
        m_loadMap[index].obj = nullptr;   // deleted below; never hand it out again
        throw;
    }
    return obj.release();
}

void CArchive::SetAllowedClasses(std::set<const CRuntimeClass*> allowed)
{
    m_allowed = std::move(allowed);
}

// ---------------------------------------------------------------- helpers

void SerializeStringArray(CArchive& ar, CStringArray& a)
{
    // The null text switches the count limit off, so the maximum passed here is not looked at.
    SerializeStringArray(ar, a, UINT32_MAX, nullptr);
}

void SerializeStringArray(CArchive& ar, CStringArray& a, DWORD maxCount, const char* tooMany)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(a.GetSize()));
        for (const CString& s : a)
            ar << s;
        return;
    }
    DWORD count = ar.ReadCount();
    if (tooMany)
        CheckArchiveLimit(ar, count, maxCount, tooMany);
    ar.CheckCount(count, 1);   // each string has at least its length byte
    if (count > static_cast<DWORD>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // The old contents go only after the count has passed its checks, so a refused count leaves
    // the array as it was.
    a.RemoveAll();
    a.SetSize(static_cast<int>(count));
    for (CString& s : a)
        ar >> s;
}

void SerializeDWordArray(CArchive& ar, CDWordArray& a)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(a.GetSize()));
        // On a little-endian machine the array in memory already has the file's form and goes out
        // as one block.
        if constexpr (std::endian::native == std::endian::little) {
            ar.Write(a.vec().data(), a.vec().size() * sizeof(DWORD));
        } else {
            for (DWORD v : a)
                ar << v;
        }
        return;
    }
    DWORD count = ar.ReadCount();
    // A count of 10 needs 40 more bytes, checked before SetSize takes the memory.
    ar.CheckCount(count, sizeof(DWORD));
    if (count > static_cast<DWORD>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    a.RemoveAll();
    a.SetSize(static_cast<int>(count));
    if constexpr (std::endian::native == std::endian::little) {
        ar.Read(a.vec().data(), a.vec().size() * sizeof(DWORD));
    } else {
        for (DWORD& v : a)
            ar >> v;
    }
}
