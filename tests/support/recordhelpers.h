#pragma once
// Page-object records in memory for tests: storing one, reading one back as
// a file of the document's version holds it, the same record as a file
// older than version 900 holds it, and archive bytes written by hand.
#include <cstdint>
#include <vector>

#include "model/webbase.h"
#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/file.h"
#include "platform/geometry.h"

namespace test_support {

template <typename T>
std::vector<uint8_t> StoreRecord(T& obj)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
        ar.Close();
    }
    return file.Bytes();
}

// Reads a record for the document (which gives the file version); returns
// how many bytes were consumed.
template <typename T>
uint64_t LoadRecord(T& obj, const std::vector<uint8_t>& bytes, CObject* doc)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = doc;
    obj.Serialize(ar);
    return bytes.size() - ar.BytesRemaining();
}

// The record as a file older than version 900 holds it: the base part
// without its name, visibility and events (the name must be empty and there
// must be no events), then the first kindBytes bytes of the kind's part, or
// all of it.
inline std::vector<uint8_t> OlderBaseRecord(const std::vector<uint8_t>& current, size_t kindBytes = SIZE_MAX)
{
    CWebBase base;
    const size_t baseLength = StoreRecord(base).size();
    const size_t newerFields = 1 + 4 + 2;   // empty name, visible flag, no events
    const size_t kindEnd = kindBytes == SIZE_MAX ? current.size() : baseLength + kindBytes;
    std::vector<uint8_t> old(current.begin(), current.begin() + static_cast<long>(baseLength - newerFields));
    old.insert(old.end(), current.begin() + static_cast<long>(baseLength),
               current.begin() + static_cast<long>(kindEnd));
    return old;
}

// Archive bytes written by hand, in the framework's encodings.
class Bytes
{
public:
    Bytes& u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& u8(uint8_t v)
    {
        m_b.push_back(v);
        return *this;
    }
    Bytes& u16(uint16_t v)
    {
        m_b.push_back(static_cast<uint8_t>(v));
        m_b.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    // Short strings only: the fixtures stay under 255 bytes.
    Bytes& str(const char* s)
    {
        const CString text(s);
        m_b.push_back(static_cast<uint8_t>(text.GetLength()));
        m_b.insert(m_b.end(), s, s + text.GetLength());
        return *this;
    }
    // The page-object base part as a file of that version holds it.
    Bytes& base(int version, const CRect& r, const char* name)
    {
        u32(7).u32(0xFFFFFFFF).u32(0xFFFFFFFF);
        u32(r.left).u32(r.top).u32(r.right).u32(r.bottom);
        u32(0xFFFFFF).u32(1).u32(0).u32(0);
        str("").str("").str("");
        u32(0);
        if (version >= 900) {
            str(name).u32(1);
            u16(0);   // no events
        }
        return *this;
    }
    const std::vector<uint8_t>& data() const { return m_b; }

private:
    std::vector<uint8_t> m_b;
};

} // namespace test_support
