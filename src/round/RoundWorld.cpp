/*
 * Holds the installed stage world, with a do-nothing one to fall back on.
 */
#include "round/RoundWorld.h"

namespace quill {
namespace {

std::shared_ptr<RoundWorld>& Installed() {
    static std::shared_ptr<RoundWorld> world;
    return world;
}

}  // namespace

// The reference does not own the world: installing another may destroy the one it refers to.
RoundWorld& RoundWorld::Current() {
    static RoundWorld none;
    const std::shared_ptr<RoundWorld>& world = Installed();
    return world ? *world : none;
}

void RoundWorld::Install(std::shared_ptr<RoundWorld> world) { Installed() = std::move(world); }

// The co_return makes this a coroutine that finishes without waiting.
Routine RoundWorld::InitManagers() { co_return; }

}  // namespace quill
