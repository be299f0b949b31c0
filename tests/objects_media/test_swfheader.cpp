// The movie size read from the file header: plain and compressed headers,
// and damaged ones that must give no size rather than a wrong one or a crash.
#include <gtest/gtest.h>

#include <QFile>

#include "images_env.h"
#include "objects/media/swfheader.h"
#include "platform/paths.h"
#include "swf_fixture.h"

using namespace media_test;

namespace {

TEST(SwfHeader, PlainAndCompressedHeadersGiveTheFrameSize)
{
    for (bool compressed : {false, true}) {
        for (auto [w, h] : {std::pair{550, 400}, std::pair{1, 1}, std::pair{1024, 768}}) {
            const SwfSize size = ReadSwfSize(Swf(w, h, compressed));
            EXPECT_TRUE(size.valid) << compressed << " " << w;
            EXPECT_EQ(size.width, w);
            EXPECT_EQ(size.height, h);
        }
    }
}

TEST(SwfHeader, DamagedHeadersGiveNoSize)
{
    const QByteArray plain = Swf(550, 400, false);
    const QByteArray packed = Swf(550, 400, true);
    QByteArray garbledZlib = packed;
    garbledZlib[8] = 0x00;
    garbledZlib[9] = 0x00;
    // 31 bits per value run past the end of a header cut after 6 bytes.
    QByteArray wideBits("FWS\x06\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF", 14);
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("FWS"),
        plain.left(10),       // rectangle cut short
        packed.left(9),       // zlib stream cut short
        packed.left(12),
        garbledZlib,
        wideBits,
        QByteArray("XWS\x06\x20\x00\x00\x00\x78\x00\x05\x5f\x00\x00\x0f\xa0\x00", 17),
        QByteArray("ZWS\x0d\x20\x00\x00\x00", 8),
        Swf(0, 0, false),     // an empty frame is no size
    };
    for (const QByteArray& bytes : cases) {
        const SwfSize size = ReadSwfSize(bytes);
        EXPECT_FALSE(size.valid) << bytes.toHex().constData();
        EXPECT_EQ(size.width, 0);
        EXPECT_EQ(size.height, 0);
    }
}

TEST(SwfHeader, FromFileAndMissingFile)
{
    const QString folder = images_test::TempFolder();
    QFile file(folder + "/m.swf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Swf(320, 240, true));
    file.close();
    const SwfSize size = ReadSwfSizeFromFile(paths::FromDiskPath(folder + "/m.swf"));
    EXPECT_TRUE(size.valid);
    EXPECT_EQ(size.width, 320);
    EXPECT_EQ(size.height, 240);
    EXPECT_FALSE(ReadSwfSizeFromFile(paths::FromDiskPath(folder + "/none.swf")).valid);
}

} // namespace
