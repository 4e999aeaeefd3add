#pragma once
// FrameRecorder: where the recorded frames of a scene go, one Image per frame at a fixed frame
// rate. Two kinds:
//
//   PNG frames   OpenFrameFolder(dir): DIR/frame-00001.png, frame-00002.png, ... (the folder
//                is made when missing)
//   a video      OpenVideo(file, w, h, fps): Debian's `ffmpeg` program, started with its
//                arguments as a list (no shell) and fed raw RGBA frames through a pipe; it picks
//                the format from the file's extension (H.264 in an .mp4) and writes yuv420p,
//                so the size is padded to even numbers
//
// Each opener checks what it can before the first frame — the folder or the output's folder
// exists and can be written, ffmpeg is on PATH — and answers the one-line reason otherwise.
// Finish ends the recording (for a video: closes the pipe and waits for ffmpeg, whose exit
// status says whether the file is whole). A recorder destroyed without Finish stops ffmpeg.

#include <memory>
#include <string>

#include "platform/core/Outcome.h"
#include "render/Screenshot.h"

namespace quill::render {

class FrameRecorder {
public:
    virtual ~FrameRecorder() = default;
    virtual Outcome<> Write(const Image& frame) = 0;
    virtual Outcome<> Finish() = 0;
    int Frames() const { return frames_; }

protected:
    int frames_ = 0;
};

using RecorderOpen = Outcome<std::unique_ptr<FrameRecorder>>;

RecorderOpen OpenFrameFolder(const std::string& dir);
RecorderOpen OpenVideo(const std::string& file, int width, int height, int framesPerSecond);

}  // namespace quill::render
