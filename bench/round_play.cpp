// A whole round with the player and 11 NPCs (6 chasers, 5 escapers besides the player) on a
// 300-box course, stepped at 30 frames per second, the NPCs steered by NPC control and the
// player by the autoplay bot, as the game plays it headless: how many times faster than real time
// the round runs, and the cost of one frame. Then how the frame cost grows: ten seconds of play
// after the round's first second, for 4 / 12 / 24 / 48 characters on 60 / 300 / 3000 boxes (the
// arena has spawn points for the whole line-up), each against the 12-character, 300-box round of
// the same run ("vs_12x300").
//
// Before and after a change, compare us_per_frame (or x_realtime) of runs made in one sitting,
// the baseline binary and the new one in turn on one pinned core; frames and the per-frame query
// counts (moves, step-out tests, sweeps, rays) say whether the two played the same rounds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/autoplay/HeadlessRound.h"
#include "app/autoplay/RoundReport.h"
#include "bot/AutoplayBot.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void AddQueries(quill::PhysicsWorld::QueryCounts& sum, const quill::PhysicsWorld::QueryCounts& round) {
    sum.moves += round.moves;
    sum.stepOutTests += round.stepOutTests;
    sum.sweeps += round.sweeps;
    sum.rays += round.rays;
}

void BM_RoundTwelveCharacters300Boxes(benchmark::State& state) {
    long long frames = 0;
    quill::PhysicsWorld::QueryCounts queries;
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
        AddQueries(queries, quill::PhysicsWorld::Of(*world).Queries());
        report.reset();
        arena.reset();
        world.reset();
        state.ResumeTiming();
    }
    // Simulated seconds per wall-clock second: the multiple of real time.
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    const auto perFrame = [&](uint64_t count) { return static_cast<double>(count) / static_cast<double>(frames); };
    state.counters["moves_per_frame"] = perFrame(queries.moves);
    state.counters["stepouts_per_frame"] = perFrame(queries.stepOutTests);
    state.counters["sweeps_per_frame"] = perFrame(queries.sweeps);
    state.counters["rays_per_frame"] = perFrame(queries.rays);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_RoundTwelveCharacters300Boxes)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

// The frame cost of `characters` (half chasers, the player among the escapers) on `boxes`
// boxes over the ten seconds of the round after its first second, in microseconds. The first
// second (the round's start and the course's first placement in the broadphase, paid once a
// round and growing with the boxes) is played untimed, so the figure is the steady frame's.
double FrameMicroseconds(int characters, int boxes, int frames, uint64_t seed) {
    auto world = std::make_unique<quill::World>();
    quill::Random::Seed(seed);
    quill::HeadlessRoundSettings settings;
    settings.boxes = boxes;
    settings.chasers = characters / 2;
    settings.escapers = characters - characters / 2;
    auto arena = std::make_unique<quill::ArenaRound>(settings);
    arena->round.Start(quill::StartType::Escape);
    quill::SceneObject::Create("Autoplay")->AddComponent<quill::AutoplayBot>();
    constexpr int kUntimedFrames = 30;
    for (int frame = 0; frame < kUntimedFrames; ++frame) world->Step(kFrame);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) world->Step(kFrame);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    arena.reset();
    world.reset();
    return spent.count() / frames;
}

void BM_RoundScaling(benchmark::State& state) {
    const int characters = static_cast<int>(state.range(0));
    const int boxes = static_cast<int>(state.range(1));
    constexpr int kFrames = 10 * 30;  // the countdown's end and the first seconds of play
    double measured = 0, reference = 0;
    int runs = 0;
    for (auto _ : state) {
        measured += FrameMicroseconds(characters, boxes, kFrames, 11 + runs);
        reference += FrameMicroseconds(12, 300, kFrames, 11 + runs);
        ++runs;
    }
    state.counters["us_per_frame"] = measured / runs;
    state.counters["x_realtime"] = kFrame * 1e6 / (measured / runs);  // simulated seconds per wall second
    state.counters["vs_12x300"] = measured / reference;
}
BENCHMARK(BM_RoundScaling)
    ->ArgsProduct({{4, 12, 24, 48}, {60, 300, 3000}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
