#pragma once
// VelResource: loads assets by path from the app's built-in resources — the path is taken
// below ResourcesData::BuildInPath ("BuildIn/" + path) in the asset registry. Every load gives
// nothing when the asset does not exist or is of another kind; callers cope (most skip).

#include <memory>
#include <string>

#include "platform/assets/AssetRegistry.h"

namespace quill {

class SceneObject;

class VelResource {
public:
    enum class LoadType {
        AssetBundle = 0,
        BuildIn = 1,
        Encrypt = 2,
        WorkSpace = 3,
    };

    // The asset of type T at "BuildIn/" + path. `type` is accepted and changes nothing: every
    // asset comes from the built-in resources.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path, LoadType type = LoadType::BuildIn) {
        return Registry().Load<T>(BuildInPath(path));
    }
    // A template root (copy it into the scene with Instantiate), or nullptr.
    static SceneObject* LoadTemplate(const std::string& path, LoadType type = LoadType::BuildIn);
    static std::shared_ptr<Material> LoadMaterial(const std::string& path, LoadType type = LoadType::BuildIn) {
        return Load<Material>(path, type);
    }
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path, LoadType type = LoadType::BuildIn) {
        return Load<Sprite>(path, type);
    }
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, LoadType type = LoadType::BuildIn) {
        return Load<AudioClip>(path, type);
    }

    // The registry the loads use: AssetRegistry::Main() unless a test sets another.
    static AssetRegistry& Registry();
    static void UseRegistry(AssetRegistry* registry);   // nullptr: back to the main one

private:
    static std::string BuildInPath(const std::string& path);
};

}  // namespace quill
