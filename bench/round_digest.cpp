// The per-frame digest of a round (RoundDigest) against the frame it fingerprints: a round
// with the player and 11 NPCs on a 300-box course at 30 fps, as in round_play. The digest must
// stay below 2 % of a frame; the ratio is reported as digest_share_of_frame_pct.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/autoplay/HeadlessRound.h"
#include "app/autoplay/RoundReport.h"
#include "bot/AutoplayBot.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "round/RoundDigest.h"
#include "round/RoundRandom.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void BM_DigestAgainstTheFrameTwelveCharacters(benchmark::State& state) {
    double frameSeconds = 0, digestSeconds = 0;
    long long frames = 0;
    uint64_t sink = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        auto world = std::make_unique<quill::World>();
        quill::Random::Seed(seed);
        quill::RoundRandom::Seed(seed++);
        quill::HeadlessRoundSettings settings;
        settings.boxes = 300;
        settings.chasers = 6;
        settings.escapers = 6;
        auto arena = std::make_unique<quill::ArenaRound>(settings);
        arena->round.Start(quill::StartType::Escape);
        auto report = std::make_unique<quill::RoundReport>(arena->round, seed);
        quill::SceneObject::Create("Autoplay")->AddComponent<quill::AutoplayBot>();
        // The characters are looked up once per round (a search of the world), as a record does.
        const std::vector<quill::CharacterPresenter*> characters = arena->round.Characters();
        for (int frame = 0; frame < 60 * 30 && !report->HasResult(); ++frame) {
            const auto a = std::chrono::steady_clock::now();
            world->Step(kFrame);
            const auto b = std::chrono::steady_clock::now();
            sink ^= quill::RoundDigest::DigestOf(characters);
            const auto c = std::chrono::steady_clock::now();
            frameSeconds += std::chrono::duration<double>(b - a).count();
            digestSeconds += std::chrono::duration<double>(c - b).count();
            ++frames;
        }
        report.reset();
        arena.reset();
        world.reset();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["frame_us"] = frames > 0 ? 1e6 * frameSeconds / frames : 0;
    state.counters["digest_us"] = frames > 0 ? 1e6 * digestSeconds / frames : 0;
    state.counters["digest_share_of_frame_pct"] = frameSeconds > 0 ? 100.0 * digestSeconds / frameSeconds : 0;
}
BENCHMARK(BM_DigestAgainstTheFrameTwelveCharacters)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
