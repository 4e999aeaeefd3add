// Frames per second of the renderer under Mesa's software rasteriser (llvmpipe) at the
// reference resolution 640 x 1136: the preview course with 300 boxes and 12 running
// characters, against an empty frame (clear and UI only) and the same course stepped without
// drawing, all measured in the same run. Each iteration is one frame of 1/30 s of game time,
// finished on the GPU. Needs a display: without DISPLAY a private Xvfb is started.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "render/GameView.h"
#include "render/SceneRenderer.h"
#include "render/VirtualDisplay.h"
#include "world/PreviewCourse.h"

namespace {

using quill::render::GameView;

constexpr float kFrame = 1.0f / 30.0f;

// The display and the view, shared by the benchmarks of this run.
struct Stage {
    std::unique_ptr<quill::render::VirtualDisplay> display;
    std::unique_ptr<GameView> view;
    std::string problem;

    Stage() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (std::getenv("DISPLAY") == nullptr) {
            display = std::make_unique<quill::render::VirtualDisplay>();
            if (!display->Running()) {
                problem = "no display: " + display->Problem();
                return;
            }
        }
        view = GameView::Open({640, 1136, true, false}, &problem);
    }
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

void ReportFps(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EmptyFrame(benchmark::State& state) {
    Stage& stage = TheStage();
    if (!stage.view) return state.SkipWithError(stage.problem.c_str());
    quill::World world;
    quill::SceneObject::Create("Main Camera")->SetTag(quill::Camera::MainCameraTag);
    world.Find("Main Camera")->AddComponent<quill::Camera>();
    for (auto _ : state) {
        stage.view->Frame(world, kFrame);
        stage.view->WaitForGpu();
    }
    ReportFps(state);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CourseFrame(benchmark::State& state) {
    Stage& stage = TheStage();
    if (!stage.view) return state.SkipWithError(stage.problem.c_str());
    quill::World world;
    quill::BuildPreviewCourse({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    world.RunFrames(30, kFrame);  // cameras settled, figures striding
    for (auto _ : state) {
        stage.view->Frame(world, kFrame);
        stage.view->WaitForGpu();
    }
    ReportFps(state);
    state.counters["parts"] = static_cast<double>(stage.view->Scene().LastFrame().drawCalls);
}
BENCHMARK(BM_CourseFrame)->Args({300, 12})->Args({60, 4})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CourseStepOnly(benchmark::State& state) {
    quill::World world;
    quill::BuildPreviewCourse({300, 12});
    for (auto _ : state) world.Step(kFrame);
    ReportFps(state);
}
BENCHMARK(BM_CourseStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
