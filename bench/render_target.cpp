// What a render target costs a frame under Mesa's software rasteriser at the reference
// resolution 640 x 1136: an empty frame (clear and UI only), against the same frame with one
// more camera drawing a figure into a square render texture of 256, 512 and 1024 pixels a side
// that a raw image shows (the skin popups' turntable draws into 1024 x 1024), measured in the
// same run. Each iteration is one frame of 1/30 s, finished on the GPU. Needs a display:
// without DISPLAY a private Xvfb is started.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/camera/RenderTexture.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render/GameView.h"
#include "support/WindowStage.h"

namespace {

using quill::render::GameView;

constexpr float kFrame = 1.0f / 30.0f;

using quill::bench::TheStage;
using Stage = quill::bench::WindowStage;

// A main camera and a canvas with a raw image of 420 x 420; with `side` > 0 a figure far below
// filmed by a camera into a render texture of that side, which the raw image shows.
void BuildScene(int side) {
    quill::SceneObject* main = quill::SceneObject::Create("Main Camera");
    main->SetTag(quill::Camera::MainCameraTag);
    main->AddComponent<quill::Camera>();
    quill::SceneObject* canvas = quill::SceneObject::Create("Canvas");
    canvas->AddComponent<quill::Canvas>();
    canvas->AddComponent<quill::CanvasScaler>();
    canvas->AddComponent<quill::RectTransform>();
    quill::SceneObject* picture = canvas->CreateChild("RawImage");
    picture->AddComponent<quill::RectTransform>()->SetSizeDelta({420, 420});
    auto* raw = picture->AddComponent<quill::RawImage>();
    if (side <= 0) return;
    quill::SceneObject* stage = quill::SceneObject::Create("Turntable");
    stage->GetTransform()->SetPosition({0, -5000, 0});
    quill::SceneObject* eye = stage->CreateChild("Camera");
    eye->GetTransform()->SetLocalPosition({0, 0.9f, -4.6f});
    auto* camera = eye->AddComponent<quill::Camera>();
    camera->farClipPlane = 12;
    camera->targetTexture = quill::RenderTexture::Create(side, side, 24);
    raw->SetTexture(camera->targetTexture->Name());
    quill::SceneObject* figure = stage->CreateChild("Figure");
    auto* body = figure->AddComponent<quill::MeshRenderer>();
    body->shape = quill::PrimitiveShape::Capsule;
    body->size = {0.5f, 1.6f, 0.5f};
    body->SetSharedMaterial(std::make_shared<quill::RenderMaterial>("Figure", quill::Color{0.2f, 0.2f, 0.25f, 1}));
}

void BM_FrameWithRenderTarget(benchmark::State& state) {
    Stage& stage = TheStage();
    if (!stage.view) return state.SkipWithError(stage.problem.c_str());
    quill::World world;
    BuildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stage.view->Frame(world, kFrame);
        stage.view->WaitForGpu();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithRenderTarget)->Arg(0)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
