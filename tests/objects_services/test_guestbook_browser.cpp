// The guestbook's frame laid out by a real browser engine: it stands at the
// object's rectangle, its border outside the content box.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "browserpage.h"
#include "guestbook_env.h"
#include "model/veltranodoc.h"
#include "objects/services/webguestbook.h"
#include "output/publishcommand.h"
#include "platform/paths.h"

using namespace guestbook_test;

namespace {

// The browser engine wants shared contexts before the application exists.
const bool kSharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

TEST(GuestbookBrowser, FrameStandsAtTheRectangle)
{
    CVeltranoDoc doc;
    FakeView view;
    doc.AddView(&view);
    auto* gb = new CWebGuestbook(CRect(40, 30, 360, 450));
    doc.AddObject(gb);
    const PublishFolder out = WritePublishFolder(doc, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    const QVariant box = browser.Run(
        "(function(){var e=document.getElementsByName('guestbook')[0];if(!e) return null;"
        "var r=e.getBoundingClientRect();return [e.tagName,Math.round(r.left),Math.round(r.top),"
        "e.clientWidth,e.clientHeight,e.clientLeft];})()");
    const QVariantList v = box.toList();
    ASSERT_EQ(v.size(), 6);
    EXPECT_EQ(v[0].toString(), "IFRAME");
    EXPECT_EQ(v[1].toInt(), 40);
    EXPECT_EQ(v[2].toInt(), 30);
    EXPECT_EQ(v[3].toInt(), 320) << "the content box has the rectangle's size";
    EXPECT_EQ(v[4].toInt(), 420);
    EXPECT_GT(v[5].toInt(), 0) << "frameborder 1 draws a border";
    doc.RemoveView(&view);
}

} // namespace
