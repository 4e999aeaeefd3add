#pragma once
// PreviewCourse: a small built-in course filmed the way a round is — a runway of ground
// tiles with gaps, walls, vaulting blocks, raised side platforms and coins, a player and NPC
// figures running down it, the round's cameras and wall fading set up as a round does. The
// screenshot command and the render benchmark use it until the stage play flow builds real
// courses. Deterministic: the same settings give the same course.
//
//   PreviewCourseSettings   how many boxes and characters, how fast they run
//   BuildPreviewCourse      fills the current world

#include "platform/core/Math.h"

namespace quill {

struct PreviewCourseSettings {
    int boxes = 60;                                 // ground tiles, walls, vaults and platforms
    int characters = 4;                             // the player and NPCs
    float runSpeed = 4.0f;                          // units per second down the runway
    bool themed = true;                             // the game's look: the default stage theme,
                                                    // box surfaces; false: flat colours, no sky,
                                                    // fog or shadows (the look before it)
};

// Builds the course in the current world and returns the player's start position.
Vector3 BuildPreviewCourse(const PreviewCourseSettings& settings = {});

}  // namespace quill
