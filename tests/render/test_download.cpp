#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/cp1252.h"
#include "render/httpget.h"
#include "render/imageholder.h"

namespace {

// Starts the fixture server on 127.0.0.1 serving a small PNG and a large one.
class DownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QImage logo(5, 3, QImage::Format_RGB32);
        logo.fill(qRgb(1, 2, 3));
        ASSERT_TRUE(logo.save(m_root.filePath("logo.png"), "PNG"));
        QFile big(m_root.filePath("big.png"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(300 * 1024, 'x'));
        big.close();

        m_server.setProgram(QStringLiteral("python3"));
        m_server.setArguments({QStringLiteral(RENDER_HTTP_FIXTURE), m_root.path()});
        m_server.start();
        ASSERT_TRUE(m_server.waitForStarted(60000));
        // A loaded machine can take seconds to start python; the wait is only a cap.
        ASSERT_TRUE(m_server.waitForReadyRead(60000));
        m_port = m_server.readLine().trimmed().toInt();
        ASSERT_GT(m_port, 0);

        m_saved = httpget::DefaultLimits();
        httpget::Limits limits;
        limits.maxBytes = 100 * 1024;
        limits.totalTimeoutMs = 1500;
        limits.maxRedirects = 3;
        httpget::SetDefaultLimits(limits);
    }

    void TearDown() override
    {
        httpget::SetDefaultLimits(m_saved);
        m_server.kill();
        m_server.waitForFinished(5000);
    }

    CString url(const char* path) const { return CString::Formatted("http://127.0.0.1:%d%s", m_port, path); }

    QTemporaryDir m_root;
    QProcess m_server;
    int m_port = 0;
    httpget::Limits m_saved;
};

} // namespace

TEST_F(DownloadTest, WebAddressIsDownloadedUnderItsNameAndLoaded)
{
    CImageHolder holder;
    ASSERT_TRUE(holder.Load(url("/logo.png")));
    EXPECT_EQ(holder.GetSize(), CSize(5, 3));
    EXPECT_EQ(holder.GetImage().GetType(), ImageFormat::Png);
    const QString saved = toQString(httpget::DownloadFolder()) + "/logo.png";
    EXPECT_TRUE(QFile::exists(saved));
    CString local;
    EXPECT_FALSE(holder.GetLocalFile(local));

    // Redirects are followed; backslashes count as slashes; queries are not names.
    EXPECT_TRUE(holder.Load(url("/redirect/logo.png")));
    EXPECT_TRUE(holder.Load(url("\\logo.png?size=2")));
}

TEST_F(DownloadTest, FailedDownloadsLeaveAnInvalidPicture)
{
    const char* failing[] = {
        "/",            // no file name
        "/missing.png", // 404
        "/big.png",     // announced length above the limit
        "/endless.png", // no length, stopped by the running count
        "/slow.png",    // stalls: the time limit ends it
        "/loop.png",    // endless redirects
        "/to-ftp.png",  // redirect to a scheme other than http(s)
    };
    for (const char* path : failing) {
        SCOPED_TRACE(path);
        CImageHolder holder;
        ASSERT_TRUE(holder.Load(url("/logo.png")));
        EXPECT_FALSE(holder.Load(url(path)));
        EXPECT_FALSE(holder.IsValid());
    }
    // Nothing but good downloads is left in the folder: no partial files.
    // Every address ending in logo.png after the first one has a number in
    // front of its file's name.
    const QStringList left = QDir(toQString(httpget::DownloadFolder())).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.contains(QStringLiteral("logo.png"))) << left.join(',').toStdString();
    for (const QString& name : left)
        EXPECT_TRUE(name == "logo.png" || name.endsWith("-logo.png")) << name.toStdString();
}

// A server that sends a byte a second, or a few bytes and then nothing,
// ends the download by its speed after half the limit, not by the whole
// limit; a server that waits before it answers is bounded by the limit
// alone. The first two count as too slow, unlike a refusal.
TEST_F(DownloadTest, ATricklingServerEndsByItsSpeed)
{
    httpget::Limits limits = httpget::DefaultLimits();
    limits.totalTimeoutMs = 4000;
    const struct
    {
        const char* path;
        bool ok;
        bool tooSlow;
        const char* reason;
    } cases[] = {
        {"/trickle.png", false, true, "fewer than 1024 bytes a second"},
        {"/slow.png", false, true, "fewer than 1024 bytes a second"},   // a few bytes, then nothing
        {"/late/logo.png", true, false, ""},   // answers after 2.5 s
        {"/missing.png", false, false, "404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const httpget::Result r = httpget::Download(url(c.path), "speed.png", limits);
        EXPECT_EQ(r.ok, c.ok) << r.error.str();
        EXPECT_EQ(r.tooSlow, c.tooSlow);
        EXPECT_NE(r.error.Find(c.reason), -1) << r.error.str();
    }
}

TEST(HttpGet, NamesAreReducedToBareCleanFileNames)
{
    struct Case { const char* url; const char* name; };
    const Case cases[] = {
        {"http://h/a/logo.png", "logo.png"},
        {"http://h/a/", ""},
        {"http://h", "h"},
        {"http://h/pic.gif?x=/../../y#frag", "pic.gif"},
        {"http://h/..%2F..%2Fetc%2Fpasswd", "_2F.._2Fetc_2Fpasswd"},
        {"http://h/..", ""},
        {"http://h/a b&c.jpg", "a_b_c.jpg"},
        {"http:\\\\h\\dir\\x.bmp", "x.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(httpget::FileNameFromUrl(c.url), c.name) << c.url;

    EXPECT_TRUE(httpget::IsHttpAddress("HTTPS://x/y"));
    EXPECT_FALSE(httpget::IsHttpAddress("ftp://x/y"));
    EXPECT_FALSE(httpget::IsHttpAddress("file:///etc/passwd"));
    const httpget::Result r = httpget::Download("file:///etc/hostname", "hostname");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.IsEmpty());
}
