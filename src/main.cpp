// quillrun: the game program. It boots the game from the scene "Loading" — in a window where
// there is a display, headless otherwise — or renders one frame of the booted game's round to
// a PNG.
#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFocus.h"
#include "app/AppWindow.h"
#include "app/GameProgram.h"
#include "common/GlobalSceneName.h"
#include "app/LaunchOptions.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/World.h"
#include "platform/os/AppFolders.h"
#include "common/GameLayers.h"
#include "render/GameView.h"
#include "render/Recorder.h"
#include "render/Window.h"
#include "render/WindowInput.h"
#include "platform/os/ExitStatus.h"

namespace {

// The packed master folder `make pack` writes next to the program.
std::filesystem::path PackedMasterDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path() / "cdn";
}

// The settings that ship as data, read before any scene: the game's physics layer names and
// collision matrix (assets/physics/layers.json). A table that cannot be read stops the program.
bool UseShippedEngineSettings() {
    const quill::Outcome<> installed = quill::GameLayers::Install(quill::AssetRegistry::Main());
    if (!installed.ok()) std::fprintf(stderr, "quillrun: %s\n", installed.error.c_str());
    return installed.ok();
}

// What the start-up settings ask of the desktop window.
class DesktopWindow final : public quill::AppWindow {
public:
    explicit DesktopWindow(quill::render::GameView& view) : view_(view) {}

    bool GetScreenSize(int& width, int& height) const override {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(view_.GetWindow().Handle());
        if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return false;
        width = mode.w;
        height = mode.h;
        return true;
    }
    // On a phone this lowers the drawing resolution of the full screen. A desktop window is
    // not the screen: it keeps the portrait size it was opened with (--size or the reference
    // size) rather than taking three quarters of a landscape monitor.
    void SetResolution(int /*width*/, int /*height*/, bool /*fullScreen*/) override {}
    void SetTargetFrameRate(int framesPerSecond) override { view_.SetTargetFrameRate(framesPerSecond); }

private:
    quill::render::GameView& view_;
};

// The game in a window: one world for the whole run, booted from "Loading". Losing the focus,
// minimising and closing the window send the game to the background as a phone would.
int RunWindowed(quill::GameProgram& game, const quill::LaunchOptions& options) {
    std::unique_ptr<DesktopWindow> desktop;
    quill::AppFocus focus;
    quill::render::WindowRun run;
    run.width = options.width;
    run.height = options.height;
    run.opened = [&](quill::render::GameView& view) {
        desktop = std::make_unique<DesktopWindow>(view);
        view.SetInputSink([&](const quill::render::WindowInput& input) {
            if (input.focusLost) focus.OnFocusLost();
            if (input.focusGained) focus.OnFocusGained();
            if (input.minimized) focus.OnMinimized();
            if (input.restored) focus.OnRestored();
            if (input.quitRequested) focus.OnQuit();
        });
    };
    run.buildScene = [&]() -> quill::render::SceneHolder {
        game.BuildWorld(desktop.get());
        return nullptr;
    };
    run.programOver = [&] { return !game.KeepRunning(); };
    if (const int status = quill::render::RunWindow(run); status != 0) return status;
    if (!game.RoundError().empty()) std::fprintf(stderr, "quillrun: %s\n", game.RoundError().c_str());
    return game.ExitStatus();
}

// The start of a capture of the booted game: the first frame of the scene "InGame" (or of
// --scene); a blocked or failed boot ends the wait with its message.
quill::render::CaptureStart BootedGameStart(const quill::GameProgram& game, const quill::LaunchOptions& options) {
    quill::render::CaptureStart start;
    const std::string scene = options.creative        ? quill::GlobalSceneName::Creative
                              : options.scene.empty() ? quill::GlobalSceneName::InGame
                                                      : options.scene;
    start.started = [scene] { return quill::World::Current().ActiveScene() == scene; };
    start.stopped = [&game]() -> std::string {
        const quill::BootStatus& boot = game.Status();
        if (boot.state == quill::BootStatus::State::Blocked) return boot.title + "\n" + boot.text;
        if (boot.state == quill::BootStatus::State::Failed) return boot.error;
        return {};
    };
    start.longestWaitSeconds = quill::GameProgram::kLongestBootSeconds;
    return start;
}

// A capture of the booted game's round (a screenshot or a recording), the bot playing unless a
// script steers; a blocked boot exits with 3.
int RunBootedCapture(quill::LaunchOptions options) {
    if (options.input.empty()) options.autoplay = true;   // nobody holds the joystick
    quill::GameProgram game(options);
    if (!game.Prepare(PackedMasterDir())) {
        std::fprintf(stderr, "quillrun: %s\n", game.Error().c_str());
        return quill::ExitStatus::Failed;
    }
    const quill::render::CaptureStart start = BootedGameStart(game, options);
    const quill::render::SceneBuilder build = [&game] {
        game.BuildWorld(nullptr);
        return quill::render::SceneHolder();
    };
    int status = 0;
    if (!options.screenshot.empty()) {
        status = quill::render::RunScreenshot(options.screenshot, options.screenshotAt, options.width, options.height,
                                              build, {}, start);
    } else {
        quill::render::RecordSettings record;
        record.videoFile = options.recordVideo;
        record.framesDir = options.recordFrames;
        record.seconds = options.recordSeconds;
        record.width = options.width;
        record.height = options.height;
        status = quill::render::RunRecording(record, build, start);
    }
    return status != 0 && game.Status().state == quill::BootStatus::State::Blocked ? quill::ExitStatus::Blocked : status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const quill::LaunchParse parse = quill::ParseLaunchOptions(args);
    if (!parse.ok()) {
        std::fprintf(stderr, "quillrun: %s\n%s", parse.error.c_str(), quill::LaunchUsage());
        return quill::ExitStatus::Usage;
    }
    const quill::LaunchOptions& options = *parse.value;
    if (options.help) {
        std::fputs(quill::LaunchUsage(), stdout);
        return 0;
    }
    if (!options.dataDir.empty()) quill::AppFolders::SetDataDir(options.dataDir);
    // Everything the game keeps lives in the data folder: without one nothing can start.
    if (const auto folder = quill::AppFolders::OpenDataDir(); !folder.ok()) {
        std::fprintf(stderr, "quillrun: %s\n", folder.error.c_str());
        return quill::ExitStatus::Failed;
    }
    if (!UseShippedEngineSettings()) return quill::ExitStatus::Failed;

    // A frame of the booted game's round as a PNG, or a recording of it: the game boots
    // off-screen, the bot plays, and game time counts from the first frame of the scene "InGame"
    // (or of --scene).
    if (!options.screenshot.empty() || !options.recordVideo.empty() || !options.recordFrames.empty())
        return RunBootedCapture(options);

    quill::GameProgram game(options);
    if (!game.Prepare(PackedMasterDir())) {
        std::fprintf(stderr, "quillrun: %s\n", game.Error().c_str());
        return quill::ExitStatus::Failed;
    }
    if (options.headless) return game.RunHeadless();
    return RunWindowed(game, options);
}
