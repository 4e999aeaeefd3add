/*
 * Turns registry image paths into GL textures on demand and remembers each outcome. On a miss in
 * entries_, Find reads the file's bytes, decodes them in memory and uploads the pixels; the first
 * step to fail leaves its reason in a shared error string. An entry whose glName is 0 stands for a
 * failure, so later lookups return at once without a retry. Find, Clear and the destructor can
 * make GL calls and then need the context current.
 */
#include "render/TextureCache.h"

#include <GL/glew.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/assets/AssetRegistry.h"

namespace quill::render {

bool DecodePng(const std::vector<uint8_t>& bytes, int maxSide, DecodedImage& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = bytes.empty() ? "empty image file" : std::string("not a readable PNG (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    // Only the header has been read so far, so an oversized image is turned down before its pixel
    // buffer is allocated.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        error = "image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " pixels (at most " + std::to_string(maxSide) + " a side)";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;  // 8-bit sRGB, straight alpha, as the UI blends it
    // PNG_IMAGE_SIZE depends on the format, which must be set first; a 100x50 image takes 100 * 50
    // * 4 = 20000 bytes.
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        error = std::string("damaged PNG (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    // The output is written only here, so a failed decode leaves it as it was.
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(rgba);
    return true;
}

TextureCache::TextureCache(AssetRegistry* registry) : registry_(registry ? registry : &AssetRegistry::Main()) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::SetRegistry(AssetRegistry* registry) {
    // The same path may name another image in the new registry, so old textures and remembered
    // failures must go.
    Clear();
    registry_ = registry ? registry : &AssetRegistry::Main();
}

size_t TextureCache::Loaded() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.glName != 0; }));
}

// Pointers that Find returned are invalid afterwards. The entries of named_ stay, since their
// textures are not owned here.
void TextureCache::Clear() {
    for (auto& [path, entry] : entries_) {
        if (entry.glName != 0) glDeleteTextures(1, &entry.glName);
    }
    entries_.clear();
    problems_.clear();
}

const UiTexture* TextureCache::Find(const std::string& path) {
    if (const auto it = entries_.find(path); it != entries_.end())
        return it->second.glName != 0 ? &it->second.texture : nullptr;
    // std::map keeps its elements in place, so this reference and the pointers handed out survive
    // later insertions.
    Entry& entry = entries_[path];  // a failure stays remembered: it is reported once
    std::string error;
    std::vector<uint8_t> bytes;
    DecodedImage image;
    if (path.empty()) {
        error = "no texture path";
    } else if (registry_->ReadImageFile(path, bytes, error)) {
        GLint glLimit = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glLimit);
        // A GL limit of 16384 gives 4096 here, and one of 2048 gives 2048.
        const int maxSide = glLimit > 0 ? std::min(kMaxSide, static_cast<int>(glLimit)) : kMaxSide;
        if (DecodePng(bytes, maxSide, image, error)) Upload(image, entry, error);
    }
    if (entry.glName != 0) return &entry.texture;
    problems_.push_back("texture \"" + path + "\" not drawn: " + error);
    std::fprintf(stderr, "quillrun: %s\n", problems_.back().c_str());
    return nullptr;
}

bool TextureCache::Upload(const DecodedImage& image, Entry& entry, std::string& error) const {
    // Errors left by earlier calls would otherwise be taken for a failure of this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA rows are always whole words
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    const GLenum status = glGetError();
    // The caller's binding is restored on success and failure alike.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    if (status != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        error = "the GPU refused the " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " texture (GL error " + std::to_string(status) + ")";
        return false;
    }
    entry.glName = name;
    entry.texture = {reinterpret_cast<void*>(static_cast<uintptr_t>(name)), image.width, image.height};
    return true;
}

}  // namespace quill::render
