/*
 * Loads, stores and copies embedded items and reads their cached picture. An item is a tree of
 * storages and streams, kept either in the archive record or in a storage of the document's file
 * that the record names by number. Every way of setting the tree sorts it and drops the decoded
 * picture. The extent and picture are decoded from the presentation stream when first asked for,
 * then kept until the tree is replaced.
 */
#include "model/oleclientitem.h"

#include <algorithm>
#include <cstring>

#include "model/veltranodoc.h"
#include "platform/archive.h"
#include "platform/image/rasterimage.h"

IMPLEMENT_SERIAL(COleClientItem, CObject, 0)

namespace {

// These bytes are part of the record and tell the reader where the item's tree is, so their values
// must stay.
constexpr BYTE kPlaceNone = 0;
constexpr BYTE kPlaceSubStorage = 1;
constexpr BYTE kPlaceInline = 2;

// The same depth the compound-file reader accepts.
constexpr int kMaxStorageDepth = 32;

// Standard clipboard format of a packed device-independent bitmap.
constexpr DWORD kClipboardDib = 8;
// Either marker means that a clipboard format number follows; another first DWORD is the length of
// a format name.
constexpr DWORD kMarkerStandardFormat = 0xFFFFFFFF;
constexpr DWORD kMarkerStandardFormat2 = 0xFFFFFFFE;
// The target device size counts its own four bytes, so 4 means that no device data follows.
constexpr DWORD kNoTargetDevice = 4;
constexpr size_t kFileHeaderBytes = 14;

// Null when the archive has no document or one of another class; callers must handle both.
CVeltranoDoc* DocumentOf(const CArchive& ar)
{
    if (ar.m_pDocument && ar.m_pDocument->IsKindOf(RUNTIME_CLASS(CVeltranoDoc)))
        return static_cast<CVeltranoDoc*>(ar.m_pDocument);
    return nullptr;
}

// A storage's entries have no order of their own (a compound file keeps
// them in a tree); one fixed order, shorter names first as in such a tree,
// makes the same item give the same bytes however it was read.
void SortTree(compoundfile::Entry& storage)
{
    std::sort(storage.children.begin(), storage.children.end(),
              [](const compoundfile::Entry& a, const compoundfile::Entry& b) {
                  if (a.name.size() != b.name.size())
                      return a.name.size() < b.name.size();
                  // Names equal but for case are then compared exactly, so the order does not
                  // depend on how the entries arrived.
                  const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
                  return folded != 0 ? folded < 0 : a.name < b.name;
              });
    for (compoundfile::Entry& e : storage.children)
        if (e.isStorage)
            SortTree(e);
}

// Layout: class id, entry count, then for each entry its UTF-8 name and kind byte, followed by a
// nested tree or by a size and the bytes. ReadTree must follow the same order.
void WriteTree(CArchive& ar, const compoundfile::Entry& storage)
{
    ar.Write(storage.classId, sizeof storage.classId);
    ar.WriteCount(static_cast<DWORD>(storage.children.size()));
    for (const compoundfile::Entry& e : storage.children) {
        const QByteArray name = e.name.toUtf8();
        ar << CString(name.constData(), name.size());
        ar << static_cast<BYTE>(e.isStorage ? 1 : 0);
        if (e.isStorage) {
            WriteTree(ar, e);
        } else {
            ar << static_cast<DWORD>(e.data.size());
            ar.Write(e.data.data(), e.data.size());
        }
    }
}

void ReadTree(CArchive& ar, compoundfile::Entry& storage, int depth)
{
    // The top storage is depth 0, so 32 is still read and 33 throws. This bounds the recursion on
    // damaged input.
    if (depth > kMaxStorageDepth)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    storage.isStorage = true;
    storage.children.clear();
    ar.Read(storage.classId, sizeof storage.classId);
    const DWORD count = ar.ReadCount();
    // A name's length byte and the kind byte at least per entry.
    ar.CheckCount(count, 2);
    storage.children.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        compoundfile::Entry e;
        CString name;
        BYTE kind = 0;
        ar >> name >> kind;
        e.name = QString::fromUtf8(name.c_str(), name.GetLength());
        if (kind > 1)
            AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
        if (kind == 1) {
            ReadTree(ar, e, depth + 1);
        } else {
            DWORD size = 0;
            ar >> size;
            // Checked before the resize, since size comes from the archive and would otherwise set
            // the allocation.
            ar.CheckCount(size, 1);
            e.data.resize(size);
            ar.Read(e.data.data(), size);
        }
        storage.children.push_back(std::move(e));
    }
}

