// 10,000 routines that each wait one frame at a time: the cost of one resume, inside a real
// frame step. Baseline in the same run: 10,000 component Update calls, the engine's other way
// of doing something every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/routine/Routine.h"

namespace {

constexpr int kRoutines = 10000;
constexpr int kOwners = 100;
constexpr float kFrame = 1.0f / 30.0f;

class Owner : public quill::Component {
    QUILL_COMPONENT(Owner)
};

class Ticker : public quill::Component {
    QUILL_COMPONENT(Ticker)
public:
    long ticks = 0;
    void Update() override { ++ticks; }
};

quill::Routine EveryFrame(long& ticks) {
    for (;;) {
        ++ticks;
        co_await quill::NextFrame();
    }
}

void BM_RoutineResumes(benchmark::State& state) {
    quill::World world;
    long ticks = 0;
    for (int o = 0; o < kOwners; ++o) {
        auto* owner = quill::SceneObject::Create("owner")->AddComponent<Owner>();
        for (int r = 0; r < kRoutines / kOwners; ++r) quill::StartRoutine(*owner, EveryFrame(ticks));
    }
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * kRoutines);  // items/s = resumes per second
}
BENCHMARK(BM_RoutineResumes)->Unit(benchmark::kMicrosecond);

void BM_ComponentUpdatesBaseline(benchmark::State& state) {
    quill::World world;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kRoutines; ++i) tickers.push_back(quill::SceneObject::Create("ticker")->AddComponent<Ticker>());
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    benchmark::DoNotOptimize(tickers.front()->ticks);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_ComponentUpdatesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
