// A page's web pictures when its page is written: they are fetched side by
// side, not one after the other; servers that say nothing, or trickle bytes
// too slowly for a picture to come, cost one time limit for the whole page,
// servers that keep answering are waited for, and the pictures that did not
// arrive are named.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "render/httpget.h"
#include "render/imageholder.h"
#include "support/shorthttplimits.h"
#include "support/silenttest.h"
#include "support/slowserver.h"
#include "support/trickleserver.h"

namespace {

// A page object whose HTML needs its picture, as an image needs its size.
class CWebPictureObject : public CWebBase
{
public:
    CWebPictureObject(const CRect& r, const CString& picture) : CWebBase(r), m_path(picture) {}
    void ForEachImagePath(const std::function<void(CString&)>& visit) override { visit(m_path); }
    CString GetHTML(BOOL, BOOL) override
    {
        m_holder.Load(m_path);
        return m_holder.IsValid() ? "<img>" : "<span>";
    }

private:
    CString m_path;
    CImageHolder m_holder;
};

// A page of `count` such objects, each with its own address made by url.
std::vector<CString> AddPictures(CVeltranoDoc& doc, int count, const std::function<QString(int)>& url)
{
    std::vector<CString> addresses;
    for (int i = 0; i < count; ++i) {
        addresses.push_back(fromQString(url(i)));
        doc.AddObject(new CWebPictureObject(CRect(10, 10 + 20 * i, 40, 25 + 20 * i), addresses.back()));
    }
    return addresses;
}

struct Generated
{
    bool written = false;
    CStringArray errors;
    CStringArray missing;   // the pictures that did not arrive
};

// Writes the page as Preview does.
Generated Generate(const CVeltranoDoc& doc, const QString& path)
{
    Generated g;
    GeneratePage(doc, fromQString(path), PageCommand::Preview, FALSE, &g.errors, &g.written, &g.missing);
    return g;
}

// Each address is named as not arrived, in order, with a reason.
void ExpectEachNamed(const CStringArray& missing, const std::vector<CString>& addresses)
{
    ASSERT_EQ(missing.GetSize(), static_cast<int>(addresses.size()));
    for (size_t i = 0; i < addresses.size(); ++i) {
        const CString named = "The picture " + addresses[i] + " did not arrive: ";
        const CString& line = missing[static_cast<int>(i)];
        EXPECT_EQ(line.Find(named), 0) << line.str();
        EXPECT_GT(line.GetLength(), named.GetLength()) << "a reason is given";
    }
}

int Occurrences(const QByteArray& text, const QByteArray& what)
{
    int n = 0;
    for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(PagePictures, SilentAddressesAreFetchedTogetherAndEachIsNamed)
{
    silent::SilentServer server;
    START_SILENT_SERVER_OR_SKIP(server, QStringLiteral("http"));
    const ShortHttpLimits limits(2000);

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // A page written before leaves a worker waiting for work.
    {
        CVeltranoDoc before;
        AddPictures(before, 1, [&](int) { return server.Url(QStringLiteral("/before.gif")); });
        Generate(before, out.filePath("before.html"));
        ASSERT_EQ(server.Count("SILENT"), 1);
    }

    CVeltranoDoc doc;
    const std::vector<CString> addresses =
        AddPictures(doc, 6, [&](int i) { return server.Url(QStringLiteral("/silent-%1.gif").arg(i)); });
    const Generated page = Generate(doc, out.filePath("page.html"));

    // One wait for the whole page: all six were asked for before any ended.
    EXPECT_GE(server.MostOpen(), 6);
    EXPECT_EQ(server.Count("SILENT"), 1 + 6) << "one connection for each address";
    EXPECT_TRUE(page.written);
    EXPECT_TRUE(page.errors.IsEmpty()) << "a picture that stays on the web is no missing file";
    ExpectEachNamed(page.missing, addresses);
}

// A server that answers every picture, only slowly: more pictures than it
// can send within the time limit (1 s, plus the second of margin; 8 at once,
// 0.2 s each: about 80), yet all of them arrive, because it never falls
// silent for a limit.
TEST(PagePictures, AServerThatKeepsAnsweringDeliversEveryPicture)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(0xFF3366CC);
    ASSERT_TRUE(picture.save(out.filePath("dot.png"), "PNG"));
    slow::SlowServer server;
    QString why;
    if (!server.Start(out.filePath("dot.png"), 200, &why))
        SKIP_OR_FAIL_IN_CI(why.toStdString());
    const ShortHttpLimits limits(1000);

    constexpr int kCount = 120;
    CVeltranoDoc doc;
    AddPictures(doc, kCount, [&](int i) { return server.Url(QStringLiteral("/answered-%1.png").arg(i)); });
    const Generated generated = Generate(doc, out.filePath("page.html"));

    EXPECT_TRUE(generated.written);
    const CStringArray& missing = generated.missing;
    EXPECT_TRUE(missing.IsEmpty()) << missing.GetSize() << " missing, the first: "
                                   << (missing.IsEmpty() ? "" : missing[0].str());
    QFile page(out.filePath("page.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(Occurrences(page.readAll(), "<img>"), kCount) << "every object found its picture";
    EXPECT_EQ(server.Count("GET /answered-0.png"), 1);
}

// A hundred pictures on a server that never answers: the page waits about
// one limit (1 s, plus the second of margin) in all, not one per eight
// pictures, and names each of them. What was still queued is never started.
TEST(PagePictures, AHundredSilentPicturesEndWithinOneLimit)
{
    silent::SilentServer server;
    START_SILENT_SERVER_OR_SKIP(server, QStringLiteral("http"));
    const ShortHttpLimits limits(1000);

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    constexpr int kCount = 100;
    CVeltranoDoc doc;
    const std::vector<CString> addresses =
        AddPictures(doc, kCount, [&](int i) { return server.Url(QStringLiteral("/hundred-%1.png").arg(i)); });
    QElapsedTimer clock;
    clock.start();
    const Generated page = Generate(doc, out.filePath("page.html"));
    const qint64 waited = clock.elapsed();

    EXPECT_TRUE(page.written);
    // One limit with its margin is 2 s; a wait per round of eight would be
    // 13; the rest is room for a busy machine.
    EXPECT_LT(waited, 6000) << waited << " ms";
    EXPECT_LT(server.Count("SILENT"), kCount) << "what was queued when the page gave up never connected";
    ExpectEachNamed(page.missing, addresses);
}

// A hundred pictures on a server that answers each at once and then sends a
// byte a second: bytes keep coming, but no picture can within the limit, so
// the page gives up as it does on a silent server. Each transfer ends by
// its speed and what was still queued is never started.
TEST(PagePictures, ATricklingServerCostsOneLimitNotOnePerRoundOfPictures)
{
    trickle::TrickleServer server;
    QString why;
    if (!server.Start(1000, 1000, &why))
        SKIP_OR_FAIL_IN_CI(why.toStdString());
    const ShortHttpLimits limits(1000);

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    constexpr int kCount = 100;
    CVeltranoDoc doc;
    const std::vector<CString> addresses =
        AddPictures(doc, kCount, [&](int i) { return server.Url(QStringLiteral("/trickle-%1.png").arg(i)); });
    const Generated page = Generate(doc, out.filePath("page.html"));

    EXPECT_TRUE(page.written);
    ExpectEachNamed(page.missing, addresses);
    // Eight at once, a second each, for the two seconds of the limit and its
    // margin: a few rounds of eight, where counting every byte as progress
    // asked for all of them.
    EXPECT_LT(server.Requests(), kCount / 2) << "what was queued when the page gave up never connected";
}
