// The media kinds' records: round trips, the version gates of older files,
// clones, publish copies and what OK in a sheet records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/media/webactivex.h"
#include "objects/media/webflash.h"
#include "objects/media/webplayers.h"
#include "platform/paths.h"
#include "swf_fixture.h"

using namespace images_test;

namespace {

// Stores obj, loads the bytes into a default-built object and compares the two. T therefore needs
// a default constructor, and the values under test should differ from the defaults, or a field
// that was lost would go unnoticed.
template <typename T>
void ExpectRoundTrip(T& obj)
{
    CVeltranoDoc doc;
    const std::vector<uint8_t> bytes = StoreRecord(obj);
    T back;
    // The loader must use exactly the bytes that were stored. In a file, reading too few or too
    // many would make the next record start at the wrong place.
    EXPECT_EQ(LoadRecord(back, bytes, &doc), bytes.size());
    // Storing again compares every recorded field, including those the page never shows.
    EXPECT_EQ(StoreRecord(back), bytes);
    // A field that is neither stored nor loaded would leave the bytes equal; the HTML catches it
    // if the field is written there.
    EXPECT_EQ(back.GetHTML(TRUE, FALSE), obj.GetHTML(TRUE, FALSE));
}

TEST(MediaRecords, EveryKindRoundTrips)
{
    CWebActiveX ax(CRect(1, 2, 30, 40));
    CMapStringToString p;
    p.SetAt("Caption", "say \"hi\"");
    p.SetAt("Enabled", "True");
    ax.SetParameters(p);
    ax.SetClassId("11111111-2222-3333-4444-555555555555");
    ExpectRoundTrip(ax);

    CWebFlash flash(CRect(0, 0, 20, 20));
    CWebFlash::Values fv;
    fv.movie = "/m/a.swf";
    fv.windowMode = "Opaque";
    fv.loop = 1;
    flash.SetValues(fv);
    ExpectRoundTrip(flash);

    CWebPlugin plugin(CRect(0, 0, 20, 20));
    CWebPlugin::Values pv;
    pv.file = "/m/a.pdf";
    pv.parameters.Add("a|1");
    pv.hidden = 1;
    pv.pluginsPage = "p";
    plugin.SetValues(pv);
    ExpectRoundTrip(plugin);

    CWebQuickTime qt(CRect(0, 0, 20, 20));
    CWebQuickTime::Values qv;
    qv.volume = 17;
    qv.controller = 0;
    qt.SetValues(qv);
    ExpectRoundTrip(qt);

    CWebRealPlayer real(CRect(0, 0, 20, 20));
    CWebRealPlayer::Values rv;
    rv.controls = "StatusBar";
    rv.console = "c";
    real.SetValues(rv);
    ExpectRoundTrip(real);

    CWebWinMedia wm(CRect(0, 0, 20, 20));
    CWebWinMedia::Values wv;
    // These are the reverse of the WinMedia defaults, autostart 1 and loop 0.
    wv.autostart = 0;
    wv.loop = 1;
    wm.SetValues(wv);
    ExpectRoundTrip(wm);
}

// Builds short records by hand, as older versions wrote them. A loader that ignores the version
// would read on past the end, so using up the exact size matters as much as the values.
TEST(MediaRecords, OlderFilesKeepTheDefaultsOfFieldsTheyLack)
{
    CVeltranoDoc doc;
    // The version is set on the document, which the loader is given, and has to match the one
    // passed to base().
    doc.SetFileVersion(790);
    Bytes plugin;
    // At 790 the plug-in record ends after the file, a 16-bit parameter count and the parameters,
    // so everything after that keeps its default.
    plugin.base(790, CRect(0, 0, 10, 10), "P").str("/a.pdf").u16(1).str("k|v");
    CWebPlugin p;
    EXPECT_EQ(LoadRecord(p, plugin.data(), &doc), plugin.data().size());
    EXPECT_EQ(p.GetValues().autostart, 0);
    EXPECT_EQ(p.GetValues().hidden, 0);
    EXPECT_EQ(p.GetValues().loop, 0);
    EXPECT_TRUE(p.GetValues().pluginsPage.IsEmpty());
    ASSERT_EQ(p.GetValues().parameters.GetSize(), 1);
    EXPECT_EQ(p.GetValues().parameters[0], "k|v");

    Bytes flash;
    flash.base(790, CRect(0, 0, 10, 10), "F").str("/a.swf").str("5,0,0,0").str("Low").str("ShowAll");
    // The first of these three numbers is play. It is 0 against a default of true, which proves it
    // was read; windowMode is not in the record and stays at window.
    flash.u32(0).u32(1).u32(1);
    CWebFlash f;
    EXPECT_EQ(LoadRecord(f, flash.data(), &doc), flash.data().size());
    EXPECT_EQ(f.GetValues().windowMode, "window");
    EXPECT_EQ(f.GetValues().quality, "Low");
    EXPECT_EQ(f.GetValues().play, 0);

    doc.SetFileVersion(760);
    Bytes media;
    // At 760 only the file is there. Autostart must come out as 1, the WinMedia default, not as a
    // zero that looks like missing data.
    media.base(760, CRect(0, 0, 10, 10), "W").str("/a.wav");
    CWebWinMedia w;
    EXPECT_EQ(LoadRecord(w, media.data(), &doc), media.data().size());
    EXPECT_EQ(w.GetValues().autostart, 1);
    EXPECT_EQ(w.GetValues().hidden, 0);
    EXPECT_EQ(w.GetValues().loop, 0);
    EXPECT_EQ(w.GetFile(), "/a.wav");
}

TEST(MediaRecords, ActiveXParameterCountBeyondTheRecordIsRefused)
{
    CVeltranoDoc doc;
    Bytes bytes;
    // A 16-bit count of 0xFFFF announces a 32-bit one, here 0x10000000, about 268 million
    // parameters, with no bytes behind it. Loading must end in an exception instead of trusting
    // the count.
    bytes.base(910, CRect(0, 0, 10, 10), "A").str("id").u16(0xFFFF).u32(0x10000000);
    CWebActiveX ax;
    EXPECT_ANY_THROW(LoadRecord(ax, bytes.data(), &doc));
}

TEST(MediaRecords, ActiveXCloneCarriesEveryParameter)
{
    CVeltranoDoc doc;
    auto* ax = new CWebActiveX(CRect(5, 5, 50, 50));
    doc.AddObject(ax);
    CMapStringToString p;
    // Several parameters, so that a clone copying only the first would be noticed.
    for (const char* name : {"a", "b", "c", "d", "e"})
        p.SetAt(name, CString(name) + "!");
    ax->SetParameters(p);
    ax->SetClassId("X");
    ax->SetName("ActiveX1");
    auto* copy = static_cast<CWebActiveX*>(ax->Clone(&doc));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParameters().GetCount(), 5);
    EXPECT_EQ(copy->GetClassId(), "X");
    EXPECT_EQ(copy->GetRect(), ax->GetRect());
}

