#pragma once
// GameView: the window, the scene renderer and the UI pass together, and the frame loop that
// runs the world in them. Also the screenshot command: run the world to a game time at a
// fixed frame time and write that frame as a PNG.
//
//   ViewSettings    size and whether the window shows
//   GameView        Open / Frame (one interactive frame) / Capture (a frame at a game time)
//   RunScreenshot   the `--screenshot FILE --at SECONDS` command

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Time.h"
#include "render/Screenshot.h"
#include "render/WindowInput.h"

namespace quill {
class World;
}

namespace quill::render {

class Window;
class SceneRenderer;
class TextureCache;
class UiPass;
class RenderTargets;

struct ViewSettings {
    int width = 640;                                // the reference resolution by default
    int height = 1136;
    bool hidden = false;                            // captures and benchmarks draw off-screen
    bool vsync = true;
};

// When a capture's clock starts: at once, or at the first frame `started` holds. The wait is
// bounded in real time and sleeps a little between frames, so work on other threads (a boot's
// downloads) goes on; `stopped`, when it says something, ends the wait with that message.
struct CaptureStart {
    std::function<bool()> started;
    std::function<std::string()> stopped;
    double longestWaitSeconds = 120;
};

class GameView {
public:
    static constexpr double kLongestCapture = 3600.0;       // game seconds a capture may run to

    // Opens the window; nullptr and a message in `error` when there is no display or GL.
    static std::unique_ptr<GameView> Open(const ViewSettings& settings, std::string* error);
    ~GameView();

    // ---- Parts -----------------------------------------------------------------------------
    Window& GetWindow() { return *window_; }
    SceneRenderer& Scene() { return *scene_; }
    UiPass& Ui() { return *ui_; }
    TextureCache& Textures() { return *textures_; }  // the UI's sprite textures (main registry)
    // Receives the window's input at the start of every frame (the input layer's feed).
    void SetInputSink(std::function<void(const WindowInput&)> sink) { sink_ = std::move(sink); }

    // ---- Frames ----------------------------------------------------------------------------
    // One frame of `deltaTime` seconds: events, input, world step, scene, UI, present (a
    // hidden view draws off-screen instead). False once the window has been closed.
    bool Frame(World& world, float deltaTime);
    // The frame rate the window's loop aims for (30 unless the game sets another).
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate; }
    float FixedFrameTime() const { return 1.0f / static_cast<float>(targetFrameRate_); }  // the step of a fixed-step run
    // Waits until the GPU has finished the frames drawn so far (benchmarks).
    void WaitForGpu();
    // Steps `world` at the fixed frame time (at least one frame) until its game time reaches
    // `seconds` after `start`, then draws that frame off-screen into `out`. False with a
    // message when the time is not a sensible one, the start never comes, or game time stands
    // still before reaching it.
    bool Capture(World& world, double seconds, Image& out, std::string* error, const CaptureStart& start = {});
    // Waits for `start`, then steps `world` at the fixed frame time for `seconds` of game time,
    // drawing every frame off-screen and handing it to `frame` (which returns false to stop with
    // `error` already set). False with a message when the time is not a sensible one or the
    // start never comes.
    bool Record(World& world, double seconds, const std::function<bool(const Image&)>& frame, std::string* error,
                const CaptureStart& start = {});
    // Draws the world as it is, off-screen, at the view's size.
    Image DrawOffscreen();

private:
    GameView() = default;
    void StepWorld(World& world, float deltaTime);
    bool WaitForStart(World& world, const CaptureStart& start, std::string* error);
    void DrawWorldUi(World& world);                  // the UI model and OnGUI commands
    void EnsureTarget();

    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<RenderTargets> targets_;        // the cameras' render textures
    std::unique_ptr<OffscreenTarget> target_;
    std::function<void(const WindowInput&)> sink_;
    WindowInput input_;
    int width_ = 0;
    int height_ = 0;
    bool hidden_ = false;
    int targetFrameRate_ = kDefaultFrameRate;
};

// What a scene built into a world keeps alive while the world runs (a round's own objects);
// it goes before the world does. Scenes made only of scene objects return nothing.
using SceneHolder = std::shared_ptr<void>;
using SceneBuilder = std::function<SceneHolder()>;

// The windowed game: opens a visible window and runs worlds in it, one after the other: each
// new world is filled by `buildScene` and runs until `sceneOver` says it is done, then the
// next one starts. The run ends when the window is closed or `programOver` says so.
struct WindowRun {
    int width = 0;                                  // 0: the reference size
    int height = 0;
    std::function<void(GameView&)> opened;          // connects the open window to the game
    SceneBuilder buildScene;
    std::function<bool(World&)> sceneOver;          // after each frame: start the next world
    std::function<bool()> programOver;              // after each frame: end the run
};

// Returns 0 at the end of the run, or 2 with a message when no window opens.
int RunWindow(const WindowRun& run);

// `quillrun --screenshot FILE --at SECONDS [--size WxH]`: makes a world, lets `buildScene`
// fill it, captures the frame at `seconds` after `start` and writes it to `file`. Returns the
// exit status (0 written, 2 with a message on stderr otherwise). `decorate`, when set, may add
// UI layers.
int RunScreenshot(const std::string& file, double seconds, int width, int height,
                  const SceneBuilder& buildScene, const std::function<void(GameView&)>& decorate = {},
                  const CaptureStart& start = {});

}  // namespace quill::render
