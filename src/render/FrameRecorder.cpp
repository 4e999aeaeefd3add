/*
 * Records rendered frames either as numbered PNG files or as raw pixels piped into a child ffmpeg
 * process. The two open functions check the destination first, then return the matching recorder
 * behind one interface with a shared frame count. For a video, OpenVideo makes the pipe and starts
 * the child, then hands the write end and the process id to the recorder, which closes and reaps
 * them. Finish turns the child's exit status into success or failure.
 */
#include "render/FrameRecorder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/os/ProgramPath.h"

extern char** environ;

namespace quill::render {
namespace {

namespace fs = std::filesystem;

Outcome<> Done() { return Outcome<>::Success(quill::Done{}); }

bool IsWritableFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec) && access(dir.c_str(), W_OK | X_OK) == 0;
}

class FrameFolder final : public FrameRecorder {
public:
    explicit FrameFolder(fs::path dir) : dir_(std::move(dir)) {}

    Outcome<> Write(const Image& frame) override {
        char name[32];
        // With no frames written yet the name is frame-00001.png. The count moves only after
        // WritePng succeeds, so a failed frame leaves no gap in the numbering.
        std::snprintf(name, sizeof name, "frame-%05d.png", frames_ + 1);
        std::string error;
        if (!WritePng((dir_ / name).string(), frame, &error)) return Outcome<>::Failure(error);
        ++frames_;
        return Done();
    }
    Outcome<> Finish() override { return Done(); }

private:
    fs::path dir_;
};

// ffmpeg reading raw frames on its standard input.
class FfmpegVideo final : public FrameRecorder {
public:
    FfmpegVideo(pid_t pid, int pipe, std::string file) : pid_(pid), pipe_(pipe), file_(std::move(file)) {}
    ~FfmpegVideo() override {
        // A positive pid_ means the child has not been waited for. SIGTERM goes out before the
        // pipe closes, so ffmpeg does not first see an ordinary end of input, and the wait leaves
        // no zombie.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        ClosePipe();
        Wait();
    }

    Outcome<> Write(const Image& frame) override {
        const uint8_t* data = frame.rgba.data();
        size_t left = frame.rgba.size();
        while (left > 0) {
            const ssize_t written = write(pipe_, data, left);
            // A signal can interrupt the write before any byte has gone, which is retried here, or
            // partway, which the loop resumes. No byte may be lost or repeated, because ffmpeg
            // cuts the stream into frames by size alone: 2,908,160 bytes for 640x1136.
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return Outcome<>::Failure("ffmpeg stopped taking frames for " + file_ + " (see its message above)");
            data += written;
            left -= static_cast<size_t>(written);
        }
        ++frames_;
        return Done();
    }

    Outcome<> Finish() override {
        // ffmpeg takes the closed pipe as the end of the video. Waiting first would hang, with
        // each process waiting for the other.
        ClosePipe();
        const int status = Wait();
        if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return Done();
        if (status >= 0 && WIFEXITED(status))
            return Outcome<>::Failure("ffmpeg could not write " + file_ + " (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
        return Outcome<>::Failure("ffmpeg did not finish " + file_);
    }

private:
    void ClosePipe() {
        if (pipe_ >= 0) close(pipe_);
        pipe_ = -1;
    }
    int Wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0) {
            if (errno != EINTR) {
                status = -1;
                break;
            }
        }
        pid_ = -1;
        return status;
    }

    pid_t pid_;
    int pipe_;
    std::string file_;
};

std::vector<std::string> FfmpegArguments(const std::string& ffmpeg, const std::string& file, int width, int height, int fps) {
    // Raw frames carry no header, so format, size and rate must stand before -i. The pad filter
    // rounds odd sides up (641 becomes 642), since yuv420p shares colour between 2x2 pixels.
    return {ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
            "-f", "rawvideo", "-pix_fmt", "rgba", "-video_size", std::to_string(width) + "x" + std::to_string(height),
            "-framerate", std::to_string(fps), "-i", "pipe:0",
            "-an", "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-pix_fmt", "yuv420p", "-r", std::to_string(fps),
            file.rfind('-', 0) == 0 ? "./" + file : file};   // never read as an option
}

}  // namespace

RecorderOpen OpenFrameFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!IsWritableFolder(dir)) return RecorderOpen::Failure("the frame folder " + dir + " cannot be made or written");
    return RecorderOpen::Success(std::make_unique<FrameFolder>(dir));
}

RecorderOpen OpenVideo(const std::string& file, int width, int height, int framesPerSecond) {
    const fs::path target(file);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (target.filename().empty() || fs::is_directory(target, ec))
        return RecorderOpen::Failure("the video file " + file + " is a folder, not a file");
    if (!IsWritableFolder(folder)) return RecorderOpen::Failure("the video file " + file + " cannot be written: no folder " + folder.string() + " to write it in");
    const std::string ffmpeg = FindOnPath("ffmpeg");
    if (ffmpeg.empty()) return RecorderOpen::Failure("ffmpeg is not installed (Debian package ffmpeg): no video can be written");

    int fds[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile; a stray copy of the
    // write end would hide the end of input from ffmpeg. The dup2 onto standard input clears the
    // flag for that copy.
    if (pipe2(fds, O_CLOEXEC) != 0) return RecorderOpen::Failure(std::string("cannot make a pipe for ffmpeg: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> args = FfmpegArguments(ffmpeg, file, width, height, framesPerSecond);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn returns.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ffmpeg.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Only the child may hold the read end. With a copy open here, writing after ffmpeg's exit
    // would fill the pipe and block instead of failing.
    close(fds[0]);
    if (spawned != 0) {
        close(fds[1]);
        return RecorderOpen::Failure("cannot start ffmpeg: " + std::string(std::strerror(spawned)));
    }
    // A write to an ffmpeg that has stopped must answer an error, not end this program.
    signal(SIGPIPE, SIG_IGN);
    return RecorderOpen::Success(std::make_unique<FfmpegVideo>(pid, fds[1], file));
}

}  // namespace quill::render
