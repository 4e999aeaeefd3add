#pragma once
// Asset: something the resource registry loads by path — a template (an object tree to copy
// into the scene), a material, a sprite, an audio clip or a block of data. Loaded assets are
// shared: every caller that loads a path gets the same object.
//
//   Asset          base: the path it was loaded from and what kind it is
//   DataAsset      raw bytes of a file (text, JSON without a kind, .bytes files)
//   TemplateAsset  the root of a detached object tree (SceneObject::CreateTemplate)

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

class SceneObject;

class Asset {
public:
    static constexpr const char* kKind = "asset";
    virtual ~Asset() = default;
    virtual const char* KindName() const = 0;      // "template", "material", ... for messages
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

class DataAsset final : public Asset {
public:
    DataAsset() = default;
    explicit DataAsset(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    static constexpr const char* kKind = "data";
    const char* KindName() const override { return kKind; }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::string_view Text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

private:
    std::vector<uint8_t> bytes_;
};

class TemplateAsset final : public Asset {
public:
    explicit TemplateAsset(std::shared_ptr<SceneObject> root) : root_(std::move(root)) {}
    static constexpr const char* kKind = "template";
    const char* KindName() const override { return kKind; }

    SceneObject& Root() const { return *root_; }   // copy it with Instantiate

private:
    std::shared_ptr<SceneObject> root_;
};

}  // namespace quill
