// The UI's per-frame cost: laying out a screen of the round HUD's size plus a scroll list and
// building the renderer's view of it, and a hit test, against a baseline walk that only visits
// the same objects (the floor any per-frame UI pass pays).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace quill;

// 12 panels of 24 elements (an image, a text, a button each third) = 300 rects.
SceneObject* BuildScreen() {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    for (int p = 0; p < 12; ++p) {
        SceneObject* panel = SceneObject::Create("Panel" + std::to_string(p), root->GetTransform());
        auto* rect = panel->AddComponent<RectTransform>();
        rect->SetSizeDelta({600, 90});
        rect->SetAnchoredPosition({0, 500.0f - 90.0f * static_cast<float>(p)});
        panel->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({50, 45});
        for (int i = 0; i < 24; ++i) {
            SceneObject* cell = SceneObject::Create("Cell", panel->GetTransform());
            cell->AddComponent<RectTransform>();
            if (i % 3 == 1) cell->AddComponent<Text>()->SetText("12");
            else cell->AddComponent<Image>()->SetFillAmount(0.5f);
            if (i % 3 == 2) cell->AddComponent<Button>();
        }
    }
    return root;
}

void Visit(const SceneObject& o, size_t& count) {
    ++count;
    for (const auto& child : o.Children()) Visit(*child, count);
}

void BM_WalkBaseline(benchmark::State& state) {
    World world;
    const SceneObject* root = BuildScreen();
    for (auto _ : state) {
        size_t count = 0;
        Visit(*root, count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_WalkBaseline);

void BM_LayoutAndBuildFrame(benchmark::State& state) {
    World world;
    BuildScreen();
    UiSystem& ui = world.System<UiSystem>();
    size_t items = 0;
    for (auto _ : state) {
        const UiFrame frame = ui.BuildFrame();
        items = frame.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_LayoutAndBuildFrame);

void BM_HitTest(benchmark::State& state) {
    World world;
    BuildScreen();
    UiSystem& ui = world.System<UiSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.HitTest({320, 600}));
}
BENCHMARK(BM_HitTest);

}  // namespace
