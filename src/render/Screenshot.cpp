/*
 * Renders a frame off screen, copies it back into memory and encodes it as a PNG on disk. A
 * capture binds the OffscreenTarget, draws, and calls ReadPixels while that target is still bound,
 * since the read takes whichever framebuffer is current. WritePng then needs no GL at all, only
 * the finished Image. The GL steps need a current context, including the target's destruction.
 */
#include "render/Screenshot.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/os/AtomicFile.h"

namespace quill::render {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    // Checked before any GL object is made, so this throw leaves nothing to release.
    if (width <= 0 || height <= 0) throw std::runtime_error("capture size must be positive");
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The window's framebuffer is bound again whether or not the check passed, so a new target
    // takes no drawing until Bind is called.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("off-screen framebuffer is incomplete");
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void OffscreenTarget::BindWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

Image ReadPixels(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // Widening the first factor makes the whole product size_t, so a large frame can't overflow
    // int.
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    // Rows must be packed without padding, as the flip below finds row n at n * width * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom-up: the rows are turned over in place (no second frame-sized buffer).
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 5, rows 0 and 4 swap, then 1 and 3; row 2 stays put.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = &image.rgba[static_cast<size_t>(top) * row];
        std::swap_ranges(upper, upper + row, &image.rgba[static_cast<size_t>(bottom) * row]);
    }
    // The frame is opaque: alpha left by blending says nothing about the picture.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// Returns false on failure, filling error only when the caller passed one.
bool WritePng(const std::string& path, const Image& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (error != nullptr) *error = "no picture to write";
        return false;
    }
    std::string png;
    // The encoder may deliver the PNG in several pieces; appending by size keeps zero bytes
    // intact.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        if (error != nullptr) *error = "PNG encoding failed";
        return false;
    }
    return WriteFileAtomically(path, png, error);
}

}  // namespace quill::render
