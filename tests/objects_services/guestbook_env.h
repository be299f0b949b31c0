#pragma once
// The application, a private home folder, a page view stand-in and record
// helpers for the guestbook's tests.
#include <QString>
#include <cstdint>
#include <vector>

#include "model/pageview.h"
#include "platform/archive.h"
#include "platform/file.h"

namespace guestbook_test {

// A folder of its own for each test that asks, ending in '/'.
QString TempFolder();

class FakeView : public CPageViewInterface
{
public:
    CRect PageToClient(const CRect& page) const override { return page; }
    void InvalidateAll() override {}
    void OnObjectsChanged() override {}
};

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

// Reads a record; returns how many bytes were consumed.
template <typename T>
uint64_t LoadRecord(T& obj, const std::vector<uint8_t>& bytes, CObject* doc)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = doc;
    obj.Serialize(ar);
    return bytes.size() - ar.BytesRemaining();
}

} // namespace guestbook_test
