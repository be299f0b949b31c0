// A generated lightbox page in a real browser engine, driven by DOM
// events: clicking a thumbnail opens its picture over the page, Next and
// Previous step through the set, Close closes the viewer; the open viewer
// lies above the page's menu bar.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "browserpage.h"
#include "galleries_env.h"
#include "model/veltranodoc.h"
#include "objects/galleries/weblightbox.h"
#include "objects/navigation/webmenubar.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

using namespace gallery_test;

namespace {

// Runs the script until it answers true; false after ten seconds.
bool WaitFor(testsupport::Browser& browser, const QString& script)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        if (browser.Run(script).toBool())
            return true;
        QEventLoop pause;
        QTimer::singleShot(50, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return false;
}

QString Click(const QString& selector)
{
    return QString("(function(){var e=document.querySelector('%1');if(!e) return false;"
                   "e.dispatchEvent(new MouseEvent('click',{bubbles:true,cancelable:true,view:window}));"
                   "return true;})()")
        .arg(selector);
}

const char* const kState =
    "(function(){var s=function(id){var e=document.getElementById(id);return e?getComputedStyle(e).display:'missing';};"
    "var img=document.getElementById('lightboxImage');"
    "return [s('lightbox'),s('overlay'),s('lightboxImage'),s('prevLink'),s('nextLink'),"
    "img?img.src.replace(/^.*\\//,''):'',"
    "(document.getElementById('numberDisplay')||{}).textContent||'',"
    "(document.getElementById('caption')||{}).textContent||'',"
    "(document.getElementById('outerImageContainer')||{style:{}}).style.width||''].join('|');})()";

} // namespace

