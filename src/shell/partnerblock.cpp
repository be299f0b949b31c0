/*
 * Finds strings appended to a file by working back from its end: the trailer gives the offset, and
 * the offset leads to the records. Read hands the records out only after each has passed its
 * checks, while IsPresent looks at the marker alone and can answer 1 for a block that Read
 * rejects. Build makes the same layout in memory and writes no file; appending the bytes is up to
 * the caller.
 */
#include "shell/partnerblock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

// The marker's text without its closing NUL, which is not part of the block; it must change
// together with kMarker.
constexpr qint64 kMarkerLength = 10;
constexpr qint64 kTrailerLength = kMarkerLength + 4;

// The bytes go through unsigned char because a plain char may be signed, and 0x90 would then
// spread ones over the upper bits. Bytes 10 01 00 00 (hex) give 16 + 256 = 272.
quint32 ReadLe32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

void AppendLe32(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

QString OwnProgramFile()
{
    // applicationFilePath() needs the application object; before there is one, the link in /proc
    // leads to the running program.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

CAppendedDataReader::CAppendedDataReader(const QString& path) : m_path(path.isEmpty() ? OwnProgramFile() : path) {}

int CAppendedDataReader::IsPresent() const
{
    QFile file(m_path);
    // The size is tested before the seek, so the position cannot be negative.
    if (!file.open(QIODevice::ReadOnly) || file.size() < kMarkerLength || !file.seek(file.size() - kMarkerLength))
        return 0;
    const QByteArray marker = file.read(kMarkerLength);
    return marker == QByteArray(kMarker, kMarkerLength) ? 1 : 0;
}

int CAppendedDataReader::Read(std::array<CString, kRecordCount>& out) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const qint64 size = file.size();
    if (size < kTrailerLength || !file.seek(size - kTrailerLength))
        return 0;
    const QByteArray trailer = file.read(kTrailerLength);
    if (trailer.size() != kTrailerLength || trailer.mid(4) != QByteArray(kMarker, kMarkerLength))
        return 0;
    // The offset is signed in the block; a negative one lies outside the file.
    const qint64 offset = static_cast<qint32>(ReadLe32(trailer.constData()));
    if (offset < 0 || offset > size - kTrailerLength || !file.seek(offset))
        return 0;

    // Read into a copy so that a damaged block leaves the caller's strings alone.
    std::array<CString, kRecordCount> records;
    // Kept in step with the file's own read position, so the bytes left, size - position, are
    // known before each read.
    qint64 position = offset;
    for (int i = 0; i < kRecordCount; ++i) {
        char lengthBytes[4];
        if (position + 4 > size || file.read(lengthBytes, 4) != 4)
            return 0;
        position += 4;
        const quint32 length = ReadLe32(lengthBytes);
        const quint32 limit = i == kRecordCount - 1 ? kMaxServerList : kMaxAddress;
        // Checked before reading so that no length we have not verified sizes a buffer.
        if (length > limit || static_cast<qint64>(length) > size - position)
            return 0;
        const QByteArray text = file.read(static_cast<qint64>(length));
        // Catches a read that fails or ends early even though the size allowed it.
        if (text.size() != static_cast<int>(length))
            return 0;
        position += length;
        // The text ends at its first NUL, as a terminated buffer would.
        records[static_cast<size_t>(i)] = CString(text.constData(), static_cast<int>(qstrnlen(text.constData(), static_cast<uint>(text.size()))));
    }
    out = records;
    return 1;
}

// The caller keeps each record within the limits that Read checks, or Read will answer 0. For a
// file of 1000 bytes and seven empty records the block takes 28 + 14 = 42 bytes with offset 1000;
// Read then finds the trailer at 1042 - 14 = 1028.
QByteArray CAppendedDataReader::Build(const std::array<CString, kRecordCount>& records, qint64 fileSize)
{
    QByteArray block;
    for (const CString& record : records) {
        AppendLe32(block, static_cast<quint32>(record.GetLength()));
        block.append(record.c_str(), record.GetLength());
    }
    AppendLe32(block, static_cast<quint32>(fileSize));
    block.append(kMarker, kMarkerLength);
    return block;
}
