/*
 * Gathers the samples that registrars hand over during static initialisation and turns them into
 * one laid-out page. Register appends to a single list behind Registry, which All, Find and
 * BuildEveryKind read back, so samples have to be registered before those are called.
 * BuildEveryKind sorts the samples, gives each a rectangle and calls its make function, which adds
 * objects through the Context and may have it write pictures or files. RequiredClasses starts from
 * the object factory instead, so its result does not depend on what was registered.
 */
#include "kindsamples.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>

#include "canvas/objectfactory.h"
#include "model/veltranodoc.h"
#include "model/webbase.h"
#include "platform/image/rasterimage.h"
#include "platform/paths.h"

namespace kindsamples {

namespace {

std::vector<Sample>& Registry()
{
    // A function-local static is built on the first call, so registrars in other source files can
    // use it whatever order their static initialisation runs in.
    static std::vector<Sample> samples;
    return samples;
}

} // namespace

void Context::AddObject(CWebBase* obj)
{
    doc->AddObject(obj);
}

CString Context::MakePicture(const char* name, int width, int height)
{
    CRasterImage picture;
    picture.Create(width, height, 24);
    // With shade 0 the pixel at (1, 2) gets red 37, green 106 and blue 25. The sum wraps at 256,
    // so shades 256 apart give the same picture.
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGB(static_cast<int>(x * 37 % 256), static_cast<int>(y * 53 % 256),
                                            static_cast<int>((x * 11 + y * 7 + shade) % 256)));
    const CString path = paths::Join(paths::FromDiskPath(pictureFolder), namePrefix + name);
    picture.Save(path, CRasterImage::FormatFromExtension(path));
    return path;
}

CString Context::MakeFile(const char* name, const char* text)
{
    QDir().mkpath(pictureFolder);
    const CString path = paths::Join(paths::FromDiskPath(pictureFolder), namePrefix + name);
    QFile file(paths::ToDiskPath(path));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
        if (shade != 0)
            file.write(QByteArray("\n") + QByteArray::number(shade));
    }
    return path;
}

void Register(const Sample& sample)
{
    Registry().push_back(sample);
}

const std::vector<Sample>& All()
{
    return Registry();
}

// The first match wins when a class has several samples, as CWebButton does. The pointer leads
// into the vector, so a later Register may invalidate it.
const Sample* Find(const char* className)
{
    for (const Sample& s : Registry())
        if (std::strcmp(s.className, className) == 0)
            return &s;
    return nullptr;
}

std::vector<const CRuntimeClass*> RequiredClasses()
{
    std::vector<const CRuntimeClass*> classes;
    for (int id : objectfactory::RegisteredCommands()) {
        const ObjectKind* kind = objectfactory::Find(id);
        // Several commands may share one class, which is listed once, at its first appearance.
        if (kind && kind->runtimeClass &&
            std::find(classes.begin(), classes.end(), kind->runtimeClass) == classes.end())
            classes.push_back(kind->runtimeClass);
    }
    return classes;
}

std::vector<Built> BuildEveryKind(Context& ctx)
{
    ctx.doc->SetTitle("every.wzq");
    // Samples in a stable order, so two runs build the same page.
    std::vector<const Sample*> samples;
    for (const Sample& s : Registry())
        samples.push_back(&s);
    std::sort(samples.begin(), samples.end(),
              [](const Sample* a, const Sample* b) { return std::strcmp(a->className, b->className) < 0; });

    constexpr int kGap = 24;
    constexpr int kRowWidth = 960;
    int x = kGap, y = kGap, rowHeight = 0;
    std::vector<Built> built;
    for (const Sample* s : samples) {
        // A sample 300 wide at x = 684 would end at 984, past 960, so it starts a new row below
        // the tallest sample of this one. The second test keeps a sample wider than a row from
        // wrapping when it is already first in its row.
        if (x + s->width > kRowWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        const CRect rect(x, y, x + s->width, y + s->height);
        built.push_back({s, s->make(rect, ctx)});
        x += s->width + kGap;
        rowHeight = std::max(rowHeight, s->height);
    }
    return built;
}

} // namespace kindsamples
