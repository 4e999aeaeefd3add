/*
 * Runs a world frame by frame and draws it to a window or an off-screen target. StepWorld is the
 * shared core: it feeds input, advances the world, draws the camera textures and lays out the UI.
 * Frame then draws and presents the result, while Capture and Record step at a fixed frame time
 * and read the pixels back through DrawOffscreen. RunWindow paces Frame by the real clock and
 * replaces the world when a scene ends; RunScreenshot captures one image from a hidden view. The
 * window must outlive the other parts, because it holds their GL context.
 */
#include "render/GameView.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UiSystem.h"
#include "render/InputBridge.h"
#include "render/RenderTargets.h"
#include "render/SceneRenderer.h"
#include "render/TextureCache.h"
#include "render/UiDrawer.h"
#include "render/UiPass.h"
#include "render/Window.h"
#include "platform/os/ExitStatus.h"

namespace quill::render {

namespace {
// Beyond the capture time by this much of real frames with game time frozen, give up.
constexpr double kFrozenGrace = 60.0;
}  // namespace

std::unique_ptr<GameView> GameView::Open(const ViewSettings& settings, std::string* error) {
    WindowSettings window;
    window.width = settings.width;
    window.height = settings.height;
    window.hidden = settings.hidden;
    window.vsync = settings.vsync;
    std::unique_ptr<GameView> view(new GameView());
    // The window comes first because the parts made below need its GL context. If one of them
    // throws, the half-built view is destroyed on return, and resetting members that were never
    // made does nothing.
    view->window_ = Window::Open(window, error);
    if (!view->window_) return nullptr;
    try {
        view->scene_ = std::make_unique<SceneRenderer>();
        view->ui_ = std::make_unique<UiPass>(*view->window_);
        view->textures_ = std::make_unique<TextureCache>();
        view->targets_ = std::make_unique<RenderTargets>();
        view->width_ = settings.width;
        view->height_ = settings.height;
        view->hidden_ = settings.hidden;
        // EnsureTarget reads width_ and height_, so they are set before this. Making the target
        // inside the try turns an exception from it into a failed Open.
        if (settings.hidden) view->EnsureTarget();
    } catch (const std::exception& e) {
        if (error != nullptr) *error = e.what();
        return nullptr;
    }
    return view;
}

GameView::~GameView() {
    // GL objects go before the context they live in.
    target_.reset();
    targets_.reset();
    textures_.reset();
    ui_.reset();
    scene_.reset();
    window_.reset();
}

void GameView::StepWorld(World& world, float deltaTime) {
    input_.BeginFrame();
    InputSystem& input = world.System<InputSystem>();
    // Measured once before the events are pumped, so every position in this batch is converted
    // with the same sizes. The lower bound of 1 keeps the drawable size from being zero.
    WindowMetrics metrics;
    SDL_GetWindowSize(window_->Handle(), &metrics.windowWidth, &metrics.windowHeight);
    metrics.drawableWidth = std::max(window_->Width(), 1);
    metrics.drawableHeight = std::max(window_->Height(), 1);
    // Each event goes to the UI pass first and then to the world's input, and the sink runs after
    // the whole batch. All of this precedes world.Step, so the step sees this frame's input.
    window_->PumpEvents(input_, [&](const SDL_Event& event) {
        ui_->ProcessEvent(event);
        FeedInput(event, metrics, input);
    });
    if (sink_) sink_(input_);
    world.System<ScreenState>().SetSize(width_, height_);
    ui_->BeginFrame(width_, height_);
    world.Step(deltaTime);
    // The cameras' render textures, drawn before the UI is laid out, so a raw image finds its
    // texture (a new one included) in the frame that shows it.
    targets_->DrawCameras(*scene_, *textures_);
    DrawWorldUi(world);
    ui_->EndFrame();
}

void GameView::DrawWorldUi(World& world) {
    // ImGui hands out this list only inside a UI frame, so the call belongs between BeginFrame and
    // EndFrame in StepWorld. Commands are drawn in the order added, which puts the GuiSystem's
    // output over the UiSystem's.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    if (UiSystem* ui = world.FindSystem<UiSystem>()) {
        UiFrame frame = ui->BuildFrame();
        if (const Camera* eye = Camera::Main()) PlaceWorldSpaceItems(frame, *eye);
        DrawUiFrame(list, frame, textures_.get());
    }
    if (GuiSystem* gui = world.FindSystem<GuiSystem>()) DrawGuiCommands(list, gui->Commands(), textures_.get());
}

