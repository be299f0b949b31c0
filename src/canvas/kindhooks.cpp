#include "canvas/kindhooks.h"

#include <map>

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

} // namespace

void RegisterCanvasCommand(int id, CanvasCommand command) { Commands()[id] = std::move(command); }

const CanvasCommand* FindCanvasCommand(int id)
{
    auto it = Commands().find(id);
    return it == Commands().end() || !it->second.run ? nullptr : &it->second;
}
