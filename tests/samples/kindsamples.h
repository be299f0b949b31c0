#pragma once
// One sample object of every page-object kind, for the tests that send every
// kind down the whole road (project file, vtool, generator, browser engine).
// Each family of kinds registers its samples from its own file in this
// folder; a kind that the object factory knows and that has no sample fails
// the coverage test, so a new kind is covered by adding its sample here and
// no test needs editing.
//
//   REGISTER_KIND_SAMPLE(CWebFoo, 160, 40, [](const CRect& r, kindsamples::Context& ctx) {
//       auto* foo = ctx.Add(new CWebFoo(r));
//       foo->SetCaption("not the default");
//       return foo;
//   });
#include <QString>
#include <functional>
#include <vector>

#include "platform/cstring.h"
#include "platform/geometry.h"

class CVeltranoDoc;
class CWebBase;
class CPageViewInterface;
struct CRuntimeClass;

namespace kindsamples {

struct Context
{
    CVeltranoDoc* doc = nullptr;
    CPageViewInterface* view = nullptr;   // already added to doc
    QString pictureFolder;                // disk folder for pictures the samples make
    // Put before the name of every file the samples make, as the page keeps
    // it ("k&#367;" makes "k\u016f..." on disk), so a test can give the
    // files of one set of samples names of its own.
    CString namePrefix = CString();
    // Added to the pixels' blue (and, when not 0, as a last line to the
    // files), so two sets' files of one name differ.
    int shade = 0;

    // Adds obj to the page and returns it.
    template <typename T>
    T* Add(T* obj)
    {
        AddObject(obj);
        return obj;
    }
    void AddObject(CWebBase* obj);
    // Writes a picture whose pixels differ from their neighbours into the
    // picture folder (format by extension) and returns its path.
    CString MakePicture(const char* name, int width, int height);
    // Writes text into the picture folder as a file and returns its path.
    CString MakeFile(const char* name, const char* text);
};

// What the browser-engine layout test checks for one sample.
struct Layout
{
    // The element that must stand at the box; empty: "wz_" + name when the
    // page has it, else the element whose id is the object's name.
    QString elementId;
    // left, top, width, height; empty: the object's rectangle.
    std::vector<int> box;
    // Non-empty: the sample has no laid-out box to check, and this says why.
    const char* noBox = nullptr;
};

struct Sample
{
    const char* className = nullptr;
    int width = 0;    // the size of the rectangle the sample is built on
    int height = 0;
    // Builds the object on rect with values other than its kind's defaults,
    // adds it (with any objects it owns) to ctx.doc and returns it.
    std::function<CWebBase*(const CRect& rect, Context& ctx)> make;
    // Optional: the layout check; without it the object's rectangle.
    std::function<Layout(const CWebBase* obj)> layout;
    // Optional: the text that shows the object is on the generated page, for
    // kinds whose HTML does not carry the object's name; without it the name.
    std::function<CString(const CWebBase* obj)> pageMark;
};

void Register(const Sample& sample);
const std::vector<Sample>& All();
const Sample* Find(const char* className);

// The classes that must have a sample: every kind with an insert command.
std::vector<const CRuntimeClass*> RequiredClasses();

struct Built
{
    const Sample* sample = nullptr;
    CWebBase* object = nullptr;
};

// Adds every sample to doc, each on a rectangle of its own (row by row, apart
// from each other so no object contains another), titled "every.wzq".
std::vector<Built> BuildEveryKind(Context& ctx);

struct Registrar
{
    explicit Registrar(const Sample& sample) { Register(sample); }
};

} // namespace kindsamples

#define KINDSAMPLES_CAT2_(a, b) a##b
#define KINDSAMPLES_CAT_(a, b) KINDSAMPLES_CAT2_(a, b)

// REGISTER_KIND_SAMPLE(ClassName, width, height, make [, layout [, pageMark]])
// The optional members left out are empty (the library builds without the
// missing-initializer warning for this).
#define REGISTER_KIND_SAMPLE(class_name, width, height, ...)                                       \
    static const kindsamples::Registrar KINDSAMPLES_CAT_(s_kindSample_, __LINE__)(                  \
        kindsamples::Sample{#class_name, (width), (height), __VA_ARGS__})
