/*
 * Holds three process-wide tables that kinds fill and the canvas queries: one set of hook
 * pointers, commands by id, and link accessors by runtime class. Each is a function-local static,
 * so a registration made from another file's static initialiser finds it built.
 */
#include "canvas/kindhooks.h"

#include <map>

#include "model/webbase.h"

CanvasKindHooks& KindHooks()
{
    static CanvasKindHooks hooks;
    return hooks;
}

namespace {

std::map<int, CanvasCommand>& Commands()
{
    static std::map<int, CanvasCommand> commands;
    return commands;
}

std::map<const CRuntimeClass*, ObjectLinkAccess>& LinkKinds()
{
    static std::map<const CRuntimeClass*, ObjectLinkAccess> kinds;
    return kinds;
}

} // namespace

void RegisterCanvasCommand(int id, CanvasCommand command) { Commands()[id] = std::move(command); }

const CanvasCommand* FindCanvasCommand(int id)
{
    auto it = Commands().find(id);
    // An entry without run counts as absent, so a caller may invoke run unchecked; update can
    // still be empty.
    return it == Commands().end() || !it->second.run ? nullptr : &it->second;
}

void RegisterObjectLink(const CRuntimeClass* kind, ObjectLinkAccess access) { LinkKinds()[kind] = std::move(access); }

const ObjectLinkAccess* FindObjectLink(const CWebBase* obj)
{
    if (!obj)
        return nullptr;
    auto it = LinkKinds().find(obj->GetRuntimeClass());
    return it == LinkKinds().end() || !it->second.read || !it->second.write ? nullptr : &it->second;
}
