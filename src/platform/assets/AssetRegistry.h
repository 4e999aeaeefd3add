#pragma once
// AssetRegistry: the resources of the game by path, read from a folder of files (the built-in
// resources under assets/) or registered by code. A path names a file below the root without
// its extension ("BuildIn/Materials/TransParent" is assets/BuildIn/Materials/TransParent.json);
// a typed load gives nothing for a missing path or an asset of another kind, and LastError
// says why. Loaded assets are cached and shared. Main thread only.
//
//   files        .json with "kind": "template" | "material" | "sprite" (no kind: data)
//                .png (a sprite of the whole image), .wav / .ogg (an audio clip), .bytes/.txt (data);
//                any other file by its full name, as data
//   loading      Load<T> / LoadTemplate / LoadMaterial / LoadSprite / LoadAudioClip / LoadData
//   code-built   Register(path, asset): a path served without a file (wins over files)
//   image files  ReadImageFile: the bytes of the PNG behind a sprite's texture path (renderer)
//   checking     CheckAll: loads every file below the root and lists the problems
//
// Paths are checked: relative, "/"-separated names, no "." or ".." parts, no backslashes, and
// the file must lie inside the root (links out of it are refused).

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/Material.h"
#include "platform/assets/Sprite.h"

namespace quill {

class AssetRegistry {
public:
    static constexpr uintmax_t kMaxFileBytes = 64u << 20;   // larger files are refused

    // The game's registry, rooted at DefaultRoot().
    static AssetRegistry& Main();
    // $QR_ASSETS_DIR when set, else the assets/ folder of the source tree.
    static std::filesystem::path DefaultRoot();
    // True for a well-formed registry path (see above).
    static bool ValidPath(std::string_view path);

    explicit AssetRegistry(std::filesystem::path root = {});

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root);   // forgets everything loaded from files

    // ---- Loading -----------------------------------------------------------------------------
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        const Asset* other = nullptr;
        for (const auto& asset : Candidates(path)) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) {
                lastError_.clear();
                return typed;
            }
            other = asset.get();
        }
        if (other != nullptr) lastError_ = "\"" + path + "\" is a " + other->KindName() + ", not a " + T::kKind;
        return nullptr;
    }
    SceneObject* LoadTemplate(const std::string& path);           // the template root, or nullptr
    std::shared_ptr<Material> LoadMaterial(const std::string& path) { return Load<Material>(path); }
    std::shared_ptr<Sprite> LoadSprite(const std::string& path) { return Load<Sprite>(path); }
    std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path) { return Load<AudioClip>(path); }
    std::shared_ptr<DataAsset> LoadData(const std::string& path) { return Load<DataAsset>(path); }
    bool Exists(const std::string& path);                         // any asset at the path
    const std::string& LastError() const { return lastError_; }   // why the last load gave nothing
    // The bytes of the .png file at `path` (a sprite's texture), with the same path checks and
    // size limit as any load; false and the reason in `error` when there is none.
    bool ReadImageFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) const;

    // ---- Code-built assets -------------------------------------------------------------------
    void Register(const std::string& path, std::shared_ptr<Asset> asset);
    void ForgetRegistered();                                      // drop every code-built asset

    // ---- Checking ----------------------------------------------------------------------------
    std::vector<std::string> CheckAll();
    void Forget();                                                // drop the cache

    // The "root" object of a template file, for nested templates (no cache, no building).
    bool ReadTemplateTree(const std::string& path, nlohmann::json& out, std::string& error);

private:
    struct Entry {
        std::shared_ptr<Asset> asset;
        std::string error;
    };

    // Every asset at `path` (code-built first, then files by extension); sets lastError_ when
    // there is none.
    std::vector<std::shared_ptr<Asset>> Candidates(const std::string& path);
    std::vector<std::filesystem::path> FilesFor(const std::string& path, std::string& error) const;
    // FilesFor without the cache: the folder as it is now.
    std::vector<std::filesystem::path> FindFiles(const std::string& path, std::string& error) const;
    Entry LoadFile(const std::filesystem::path& file, const std::string& path);
    Entry ReadFile(const std::filesystem::path& file, const std::string& path);
    Entry ReadJsonAsset(const std::vector<uint8_t>& bytes, const std::string& path);
    static bool ReadTemplateDocument(const nlohmann::json& doc, nlohmann::json& tree, std::string& error);

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Asset>> registered_;
    // By the file's canonical path as a string: the same key as the path, compared as one
    // string rather than part by part.
    std::map<std::string, Entry, std::less<>> files_;
    // Where each path led (its files, or why none), found once like the files' contents.
    struct Resolution {
        std::vector<std::filesystem::path> files;
        std::string error;
    };
    mutable std::map<std::string, Resolution, std::less<>> resolved_;
    std::set<std::string, std::less<>> loading_;                  // templates being built
    std::string lastError_;
};

}  // namespace quill
