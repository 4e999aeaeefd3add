/*
 * Records a run by drawing it in a hidden view and handing each frame to one or two sinks.
 * RunRecording checks the settings, opens the view, then the sinks, and only then builds the world
 * and scene, so a bad path fails before any scene work. During capture each frame goes to the
 * sinks in turn, and the first refusal stops the recording. Finish must follow the last frame,
 * since only then is it known whether the video came out whole.
 */
#include "render/Recorder.h"

#include <unistd.h>

#include <filesystem>

#include "platform/os/ProgramPath.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/World.h"

namespace quill::render {

namespace {

// A file name fit to pass to the shell inside single quotes.
std::string Quoted(const std::string& text) {
    // A quote cannot be escaped inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

std::unique_ptr<VideoSink> VideoSink::Open(const std::string& file, int width, int height, int framesPerSecond,
                                           std::string& error) {
    // What can be checked before ffmpeg starts: a writer that dies at once would leave the
    // frames nowhere to go.
    const std::filesystem::path target(file);
    // A bare name such as clip.mp4 has no parent path, so the current folder is checked instead.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    // Creating a file in a folder takes both write and search permission on it.
    if (!std::filesystem::is_directory(folder, ec) || access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the video file " + file + " cannot be written: no folder " + folder.string() + " to write it in";
        return nullptr;
    }
    if (FindOnPath("ffmpeg").empty()) {
        error = "ffmpeg is not installed (Debian package ffmpeg): no video can be written";
        return nullptr;
    }
    // Raw RGBA carries no header, so ffmpeg cuts the stream into frames by the -s size alone: at
    // 640x360 each 640 * 360 * 4 = 921600 bytes make one frame. Frames of another size would come
    // out sheared.
    const std::string command = "ffmpeg -loglevel error -y -f rawvideo -pix_fmt rgba -s " + std::to_string(width) + "x" +
                                std::to_string(height) + " -r " + std::to_string(framesPerSecond) +
                                " -i - -an -c:v libx264 -preset veryfast -pix_fmt yuv420p -movflags +faststart " +
                                Quoted(file);
    std::FILE* pipe = popen(command.c_str(), "w");
    if (pipe == nullptr) {
        error = "cannot start ffmpeg (install Debian's ffmpeg: make deps)";
        return nullptr;
    }
    auto sink = std::unique_ptr<VideoSink>(new VideoSink());
    sink->pipe_ = pipe;
    sink->file_ = file;
    return sink;
}

VideoSink::~VideoSink() {
    // Reached with an open pipe only when the recording was given up before Finish; pclose also
    // waits for ffmpeg to exit.
    if (pipe_ != nullptr) pclose(pipe_);
}

bool VideoSink::Write(const Image& frame, std::string& error) {
    if (pipe_ == nullptr) return false;
    // fwrite is buffered, so a full count does not yet mean ffmpeg has the frame; a late failure
    // shows in Finish.
    if (std::fwrite(frame.rgba.data(), 1, frame.rgba.size(), pipe_) == frame.rgba.size()) return true;
    error = "ffmpeg stopped taking frames for " + file_;
    return false;
}

bool VideoSink::Finish(std::string& error) {
    if (pipe_ == nullptr) return false;
    const int status = pclose(pipe_);
    // Cleared whatever the status, so the destructor does not close the pipe a second time.
    pipe_ = nullptr;
    if (status == 0) return true;
    error = "ffmpeg did not finish " + file_ + " (status " + std::to_string(status) + ")";
    return false;
}

bool FolderSink::Write(const Image& frame, std::string& error) {
    char name[32];
    // The count rises before use, so the first image is frame_00001.png; the zero padding keeps
    // names in frame order when sorted.
    std::snprintf(name, sizeof name, "frame_%05d.png", ++count_);
    return WritePng((std::filesystem::path(dir_) / name).string(), frame, &error);
}

int RunRecording(const RecordSettings& settings, const SceneBuilder& buildScene, const CaptureStart& start) {
    const auto fail = [](const std::string& why) {
        std::fprintf(stderr, "quillrun: no recording: %s\n", why.c_str());
        return 2;
    };
    if (settings.videoFile.empty() && settings.framesDir.empty()) return fail("give --record-video FILE or --record-frames DIR");
    // NaN would pass both comparisons, so finiteness is tested on its own.
    if (!std::isfinite(settings.seconds) || settings.seconds <= 0 || settings.seconds > GameView::kLongestCapture)
        return fail("the recording's length must be above 0 and at most an hour");
    ViewSettings view;
    // Zero or a negative size keeps the default that ViewSettings starts with.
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
        // A folder that already exists leaves ec clear, so the error code is tested and not the
        // return value.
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
        // The scene is let go while its world still exists, on the failure path as well.
        scene.reset();
        if (!recorded) return fail(error);
    }
    for (const auto& sink : sinks)
        if (!sink->Finish(error)) return fail(error);
    return 0;
}

}  // namespace quill::render
