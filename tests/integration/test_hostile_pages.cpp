// Whole pages made hostile by mutation (tests/data/hostile): rectangles
// spanning the whole int range, objects asking for pictures of thousands of
// pixels a side, a cell padding of INT_MIN, gallery spacings and picture
// sizes that overflow when multiplied. Each page opens, draws, saves, opens
// again and generates, and the pictures past the limit are named in the
// generator's messages while the rest of the page is written.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "integration_env.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

using namespace integration;

namespace {

struct HostilePage
{
    const char* file;
    const char* refusedPicture; // the object whose picture is past the limit, or null
    const char* pageMark;       // what stays on the page of that object
};

const HostilePage kPages[] = {
    {"rect-extreme-activex.wzq", nullptr, nullptr},
    {"rect-extreme-banner.wzq", "Banner1", "id=\"Banner1\""},
    {"banner-30000.wzq", "Banner1", "id=\"Banner1\""},
    {"logo-30000.wzq", "Logo1", "width=\"30002\" height=\"30002\""},
    {"shape-20000.wzq", "Shape1", "id=\"Shape1\""},
    {"table-padding-int-min.wzq", nullptr, nullptr},
    {"gallery-spacing-overflow.wzq", nullptr, nullptr},
    {"lightbox-fitted-size-overflow.wzq", nullptr, nullptr},
};

TEST(HostilePages, OpenDrawSaveReopenAndGenerate)
{
    for (const HostilePage& c : kPages) {
        SCOPED_TRACE(c.file);
        CVeltranoDoc doc;
        const CString path = paths::FromDiskPath(QStringLiteral(VELTRANO_TEST_DATA "/hostile/") + c.file);
        ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().str();
        ASSERT_GT(doc.GetObjectCount(), 1);
        for (const auto& obj : doc.GetObjects()) {
            const CRect& r = obj->GetRect();
            for (int v : {r.left, r.top, r.right, r.bottom})
                EXPECT_LE(std::abs(v), kMaxPageCoordinate) << obj->GetName().str();
        }

        QImage canvas(1024, 768, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            doc.DrawObjects(&painter, nullptr, DrawOptions());
        }

        const QString folder = NewFolder("hostile");
        const CString saved = paths::FromDiskPath(folder + "/saved.wzq");
        ASSERT_TRUE(doc.SaveToFile(saved)) << doc.GetLastError().str();
        CVeltranoDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(saved)) << reopened.GetLastError().str();
        EXPECT_EQ(reopened.GetObjectCount(), doc.GetObjectCount());
        EXPECT_EQ(reopened.SaveToBytes(), doc.SaveToBytes()) << "what was read is saved as it was read";

        // The pictures the page refers to are not beside the fixture, so
        // copy failures are expected; the page itself is written.
        const CString page = paths::FromDiskPath(folder + "/page.html");
        CStringArray errors;
        bool written = false;
        GeneratePage(doc, page, PageCommand::Publish, FALSE, &errors, &written);
        ASSERT_TRUE(written);
        const QByteArray html = ReadBytes(paths::ToDiskPath(page));
        EXPECT_TRUE(html.contains("id=\"Table1\"")) << "the rest of the page is written";
        CString messages;
        for (const CString& e : errors)
            messages += e + "\n";
        if (c.refusedPicture) {
            const CString refusal = CString("The picture of ") + c.refusedPicture + " would be ";
            EXPECT_GE(messages.Find(refusal), 0) << messages.str();
            EXPECT_TRUE(html.contains(c.pageMark)) << "its tag stays on the page";
        } else {
            EXPECT_LT(messages.Find("would be"), 0) << messages.str();
        }
    }
}

// Pages the sanitizers found: a logo whose outline leaves the int range when
// placed, and a subscription button whose trial count is the largest int.
// Both draw and generate; the logo's picture is made and the button writes
// the trial count as its list's largest number.
TEST(HostilePages, LogoOutlineAndTrialCountBeyondTheIntRange)
{
    for (const char* file : {"logo-outline-overflow.wzq", "subscription-trial-overflow.wzq"}) {
        SCOPED_TRACE(file);
        CVeltranoDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(paths::FromDiskPath(QStringLiteral(VELTRANO_TEST_DATA "/hostile/") + file)))
            << doc.GetLastError().str();
        QImage canvas(1024, 768, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            doc.DrawObjects(&painter, nullptr, DrawOptions());
        }
        const QString folder = NewFolder("hostile");
        const CString page = paths::FromDiskPath(folder + "/page.html");
        CStringArray errors;
        bool written = false;
        GeneratePage(doc, page, PageCommand::Publish, FALSE, &errors, &written);
        ASSERT_TRUE(written);
        const QByteArray html = ReadBytes(paths::ToDiskPath(page));
        if (QByteArray(file).startsWith("subscription")) {
            EXPECT_TRUE(html.contains("<input type=\"hidden\" name=\"p1\" value=\"30\">"));
            continue;
        }
        CWebBase* logo = nullptr;
        for (const auto& obj : doc.GetObjects())
            if (obj->GetTypeName() == "Logo")
                logo = obj.get();
        ASSERT_NE(logo, nullptr);
        // The logo's tag as the page has it, and the picture it names.
        const CString tag = logo->GetHTML(FALSE, FALSE);
        const int src = tag.Find("src=\"");
        ASSERT_GE(src, 0) << tag.str();
        const CString picture = tag.Mid(src + 5, tag.Find('"', src + 5) - src - 5);
        EXPECT_TRUE(html.contains(tag.Left(tag.Find(" style=")).c_str())) << tag.str();
        EXPECT_FALSE(QImage(folder + "/" + toQString(picture)).isNull()) << picture.str();
    }
}
} // namespace