// Little-endian reading with every offset checked.
class Reader
{
public:
    // Keeps a reference, so the vector must outlive the reader and stay unchanged meanwhile.
    explicit Reader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    bool u32(DWORD& v)
    {
        // m_at never passes the end, so the subtraction cannot wrap, whereas adding to m_at could
        // overflow. A failed read moves nothing.
        if (m_bytes.size() - m_at < 4)
            return false;
        v = DWORD(m_bytes[m_at]) | DWORD(m_bytes[m_at + 1]) << 8 | DWORD(m_bytes[m_at + 2]) << 16 |
            DWORD(m_bytes[m_at + 3]) << 24;
        m_at += 4;
        return true;
    }
    bool skip(size_t n)
    {
        if (m_bytes.size() - m_at < n)
            return false;
        m_at += n;
        return true;
    }
    const uint8_t* here() const { return m_bytes.data() + m_at; }
    size_t left() const { return m_bytes.size() - m_at; }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 0;
};

// Lowest byte first: 40 becomes 28 00 00 00 in hex.
void Put32(std::vector<uint8_t>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A packed bitmap (header, colour table, pixels) as a picture: it is given
// the file header a bitmap file carries and decoded as one.
QImage DecodePackedDib(const uint8_t* data, size_t size)
{
    // The fixed header fields read below lie within the first 40 bytes, so this check must come
    // before them.
    if (size < 40)
        return QImage();
    auto u32at = [data](size_t at) {
        return DWORD(data[at]) | DWORD(data[at + 1]) << 8 | DWORD(data[at + 2]) << 16 | DWORD(data[at + 3]) << 24;
    };
    const DWORD headerSize = u32at(0);
    if (headerSize < 40 || headerSize > size)
        return QImage();
    const DWORD bitCount = data[14] | DWORD(data[15]) << 8;
    const DWORD compression = u32at(16);
    // Zero colours means the full table for the bit depth: 8 bits give 256 entries, or 1024 bytes.
    // Above 8 bits zero means no table.
    DWORD colors = u32at(32);
    if (colors == 0 && bitCount <= 8)
        colors = 1u << bitCount;
    if (colors > 256)
        return QImage();
    size_t tableBytes = size_t(colors) * 4;
    // A 40-byte header is followed by its colour masks, three DWORDs for compression 3 and four
    // for 6. Longer headers hold the masks themselves.
    if (headerSize == 40 && (compression == 3 || compression == 6))
        tableBytes += compression == 6 ? 16 : 12;
    std::vector<BYTE> file;
    file.reserve(kFileHeaderBytes + size);
    file.push_back('B');
    file.push_back('M');
    Put32(file, static_cast<DWORD>(kFileHeaderBytes + size));
    Put32(file, 0);
    // Offset of the pixels from the start of the file: an 8-bit picture with a 40-byte header and
    // full table gives 14 + 40 + 1024 = 1078.
    Put32(file, static_cast<DWORD>(kFileHeaderBytes + headerSize + tableBytes));
    file.insert(file.end(), data, data + size);
    CRasterImage image;
    if (!image.Decode(file.data(), file.size(), ImageFormat::Bmp))
        return QImage();
    return image.ToQImage();
}

} // namespace

const QString& COleClientItem::PresentationStreamName()
{
    // The name begins with the control character 2; the hex escape ends there because 'O' is no
    // hex digit.
    static const QString name = QStringLiteral("\x02OlePres000");
    return name;
}

// Number, draw aspect and place byte come first in all three forms, so the reader can take them
// before it knows the place. A tree follows only for kPlaceInline.
void COleClientItem::Serialize(CArchive& ar)
{
    CVeltranoDoc* doc = DocumentOf(ar);
    if (ar.IsStoring()) {
        if (IsBlank()) {
            ar << DWORD(0) << m_dwDrawAspect << kPlaceNone;
        } else if (doc && doc->IsWritingItemStorages()) {
            // The number only names the storage in this file; the item
            // keeps none, so records in memory do not depend on saves.
            ar << doc->StoreItemStorage(m_storage) << m_dwDrawAspect << kPlaceSubStorage;
        } else {
            ar << DWORD(0) << m_dwDrawAspect << kPlaceInline;
            WriteTree(ar, m_storage);
        }
        return;
    }
    BYTE place = 0;
    DWORD number = 0;
    ar >> number >> m_dwDrawAspect >> place;
    // Reset before the switch, so an item loaded over an older one keeps nothing of it, and a
    // place without data leaves it blank.
    m_storage = compoundfile::Entry();
    m_storage.isStorage = true;
    m_bPresentationRead = false;
    switch (place) {
    case kPlaceNone:
        break;
    case kPlaceSubStorage:
        // Without its storage (a file that lost it) the item stays blank.
        if (doc)
            doc->TakeItemStorage(number, m_storage);
        break;
    case kPlaceInline:
        ReadTree(ar, m_storage, 0);
        // A snapshot, a template or the clipboard may bring names a
        // compound file cannot hold: they are renamed so the page saves.
        compoundfile::RepairStorageNames(m_storage.children);
        break;
    default:
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    }
    // Runs last because renamed entries may belong elsewhere in the order.
    SortTree(m_storage);
}

void COleClientItem::SetStorage(const compoundfile::Entry& storage)
{
    m_storage = storage;
    m_storage.isStorage = true;
    SortTree(m_storage);
    m_bPresentationRead = false;
}

