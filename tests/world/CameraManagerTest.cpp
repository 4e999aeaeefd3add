/*
 * Runs CameraManager in small hand-built worlds and reads the result from its virtual cameras or
 * from the main camera. Each test makes a World first and its objects after it, because
 * SceneObject::Create takes no world argument. Init gets its values as parameter rows and runs as
 * a routine, started either between frames or from a component's Update. The tests then step the
 * world by hand, since the end of the play camera's aim depends on how many frames have passed
 * since Init.
 */
#include "world/CameraManager.h"

#include <gtest/gtest.h>

#include "master/ParameterService.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace quill {
namespace {

// Builds one row per key and number pair, leaving the other row fields at their defaults. A key
// that is not listed has no row at all, which is how the tests leave values out.
ParameterService Params(std::initializer_list<std::pair<const char*, float>> values) {
    std::vector<ParameterEntity> rows;
    for (const auto& [key, number] : values) {
        ParameterEntity row;
        row.Keyword = key;
        row.Number = number;
        rows.push_back(row);
    }
    return ParameterService(rows);
}

// Runs Init as the round does; it ends in the frame it starts.
void Start(CameraManager* manager, const ParameterService& param) {
    const RoutineHandle init = StartRoutine(*manager, manager->Init(param));
    EXPECT_FALSE(init.IsRunning());
}

// The component is added before the object is switched off, so a camera that starts inactive still
// exists for the manager to set up.
VirtualCamera* Cam(const char* name, bool active) {
    SceneObject* o = SceneObject::Create(name);
    VirtualCamera* cam = o->AddComponent<VirtualCamera>();
    o->SetActive(active);
    return cam;
}

// Holds plain pointers to objects made in the current world and deletes none of them. ReadyCam and
// PlayingCam both start active, so priority decides between them.
struct Scene {
    Scene() {
        SceneObject* main = SceneObject::Create("Main Camera");
        main->SetTag(Camera::MainCameraTag);
        camera = main->AddComponent<Camera>();
        // A cut of length 0 puts the main camera on the chosen virtual camera at once, so a test
        // can compare exact poses after a single step.
        main->AddComponent<CameraBrain>()->defaultBlend = {BlendStyle::Cut, 0};
        player = SceneObject::Create("Player");
        manager = SceneObject::Create("CameraManager")->AddComponent<CameraManager>();
        manager->ReadyCam = Cam("ReadyCam", true);
        manager->PlayingCam = Cam("PlayingCam", true);
        manager->GimmickJumpCam = Cam("GimmickJumpCam", false);
        manager->PlayingCam->follow = player->GetTransform();
        manager->PlayingCam->lookAt = player->GetTransform();
        manager->PlayingCam->priority = 5;  // standing by under the home camera
    }
    Camera* camera;
    SceneObject* player;
    CameraManager* manager;
};

TEST(CameraManager, InitSetsThePlayAndGimmickJumpCamerasFromTheBalancingValues) {
    World world;
    Scene scene;
    EXPECT_EQ(CameraManager::I(), scene.manager);
    // The ten numbers all differ, so a swapped key or axis shows up as a wrong vector. Only the y
    // part of the aim offset has a key here; x and z are expected to be 0.
    Start(scene.manager, Params({{"playing_cam_offset_x", 1},
                                {"playing_cam_offset_y", 9},
                                {"playing_cam_offset_z", -7},
                                {"camera_follow_damping_x", 0.5f},
                                {"camera_follow_damping_y", 0.25f},
                                {"camera_follow_damping_z", 2},
                                {"playing_cam_aim_offset_y", 1.5f},
                                {"gimmick_jump_cam_offset_x", 3},
                                {"gimmick_jump_cam_offset_y", 4},
                                {"gimmick_jump_cam_offset_z", -5}}));
    const VirtualCamera& playing = *scene.manager->PlayingCam;
    EXPECT_EQ(playing.followOffset, Vector3(1, 9, -7));
    EXPECT_EQ(playing.followDamping, Vector3(0.5f, 0.25f, 2));
    EXPECT_EQ(playing.aimOffset, Vector3(0, 1.5f, 0));
    EXPECT_EQ(scene.manager->GimmickJumpCam->followOffset, Vector3(3, 4, -5));
    EXPECT_TRUE(playing.aimEnabled);  // it aims for one frame first
}

TEST(CameraManager, ThePlayCameraAimsOnceThenOnlyFollowsWithThatOrientation) {
    World world;
    Scene scene;
    // The camera stands 5 above and 5 behind a player at the origin, so the direction to the
    // player is (0, -5, 5), 45 degrees down.
    Start(scene.manager, Params({{"playing_cam_offset_y", 5}, {"playing_cam_offset_z", -5}}));
    VirtualCamera& playing = *scene.manager->PlayingCam;
    world.Step(1 / 30.f);  // aims at the player
    const Quaternion aimed = playing.GetTransform()->Rotation();
    EXPECT_NEAR(Vector3::Angle(playing.GetTransform()->Forward(), Vector3(0, -5, 5)), 0, 0.01);
    EXPECT_TRUE(playing.aimEnabled);

    world.Step(1 / 30.f);
    EXPECT_FALSE(playing.aimEnabled);
    EXPECT_FALSE(scene.manager->IsAimSwitchPending());
    // The expected x of 4 is the player's new x plus a follow offset of 0 on that axis.
    scene.player->GetTransform()->SetPosition({4, 0, 0});
    world.RunFor(2.0);
    EXPECT_NEAR(playing.GetTransform()->Position().x, 4, 1e-3);  // follows (zero damping)
    EXPECT_EQ(playing.GetTransform()->Rotation(), aimed);
}

// Calls Init from inside a frame, as the round controller's set-up routine does.
class InitInFrame : public Component {
    QUILL_COMPONENT(InitInFrame)
public:
    CameraManager* manager = nullptr;
    ParameterService param;
    void Update() override {
        // Update runs in each frame, so the flag keeps Init from starting again in the second
        // step. The parameter service is left without rows.
        if (!done) StartRoutine(*manager, manager->Init(param));
        done = true;
    }
    bool done = false;
};

// Started between frames, Init leaves the aim on for a whole step. Started inside the first step,
// it leaves the aim on only for the rest of that step, and the second step ends it.
TEST(CameraManager, CalledInsideAFrameTheAimStopsInTheNextFrame) {
    World world;
    Scene scene;
    scene.manager->PlayingCam->followOffset = {0, 5, -5};
    scene.manager->PlayingCam->Owner()->SetActive(false);  // not yet live: keeps the scene's turn
    SceneObject::Create("round")->AddComponent<InitInFrame>()->manager = scene.manager;
    world.Step(1 / 30.f);
    EXPECT_TRUE(scene.manager->PlayingCam->aimEnabled);
    world.Step(1 / 30.f);
    EXPECT_FALSE(scene.manager->PlayingCam->aimEnabled);
}

TEST(CameraManager, OnAnIndoorCourseTheHomeCameraStandsAtTheIndoorSpot) {
    World world;
    Scene scene;
    scene.manager->SetReadyCamToInsidePos();
    world.Step(1 / 30.f);
    // Reads the main camera rather than ReadyCam, so the pose must also have come through the
    // brain. ReadyCam wins here because PlayingCam has the lower priority.
    const Transform& shown = *scene.camera->GetTransform();
    EXPECT_EQ(shown.Position(), Vector3(-4.3f, 15.6f, -13.3f));
    EXPECT_EQ(shown.Rotation(), Quaternion::Euler(42.4f, 31, -3));
}

// The manager has none of its three cameras and the world has no main camera. Init must still
// finish, and no aim switch may stay pending over the next frames.
TEST(CameraManager, MissingCamerasAreSkipped) {
    World world;
    CameraManager* manager = SceneObject::Create("CameraManager")->AddComponent<CameraManager>();
    Start(manager, Params({}));
    manager->SetReadyCamToInsidePos();
    world.RunFrames(2);
    EXPECT_FALSE(manager->IsAimSwitchPending());
}

}  // namespace
}  // namespace quill
