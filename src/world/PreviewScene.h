#pragma once
// PreviewScene: a scene to film, not a round (no colliders, no round, no services): a runway of
// ground tiles with gaps, walls, vaulting blocks, raised side platforms and coins, a player and
// NPC figures running down it, the round's cameras and wall fading set up as a round does them.
// The window's screenshot tests and the render benchmark use it. A course to play is built by
// RoundSetup (a course asset) or CourseBuilder (in code). Deterministic: the same settings give
// the same scene.
//
//   PreviewSceneSettings   how many boxes and characters, how fast they run
//   BuildPreviewScene      fills the current world

#include "platform/core/Math.h"

namespace quill {

struct PreviewSceneSettings {
    int boxes = 60;                                 // ground tiles, walls, vaults and platforms
    int characters = 4;                             // the player and NPCs
    float runSpeed = 4.0f;                          // units per second down the runway
    bool themed = true;                             // the game's look: the default stage theme,
                                                    // box surfaces; false: flat colours, no sky,
                                                    // fog or shadows (the look before it)
};

// Builds the course in the current world and returns the player's start position.
Vector3 BuildPreviewScene(const PreviewSceneSettings& settings = {});

}  // namespace quill
