// A round built to be watched: the stage's cameras follow the player through the round, and the
// round says it is over once its result has been on screen for two seconds.

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "round/CharacterPresenter.h"
#include "app/autoplay/ShownRound.h"
#include "world/CameraManager.h"

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST(ShownRound, TheCamerasGoFromTheStartViewToThePlayViewLookingDownAtThePlayer) {
    World world;
    HeadlessRoundSettings settings;
    settings.limitTime = 8;
    ShownRound round(settings);
    CameraBrain* brain = World::Current().FindWithTag(Camera::MainCameraTag)->GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);

    world.RunFor(1.0, kFrame);  // the start camera holds for 1.5 s
    ASSERT_NE(brain->LiveCamera(), nullptr);
    EXPECT_EQ(brain->LiveCamera(), CameraManager::I()->StartWaitCam.Get());

    world.RunFor(5.0, kFrame);  // playing: the play camera has turned its aim off and follows
    EXPECT_EQ(brain->LiveCamera(), CameraManager::I()->PlayingCam.Get());
    const Transform& camera = *brain->GetTransform();
    const Vector3 toPlayer = round.Round().Player()->GetTransform()->Position() - camera.Position();
    EXPECT_LT(camera.Forward().y, -0.3f);                      // looks down at the course
    EXPECT_GT(Vector3::Dot(camera.Forward(), toPlayer.Normalized()), 0.8f);  // with the player in view
    EXPECT_FALSE(round.Over());

    double overAt = -1;
    for (int frame = 0; frame < 30 * 60 && overAt < 0; ++frame) {
        world.Step(kFrame);
        if (round.Over()) overAt = Time::Now();
    }
    ASSERT_GT(overAt, 0) << "the round never ended";
    EXPECT_FALSE(round.Round().Messages().empty());  // "Clear" or "GameOver" came first
}

}  // namespace
}  // namespace quill
