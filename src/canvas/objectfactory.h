#pragma once
// The object factory: maps an insert command (5001..5052) to the page-object
// kind it creates. Each kind registers itself from its own .cpp with
// REGISTER_OBJECT_KIND, so the canvas never switches on kind and a build
// without a kind simply leaves its insert command disabled.
//
//   // in webfoo.cpp
//   static bool FinishFoo(CWebBase* obj, CVeltranoView* view) { ... }
//   REGISTER_OBJECT_KIND(5013, CWebFoo,
//       [](const CRect& r, CVeltranoDoc*) -> CWebBase* { return new CWebFoo(r); },
//       FinishFoo);          // or nullptr when the kind needs no step
//
// Kind libraries must be linked whole (veltrano_link_whole / WHOLE in tests)
// so the registering statics are kept.
#include <vector>

#include "platform/cstring.h"
#include "platform/geometry.h"

class CWebBase;
class CVeltranoDoc;
class CVeltranoView;
struct CRuntimeClass;

struct ObjectKind
{
    // Builds the object on the given (empty) rectangle; may use the document
    // for names that must be unique at once (bookmarks). Null builds nothing.
    using Creator = CWebBase* (*)(const CRect& rect, CVeltranoDoc* doc);
    // Runs once the user has dragged the new object's size (it is already in
    // the document and selected). Returning false cancels the insertion: the
    // canvas removes and deletes the object.
    using Finisher = bool (*)(CWebBase* obj, CVeltranoView* view);

    int commandId = 0;
    const CRuntimeClass* runtimeClass = nullptr;   // also admits the class on paste
    Creator create = nullptr;
    Finisher finish = nullptr;                     // optional
};

namespace objectfactory {

inline constexpr int kFirstInsertCommand = 5001;
inline constexpr int kLastInsertCommand = 5052;

// Adds or replaces the kind of kind.commandId.
void Register(const ObjectKind& kind);
// The kind of a command, or null when no kind is built for it.
const ObjectKind* Find(int commandId);
// Builds the object of a command on rect; null when none is registered.
CWebBase* Create(int commandId, const CRect& rect, CVeltranoDoc* doc);
// Page-object classes that a pasted block may contain: every registered
// kind's class plus those admitted with AllowClass.
bool IsAllowedClass(const CRuntimeClass* cls);
// Admits a page-object class that has no insert command of its own (form
// controls placed by the form tool, objects made by other objects).
void AllowClass(const CRuntimeClass* cls);
std::vector<const CRuntimeClass*> AllowedClasses();
std::vector<int> RegisteredCommands();

// Picture files dropped on the page become objects of the kind that
// registers this creator (the image kind): the object shows the file on the
// rectangle. Null until a kind registers one; drops then place nothing.
using PictureCreator = CWebBase* (*)(const CString& path, const CRect& rect, CVeltranoDoc* doc);
void SetPictureCreator(PictureCreator creator);
PictureCreator GetPictureCreator();

}  // namespace objectfactory

// A static object of this type registers one kind before main runs.
struct CObjectKindRegistrar
{
    explicit CObjectKindRegistrar(const ObjectKind& kind) { objectfactory::Register(kind); }
};

// A static object of this type admits one class on paste.
struct CPasteClassRegistrar
{
    explicit CPasteClassRegistrar(const CRuntimeClass* cls) { objectfactory::AllowClass(cls); }
};

#define OBJECTFACTORY_CAT2_(a, b) a##b
#define OBJECTFACTORY_CAT_(a, b) OBJECTFACTORY_CAT2_(a, b)

// REGISTER_OBJECT_KIND(commandId, ClassName, creator, finisher-or-nullptr)
#define REGISTER_OBJECT_KIND(command_id, class_name, creator, finisher)                       \
    static const CObjectKindRegistrar OBJECTFACTORY_CAT_(s_objectKind_, __LINE__)(          \
        ObjectKind{(command_id), RUNTIME_CLASS(class_name), (creator), (finisher)})

// ALLOW_PASTE_CLASS(ClassName) for classes without an insert command.
#define ALLOW_PASTE_CLASS(class_name)                                                        \
    static const CPasteClassRegistrar OBJECTFACTORY_CAT_(s_pasteClass_, __LINE__)(           \
        RUNTIME_CLASS(class_name))
