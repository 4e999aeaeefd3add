/*
 * Fetches the physics world that belongs to the current World.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"

namespace quill::Physics {

PhysicsWorld& Current() { return PhysicsWorld::Of(World::Current()); }

}  // namespace quill::Physics
