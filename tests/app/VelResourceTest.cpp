/*
 * Checks that VelResource finds resources by a path below the built-in folder, using the main
 * asset registry, and that a wrong kind or path gives null. The last test leaves VelResource aside
 * and lets a registry of its own check the asset files.
 */
#include "common/VelResource.h"

#include <gtest/gtest.h>

#include "common/ResourcesData.h"
#include "common/VelAudioManager.h"
#include "common/VelVibrateManager.h"

namespace quill {
namespace {

const std::string kTransParent = std::string(ResourcesData::MaterialPath) + "/TransParent";

TEST(VelResource, LoadsBelowTheBuiltInFolder) {
    const auto material = VelResource::LoadMaterial(kTransParent);
    ASSERT_NE(material, nullptr) << VelResource::Registry().LastError();
    // The same pointer must come back for the registry's full path.
    EXPECT_EQ(material, AssetRegistry::Main().LoadMaterial("BuildIn/Materials/TransParent"));
    EXPECT_EQ(material->Path(), "BuildIn/Materials/TransParent");
    EXPECT_TRUE(material->IsTransparentPass());
    // The load type changes nothing.
    for (const auto type : {VelResource::LoadType::AssetBundle, VelResource::LoadType::Encrypt,
                            VelResource::LoadType::WorkSpace})
        EXPECT_EQ(VelResource::LoadMaterial(kTransParent, type), material);
}

TEST(VelResource, GivesNothingForAnotherKindOrAMissingPath) {
    EXPECT_EQ(VelResource::LoadSprite(kTransParent), nullptr);
    EXPECT_EQ(VelResource::LoadTemplate(kTransParent), nullptr);
    EXPECT_EQ(VelResource::LoadAudioClip(kTransParent), nullptr);
    EXPECT_EQ(VelResource::LoadMaterial("Materials/NoSuchMaterial"), nullptr);
    // Stepping up with two dots must give null. The next line loads a template properly, so
    // template loading as such works.
    EXPECT_EQ(VelResource::LoadTemplate("../assets/BuildIn/Prefabs/Vel/VelAudioManager"), nullptr);
    EXPECT_NE(VelResource::LoadTemplate(VelAudioManager::kResourcePath), nullptr);
}

// Every built-in resource parses, and every component named in a built-in template has a
// reader linked into the game.
TEST(BuiltInAssets, EveryFileUnderAssetsLoads) {
    AssetRegistry registry(AssetRegistry::DefaultRoot());
    // Reported without stopping, so one run lists every problem found.
    for (const auto& problem : registry.CheckAll()) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace quill
