/*
 * Checks reading the block of seven text records that can follow a program's own bytes in its
 * file. The tests build a block, sometimes damage chosen bytes, append it to a dummy program and
 * give the file to the reader. Read answers 1 for a good block, 0 for a damaged one and 2 when the
 * file is absent.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "shell/partnerblock.h"

namespace {

using Records = std::array<CString, CAppendedDataReader::kRecordCount>;

class PartnerBlock : public testing::Test
{
protected:
    // A "program" of some bytes followed by the given tail.
    QString Write(const QByteArray& tail)
    {
        // The counter gives each file its own name, so one test can write several without
        // overwriting. The QFile closes on return, which puts the bytes on disk before a reader
        // opens the path.
        const QString path = m_dir.filePath(QStringLiteral("program%1").arg(m_count++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(m_program);
        file.write(tail);
        return path;
    }
    static Records Ordinary()
    {
        // The last record holds blanks and bars on purpose: it must come back exactly as written.
        return {"https://v.example/", "https://t.example/", "https://f.example/", "https://s.example/",
                "https://c.example/", "https://p.example/", " ftp.one.example | | ftp.two.example |"};
    }
    static void PutLe32(QByteArray& bytes, int at, quint32 value)
    {
        // Lowest byte first, so 1000 (0x3E8) is stored as E8 03 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    QTemporaryDir m_dir;
    // DamagedBlocks writes this length out as 1000, so the two must change together.
    QByteArray m_program = QByteArray(1000, 'x');
    int m_count = 0;
};

TEST_F(PartnerBlock, ReadsSevenRecordsInOrder)
{
    const QString path = Write(CAppendedDataReader::Build(Ordinary(), m_program.size()));
    CAppendedDataReader reader(path);
    EXPECT_EQ(reader.IsPresent(), 1);
    Records out;
    ASSERT_EQ(reader.Read(out), 1);
    EXPECT_EQ(out, Ordinary());
}

TEST_F(PartnerBlock, EmptyRecordsAndRecordsAtTheirLimits)
{
    Records empty;
    Records out;
    // Shows that an empty record really overwrites what the caller had there.
    out[0] = "before";
    ASSERT_EQ(CAppendedDataReader(Write(CAppendedDataReader::Build(empty, m_program.size()))).Read(out), 1);
    EXPECT_EQ(out, empty);

    Records full = Ordinary();
    // Both limits are inclusive: exactly 259 and 2047 bytes still read back whole.
    full[0] = CString('a', CAppendedDataReader::kMaxAddress);
    full[6] = CString('s', CAppendedDataReader::kMaxServerList);
    ASSERT_EQ(CAppendedDataReader(Write(CAppendedDataReader::Build(full, m_program.size()))).Read(out), 1);
    EXPECT_EQ(out, full);
}

TEST_F(PartnerBlock, DamagedBlocksAreNoBlock)
{
    const QByteArray good = CAppendedDataReader::Build(Ordinary(), 1000);
    const int firstLength = 0;           // the first record's length field
    // The trailer is a four-byte offset followed by the ten-byte marker, hence 14 from the end.
    const int offsetField = good.size() - 14;

    QByteArray tooLongAddress = CAppendedDataReader::Build(
        {CString('a', CAppendedDataReader::kMaxAddress + 1), "", "", "", "", "", ""}, 1000);
    QByteArray tooLongServers = CAppendedDataReader::Build(
        {"", "", "", "", "", "", CString('s', CAppendedDataReader::kMaxServerList + 1)}, 1000);
    QByteArray hugeLength = good;
    // Still positive as a signed 32-bit number, so a test for negative lengths alone would let it
    // through.
    PutLe32(hugeLength, firstLength, 0x7FFFFFF0u);
    QByteArray offsetPastEnd = good;
    // Offsets count from the start of the file, which is 1000 + good.size() bytes long, so this
    // one lies 50 past its end.
    PutLe32(offsetPastEnd, offsetField, 1000 + good.size() + 50);
    QByteArray negativeOffset = good;
    // Read as a signed 32-bit number, this is -16.
    PutLe32(negativeOffset, offsetField, 0xFFFFFFF0u);
    // The offset points near the end, so the records run into the trailer and the file ends inside one.
    QByteArray truncated = good;
    PutLe32(truncated, offsetField, 1000 + good.size() - 20);
    QByteArray wrongMarker = good;
    wrongMarker[good.size() - 1] = '?';

    const std::pair<const char*, QByteArray> cases[] = {
        {"record 1 over 259 bytes", tooLongAddress}, {"record 7 over 2047 bytes", tooLongServers},
        {"length beyond the file", hugeLength},       {"offset past the end", offsetPastEnd},
        {"negative offset", negativeOffset},          {"file ends inside a record", truncated},
        {"wrong marker", wrongMarker},                {"shorter than the trailer", QByteArray("!SigTavin!")},
    };
    for (const auto& [name, tail] : cases) {
        Records out;
        out[0] = "kept";
        CAppendedDataReader reader(Write(tail));
        EXPECT_EQ(reader.Read(out), 0) << name;
        EXPECT_EQ(out[0], "kept") << name;   // a damaged block leaves the strings alone
    }
    EXPECT_EQ(CAppendedDataReader(Write(wrongMarker)).IsPresent(), 0);
}

TEST_F(PartnerBlock, MissingFile)
{
    CAppendedDataReader reader(m_dir.filePath(QStringLiteral("absent")));
    Records out;
    EXPECT_EQ(reader.IsPresent(), 0);
    // Only Read tells a missing file from a missing block; IsPresent gives 0 for both.
    EXPECT_EQ(reader.Read(out), 2);
}

} // namespace
