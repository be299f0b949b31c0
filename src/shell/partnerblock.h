#pragma once
// The partner block: seven strings appended to the end of the program file,
// so the web addresses and the publish servers can be changed without a
// rebuild.
//
//   file end - 10: the marker "!SigTavin!"
//   file end - 14: 32-bit little-endian offset of the first record
//   at offset:     seven records, each a 32-bit length and that many bytes
//
// A block that does not fit its limits (a record longer than 259 bytes, the
// seventh longer than 2047, a length or offset outside the file, a file that
// ends inside a record) is treated as no block at all.
#include <QString>
#include <array>

#include "platform/cstring.h"

class CAppendedDataReader
{
public:
    static constexpr int kRecordCount = 7;
    static constexpr int kMaxAddress = 259;
    static constexpr int kMaxServerList = 2047;
    static constexpr const char kMarker[] = "!SigTavin!";

    // The program's own file when path is empty.
    explicit CAppendedDataReader(const QString& path = QString());

    // 1 when the file opens and ends with the marker, else 0.
    int IsPresent() const;
    // 2: the file cannot be opened; 0: no valid block (strings untouched);
    // 1: the seven strings were read, in record order.
    int Read(std::array<CString, kRecordCount>& out) const;

    // Bytes of a block holding the records, for a file whose current size is
    // fileSize (the offset points right after the current end).
    static QByteArray Build(const std::array<CString, kRecordCount>& records, qint64 fileSize);

private:
    QString m_path;
};
