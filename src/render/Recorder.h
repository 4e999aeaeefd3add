#pragma once
// Recorder: writes the frames of a run as a video or as a folder of PNG images, one image per
// frame of the fixed frame time, so a recording has exactly (seconds x frame rate) frames and
// plays at the game's speed whatever the speed of the machine that made it.
//
//   RecordSettings   where to (a video file and / or a frame folder), how long, the frame rate
//   FrameSink        takes each frame: VideoSink (Debian's ffmpeg program, H.264 in MP4 via a
//                    pipe of raw RGBA frames), FolderSink (frame_00001.png, ...)
//   RunRecording     the `--record-video FILE` / `--record-frames DIR` command

#include <cstdio>
#include <sys/types.h>

#include <memory>
#include <string>

#include "render/GameView.h"

namespace quill::render {

struct RecordSettings {
    std::string videoFile;                          // "" for none
    std::string framesDir;                          // "" for none
    double seconds = 10;                            // game time recorded
    int width = 0;                                  // 0: the reference size
    int height = 0;
};

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Takes the next frame; false (and `error` set) when it cannot.
    virtual bool Write(const Image& frame, std::string& error) = 0;
    // Ends the recording; false (and `error` set) when it did not come out whole.
    virtual bool Finish(std::string& error) = 0;
};

// A video through `ffmpeg` (found on the PATH, started with its arguments as a list, no shell):
// the frames go in through a pipe as raw RGBA at the game's frame rate, H.264 (yuv420p, so every
// player reads it) comes out. Open fails when ffmpeg cannot start.
class VideoSink final : public FrameSink {
public:
    static std::unique_ptr<VideoSink> Open(const std::string& file, int width, int height, int framesPerSecond,
                                           std::string& error);
    ~VideoSink() override;
    bool Write(const Image& frame, std::string& error) override;
    bool Finish(std::string& error) override;

private:
    bool Wait(std::string& error);  // closes the pipe and waits for ffmpeg to end

    std::FILE* pipe_ = nullptr;
    pid_t ffmpeg_ = -1;
    std::string file_;
};

class FolderSink final : public FrameSink {
public:
    explicit FolderSink(std::string dir) : dir_(std::move(dir)) {}
    bool Write(const Image& frame, std::string& error) override;
    bool Finish(std::string&) override { return true; }

private:
    std::string dir_;
    int count_ = 0;
};

// Makes a world, lets `buildScene` fill it, waits for `start`, then records `settings.seconds`
// of game time at the fixed frame time. Returns the exit status (0 written, 2 with a message on
// stderr otherwise).
int RunRecording(const RecordSettings& settings, const SceneBuilder& buildScene, const CaptureStart& start = {});

}  // namespace quill::render
