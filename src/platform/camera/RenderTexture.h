#pragma once
// RenderTexture: a picture a camera draws into instead of the screen (Camera::targetTexture),
// shown on the UI by a RawImage that names it (RawImage::SetTexture(Name())). The renderer makes
// its GPU side when a camera first draws into it and frees that once the last handle is gone.
//
//   Create(width, height, depthBits)   a texture with a name of its own ("RenderTexture#1", ...)

#include <memory>
#include <string>

namespace quill {

class RenderTexture {
public:
    // A texture of width x height pixels (at least 1) with a depth buffer of depthBits (16 or 24).
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }

private:
    RenderTexture() = default;

    std::string name_;
    int width_ = 1;
    int height_ = 1;
    int depthBits_ = 24;
};

}  // namespace quill