bool GameView::Frame(World& world, float deltaTime) {
    // A visible view follows the window's size from frame to frame, while a hidden one keeps the
    // size given to Open.
    if (!hidden_) {
        width_ = window_->Width();
        height_ = window_->Height();
    }
    StepWorld(world, deltaTime);
    if (hidden_) {
        // The destination is bound after StepWorld, which draws the cameras' render textures, and
        // before the scene and UI are drawn into it.
        EnsureTarget();
        target_->Bind();
    } else {
        OffscreenTarget::BindWindow();
    }
    scene_->Draw(width_, height_);
    ui_->Render();
    if (hidden_)
        OffscreenTarget::BindWindow();
    else
        window_->Present();
    return !input_.quitRequested;
}

void GameView::WaitForGpu() { glFinish(); }

void GameView::EnsureTarget() {
    if (!target_ || target_->Width() != width_ || target_->Height() != height_)
        target_ = std::make_unique<OffscreenTarget>(width_, height_);
}

// Does not advance the world: it draws the scene as it stands with the UI laid out by the last
// StepWorld. The pixels must be read while the target is still bound, before the window's
// framebuffer is restored.
Image GameView::DrawOffscreen() {
    EnsureTarget();
    target_->Bind();
    scene_->Draw(width_, height_);
    ui_->Render();
    glFinish();
    Image image = ReadPixels(width_, height_);
    OffscreenTarget::BindWindow();
    return image;
}

