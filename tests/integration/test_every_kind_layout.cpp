// One object of every kind (tests/samples), generated as Publish does and
// laid out by the browser engine: each stands at its object's rectangle, or
// at the box its sample states.
#include <gtest/gtest.h>

#include "browserpage.h"
#include "integration_env.h"
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "output/publishcommand.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "samplepage.h"
#include "sitepage.h"

using namespace integration;

namespace {

TEST(EveryKindLayout, EachObjectStandsAtItsBox)
{
    CVeltranoDoc doc;
    FakeView view;
    kindsamples::Context ctx = SampleContext(doc, view, "kind-pictures");
    const std::vector<kindsamples::Built> built = kindsamples::BuildEveryKind(ctx);

    const PublishFolder out = WritePublishFolder(doc, FALSE);
    ASSERT_FALSE(out.folder.IsEmpty());
    for (const CString& e : out.errors)
        ADD_FAILURE() << "publish folder: " << e.str();

    testsupport::Browser browser;
    ASSERT_TRUE(browser.Load(paths::ToDiskPath(out.pagePath)));
    for (const kindsamples::Built& b : built) {
        const kindsamples::Layout layout = b.sample->layout ? b.sample->layout(b.object) : kindsamples::Layout{};
        if (layout.noBox)
            continue;   // the sample says why; its kind's own test checks the layout
        const QString name = toQString(b.object->GetName());
        QString id = layout.elementId;
        if (id.isEmpty())
            id = browser.Box("wz_" + name).empty() ? name : "wz_" + name;
        std::vector<int> box = layout.box;
        if (box.empty()) {
            const CRect r = b.object->GetNormalizedRect();
            box = {r.left, r.top, r.Width(), r.Height()};
        }
        EXPECT_EQ(browser.Box(id), box) << b.sample->className << " (#" << id.toStdString() << ")";
    }
    doc.RemoveView(&view);
}

} // namespace
