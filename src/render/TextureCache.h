#pragma once
// TextureCache: the GL textures of the UI's sprites, by the registry path of their image file.
// A texture is read (PNG through libpng), uploaded on first use and kept until the cache goes,
// which must be before the GL context does. A path that cannot be drawn (no file, not a PNG,
// too large) is remembered as failed and reported once on stderr; the image then draws as its
// colour.
//
//   DecodePng      PNG bytes to 8-bit RGBA rows, top row first, within a size limit
//   UiTexture      what the draw lists need: the ImGui texture id and the size in pixels
//   TextureCache   Find (loads on first use) / Problems / Clear; the registry it reads from

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quill {
class AssetRegistry;
}

namespace quill::render {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;                      // width * height * 4 bytes, top row first
};

// False with the reason when `bytes` is not a readable PNG or a side is above `maxSide`.
bool DecodePng(const std::vector<uint8_t>& bytes, int maxSide, DecodedImage& out, std::string& error);

struct UiTexture {
    void* id = nullptr;                             // ImTextureID: the GL texture name
    int width = 0;                                  // of the uploaded image, in pixels
    int height = 0;
};

class TextureCache {
public:
    static constexpr int kMaxSide = 4096;           // larger images are refused (64 MiB of RGBA)

    explicit TextureCache(AssetRegistry* registry = nullptr);  // nullptr: AssetRegistry::Main()
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // ---- Textures --------------------------------------------------------------------------
    // The texture of the image file at registry path `path`, read and uploaded on first use;
    // nullptr when it cannot be drawn (the reason is reported once). Needs the GL context.
    const UiTexture* Find(const std::string& path);
    size_t Loaded() const;                          // textures alive on the GPU

    // ---- Named textures (render targets) ---------------------------------------------------
    // A texture made elsewhere (a camera's render target), found by the name a RawImage shows.
    void SetNamed(const std::string& name, const UiTexture& texture) { named_[name] = texture; }
    void ForgetNamed(const std::string& name) { named_.erase(name); }
    const UiTexture* FindNamed(const std::string& name) const {
        const auto it = named_.find(name);
        return it == named_.end() ? nullptr : &it->second;
    }
    void Clear();                                   // frees every texture, forgets failures

    // ---- Where images come from ------------------------------------------------------------
    AssetRegistry& Registry() const { return *registry_; }
    void SetRegistry(AssetRegistry* registry);      // nullptr: the main one; clears the cache

    // ---- Faults ----------------------------------------------------------------------------
    const std::vector<std::string>& Problems() const { return problems_; }  // one line per failed path

private:
    struct Entry {
        UiTexture texture;
        unsigned glName = 0;                        // 0: the path failed
    };
    bool Upload(const DecodedImage& image, Entry& entry, std::string& error) const;

    AssetRegistry* registry_;
    std::map<std::string, Entry> entries_;
    std::map<std::string, UiTexture> named_;        // not owned: the render targets' textures
    std::vector<std::string> problems_;
};

}  // namespace quill::render
