// The web pictures that kinds load only while their page is written (drawn
// into the pictures they publish, or sizing their HTML), beside those that
// the image walk lists: all are fetched side by side at Generate within one
// time limit, and each that does not arrive is named.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "model/veltranodoc.h"
#include "objects/graphics/webbanner.h"
#include "objects/navigation/webnavigationbar.h"
#include "output/pagecommands.h"
#include "platform/cp1252.h"
#include "platform/paintscope.h"
#include "render/httpget.h"
#include "support/shorthttplimits.h"
#include "support/silenttest.h"

namespace {

CWebNavigationBar* TwoButtonBar(CVeltranoDoc& doc, const CRect& r)
{
    auto* bar = new CWebNavigationBar(r);
    doc.AddObject(bar);
    CStringArray buttons;
    buttons.Add("Home|index.html||");
    buttons.Add("Tea|tea.html||");
    bar->SetButtons(buttons);
    return bar;
}

struct Case
{
    const char* where;
    // Places an object on the page whose picture is the address, set as the
    // object's sheet sets it.
    std::function<void(CVeltranoDoc&, const CRect&, const CString&)> place;
};

const Case kCases[] = {
    {"banner background",
     [](CVeltranoDoc& doc, const CRect& r, const CString& address) {
         auto* banner = new CWebBanner(r);
         doc.AddObject(banner);
         banner->SetText("Sale");
         banner->SetBackgroundKind(2);
         banner->SetImageFile(address);
     }},
    {"navigation bar style",
     [](CVeltranoDoc& doc, const CRect& r, const CString& address) {
         TwoButtonBar(doc, r)->SetStylePath(address);
     }},
    {"navigation bar mouse-over style",
     [](CVeltranoDoc& doc, const CRect& r, const CString& address) {
         TwoButtonBar(doc, r)->SetHoverStylePath(address);
     }},
};

} // namespace

TEST(GeneratedPictures, SilentPicturesOfEveryKindAreFetchedTogetherAndEachIsNamed)
{
    silent::SilentServer server;
    START_SILENT_SERVER_OR_SKIP(server, QStringLiteral("http"));
    const ShortHttpLimits limits(2000);

    CVeltranoDoc doc;
    std::vector<CString> addresses;
    {
        // As a sheet's OK: a web picture is asked for, never waited for.
        const CNoWaitScope noWait;
        int top = 10;
        for (const Case& c : kCases) {
            addresses.push_back(fromQString(server.Url(QStringLiteral("/%1.gif").arg(addresses.size()))));
            c.place(doc, CRect(10, top, 400, top + 60), addresses.back());
            top += 80;
        }
    }

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    CStringArray errors;
    CStringArray missing;
    bool written = false;
    GeneratePage(doc, fromQString(out.filePath("page.html")), PageCommand::Preview, FALSE, &errors, &written,
                 &missing);

    const int count = static_cast<int>(std::size(kCases));
    EXPECT_TRUE(written);
    EXPECT_GE(server.MostOpen(), count) << "every picture was waited for at once, none after another";
    EXPECT_EQ(server.Count("SILENT"), count) << "one connection for each address";
    EXPECT_EQ(missing.GetSize(), count);
    for (int i = 0; i < count; ++i) {
        const CString named = "The picture " + addresses[static_cast<size_t>(i)] + " did not arrive: ";
        int found = 0;
        for (const CString& line : missing)
            found += line.Find(named) == 0 ? 1 : 0;
        EXPECT_EQ(found, 1) << kCases[i].where;
    }
}
