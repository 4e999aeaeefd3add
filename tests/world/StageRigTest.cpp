/*
 * Checks the stage rig that BuildStageRig puts together: the volume that fades walls, the finish
 * camera and the home and gimmick views. Each test builds the rig in a World of its own, and that
 * World has to exist first. Where a view or the volume needs a target, AimStageRig is then given
 * the player's transform. The first test also starts the fade routine and runs physics frames,
 * while the other two only read offsets, priorities and targets of the cameras.
 */
#include "world/StageRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/ParameterService.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/routine/Routine.h"
#include "world/CameraManager.h"
#include "world/WallFadeManager.h"

namespace quill {
namespace {

TEST(StageRig, TheFadeVolumeReachesFromTheCameraToThePlayerSoAWallRightInFrontOfItFadesAndNoCharacterIsHeard) {
    World world;
    const StageRig rig = BuildStageRig();
    SceneObject* player = SceneObject::Create("Player");
    player->SetTag("Player");
    AimStageRig(rig, *player->GetTransform());
    // Where the home camera stands: 7.5 behind and 4.5 above the player. The line of sight
    // passes 0.6 above the ground one unit in front of the player.
    Camera::Main()->GetTransform()->SetPosition({0, 4.5f, -7.5f});
    ParameterEntity fade;
    fade.Keyword = "fade_block_value";
    fade.Number = 0.3f;
    const ParameterService param({fade});
    // The playing check is fixed to true, so the volume follows the line of sight without a round
    // being started.
    StartRoutine(*rig.wallFade, rig.wallFade->Init(param, [] { return true; }));

    const auto wall = [](Vector3 at) {
        SceneObject* box = SceneObject::Create("Wall");
        box->SetTag("Wall");
        box->GetTransform()->SetPosition(at);
        box->GetTransform()->SetLocalScale({2, 2, 0.5f});
        box->AddComponent<BoxCollider>();
        auto* renderer = box->AddComponent<MeshRenderer>();
        // Each wall gets a material object of its own, and the test tells faded from untouched by
        // the material's name.
        renderer->SetSharedMaterial(std::make_shared<RenderMaterial>("CourseWall"));
        return renderer;
    };
    const MeshRenderer* near = wall({0, 0, -1});
    // Six units to the side of the line of sight, as a check that the volume is not so wide that
    // it fades everything near the player.
    const MeshRenderer* aside = wall({6, 0, -1});
    // A character of every layer stands where the volume ends: the volume is not on a layer
    // that meets them.
    for (const char* layer : {"Player", "Npc", "Jumping", "CreativePlayer"}) {
        SceneObject* character = SceneObject::Create(layer);
        character->SetLayer(LayerMask::NameToLayer(layer));
        character->AddComponent<CharacterController>();
    }
    std::vector<std::string> heard;
    PhysicsWorld::Of(world).AddTriggerListener(*rig.wallFade->Owner(), [&](TriggerPhase phase, Collider&, Collider& other) {
        if (phase == TriggerPhase::Enter) heard.push_back(other.Owner()->Name());
    });
    world.RunFrames(2, 1 / 30.0f);

    EXPECT_EQ(near->SharedMaterialPtr()->name, "TransParent");
    EXPECT_EQ(aside->SharedMaterialPtr()->name, "CourseWall");
    // Exactly one entry: the near wall. The wall at the side would add a second "Wall", and a
    // character would add its layer's name.
    EXPECT_EQ(heard, std::vector<std::string>{"Wall"});
}

TEST(StageRig, TheFinishCameraStandsWhereTheFinishingCharactersTurnToFace) {
    World world;
    const StageRig rig = BuildStageRig();
    ASSERT_NE(rig.cameras->FinishCam.Get(), nullptr);
    const Vector3 offset = rig.cameras->FinishCam->followOffset;
    // Half a turn from forward gives (0, 0, -1), so the camera has to stand on the negative z side
    // of the player.
    const Vector3 facing = Quaternion::Euler(0, -180, 0) * Vector3::Forward();  // the finish turn
    // Height is taken out before normalising, so only the direction on the ground counts. A dot
    // product above 0.9 allows about 25 degrees to either side.
    EXPECT_GT(Vector3::Dot(Vector3(offset.x, 0, offset.z).Normalized(), facing), 0.9f);
    EXPECT_GT(offset.y, 0.0f);
}

TEST(StageRig, TheHomeViewsStartWithTheClassicOneAndTheNewHomeAndGimmickViewsFollowThePlayer) {
    World world;
    const StageRig rig = BuildStageRig();
    SceneObject* player = SceneObject::Create("Player");
    AimStageRig(rig, *player->GetTransform());
    CameraManager& cameras = *rig.cameras;
    // Both are dereferenced below, so the test stops here if the rig lacks one.
    ASSERT_TRUE(cameras.NewReadyCam);
    ASSERT_TRUE(cameras.GimmickPanelCam);
    EXPECT_TRUE(cameras.ReadyCam->Owner()->ActiveSelf());
    EXPECT_FALSE(cameras.NewReadyCam->Owner()->ActiveSelf());
    EXPECT_FALSE(cameras.GimmickPanelCam->ActiveSelf());
    // The new home view replaces the classic one; the gimmick view outranks every round view
    // (it comes on after the finish and over half time).
    EXPECT_GT(cameras.NewReadyCam->priority, cameras.ReadyCam->priority);
    // Together with the line above this fixes the order: classic home view, new home view, then
    // the view for the wait at the start.
    EXPECT_LT(cameras.NewReadyCam->priority, cameras.StartWaitCam->priority);
    // The gimmick view is held as a scene object that is switched on and off, so its camera has to
    // be fetched from it for the priority and the target.
    const VirtualCamera* panel = cameras.GimmickPanelCam->GetComponent<VirtualCamera>();
    ASSERT_NE(panel, nullptr);
    for (const VirtualCamera* round : {cameras.PlayingCam.Get(), cameras.HalfTimeCam.Get(), cameras.FinishCam.Get(),
                                       cameras.LoseCam.Get()})
        EXPECT_GT(panel->priority, round->priority);
    EXPECT_EQ(cameras.NewReadyCam->follow, player->GetTransform());
    EXPECT_EQ(panel->lookAt, player->GetTransform());
}

}  // namespace
}  // namespace quill
