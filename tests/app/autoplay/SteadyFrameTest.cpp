// A round's steady frames allocate nothing: the engine's per-frame paths (component and type
// look-ups, the physics sync and its trigger pairs, trigger delivery, the UI's layout and walk),
// the characters' states, NPC control, the autoplay bot and the sound effects keep their buffers
// from frame to frame. Only a frame in which something starts (a character's new state, a
// routine such as a state's animation, a tween) and the frame after it (where a new routine
// takes its second step) may allocate.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/HeadlessRound.h"
#include "bot/AutoplayBot.h"
#include "common/GlobalParameter.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/tween/TweenManager.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "support/AllocationCounter.h"

namespace quill {
namespace {

// What is running in the round, to tell a frame in which something started from a steady one.
struct Running {
    std::vector<CharacterStateType> states;  // every character's, in creation order
    size_t routines = 0;
    size_t tweens = 0;
};

void Look(World& world, std::vector<CharacterPresenter*>& characters, Running& out) {
    world.FindObjectsOfType(characters);
    out.states.clear();
    for (const CharacterPresenter* c : characters)
        if (c->Model) out.states.push_back(c->Model->CurrentStateType.Value());
    out.routines = world.System<RoutineRunner>().RunningCount();
    out.tweens = world.System<TweenManager>().ActiveCount();
}

bool SomethingStarted(const Running& before, const Running& after) {
    return before.states != after.states || after.routines > before.routines || after.tweens > before.tweens;
}

TEST(SteadyFrame, EveryFrameOfARunningRoundInWhichNothingStartsAllocatesNothing) {
    World world;
    Random::Seed(3);
    HeadlessRoundSettings settings;
    settings.boxes = 300;
    settings.chasers = 6;
    settings.escapers = 6;  // the player escaper takes one of the six escaper slots
    ArenaRound arena(settings);
    arena.round.Start(StartType::Escape);
    SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();
    world.RunFrames(300, GlobalParameter::FrameTime);  // the countdown, then play under way

    std::vector<CharacterPresenter*> characters;
    characters.reserve(64);
    Running before, after;
    before.states.reserve(64);
    after.states.reserve(64);
    int steady = 0;
    bool startedBefore = true;
    std::string noisy;
    for (int frame = 0; frame < 150; ++frame) {
        Look(world, characters, before);
        const size_t allocations = test::AllocationCount();
        world.Step(GlobalParameter::FrameTime);
        const size_t made = test::AllocationCount() - allocations;
        Look(world, characters, after);
        const bool started = SomethingStarted(before, after);
        const bool settling = started || startedBefore;
        startedBefore = started;
        if (settling) continue;
        ++steady;
        if (made != 0) noisy += "frame " + std::to_string(frame) + ": " + std::to_string(made) + "; ";
    }
    EXPECT_EQ(noisy, "") << "allocations in steady frames";
    // Twelve characters change state now and then, but most frames are steady.
    EXPECT_GE(steady, 30);
}

}  // namespace
}  // namespace quill
