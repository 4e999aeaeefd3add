// A whole round with the player and 11 NPCs (6 chasers, 5 escapers besides the player) on a
// 300-box course, stepped at 30 frames per second, the NPCs steered by NPC control and the
// player by the autoplay bot, as the game plays it headless: how many times faster than real time
// the round runs, and the cost of one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/autoplay/HeadlessRound.h"
#include "app/autoplay/RoundReport.h"
#include "bot/AutoplayBot.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void BM_RoundTwelveCharacters300Boxes(benchmark::State& state) {
    long long frames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<quill::World>();
        quill::Random::Seed(seed);
        quill::RoundRandom::Seed(seed++);
        quill::HeadlessRoundSettings settings;
        settings.boxes = 300;
        settings.chasers = 6;
        settings.escapers = 6;  // the player escaper takes one of the six escaper slots
        auto arena = std::make_unique<quill::ArenaRound>(settings);
        arena->round.Start(quill::StartType::Escape);
        auto report = std::make_unique<quill::RoundReport>(arena->round, seed);
        quill::SceneObject::Create("Autoplay")->AddComponent<quill::AutoplayBot>();
        state.ResumeTiming();
        for (int frame = 0; frame < 60 * 30 && !report->HasResult(); ++frame) {
            world->Step(kFrame);
            ++frames;
        }
        state.PauseTiming();
        report.reset();
        arena.reset();
        world.reset();
        state.ResumeTiming();
    }
    // Simulated seconds per wall-clock second: the multiple of real time.
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_RoundTwelveCharacters300Boxes)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

}  // namespace
