// One frame with 1,000 objects each moved by a looping tween, against the same frame with the
// objects standing still (the baseline: the frame loop itself); and the load of a template of
// 100 objects from its JSON, against parsing the JSON alone.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ObjectTree.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kObjects = 1000;

void Frame(benchmark::State& state, bool withTweens) {
    quill::World world;
    for (int i = 0; i < kObjects; ++i) {
        quill::Transform& t = *quill::SceneObject::Create("o" + std::to_string(i))->GetTransform();
        if (withTweens) quill::Tweens::LocalMoveY(t, 1, 0.8f).SetLoops(-1, quill::LoopType::Yoyo);
    }
    world.Step(1 / 30.0f);
    for (auto _ : state) world.Step(1 / 30.0f);
    state.counters["objects"] = kObjects;
}

void BM_FrameStandingStill(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_FrameStandingStill)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000Tweens(benchmark::State& state) { Frame(state, true); }
BENCHMARK(BM_FrameWith1000Tweens)->Unit(benchmark::kMicrosecond);

nlohmann::json HundredObjects() {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 99; ++i)
        children.push_back({{"name", "c" + std::to_string(i)}, {"position", {i, 0, 0}}, {"tag", "Wall"}});
    return {{"name", "Course"}, {"children", children}};
}

void BM_ParseTemplateJson(benchmark::State& state) {
    const std::string text = nlohmann::json{{"kind", "template"}, {"root", HundredObjects()}}.dump();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseTemplateJson)->Unit(benchmark::kMicrosecond);

void BM_ParseAndBuildTemplate(benchmark::State& state) {
    const std::string text = nlohmann::json{{"kind", "template"}, {"root", HundredObjects()}}.dump();
    quill::AssetRegistry registry;
    std::string error;
    for (auto _ : state) {
        const auto doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(quill::ReadObjectTree(doc["root"], registry, "Course", error));
    }
}
BENCHMARK(BM_ParseAndBuildTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
