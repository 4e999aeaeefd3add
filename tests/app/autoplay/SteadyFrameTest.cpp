// A round's steady frames allocate nothing: the engine's per-frame paths (component and type
// look-ups, the physics sync and its trigger pairs, trigger delivery, the UI's layout and walk)
// keep their buffers from frame to frame. Only a frame in which something starts (a character's
// new state and its animation routine, an effect) may allocate.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay/HeadlessRound.h"
#include "bot/AutoplayBot.h"
#include "common/GlobalParameter.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/AllocationCounter.h"

namespace quill {
namespace {

TEST(SteadyFrame, MostFramesOfARunningRoundAllocateNothing) {
    World world;
    Random::Seed(3);
    HeadlessRoundSettings settings;
    settings.boxes = 300;
    settings.chasers = 6;
    settings.escapers = 6;  // the player escaper takes one of the six escaper slots
    ArenaRound arena(settings);
    arena.round.Start(StartType::Escape);
    SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();
    world.RunFrames(200, GlobalParameter::FrameTime);  // the countdown, then play under way

    int quiet = 0;
    std::string perFrame;
    for (int frame = 0; frame < 60; ++frame) {
        const size_t before = test::AllocationCount();
        world.Step(GlobalParameter::FrameTime);
        const size_t made = test::AllocationCount() - before;
        quiet += made == 0;
        perFrame += std::to_string(made) + " ";
    }
    // Twelve characters change state now and then; a path that allocated every frame would
    // leave no frame quiet.
    EXPECT_GE(quiet, 30) << "allocations per frame: " << perFrame;
}

}  // namespace
}  // namespace quill
