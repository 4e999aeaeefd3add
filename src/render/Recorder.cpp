#include "render/Recorder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/World.h"
#include "platform/os/ExitStatus.h"
#include "platform/os/ProgramPath.h"

extern char** environ;

namespace quill::render {

std::unique_ptr<VideoSink> VideoSink::Open(const std::string& file, int width, int height, int framesPerSecond,
                                           std::string& error) {
    // What can be checked before ffmpeg starts: a writer that dies at once would leave the
    // frames nowhere to go.
    const std::filesystem::path target(file);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) || access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the video file " + file + " cannot be written: no folder " + folder.string() + " to write it in";
        return nullptr;
    }
    const std::string ffmpeg = FindOnPath("ffmpeg");
    if (ffmpeg.empty()) {
        error = "ffmpeg is not installed (Debian package ffmpeg): no video can be written";
        return nullptr;
    }
    const std::vector<std::string> args = {
        ffmpeg, "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
        "-s", std::to_string(width) + "x" + std::to_string(height), "-r", std::to_string(framesPerSecond),
        "-i", "-", "-an", "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p",
        // "file:": the name is a file whatever it looks like (never an option or another protocol)
        "-movflags", "+faststart", "file:" + file};
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe to ffmpeg: ") + std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, ffmpeg.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (spawned != 0) {
        close(fds[1]);
        error = "cannot start ffmpeg: " + std::string(std::strerror(spawned));
        return nullptr;
    }
    // A writer that ends early must not end the game with SIGPIPE: the failed write reports it.
    signal(SIGPIPE, SIG_IGN);
    auto sink = std::unique_ptr<VideoSink>(new VideoSink());
    sink->pipe_ = fdopen(fds[1], "w");
    sink->ffmpeg_ = pid;
    sink->file_ = file;
    return sink;
}

VideoSink::~VideoSink() {
    std::string ignored;
    Wait(ignored);
}

bool VideoSink::Write(const Image& frame, std::string& error) {
    if (pipe_ == nullptr) return false;
    if (std::fwrite(frame.rgba.data(), 1, frame.rgba.size(), pipe_) == frame.rgba.size()) return true;
    error = "ffmpeg stopped taking frames for " + file_;
    return false;
}

bool VideoSink::Finish(std::string& error) {
    if (pipe_ == nullptr) return false;
    return Wait(error);
}

bool VideoSink::Wait(std::string& error) {
    if (pipe_ != nullptr) std::fclose(pipe_);
    pipe_ = nullptr;
    if (ffmpeg_ < 0) return false;
    int status = 0;
    while (waitpid(ffmpeg_, &status, 0) < 0 && errno == EINTR) {
    }
    ffmpeg_ = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = "ffmpeg did not finish " + file_ + " (status " + std::to_string(status) + ")";
    return false;
}

bool FolderSink::Write(const Image& frame, std::string& error) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", ++count_);
    return WritePng((std::filesystem::path(dir_) / name).string(), frame, &error);
}

int RunRecording(const RecordSettings& settings, const SceneBuilder& buildScene, const CaptureStart& start) {
    const auto fail = [](const std::string& why) {
        std::fprintf(stderr, "quillrun: no recording: %s\n", why.c_str());
        return ExitStatus::Failed;
    };
    if (settings.videoFile.empty() && settings.framesDir.empty()) return fail("give --record-video FILE or --record-frames DIR");
    if (!std::isfinite(settings.seconds) || settings.seconds <= 0 || settings.seconds > GameView::kLongestCapture)
        return fail("the recording's length must be above 0 and at most an hour");
    ViewSettings view;
    view.width = settings.width > 0 ? settings.width : view.width;
    view.height = settings.height > 0 ? settings.height : view.height;
    view.hidden = true;
    view.vsync = false;
    std::string error;
    std::unique_ptr<GameView> gameView = GameView::Open(view, &error);
    if (!gameView) return fail("cannot render: " + error);

    std::vector<std::unique_ptr<FrameSink>> sinks;
    if (!settings.framesDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(settings.framesDir, ec);
        if (ec) return fail("cannot make " + settings.framesDir + ": " + ec.message());
        sinks.push_back(std::make_unique<FolderSink>(settings.framesDir));
    }
    if (!settings.videoFile.empty()) {
        const int fps = gameView->TargetFrameRate();
        std::unique_ptr<VideoSink> video = VideoSink::Open(settings.videoFile, view.width, view.height, fps, error);
        if (!video) return fail(error);
        sinks.push_back(std::move(video));
    }
    {
        World world;
        SceneHolder scene = buildScene ? buildScene() : nullptr;
        const bool recorded = gameView->Record(world, settings.seconds, [&](const Image& frame) {
            for (const auto& sink : sinks)
                if (!sink->Write(frame, error)) return false;
            return true;
        }, &error, start);
        scene.reset();
        if (!recorded) return fail(error);
    }
    for (const auto& sink : sinks)
        if (!sink->Finish(error)) return fail(error);
    return 0;
}

}  // namespace quill::render
