/*
 * Gives each new render texture a numbered name, at least one pixel per side and one of two depth
 * sizes.
 */
#include "platform/camera/RenderTexture.h"

#include <algorithm>

namespace quill {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits) {
    static int made = 0;
    std::shared_ptr<RenderTexture> texture(new RenderTexture());
    texture->name_ = "RenderTexture#" + std::to_string(++made);
    texture->width_ = std::max(width, 1);
    texture->height_ = std::max(height, 1);
    // A request for 17 bits becomes 24.
    texture->depthBits_ = depthBits <= 16 ? 16 : 24;
    return texture;
}

}  // namespace quill
