/*
 * Samples the ground with five downward rays and derives the feet's height from the highest hit.
 */
#include "round/GroundProbe.h"

#include "platform/core/World.h"
#include "platform/physics/LayerSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "round/CharacterRayCaster.h"

namespace quill::GroundProbe {

static_assert(kSensorHeight == CharacterRayCaster::SensorHeight, "the probe starts where the character's rays do");

std::optional<float> GroundBelow(Vector3 feet, float radius, float from) {
    PhysicsWorld& physics = PhysicsWorld::Of(World::Current());
    // The loop declares its own `from`, which hides the parameter, so the start height is kept
    // under another name.
    const float up = from;
    const Vector3 offsets[] = {{0, 0, 0}, {radius, 0, 0}, {-radius, 0, 0}, {0, 0, radius}, {0, 0, -radius}};
    std::optional<float> ground;
    for (const Vector3& offset : offsets) {
        RaycastHit hit;
        const Vector3 from = feet + offset + Vector3{0, up, 0};
        // The start height is added to the length, so the reach below the feet stays 100 units:
        // from 0.5 up, the ray is 100.5 long.
        if (!physics.Raycast(from, Vector3::Down(), hit, kProbeLength + up, LayerMask::kDefault)) continue;
        if (!ground || hit.point.y > *ground) ground = hit.point.y;
    }
    return ground;
}

float HeightAboveGround(Vector3 feet, float radius) {
    const std::optional<float> ground = GroundBelow(feet, radius);
    return ground ? feet.y - *ground : 0.0f;
}

}  // namespace quill::GroundProbe
