// A layer holding an inline frame and a marquee, placed in per cent of the
// page and at pixels, laid out by a real browser engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "browserpage.h"
#include "model/veltranodoc.h"
#include "objects/containers/webinlineframe.h"
#include "objects/containers/weblayer.h"
#include "objects/text/webmarquee.h"
#include "output/publishcommand.h"
#include "platform/paths.h"

namespace {

// Publishes a small document to disk, loads the page in a live browser and compares the boxes and
// computed styles found there with the rectangles given to the objects. The global environment
// owns the one QApplication, created before the first test and destroyed after the last. The test
// fills the document, WritePublishFolder turns it into files, and the browser is then questioned
// by element id.
class BrowserEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so they must outlive SetUp; as plain
        // locals they would dangle.
        static int argc = 1;
        static char name[] = "test_objects_containers_browser";
        static char* argv[] = {name, nullptr};
        // Qt honours this attribute only when it is set before the application object exists.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
// Runs during static initialisation, before the tests start; googletest takes ownership of the
// environment and deletes it.
const auto* const s_env = testing::AddGlobalTestEnvironment(new BrowserEnvironment);

template <typename T>
T* Child(CVeltranoDoc& doc, CWebLayer* layer, T* obj)
{
    // The object joins the document before its id is read, and the link is then written on both
    // sides.
    doc.AddObject(obj);
    layer->AddChild(obj->GetId());
    obj->SetParentId(layer->GetId());
    return obj;
}

TEST(ContainersBrowser, LayerChildrenFrameAndMarqueeStandAtTheirRectangles)
{
    CVeltranoDoc doc;
    CPageSettings settings = doc.GetSettings();
    settings.m_nPageWidth = 800;
    settings.m_nPageHeight = 600;
    doc.SetSettings(settings);

    auto* layer = new CWebLayer(CRect(100, 80, 500, 380));
    doc.AddObject(layer);
    layer->SetOpacity(50);
    auto* frame = Child(doc, layer, new CWebInlineFrame(CRect(120, 100, 320, 200)));
    frame->SetValues({"inner", "about:blank", 1, FALSE, ""});
    Child(doc, layer, new CWebMarquee(CRect(120, 250, 420, 290)));

    // A relative layer: left 200 of 800 is 25 per cent of the page's width.
    auto* relative = new CWebLayer(CRect(200, 420, 400, 480));
    doc.AddObject(relative);
    relative->SetRelative(1, 0, 0, 0);
    auto* hidden = new CWebLayer(CRect(600, 20, 700, 60));
    doc.AddObject(hidden);
    hidden->SetVisibleFlag(FALSE);

    const PublishFolder out = WritePublishFolder(doc, TRUE);
    ASSERT_FALSE(out.folder.IsEmpty());
    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));

    EXPECT_EQ(browser.Box("Layer1"), (std::vector<int>{100, 80, 400, 300}));
    // The child sits 20 pixels right of and below its layer, so reading 120 and 100 shows that the
    // nested offsets add back up to page positions.
    EXPECT_EQ(browser.Box("InlineFrame1"), (std::vector<int>{120, 100, 200, 100}));
    EXPECT_EQ(browser.Box("wz_Marquee1"), (std::vector<int>{120, 250, 300, 40}));
    const std::vector<int> tag = browser.Box("Marquee1");
    ASSERT_EQ(tag.size(), 4u);
    EXPECT_EQ(tag[3], 40) << "the marquee's height attribute";
    // The per cent applies to the browser's window, not to the page's 800 pixels, so the expected
    // left comes from the live width.
    const int viewport = browser.Run("document.documentElement.clientWidth").toInt();
    const std::vector<int> relativeBox = browser.Box("Layer2");
    ASSERT_EQ(relativeBox.size(), 4u);
    EXPECT_EQ(relativeBox[0], viewport / 4) << "25 per cent of the window's width";
    EXPECT_EQ(browser.Run("getComputedStyle(document.getElementById('Layer1')).opacity").toString(), "0.5");
    EXPECT_EQ(browser.Run("getComputedStyle(document.getElementById('Layer3')).visibility").toString(), "hidden");
}

} // namespace