void COleClientItem::CopyFrom(const COleClientItem& other)
{
    // Going through SetStorage also drops this item's decoded picture; it is read again from the
    // copied tree.
    SetStorage(other.m_storage);
    m_dwDrawAspect = other.m_dwDrawAspect;
}

void COleClientItem::ReadPresentation() const
{
    if (m_bPresentationRead)
        return;
    // Set before the search, so a missing or unreadable stream is not tried again at each call.
    m_bPresentationRead = true;
    m_bHasExtent = false;
    m_picture = QImage();
    for (const compoundfile::Entry& e : m_storage.children) {
        // Only streams directly in the item's storage count, and the first match decides even if
        // it cannot be read.
        if (!e.isStorage && e.name.compare(PresentationStreamName(), Qt::CaseInsensitive) == 0) {
            m_bHasExtent = oleitem::ReadPresentation(e.data, m_extent, m_picture);
            break;
        }
    }
}

bool COleClientItem::GetExtent(CSize& extent) const
{
    // extent is left untouched when the result is false.
    ReadPresentation();
    if (m_bHasExtent)
        extent = m_extent;
    return m_bHasExtent;
}

const QImage& COleClientItem::GetPicture() const
{
    // The picture is a null image when there is none. The reference is to the member, so its
    // content changes when the storage is replaced and read again.
    ReadPresentation();
    return m_picture;
}

namespace oleitem {

void WriteStorageTree(CArchive& ar, const compoundfile::Entry& storage) { WriteTree(ar, storage); }

// Names stay as read here; the renaming that Serialize does for inline trees is not applied.
void ReadStorageTree(CArchive& ar, compoundfile::Entry& storage) { ReadTree(ar, storage, 0); }

std::vector<uint8_t> MakeBitmapPresentation(const QImage& picture, CSize extent)
{
    std::vector<uint8_t> out;
    CRasterImage image;
    std::vector<BYTE> file;
    // A picture that cannot be converted or encoded gives an empty vector, so callers must check
    // for that.
    if (!image.CreateFromQImage(picture) || !image.Encode(file, ImageFormat::Bmp) || file.size() < kFileHeaderBytes)
        return out;
    // The stream holds the bitmap without its 14-byte file header, which DecodePackedDib puts
    // back. Ten DWORDs precede it, in the order ReadPresentation reads them.
    const size_t dibSize = file.size() - kFileHeaderBytes;
    Put32(out, kMarkerStandardFormat);
    Put32(out, kClipboardDib);
    Put32(out, kNoTargetDevice);
    Put32(out, COleClientItem::kAspectContent);
    Put32(out, 0xFFFFFFFF);   // lindex: the whole object
    Put32(out, 0);            // advise flags
    Put32(out, 0);            // reserved
    Put32(out, static_cast<DWORD>(extent.cx));
    Put32(out, static_cast<DWORD>(extent.cy));
    Put32(out, static_cast<DWORD>(dibSize));
    out.insert(out.end(), file.begin() + kFileHeaderBytes, file.end());
    return out;
}

// True means that the extent is valid; the picture may still be null, for another format or data
// that does not decode. On false, extent is unchanged.
bool ReadPresentation(const std::vector<uint8_t>& stream, CSize& extent, QImage& picture)
{
    picture = QImage();
    Reader in(stream);
    DWORD marker = 0, format = 0;
    if (!in.u32(marker))
        return false;
    if (marker == kMarkerStandardFormat || marker == kMarkerStandardFormat2) {
        if (!in.u32(format))
            return false;
    } else if (!in.skip(marker)) {   // a registered format's name: not one we draw
        return false;
    }
    DWORD deviceSize = 0, aspect = 0, lindex = 0, advf = 0, reserved = 0, width = 0, height = 0, size = 0;
    // A size of 20 skips 16 more bytes, and 4 skips none. Less than 4 would wrap in the
    // subtraction, so it is refused first.
    if (!in.u32(deviceSize) || deviceSize < kNoTargetDevice || !in.skip(deviceSize - kNoTargetDevice))
        return false;
    if (!in.u32(aspect) || !in.u32(lindex) || !in.u32(advf) || !in.u32(reserved) || !in.u32(width) ||
        !in.u32(height) || !in.u32(size))
        return false;
    if (aspect != COleClientItem::kAspectContent)
        return false;
    const int cx = static_cast<int>(width), cy = static_cast<int>(height);
    // Read as signed, so 0xFFFFFFFF becomes -1 and is refused along with zero.
    if (cx <= 0 || cy <= 0)
        return false;
    extent = CSize(cx, cy);
    // format is still 0 after a named format, so no decoding is tried. A size beyond the remaining
    // bytes costs only the picture, not the extent.
    if (format == kClipboardDib && size <= in.left())
        picture = DecodePackedDib(in.here(), size);
    return true;
}

} // namespace oleitem
