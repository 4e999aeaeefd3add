// One frame of 1,000 objects, each with one updating component and one per-frame subscription
// filtered by a flag and bound to its object (the round's "each frame while playing" shape).
// Baseline in the same run: the same 1,000 objects and components without subscriptions.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/reactive/ReactiveProperty.h"

namespace {

constexpr int kObjects = 1000;
constexpr float kFrame = 1.0f / 30.0f;

class Runner : public quill::Component {
    QUILL_COMPONENT(Runner)
public:
    float travelled = 0;  // advanced by the subscription
    void Update() override {
        GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + quill::Vector3{0, 0, quill::Time::DeltaTime()});
    }
};

void Build(int objects, bool subscribe, const quill::ReactiveProperty<bool>& playing) {
    for (int i = 0; i < objects; ++i) {
        quill::SceneObject* object = quill::SceneObject::Create("runner");
        Runner* runner = object->AddComponent<Runner>();
        if (!subscribe) continue;
        quill::EveryUpdate()
            .Where([&playing](long long) { return playing.Value(); })
            .Subscribe([runner] { runner->travelled += quill::Time::DeltaTime(); })
            .AddTo(object);
    }
}

void StepFrames(benchmark::State& state, bool subscribe) {
    quill::World world;
    const quill::ReactiveProperty<bool> playing(true);
    Build(kObjects, subscribe, playing);
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_FrameWithSubscriptions(benchmark::State& state) { StepFrames(state, true); }
BENCHMARK(BM_FrameWithSubscriptions)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutSubscriptionsBaseline(benchmark::State& state) { StepFrames(state, false); }
BENCHMARK(BM_FrameWithoutSubscriptionsBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