bool GameView::WaitForStart(World& world, const CaptureStart& start, std::string* error) {
    if (!start.started) return true;
    const auto waitFrom = std::chrono::steady_clock::now();
    while (!start.started()) {
        if (start.stopped) {
            if (std::string why = start.stopped(); !why.empty()) {
                if (error != nullptr) *error = why;
                return false;
            }
        }
        // The limit is wall time, although each pass steps the world by a fixed frame time. Game
        // time therefore moves during the wait, and Capture reads its starting clock only
        // afterwards.
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - waitFrom;
        if (waited.count() > start.longestWaitSeconds) {
            if (error != nullptr)
                *error = "the capture's start did not come within " +
                         std::to_string(static_cast<int>(start.longestWaitSeconds)) + " s";
            return false;
        }
        StepWorld(world, FixedFrameTime());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool GameView::Capture(World& world, double seconds, Image& out, std::string* error, const CaptureStart& start) {
    const auto fail = [error](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestCapture)
        return fail("capture time must be between 0 and " + std::to_string(static_cast<int>(kLongestCapture)) + " s");
    if (!WaitForStart(world, start, error)) return false;
    const double gameStart = world.Clock().time;
    const double realStart = world.Clock().unscaledTime;
    // Steps before testing, so even a capture at 0 s has run one frame.
    do {
        StepWorld(world, FixedFrameTime());
        // Counted on the world's unscaled clock: a 5 s capture gives up once that clock has moved
        // more than 65 s. Slow motion counts too; at a tenth of normal speed those 5 s take 50 and
        // still fit.
        if (world.Clock().unscaledTime - realStart > seconds + kFrozenGrace)
            return fail("game time stood still at " + std::to_string(world.Clock().time - gameStart) +
                        " s before reaching " + std::to_string(seconds) + " s");
    } while (world.Clock().time - gameStart < seconds - 1e-6);
    out = DrawOffscreen();
    return true;
}

bool GameView::Record(World& world, double seconds, const std::function<bool(const Image&)>& frame, std::string* error,
                      const CaptureStart& start) {
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > kLongestCapture) {
        if (error != nullptr) *error = "recording length must be above 0 and at most " + std::to_string(static_cast<int>(kLongestCapture)) + " s";
        return false;
    }
    if (!WaitForStart(world, start, error)) return false;
    // Frame-exact: a whole number of fixed frames, each drawn after its step.
    const long frames = std::lround(seconds / FixedFrameTime());
    for (long i = 0; i < frames; ++i) {
        StepWorld(world, FixedFrameTime());
        if (!frame(DrawOffscreen())) return false;
    }
    return true;
}

int RunWindow(const WindowRun& run) {
    ViewSettings settings;
    settings.width = run.width > 0 ? run.width : settings.width;
    settings.height = run.height > 0 ? run.height : settings.height;
    std::string error;
    std::unique_ptr<GameView> view = GameView::Open(settings, &error);
    if (!view) {
        std::fprintf(stderr, "quillrun: cannot open a window: %s (run with --headless)\n", error.c_str());
        return ExitStatus::Failed;
    }
    if (run.opened) run.opened(*view);
    // A slow frame is passed on as it is (the world clamps long frames) instead of being
    // caught up.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        World world;
        SceneHolder scene = run.buildScene ? run.buildScene() : nullptr;
        // Read after the scene is built, so loading time does not enter the first measured delta.
        // The first frame has nothing to measure and uses the fixed step.
        Uint64 last = SDL_GetPerformanceCounter();
        float delta = view->FixedFrameTime();
        for (;;) {
            if (!view->Frame(world, delta)) return 0;
            if (run.programOver && run.programOver()) return 0;
            if (run.sceneOver && run.sceneOver(world)) break;
            // Looked up again each frame because the game may change the rate; SetTargetFrameRate
            // replaces zero and negative values with the default, which keeps them out of this
            // division.
            const auto frameTicks = frequency / static_cast<Uint64>(view->TargetFrameRate());
            Uint64 now = SDL_GetPerformanceCounter();
            if (now - last < frameTicks) {
                // Sleeps for the unused part of the frame in whole milliseconds. With a million
                // ticks per second and 30 frames per second, a frame is 33,333 ticks; after 20,000
                // used, the delay is 13 ms. The clock is read again so that delta includes the
                // sleep.
                SDL_Delay(static_cast<Uint32>((frameTicks - (now - last)) * 1000 / frequency));
                now = SDL_GetPerformanceCounter();
            }
            delta = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
            last = now;
        }
        scene.reset();  // the scene's own objects go before its world
    }
}

int RunScreenshot(const std::string& file, double seconds, int width, int height,
                  const SceneBuilder& buildScene, const std::function<void(GameView&)>& decorate,
                  const CaptureStart& start) {
    if (file.empty()) {
        std::fprintf(stderr, "quillrun: --screenshot needs a file name\n");
        return ExitStatus::Failed;
    }
    ViewSettings settings;
    settings.width = width > 0 ? width : settings.width;
    settings.height = height > 0 ? height : settings.height;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    std::unique_ptr<GameView> view = GameView::Open(settings, &error);
    if (!view) {
        std::fprintf(stderr, "quillrun: cannot render: %s\n", error.c_str());
        return ExitStatus::Failed;
    }
    if (decorate) decorate(*view);
    Image image;
    {
        // This block ends the scene and world while the view still exists; the image lives outside
        // it for WritePng.
        World world;
        SceneHolder scene = buildScene ? buildScene() : nullptr;
        if (!view->Capture(world, seconds, image, &error, start)) {
            std::fprintf(stderr, "quillrun: no screenshot: %s\n", error.c_str());
            return ExitStatus::Failed;
        }
        scene.reset();
    }
    if (!WritePng(file, image, &error)) {
        std::fprintf(stderr, "quillrun: cannot write %s: %s\n", file.c_str(), error.c_str());
        return ExitStatus::Failed;
    }
    return 0;
}

}  // namespace quill::render
