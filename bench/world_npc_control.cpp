// The stage world's per-frame and set-up costs: NPC control steering 11 NPCs among 30 field
// coins (its share of a whole frame of the same round is the ratio to read), and setting up a
// built-in course with its coins, key, hand-placed items and display coins.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/autoplay/HeadlessRound.h"
#include "app/autoplay/RoundBalance.h"
#include "common/VelResource.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "round/InGameModel.h"
#include "world/NpcInputManager.h"
#include "world/StageItemManager.h"
#include "world/templates/WorldTemplates.h"

namespace {

using namespace quill;

constexpr float kFrame = 1.0f / 30.0f;

// A round in play: the player and 11 NPCs on a 300-box arena with 30 item points.
struct PlayingRound {
    World world;
    std::unique_ptr<ArenaRound> arena;

    PlayingRound() {
        RoundRandom::Seed(5);
        WorldTemplates::EnsureRegistered(VelResource::Registry());
        HeadlessRoundSettings settings;
        settings.boxes = 300;
        settings.chasers = 6;
        settings.escapers = 6;
        settings.limitTime = 45;
        arena = std::make_unique<ArenaRound>(settings);
        RoundSetup& round = arena->round;
        for (int i = 0; i < 30; ++i) {
            SceneObject* point = SceneObject::Create("SpawnPoint", round.Course().Course()->GetTransform());
            point->SetTag("SpawnPoint");
            point->GetTransform()->SetLocalPosition({-24.0f + 8.0f * static_cast<float>(i % 7), 0, -24.0f + 8.0f * static_cast<float>(i / 7)});
        }
        arena->game.OwnGimmicks();
        arena->game.SetParam("field_item_count", 30);
        round.InitItems();
        round.Start(StartType::Escape);
        for (int i = 0; i < 150 && round.Model().CurrentInGameState.Value() != InGameStateType::Play; ++i) world.Step(kFrame);
        for (int i = 0; i < 90; ++i) world.Step(kFrame);  // through the countdown: everyone runs
    }
    ~PlayingRound() { arena.reset(); }
};

void BM_NpcControlOneFrame(benchmark::State& state) {
    PlayingRound round;
    NpcInputManager& npcs = *NpcInputManager::I();
    for (auto _ : state) {
        npcs.ManageChase(kFrame);
        npcs.ManageEscape(kFrame);
    }
    state.counters["npcs"] =
        static_cast<double>(npcs.ChaserNpcElementList().size() + npcs.EscapeNpcElementList().size());
}
BENCHMARK(BM_NpcControlOneFrame)->Unit(benchmark::kMicrosecond);

// The baseline: a whole frame of the same round (NPC control included).
void BM_WholeRoundFrame(benchmark::State& state) {
    PlayingRound round;
    int frames = 0;
    for (auto _ : state) {
        round.world.Step(kFrame);
        if (++frames == 20 * 30) {  // keep the round from ending under the measurement
            state.PauseTiming();
            round.arena->round.Model().GameTime.SetValue(40);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WholeRoundFrame)->Unit(benchmark::kMicrosecond);

void BM_StageItemSetUpOnABuiltInCourse(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        auto game = std::make_unique<BootlessGame>(RoundBalance::Tables());
        game->OwnGimmicks();
        game->SetFlag("test_is_direct_item_spawn", true);
        game->SetFlag("test_can_chase_get_coin", true);
        StageOrderEntity order = RoundBalance::Order();
        order.IsShowKey = true;
        auto round = std::make_unique<RoundSetup>(order);
        ParkourStageEntity course;
        course.TemplateName = "Course_001";
        state.ResumeTiming();
        round->BuildCourse(&course);
        round->InitItems();
        state.PauseTiming();
        round.reset();
        game.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageItemSetUpOnABuiltInCourse)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
