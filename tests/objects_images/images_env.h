#pragma once
// The application, a private home folder, pictures made on disk and a page
// view stand-in for the picture kinds' tests.
#include <QString>
#include <cstdint>
#include <vector>

#include "model/pageview.h"
#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/file.h"
#include "platform/image/rasterimage.h"

namespace images_test {

// A folder of its own for each test that asks.
QString TempFolder();

// A picture whose every pixel differs from its neighbours, so flips,
// resamples and filters show; saved in the format the extension names.
CRasterImage MakePattern(long width, long height);
CString WritePicture(const QString& folder, const char* name, long width, long height);

// Pixels compared byte for byte (size, depth and every row's bytes).
bool SamePixels(const CRasterImage& a, const CRasterImage& b);

// A view whose client area shows the page unscrolled.
class FakeView : public CPageViewInterface
{
public:
    CRect PageToClient(const CRect& page) const override { return page; }
    void InvalidateAll() override { ++invalidations; }
    void OnObjectsChanged() override { ++objectsChanged; }
    int invalidations = 0;
    int objectsChanged = 0;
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
    Bytes& base(int version, const CRect& r, const char* name);
    const std::vector<uint8_t>& data() const { return m_b; }

private:
    std::vector<uint8_t> m_b;
};

} // namespace images_test
