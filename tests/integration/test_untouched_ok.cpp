// Every kind's sheet (and the dialogs a sheet opens) answered with OK and
// nothing touched: the page's bytes stay the same and the page is not marked
// modified, also where a stored value lies outside a number field's arrows or
// differs from a drop-down entry only in case.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "acceptingui.h"
#include "integration_env.h"
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "objects/forms/webform.h"
#include "objects/images/hotspot.h"
#include "objects/images/hotspotdlg.h"
#include "objects/images/hotspotspage.h"
#include "objects/images/webimage.h"
#include "objects/images/webimagemap.h"
#include "objects/images/webrotatingimage.h"
#include "objects/media/webflash.h"
#include "objects/media/webplayers.h"
#include "objects/tables/webtable.h"
#include "samplepage.h"
#include "sitepage.h"

using namespace integration;

namespace {

// Opens every row of the hot-spot list (and every point of a polygon) with
// Edit and takes each dialog's OK untouched.
void EditEveryHotSpot(QDialog* dialog)
{
    // The hot-spot list's OnEdit opens a polygon's own dialog, and this same function then runs
    // for that one too, so the dialog's type decides which list to walk. A dialog that is neither
    // a polygon nor holds a hot-spot page is left alone.
    if (auto* polygon = dynamic_cast<CAddPolygonHotSpotDlg*>(dialog)) {
        QTreeWidget* points = polygon->PointList();
        // The item is looked up by index on each pass, so no item pointer is held across OnEdit.
        for (int i = 0; i < points->topLevelItemCount(); ++i) {
            points->setCurrentItem(points->topLevelItem(i));
            polygon->OnEdit();
        }
        return;
    }
    if (auto* page = dialog->findChild<CHotSpotsPage*>()) {
        QTreeWidget* rows = page->List();
        for (int i = 0; i < rows->topLevelItemCount(); ++i) {
            rows->setCurrentItem(rows->topLevelItem(i));
            page->OnEdit();
        }
    }
}

// One kind's special preparation, matched to a sample by className; a kind without an entry runs
// with its sample's own values.
struct Case
{
    const char* className;
    std::function<void(CWebBase*)> prepare;   // stored values the fields cannot show as they are
    std::function<void(QDialog*)> inside = {};
    // Zero leaves the number of dialogs unchecked.
    int nestedDialogs = 0;                    // dialogs opened from inside the sheet
};

// Callers pass 0 for the measures a kind has no use for: a circle has no width or height, a
// rectangle no radius.
CHotSpot Spot(int kind, int x, int y, int w, int h, int r)
{
    CHotSpot s;
    s.m_nKind = kind;
    s.m_nX = x;
    s.m_nY = y;
    s.m_nWidth = w;
    s.m_nHeight = h;
    s.m_nRadius = r;
    s.m_strLink = "http://example.com/";
    return s;
}

const Case kSpecial[] = {
    {"CWebRotatingImage", [](CWebBase* o) { static_cast<CWebRotatingImage*>(o)->SetPause(500); }},
    {"CWebImageMap",
     [](CWebBase* o) {
         // Emptying the list first makes the dialog count predictable: three spots, then the three
         // points of the polygon, give six nested dialogs.
         CHotSpotArray& spots = static_cast<CWebImageMap*>(o)->HotSpots();
         spots.RemoveAll();
         spots.Add(Spot(CHotSpot::Circle, 12000, -5, 0, 0, 10500));
         spots.Add(Spot(CHotSpot::Rectangle, -20, 10001, 15000, 20000, 0));
         CHotSpot polygon = Spot(CHotSpot::Polygon, 0, 0, 0, 0, 0);
         polygon.m_points.Add(CPoint(-3, 4));
         polygon.m_points.Add(CPoint(10000, 12345));
         polygon.m_points.Add(CPoint(5, 6));
         spots.Add(polygon);
     },
     EditEveryHotSpot, 3 + 3},
    {"CWebFlash",
     [](CWebBase* o) {
         auto* flash = static_cast<CWebFlash*>(o);
         CWebFlash::Values v = flash->GetValues();
         v.windowMode = "window";
         v.quality = "high";
         v.scale = "showall";
         // The bytes E9, 96 and 80 are Windows-1252 characters; the last two mean something else
         // in Latin-1, so a field converting through Latin-1 would change the record. The space or
         // dot after each escape ends it.
         v.movie = "/media/Caf\xE9 \x96 Live \x80.swf";
         flash->SetValues(v);
     }},
    {"CWebQuickTime",
     [](CWebBase* o) {
         auto* qt = static_cast<CWebQuickTime*>(o);
         CWebQuickTime::Values v = qt->GetValues();
         v.volume = 300;
         v.file = "/media/Caf\xE9 \x96 Live \x80.mov";
         qt->SetValues(v);
     }},
    {"CWebTable", [](CWebBase* o) { static_cast<CWebTable*>(o)->SetBorder(150); }},
    {"CWebForm", [](CWebBase* o) { static_cast<CWebForm*>(o)->SetGrid(1, 150, 120); }},
    {"CWebImage", [](CWebBase* o) { static_cast<CWebImage*>(o)->SetBorderWidth(250); }},
};

// Runs the object's sheet with every OK untouched and checks the page.
void ExpectUntouchedOk(const kindsamples::Sample& sample, const Case* special)
{
    SCOPED_TRACE(sample.className);
    CVeltranoDoc doc;
    FakeView view;
    kindsamples::Context ctx = SampleContext(doc, view, "pictures");
    CWebBase* obj = MakeSample(sample, ctx);
    ASSERT_NE(obj, nullptr);
    if (special && special->prepare)
        special->prepare(obj);
    // Taken after the preparation, so the prepared values are the state the sheet's result is
    // compared with and count as no change of their own.
    doc.TakeSnapshot();
    const std::vector<uint8_t> before = doc.SaveToBytes();
    const int undoSteps = doc.GetUndoCount();
    // Clears whatever the preparation marked, so the flag read at the end tells only of the sheet.
    doc.SetModifiedFlag(FALSE);
    {
        AcceptingUi ui;
        if (special)
            ui.inside = special->inside;
        doc.RunProperties(obj);   // as the Properties command and a double click open it
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
        // For the image map this expects 1 + 6 = 7 dialogs. Without it, a walk that found no rows
        // would pass with nothing tested.
        if (special && special->nestedDialogs) {
            EXPECT_EQ(ui.dialogs, 1 + special->nestedDialogs) << "every nested dialog was opened";
        }
    }
    const std::vector<uint8_t> after = doc.SaveToBytes();
    // Given both ends, mismatch stops at the shorter record. If 100 bytes become the first 90 of
    // them, the offset is 90 and the text shown for the new record is empty.
    const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    const auto near = [](const std::vector<uint8_t>& bytes, size_t at) {
        std::string s;
        for (size_t i = at; i < std::min(bytes.size(), at + 24); ++i)
            s += bytes[i] >= 0x20 && bytes[i] < 0x7F ? std::string(1, static_cast<char>(bytes[i])) : "\\x" + QByteArray(1, static_cast<char>(bytes[i])).toHex().toStdString();
        return s;
    };
    const size_t at = static_cast<size_t>(differ.first - before.begin());
    EXPECT_TRUE(after == before) << "the record changes at byte " << at << " of " << before.size() << " (now "
                                 << after.size() << "): \"" << near(before, at) << "\" became \""
                                 << near(after, at) << "\"";
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), undoSteps) << "no undo step for nothing";
    doc.RemoveView(&view);
}

TEST(UntouchedOk, EverySheetLeavesThePageAsItWas)
{
    for (const kindsamples::Sample& sample : kindsamples::All()) {
        const Case* special = nullptr;
        // Comparing through std::string compares the text of the names, not the addresses of two
        // literals.
        for (const Case& c : kSpecial)
            if (std::string(c.className) == sample.className)
                special = &c;
        // A fatal assertion inside leaves only that call, so the remaining kinds still run.
        ExpectUntouchedOk(sample, special);
    }
}

} // namespace
