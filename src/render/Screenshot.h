#pragma once
// Screenshots: an off-screen framebuffer to draw a frame into, and the PNG writer.
//
//   OffscreenTarget   colour + depth framebuffer of a fixed size (needs a GL context)
//   Image             RGBA pixels, top row first
//   ReadPixels        the bound framebuffer into an Image
//   WritePng          an Image to a PNG file, written atomically (all or nothing)

#include <cstdint>
#include <string>
#include <vector>

namespace quill::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;                      // width * height * 4, top row first

    // The pixel at (x, y) from the top-left corner.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);         // throws when the framebuffer is incomplete
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void Bind() const;                              // draw into this target
    static void BindWindow();                       // draw into the window again
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Reads the bound framebuffer (its lower-left `width` x `height`).
Image ReadPixels(int width, int height);

// Writes `image` as a PNG; false and a message in `error` when it cannot.
bool WritePng(const std::string& path, const Image& image, std::string* error);

}  // namespace quill::render
