#pragma once
// The application, a private home and small helpers for the gallery kinds'
// tests.
#include <QString>
#include <cstdint>
#include <vector>

#include "model/pageview.h"
#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/file.h"

namespace gallery_test {

// A new empty folder below the private home for each call, ending in '/'.
QString TempFolder();
QByteArray ReadFile(const QString& path);
// Writes a w x h picture (format by extension) whose pixels vary, and
// returns its path.
CString MakePicture(const QString& folder, const char* name, int width, int height);

// A view whose client area shows the page unscrolled.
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

// Reads a record for the document (which gives the file version); returns
// how many bytes were left unread.
template <typename T>
uint64_t LoadRecord(T& obj, const std::vector<uint8_t>& bytes, CObject* doc)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = doc;
    obj.Serialize(ar);
    return ar.BytesRemaining();
}

} // namespace gallery_test
