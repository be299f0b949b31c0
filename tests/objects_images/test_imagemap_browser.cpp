// The generated image map and banner rotator in a real browser engine: each
// area answers a click at its coordinates with its own link, and the
// rotator shows its pictures in turn and opens the link of the one on show.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <functional>

#include "images_env.h"
#include "model/veltranodoc.h"
#include "objects/images/webimagemap.h"
#include "objects/images/webrotatingimage.h"
#include "output/publishcommand.h"
#include "platform/paths.h"

using namespace images_test;

namespace {

class Browser
{
public:
    // The script has to be registered before the first load, since it is injected while a document
    // is being created.
    Browser()
    {
        // The page's timers are held for the test to run one by one, so the
        // rotation is followed step by step instead of by the clock.
        QWebEngineScript timers;
        timers.setName("held-timers");
        timers.setInjectionPoint(QWebEngineScript::DocumentCreation);
        // The replacement must live in the page's own script world. In an isolated world the page
        // would still see the real setTimeout.
        timers.setWorldId(QWebEngineScript::MainWorld);
        timers.setSourceCode("window.heldTimers = [];"
                             "window.setTimeout = function(code, ms) { heldTimers.push([code, ms]); return 1; };");
        m_view.page()->scripts().insert(timers);
        // elementFromPoint finds nothing outside the visible area, so the view has to be large
        // enough for the points the tests ask about.
        m_view.resize(900, 600);
        m_view.show();
    }
    // Turns the asynchronous load into a blocking call. The signal is connected before the action
    // runs so that it cannot be missed, and after 30 seconds without it the result is false. The
    // signal's own success flag is ignored: true means that a load ended, not that it succeeded.
    bool WaitForLoad(const std::function<void()>& action)
    {
        bool finished = false;
        QEventLoop loop;
        const auto connection = QObject::connect(m_view.page(), &QWebEnginePage::loadFinished, &loop, [&](bool) {
            finished = true;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        action();
        loop.exec();
        QObject::disconnect(connection);
        return finished;
    }
    bool Load(const QString& path)
    {
        return WaitForLoad([&] { m_view.load(QUrl::fromLocalFile(path)); });
    }
    // Blocks until the script has delivered its value. If no answer comes within 30 seconds, the
    // result is an invalid QVariant, which converts to an empty string or 0.
    QVariant Run(const QString& script)
    {
        QVariant result;
        QEventLoop loop;
        m_view.page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        return result;
    }
    // For scripts that leave the page. It waits for the new page to load rather than for the
    // script's value, so a click that leads nowhere ends in false after the timeout.
    bool Navigate(const QString& script)
    {
        return WaitForLoad([&] { m_view.page()->runJavaScript(script); });
    }
    QString FileName() const { return m_view.url().fileName(); }

private:
    QWebEngineView m_view;
};

class MapInBrowser : public testing::Test
{
protected:
    // This work is done here and not in a constructor because the fatal ASSERT checks return from
    // the function, which a constructor does not permit.
    void SetUp() override
    {
        doc.AddView(&view);
        const QString pictures = TempFolder();
        map = new CWebImageMap(CRect(40, 30, 240, 130));
        doc.AddObject(map);
        map->SetImageFileDirect(WritePicture(pictures, "map.png", 200, 100));
        CHotSpot circle;
        circle.m_nX = 30;
        circle.m_nY = 50;
        circle.m_nRadius = 20;
        circle.m_strLink = "circle.html";
        CHotSpot rect;
        rect.m_nKind = CHotSpot::Rectangle;
        rect.m_nX = 70;
        rect.m_nY = 10;
        rect.m_nWidth = 40;
        rect.m_nHeight = 80;
        rect.m_strLink = "rect.html";
        CHotSpot polygon;
        polygon.m_nKind = CHotSpot::Polygon;
        for (const CPoint& p : {CPoint(130, 10), CPoint(190, 10), CPoint(160, 90)})
            polygon.m_points.Add(p);
        polygon.m_strLink = "polygon.html";
        map->AddHotSpot(circle);
        map->AddHotSpot(rect);
        map->AddHotSpot(polygon);

        rotator = new CWebRotatingImage(CRect(300, 30, 390, 60));
        doc.AddObject(rotator);
        for (const char* name : {"ad1.png", "ad2.png", "ad3.png"})
            rotator->AddImage(WritePicture(pictures, name, 90, 30));
        rotator->SetLink(0, "one.html", "_self");
        // The empty target is deliberate: the rotator test ends on this picture and follows its
        // link.
        rotator->SetLink(1, "two.html", "");
        rotator->SetLink(2, "three.html", "_self");
        // Given in seconds; the page has to ask for a timer of 4000 milliseconds.
        rotator->SetPause(4);

        out = WritePublishFolder(doc, FALSE);
        ASSERT_FALSE(out.folder.IsEmpty());
        for (const CString& e : out.errors)
            ADD_FAILURE() << e.str();
        // The links are relative, so each target needs a small page of its own in the published
        // folder for the clicks to arrive at.
        for (const char* name : {"circle", "rect", "polygon", "one", "two", "three"}) {
            QFile page(paths::ToDiskPath(paths::Join(out.folder, CString(name) + ".html")));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write(QByteArray("<html><body>") + name + "</body></html>");
        }
        ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    }
    void TearDown() override { doc.RemoveView(&view); }

    // The link of what the page holds at a point, and that it is an area.
    QString LinkAt(int x, int y)
    {
        // Reads the attribute as written, because the href property would give the full file
        // address. Where no area answers, the tag name comes back instead, so a failure shows what
        // was hit.
        return browser
            .Run(QStringLiteral("(function(){var e=document.elementFromPoint(%1,%2);"
                                "return e && e.tagName=='AREA' ? e.getAttribute('href') : (e ? e.tagName : '');})()")
                     .arg(x)
                     .arg(y))
            .toString();
    }
    QString Shown()
    {
        return browser.Run(QStringLiteral("document.ImageRotate%1.src.split('/').pop()").arg(rotator->GetId()))
            .toString();
    }
    // Exactly one timer may be waiting at a time. It is taken out of the list before its code
    // runs, so the timer this code sets again is the only one at the next call. The code is run
    // through eval and therefore has to be a string.
    void AdvanceTimer()
    {
        ASSERT_EQ(browser.Run("heldTimers.length").toInt(), 1);
        EXPECT_EQ(browser.Run("heldTimers[0][1]").toInt(), 4000);
        browser.Run("(function(){var t=heldTimers.shift(); eval(t[0]);})()");
    }

    CVeltranoDoc doc;
    FakeView view;
    CWebImageMap* map = nullptr;
    CWebRotatingImage* rotator = nullptr;
    PublishFolder out;
    Browser browser;
};

} // namespace

TEST_F(MapInBrowser, EachAreaAnswersAtItsCoordinates)
{
    // Map at (40, 30): circle centre (70, 80), rectangle 110..150 x 40..120,
    // triangle (170,40) (230,40) (200,120).
    EXPECT_EQ(LinkAt(70, 80), "circle.html");
    EXPECT_EQ(LinkAt(55, 70), "circle.html");
    EXPECT_EQ(LinkAt(130, 100), "rect.html");
    EXPECT_EQ(LinkAt(200, 60), "polygon.html");
    // At y = 110 the triangle only spans about 196 to 204, so x = 175 lies in its bounding box but
    // outside its sides.
    EXPECT_EQ(LinkAt(175, 110), "IMG") << "beside the triangle the picture answers";
    ASSERT_TRUE(browser.Navigate("document.elementFromPoint(130, 100).click()"));
    EXPECT_EQ(browser.FileName(), "rect.html");
}

TEST_F(MapInBrowser, TheRotatorShowsEachPictureInTurnAndOpensItsLink)
{
    // The page has loaded but no held timer has run yet, so the step from the first picture to the
    // second comes from the page's own start.
    EXPECT_EQ(Shown(), "ad2.png") << "the first call already moves on";
    AdvanceTimer();
    EXPECT_EQ(Shown(), "ad3.png");
    AdvanceTimer();
    EXPECT_EQ(Shown(), "ad1.png") << "after the last comes the first";
    AdvanceTimer();
    EXPECT_EQ(Shown(), "ad2.png");
    // The empty target opens in the same window.
    ASSERT_TRUE(browser.Navigate(
        QStringLiteral("document.ImageRotate%1.parentNode.click()").arg(rotator->GetId())));
    EXPECT_EQ(browser.FileName(), "two.html");
}