TEST(LightBoxInBrowser, OpensStepsThroughAndCloses)
{
    const QString pictures = TempFolder();
    CVeltranoDoc doc;
    auto* box = new CWebLightBox(CRect(20, 20, 520, 220));
    doc.AddObject(box);
    box->AddPicture(MakePicture(pictures, "first.png", 120, 80), "First one");
    box->AddPicture(MakePicture(pictures, "second.png", 90, 140), "Second one");
    box->AddPicture(MakePicture(pictures, "third.jpg", 200, 100), "");
    const PublishFolder out = WritePublishFolder(doc, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    ASSERT_TRUE(out.errors.IsEmpty()) << out.errors[0].c_str();

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    ASSERT_TRUE(WaitFor(browser, "typeof Prototype=='object' && typeof Effect=='object' && typeof Lightbox=='object'"))
        << "the page's scripts load";
    const QString page = browser.Run("location.href").toString();

    ASSERT_TRUE(browser.Run(Click("a[href=\"second.png\"]")).toBool());
    ASSERT_TRUE(WaitFor(browser, "document.getElementById('lightboxImage').style.display=='block'"));
    EXPECT_EQ(browser.Run(kState).toString().toStdString(), "block|block|block|block|block|second.png|Image 2 of 3|Second one|110px");
    EXPECT_EQ(browser.Run("location.href").toString().toStdString(), page.toStdString()) << "the click does not follow the link";
    // The overlay fades in from 0, so wait for it rather than read it once.
    EXPECT_TRUE(WaitFor(browser, "parseFloat(getComputedStyle(document.getElementById('overlay')).opacity) > 0"))
        << "the overlay becomes visible";

    ASSERT_TRUE(browser.Run(Click("#nextLink")).toBool());
    ASSERT_TRUE(WaitFor(browser, "document.getElementById('numberDisplay').textContent=='Image 3 of 3'"
                                 "&&document.getElementById('lightboxImage').style.display=='block'"));
    EXPECT_EQ(browser.Run(kState).toString().toStdString(), "block|block|block|block|none|third.jpg|Image 3 of 3||220px")
        << "no Next on the last picture";

    ASSERT_TRUE(browser.Run(Click("#prevLink")).toBool());
    ASSERT_TRUE(WaitFor(browser, "document.getElementById('numberDisplay').textContent=='Image 2 of 3'"
                                 "&&document.getElementById('lightboxImage').style.display=='block'"));
    ASSERT_TRUE(browser.Run(Click("#prevLink")).toBool());
    ASSERT_TRUE(WaitFor(browser, "document.getElementById('numberDisplay').textContent=='Image 1 of 3'"
                                 "&&document.getElementById('lightboxImage').style.display=='block'"));
    EXPECT_EQ(browser.Run(kState).toString().toStdString(), "block|block|block|none|block|first.png|Image 1 of 3|First one|140px")
        << "no Previous on the first picture";

    ASSERT_TRUE(browser.Run(Click("#bottomNavClose")).toBool());
    ASSERT_TRUE(WaitFor(browser, "document.getElementById('lightbox').style.display=='none'"));
    EXPECT_EQ(browser.Run("getComputedStyle(document.getElementById('overlay')).display").toString().toStdString(),
              "none");

    // A second opening starts again at the clicked picture.
    ASSERT_TRUE(browser.Run(Click("a[href=\"third.jpg\"] img")).toBool());
    ASSERT_TRUE(WaitFor(browser, "document.getElementById('numberDisplay').textContent=='Image 3 of 3'"));

    // Closed before the overlay's fade-in has begun (Escape straight after
    // the click): once the fade's time is over, the page is uncovered.
    ASSERT_TRUE(browser.Run(Click("#bottomNavClose")).toBool());
    ASSERT_TRUE(browser.Run("(function(){" + Click("a[href=\"first.png\"]") + ";Lightbox.end();return true;})()").toBool());
    QEventLoop fade;
    QTimer::singleShot(600, &fade, &QEventLoop::quit);
    fade.exec();
    EXPECT_EQ(browser.Run("getComputedStyle(document.getElementById('overlay')).display").toString().toStdString(),
              "none");
}

// The menu bar's block is raised above every other block of the page; the
// open viewer still lies above it, both the picture's box and the dimmed
// overlay around it.
TEST(LightBoxInBrowser, OpenViewerLiesAboveTheMenuBar)
{
    const QString pictures = TempFolder();
    CVeltranoDoc doc;
    auto* box = new CWebLightBox(CRect(20, 120, 520, 320));
    doc.AddObject(box);
    box->AddPicture(MakePicture(pictures, "wide.png", 400, 300), "Wide");
    // Placed after the lightbox, so its block gets the higher number too.
    auto* bar = new CWebMenuBar(CRect(0, 20, 1000, 90));
    doc.AddObject(bar);
    CMenuBarItem home;
    home.m_strText = home.m_strDescription = "Home";
    home.m_strURL = "home.html";
    CMenuBarItemArray items;
    items.Add(home);
    bar->SetItems(items);
    const PublishFolder out = WritePublishFolder(doc, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    ASSERT_TRUE(out.errors.IsEmpty()) << out.errors[0].c_str();

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    ASSERT_TRUE(WaitFor(browser, "typeof Lightbox=='object'"));
    // What is on top at a point: the viewer's part, or the id of the block.
    const auto topAt = [&](int x, int y) {
        return browser
            .Run(QString("(function(){var e=document.elementFromPoint(%1,%2);if(!e) return 'nothing';"
                         "if(e.closest('#lightbox')) return 'lightbox';if(e.closest('#overlay')) return 'overlay';"
                         "var b=e.closest('[id^=wz_]');return b?b.id:e.tagName;})()")
                     .arg(x)
                     .arg(y))
            .toString()
            .toStdString();
    };
    const std::string barBlock = "wz_" + std::string(bar->GetName().c_str());
    // The points lie inside the bar: one where the picture will open, one
    // above the viewer's top edge, where only the overlay covers the bar.
    const struct { int x, y; const char* open; } points[] = {{500, 60, "lightbox"}, {500, 30, "overlay"}};
    for (const auto& p : points)
        ASSERT_EQ(topAt(p.x, p.y), barBlock) << "before opening, the bar is at " << p.x << "," << p.y;

    ASSERT_TRUE(browser.Run(Click("a[href=\"wide.png\"]")).toBool());
    ASSERT_TRUE(WaitFor(browser, "document.getElementById('lightboxImage').style.display=='block'"));
    for (const auto& p : points)
        EXPECT_EQ(topAt(p.x, p.y), p.open) << "at " << p.x << "," << p.y;

    ASSERT_TRUE(browser.Run(Click("#bottomNavClose")).toBool());
    ASSERT_TRUE(WaitFor(browser, "document.getElementById('lightbox').style.display=='none'"));
    EXPECT_EQ(topAt(500, 60), barBlock) << "closed, the bar is on top again";
}
