// What creative mode sets up around the scene: the launch modes on the game manager the boot
// builds, and the collider switch of the recording scenes' props.
#include <gtest/gtest.h>

#include "app/BootScene.h"
#include "app/VelGameManager.h"
#include "common/Service.h"
#include "creative/CreativeColliders.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace quill {
namespace {

TEST(CreativeModes, TheBootsGameManagerCarriesTheLaunchModes) {
    World world;
    RegisterBootResources();
    BootSceneSetup setup;
    setup.modes.IsCreativeMode = true;
    setup.modes.IsControlDoctor = true;
    BuildLoadingScene(setup);
    ASSERT_NE(VelGameManager::I(), nullptr);
    EXPECT_TRUE(Service::Modes().IsCreativeMode);
    EXPECT_TRUE(Service::Modes().IsControlDoctor);
    EXPECT_FALSE(Service::Modes().IsDestroyAllDoctorWhenCatch);
}

TEST(CreativeModes, TheColliderDeleterSwitchesOffTheBoxesAndKeepsTheRest) {
    World world;
    auto* box = SceneObject::Create("Prop")->AddComponent<BoxCollider>();
    SceneObject* hidden = SceneObject::Create("HiddenProp");
    auto* hiddenBox = hidden->AddComponent<BoxCollider>();
    hidden->SetActive(false);
    auto* ball = SceneObject::Create("Ball")->AddComponent<SphereCollider>();
    SceneObject::Create("ColliderDeleter")->AddComponent<ColliderDeleter>();
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(hiddenBox->Enabled());
    EXPECT_TRUE(ball->Enabled());
}

}  // namespace
}  // namespace quill
