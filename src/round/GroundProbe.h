#pragma once
// GroundProbe: the surface a character stands on, or would stand on. Rays go straight down
// from the character's sensor height (half a unit above its feet) at the middle of its capsule
// and at four points of its rim, against the course's colliders (the default layer); the
// highest hit is the ground. A capsule resting on a box's edge with its middle past the edge
// still stands on the box.
//
//   GroundBelow(feet, radius, from)   the height of the ground under a footprint, if there is
//                                     any, looked for from `from` above the feet down
//   HeightAboveGround(...)      how far the feet are above it (0 when no ground is found)

#include <optional>

#include "platform/core/Math.h"

namespace quill {

class Transform;

namespace GroundProbe {

inline constexpr float kFootRadius = 0.24f;   // the characters' capsule radius
inline constexpr float kProbeLength = 100.0f; // how far down the ground is looked for
inline constexpr float kSensorHeight = 0.5f;  // the characters' sensor height (CharacterRayCaster)

std::optional<float> GroundBelow(Vector3 feet, float radius = kFootRadius, float from = kSensorHeight);
float HeightAboveGround(Vector3 feet, float radius = kFootRadius);

}  // namespace GroundProbe
}  // namespace quill