// Properties are applied in sequence to one object, so each expected rectangle starts from the one
// before it.
TEST(MediaRecords, FlashFitsANewMovieAndOkWithoutChangeRecordsNothing)
{
    const QString folder = TempFolder();
    // One plain and one compressed movie, so both ways of reading the header are used.
    for (auto [name, w, h, packed] : {std::tuple{"big.swf", 550, 400, false}, std::tuple{"small.swf", 200, 100, true}}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(media_test::Swf(w, h, packed));
    }
    CVeltranoDoc doc;
    FakeView view;
    // The corners are given the wrong way round: left 40 is beyond right 10, and top 30 below
    // bottom 10. The fitted rectangle must start at the true top left, (10, 10).
    auto* flash = new CWebFlash(CRect(40, 30, 10, 10));
    doc.AddObject(flash);
    flash->SetView(&view);
    // Clears whatever the setup marked, so that the next check sees only the effect of
    // ApplyProperties.
    doc.SetModifiedFlag(FALSE);
    CWebFlash::Values v = flash->GetValues();
    EXPECT_FALSE(flash->ApplyProperties(v));
    EXPECT_FALSE(doc.IsModified());

    v.movie = paths::FromDiskPath(folder + "big.swf");
    EXPECT_TRUE(flash->ApplyProperties(v));
    // The top left stays and the movie's size is added: 10 + 550 = 560 and 10 + 400 = 410.
    EXPECT_EQ(flash->GetRect(), CRect(10, 10, 560, 410));
    v.movie = paths::FromDiskPath(folder + "small.swf");
    flash->ApplyProperties(v);
    // A second movie replaces the size instead of only enlarging it: 10 + 200 = 210 and 10 + 100 =
    // 110.
    EXPECT_EQ(flash->GetRect(), CRect(10, 10, 210, 110));
    EXPECT_TRUE(doc.IsModified());

    // A movie whose header cannot be read leaves the size alone.
    v.movie = paths::FromDiskPath(folder + "missing.swf");
    flash->ApplyProperties(v);
    EXPECT_EQ(flash->GetRect(), CRect(10, 10, 210, 110));
}

TEST(MediaRecords, PublishCopiesAnExistingFileUnderItsBareName)
{
    const QString folder = TempFolder();
    ASSERT_TRUE(test_support::WriteFile(folder + "clip.wav", "RIFF"));
    // The target folder is made before publishing, so the test does not depend on ExportFiles
    // creating it.
    QDir().mkpath(folder + "out");
    CWebWinMedia wm(CRect(0, 0, 10, 10));
    wm.SetFile(paths::FromDiskPath(folder + "clip.wav"));
    EXPECT_TRUE(wm.ExportFiles(paths::FromDiskPath(folder + "out/")));
    EXPECT_TRUE(QFile::exists(folder + "out/clip.wav"));
    // Nothing to copy is no failure.
    wm.SetFile("http://example.com/a.wav");
    // A web address names no local file, so there is nothing to copy and the result must still be
    // true.
    EXPECT_TRUE(wm.ExportFiles(paths::FromDiskPath(folder + "out/")));
}

} // namespace
