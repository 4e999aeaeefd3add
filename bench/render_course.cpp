// Frames per second of the renderer under Mesa's software rasteriser (llvmpipe) at the
// reference resolution 640 x 1136: the preview course with 300 boxes and 12 running
// characters in the game's look and in flat colours, against an empty frame (clear and UI only)
// and the same course stepped without drawing, all measured in the same run. Each iteration is one frame of 1/30 s of game time,
// finished on the GPU. Needs a display: without DISPLAY a private Xvfb is started.
// The UI's images: a screen of them flat and with a sprite texture, plain and radially
// filled; and the first use of a sprite's image (file read, PNG decode, upload) by size.

#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetRegistry.h"
#include "platform/audio/AudioMixer.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render/GameView.h"
#include "support/WindowStage.h"
#include "render/SceneRenderer.h"
#include "render/TextureCache.h"
#include "world/PreviewScene.h"

namespace {

using quill::render::GameView;

constexpr float kFrame = 1.0f / 30.0f;

using quill::bench::TheStage;
using Stage = quill::bench::WindowStage;

void ReportFps(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// CPU seconds the whole process has used so far, the rasteriser's threads included: the work a
// frame takes, which other programs on a shared machine disturb much less than its wall time.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A sound the game ships, decoded (or, for a music loop, kept to be streamed); null when missing.
std::shared_ptr<const quill::AudioClip> ShippedSound(const std::string& name) {
    std::ifstream in(std::filesystem::path(QR_SOURCE_DIR) / "assets/BuildIn/Sounds" / name, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto clip = quill::AudioClip::FromOgg(bytes, error);
    return clip ? std::make_shared<const quill::AudioClip>(std::move(*clip)) : nullptr;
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
    quill::PreviewSceneSettings settings;
    settings.boxes = static_cast<int>(state.range(0));
    settings.characters = static_cast<int>(state.range(1));
    settings.themed = state.range(2) != 0;
    quill::BuildPreviewScene(settings);
    // music 1: the round's music loop and a coin sound every half second on SDL's dummy
    // device, which mixes them on its own thread as a sound card would.
    std::unique_ptr<quill::AudioMixer> mixer;
    std::shared_ptr<const quill::AudioClip> coin;
    if (state.range(3) != 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = std::make_unique<quill::AudioMixer>(true);
        if (!mixer->HasDevice()) return state.SkipWithError("no dummy sound device");
        const auto music = ShippedSound("BGM/bgm_round.ogg");
        coin = ShippedSound("SE/coin.ogg");
        if (!music || !coin) return state.SkipWithError("the shipped sounds do not load");
        mixer->Preload(music);
        mixer->Preload(coin);
        mixer->Play(music, 1, true);
    }
    world.RunFrames(30, kFrame);  // cameras settled, figures striding
    // Shader variants compiled here, outside the timing: the rasteriser makes some of its own
    // only on the second frame (seen with its shader cache off, under callgrind).
    for (int warm = 0; warm < 2; ++warm) {
        stage.view->Frame(world, kFrame);
        stage.view->WaitForGpu();
    }
    const double cpuBefore = ProcessCpuSeconds();
    double worst = 0;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (mixer && frame++ % 15 == 0) mixer->Play(coin, 1, false);
        stage.view->Frame(world, kFrame);
        stage.view->WaitForGpu();
        if (mixer) mixer->Advance(kFrame);
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    ReportFps(state);
    state.counters["worst_ms"] = worst;
    // Milliseconds of CPU, over all threads, per frame.
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(state.iterations());
    const quill::render::FrameStats& drawn = stage.view->Scene().LastFrame();
    state.counters["parts"] = static_cast<double>(drawn.opaqueParts + drawn.transparentParts);
    state.counters["draws"] = static_cast<double>(drawn.drawCalls);
    state.counters["casters"] = static_cast<double>(drawn.shadowCasters);
}
// themed 1: the game's look (sky, fog, shadow map, patterns, bevels, rim); 0: flat colours
// without sky, fog or shadows, as the course looked before, drawn by the same renderer.
// worst_ms: the longest frame, which sound would lengthen if it made the frame wait.
BENCHMARK(BM_CourseFrame)
    ->ArgNames({"boxes", "characters", "themed", "music"})
    ->Args({300, 12, 1, 0})
    ->Args({300, 12, 1, 1})
    ->Args({300, 12, 0, 0})
    ->Args({60, 4, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CourseStepOnly(benchmark::State& state) {
    quill::World world;
    quill::BuildPreviewScene({300, 12});
    for (auto _ : state) world.Step(kFrame);
    ReportFps(state);
}
BENCHMARK(BM_CourseStepOnly)->Unit(benchmark::kMicrosecond);

// A folder of square PNG images ("Noise<side>", a pattern that does not compress to nothing)
// and a registry over it; removed at exit.
struct ImageFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("quill_bench_textures_" + std::to_string(::getpid()));
    std::unique_ptr<quill::AssetRegistry> registry;

    ImageFolder() {
        std::filesystem::create_directories(path);
        for (const int side : {64, 256, 1024}) {
            std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
            for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            image.width = image.height = static_cast<png_uint_32>(side);
            image.format = PNG_FORMAT_RGBA;
            const std::string file = (path / ("Noise" + std::to_string(side) + ".png")).string();
            png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr);
        }
        registry = std::make_unique<quill::AssetRegistry>(path);
    }
    ~ImageFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

ImageFolder& Images() {
    static ImageFolder folder;
    return folder;
}

enum class UiLook { Flat, Sprite, RadialFlat, RadialSprite };

// 200 images of 40 x 40 canvas units over the reference screen.
void BM_UiImagesFrame(benchmark::State& state) {
    Stage& stage = TheStage();
    if (!stage.view) return state.SkipWithError(stage.problem.c_str());
    const auto look = static_cast<UiLook>(state.range(0));
    stage.view->Textures().SetRegistry(Images().registry.get());
    const quill::SpriteRef sprite = Images().registry->LoadSprite("Noise64");
    quill::World world;
    quill::SceneObject::Create("Main Camera")->SetTag(quill::Camera::MainCameraTag);
    world.Find("Main Camera")->AddComponent<quill::Camera>();
    quill::SceneObject* canvas = quill::SceneObject::Create("Canvas");
    canvas->AddComponent<quill::Canvas>();
    for (int i = 0; i < 200; ++i) {
        quill::SceneObject* o = quill::SceneObject::Create("image", canvas->GetTransform());
        auto* rect = o->AddComponent<quill::RectTransform>();
        rect->SetSizeDelta({40, 40});
        rect->SetAnchoredPosition({static_cast<float>(i % 14) * 44 - 290, static_cast<float>(i / 14) * 44 - 300});
        auto* image = o->AddComponent<quill::Image>();
        if (look == UiLook::Sprite || look == UiLook::RadialSprite) image->SetSprite(sprite);
        if (look == UiLook::RadialFlat || look == UiLook::RadialSprite) {
            image->SetType(quill::ImageType::Filled);
            image->SetFillAmount(0.7f);
        }
    }
    stage.view->Frame(world, kFrame);  // the texture is made here, outside the timing
    for (auto _ : state) {
        stage.view->Frame(world, kFrame);
        stage.view->WaitForGpu();
    }
    ReportFps(state);
    stage.view->Textures().SetRegistry(nullptr);
}
BENCHMARK(BM_UiImagesFrame)->ArgName("flat0_sprite1_radialflat2_radialsprite3")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sprite image's first use: read, decode and upload (finished on the GPU), by side.
void BM_TextureFirstUse(benchmark::State& state) {
    Stage& stage = TheStage();
    if (!stage.view) return state.SkipWithError(stage.problem.c_str());
    quill::render::TextureCache& textures = stage.view->Textures();
    textures.SetRegistry(Images().registry.get());
    const std::string path = "Noise" + std::to_string(state.range(0));
    for (auto _ : state) {
        textures.Clear();
        if (textures.Find(path) == nullptr) return state.SkipWithError(textures.Problems().back().c_str());
        stage.view->WaitForGpu();
    }
    textures.SetRegistry(nullptr);
}
BENCHMARK(BM_TextureFirstUse)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
