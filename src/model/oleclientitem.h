#pragma once
// COleClientItem: an embedded object of the page as this program keeps it.
// Nothing here can run the object's server, so the item holds the object's
// storage exactly as it was read (its native data and its presentation
// cache) and writes it back unchanged. Its picture is read from the stored
// presentation where that holds a device-independent bitmap.
//
// Record (schema 0): DWORD item number (0 unless the data is in a
// sub-storage), DWORD draw aspect, BYTE place:
//   0  no embedded data (a blank item)
//   1  the data is the sub-storage "Embedding <number>" of the project file
//   2  the data follows inline: the storage tree (see WriteStorageTree)
// Project files keep the data in sub-storages; undo snapshots, clipboard
// blocks and templates, which have no storage around them, carry it inline.
#include <QImage>
#include <QString>

#include "platform/compoundfile.h"
#include "platform/geometry.h"
#include "platform/object.h"

class CArchive;
class QPainter;

class COleClientItem : public CObject
{
    DECLARE_SERIAL(COleClientItem)
public:
    static constexpr DWORD kAspectContent = 1;
    // Name of the presentation cache stream inside an object's storage.
    static const QString& PresentationStreamName();

    COleClientItem() = default;
    ~COleClientItem() override = default;

    void Serialize(CArchive& ar) override;

    // Blank: the item carries no embedded data at all.
    bool IsBlank() const { return m_storage.children.empty(); }
    const compoundfile::Entry& GetStorage() const { return m_storage; }
    void SetStorage(const compoundfile::Entry& storage);
    DWORD GetDrawAspect() const { return m_dwDrawAspect; }

    // The extent of the stored content presentation in HIMETRIC (0.01 mm);
    // false when the item has none that can be read.
    bool GetExtent(CSize& extent) const;
    // The stored content presentation as a picture; null when there is none
    // that can be read (only bitmaps can: metafiles need the platform).
    const QImage& GetPicture() const;
    // Makes this item a copy of another one's data.
    void CopyFrom(const COleClientItem& other);

private:
    void ReadPresentation() const;

    compoundfile::Entry m_storage;
    DWORD m_dwDrawAspect = kAspectContent;

    // Read from the storage on first use.
    mutable bool m_bPresentationRead = false;
    mutable bool m_bHasExtent = false;
    mutable CSize m_extent;
    mutable QImage m_picture;
};

namespace oleitem {

// The storage tree as the item's inline record carries it: the class id
// (16 bytes), the entry count, then each entry: its name (UTF-8), BYTE 1 for a
// storage or 0 for a stream, then a storage's tree or a stream's DWORD length
// and bytes. Reading refuses nesting deeper than the compound reader allows.
void WriteStorageTree(CArchive& ar, const compoundfile::Entry& storage);
void ReadStorageTree(CArchive& ar, compoundfile::Entry& storage);

// A presentation stream holding a bitmap of extent (HIMETRIC) for the
// content aspect; the counterpart of what the reader understands.
std::vector<uint8_t> MakeBitmapPresentation(const QImage& picture, CSize extent);
// Reads a presentation stream: the extent, and the picture when its format
// is a bitmap. False when the stream is damaged or not of the content aspect.
bool ReadPresentation(const std::vector<uint8_t>& stream, CSize& extent, QImage& picture);

} // namespace oleitem
