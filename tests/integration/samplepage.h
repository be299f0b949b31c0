#pragma once
// A page the kind samples are made on: the view added to the page, the
// samples' pictures in a folder of the test's own.

#include "integration_env.h"
#include "kindsamples.h"
#include "model/veltranodoc.h"
#include "sitepage.h"

namespace integration {

inline kindsamples::Context SampleContext(CVeltranoDoc& doc, FakeView& view, const char* pictureFolder)
{
    doc.AddView(&view);
    kindsamples::Context ctx;
    ctx.doc = &doc;
    ctx.view = &view;
    ctx.pictureFolder = NewFolder(pictureFolder);
    return ctx;
}

// One sample at the page's usual place, at its own size.
inline CWebBase* MakeSample(const kindsamples::Sample& sample, kindsamples::Context& ctx)
{
    return sample.make(CRect(20, 20, 20 + sample.width, 20 + sample.height), ctx);
}

} // namespace integration
