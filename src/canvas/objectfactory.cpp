/*
 * Keeps the kinds in a map keyed by insert command, beside a list of extra paste classes and a
 * single picture-creator slot. Create reaches a kind's creator through Find, while the paste check
 * reads both the map and the list.
 */
#include "canvas/objectfactory.h"

#include <algorithm>
#include <map>

#include "platform/object.h"

namespace {

// Function-local statics: kinds register from other translation units'
// static initialisers, whose order relative to this file is unknown.
std::map<int, ObjectKind>& Kinds()
{
    static std::map<int, ObjectKind> kinds;
    return kinds;
}

std::vector<const CRuntimeClass*>& ExtraClasses()
{
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

objectfactory::PictureCreator& PictureCreatorSlot()
{
    static objectfactory::PictureCreator creator = nullptr;
    return creator;
}

}  // namespace

namespace objectfactory {

void SetPictureCreator(PictureCreator creator) { PictureCreatorSlot() = creator; }
PictureCreator GetPictureCreator() { return PictureCreatorSlot(); }

void Register(const ObjectKind& kind)
{
    // An id outside the range is dropped without a report: 5053 registers nothing.
    if (kind.commandId < kFirstInsertCommand || kind.commandId > kLastInsertCommand)
        return;
    Kinds()[kind.commandId] = kind;
}

const ObjectKind* Find(int commandId)
{
    auto it = Kinds().find(commandId);
    // A kind without a creator reads as not found, so Create can call the pointer unchecked; its
    // class still passes IsAllowedClass.
    return it == Kinds().end() || !it->second.create ? nullptr : &it->second;
}

CWebBase* Create(int commandId, const CRect& rect, CVeltranoDoc* doc)
{
    const ObjectKind* kind = Find(commandId);
    return kind ? kind->create(rect, doc) : nullptr;
}

bool IsAllowedClass(const CRuntimeClass* cls)
{
    if (!cls)
        return false;
    for (const auto& [id, kind] : Kinds())
        if (kind.runtimeClass == cls)
            return true;
    const auto& extra = ExtraClasses();
    return std::find(extra.begin(), extra.end(), cls) != extra.end();
}

void AllowClass(const CRuntimeClass* cls)
{
    // This skips only classes known by now. A kind that registers the same class later leaves it
    // in both tables, which is why AllowedClasses filters duplicates again.
    if (cls && !IsAllowedClass(cls))
        ExtraClasses().push_back(cls);
}

std::vector<const CRuntimeClass*> AllowedClasses()
{
    std::vector<const CRuntimeClass*> classes = ExtraClasses();
    for (const auto& [id, kind] : Kinds())
        if (kind.runtimeClass && std::find(classes.begin(), classes.end(), kind.runtimeClass) == classes.end())
            classes.push_back(kind.runtimeClass);
    return classes;
}

std::vector<int> RegisteredCommands()
{
    std::vector<int> ids;
    // The map iterates by key, so the ids come out in ascending order.
    for (const auto& [id, kind] : Kinds())
        if (kind.create)
            ids.push_back(id);
    return ids;
}

}  // namespace objectfactory
