/*
 * Checks how virtual cameras steer the real one: which of them is live, how it follows and aims,
 * and how the view passes from one to the next. Most tests build a World, then a Rig, place
 * virtual cameras, step the world and read the result from the main camera's transform. Priority
 * and enabling order pick the live camera, and the brain's blend settings decide how the view gets
 * there. Blend lookup and blend curves are tested by direct calls, without stepping.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace quill {
namespace {

// The blend figures count in these steps: 15 make half a second and 30 a full one. RunFrames
// without a step length has to use the same step for them to hold.
constexpr float kFrame = 1.0f / 30.0f;

// A main camera with a brain that cuts between cameras unless a test sets a blend.
struct Rig {
    // Create takes no world, so the test's World must be constructed before its Rig. The pointers
    // kept here belong to objects in that world and must not outlive it.
    Rig() {
        SceneObject* main = SceneObject::Create("Main Camera");
        main->SetTag(Camera::MainCameraTag);
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        brain->defaultBlend = {BlendStyle::Cut, 0};
    }
    // Cameras are enabled in the order of these calls, which decides ties. The priority is set
    // only after the component has been added, so it has to be read later, when the world steps.
    static VirtualCamera* Placed(const char* name, Vector3 at, int priority) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(at);
        auto* cam = o->AddComponent<VirtualCamera>();
        cam->priority = priority;
        return cam;
    }
    Vector3 Shown() const { return camera->GetTransform()->Position(); }
    Camera* camera;
    CameraBrain* brain;
};

TEST(CameraRig, TheHighestEnabledPriorityIsLiveAndTiesGoToTheLastEnabled) {
    World world;
    Rig rig;
    VirtualCamera* low = Rig::Placed("low", {1, 0, 0}, 5);
    VirtualCamera* high = Rig::Placed("high", {2, 0, 0}, 20);
    world.Step(kFrame);
    EXPECT_EQ(rig.brain->LiveCamera(), high);
    EXPECT_EQ(rig.Shown(), Vector3(2, 0, 0));

    high->Owner()->SetActive(false);
    world.Step(kFrame);
    EXPECT_EQ(rig.brain->LiveCamera(), low);
    EXPECT_EQ(rig.Shown(), Vector3(1, 0, 0));

    VirtualCamera* same = Rig::Placed("same", {3, 0, 0}, 5);
    world.Step(kFrame);
    EXPECT_EQ(rig.brain->LiveCamera(), same);
    // Off and on again with no step between must still count as a fresh enable.
    low->Owner()->SetActive(false);
    low->Owner()->SetActive(true);  // enabled again: now the latest of the two
    world.Step(kFrame);
    EXPECT_EQ(rig.brain->LiveCamera(), low);
}

TEST(CameraRig, FollowDampingIsPerAxisAndStopsWithGameTime) {
    World world;
    Rig rig;
    SceneObject* target = SceneObject::Create("target");
    VirtualCamera* cam = Rig::Placed("follow", {}, 10);
    cam->follow = target->GetTransform();
    cam->followOffset = {0, 2, -4};
    cam->followDamping = {0, 1, 0.5f};
    world.Step(kFrame);  // first update after enable: placed without damping
    EXPECT_EQ(rig.Shown(), Vector3(0, 2, -4));

    // The target moves 6 along each axis, so all three gaps are equal and the damping times alone
    // make the difference.
    target->GetTransform()->SetPosition({6, 6, 6});
    world.Step(kFrame);
    const Vector3 p = rig.Shown();
    EXPECT_FLOAT_EQ(p.x, 6.0f);  // no damping: locked on
    // The y goal moves from 2 to 8, and one frame closes DampFraction of that gap of 6.
    EXPECT_NEAR(p.y, 2 + 6 * DampFraction(1, kFrame), 1e-4);
    EXPECT_NEAR(p.z, -4 + 6 * DampFraction(0.5f, kFrame), 1e-4);
    EXPECT_GT(p.z - (-4), p.y - 2);  // the shorter damping time closes more of the gap

    Time::SetTimeScale(0);
    world.Step(kFrame);
    EXPECT_EQ(rig.Shown(), p);
    // The scale is set through a static call and has to be restored, or RunFor would pass no game
    // time and the camera would never catch up.
    Time::SetTimeScale(1);
    world.RunFor(3.0);  // well past both damping times
    // Target plus offset: 6 + 0, 6 + 2 and 6 - 4.
    EXPECT_NEAR(Vector3::Distance(rig.Shown(), {6, 8, 2}), 0, 1e-3);
}

TEST(CameraRig, AimLooksAtTheOffsetPointAndKeepsItsOrientationWhenSwitchedOff) {
    World world;
    Rig rig;
    SceneObject* target = SceneObject::Create("target");
    VirtualCamera* cam = Rig::Placed("play", {}, 10);
    cam->follow = target->GetTransform();
    cam->lookAt = target->GetTransform();
    cam->followOffset = {0, 0, -10};
    cam->followDamping = {0, 0, 0};
    cam->aimOffset = {0, 10, 0};
    world.Step(kFrame);
    const Vector3 forward = rig.camera->GetTransform()->Forward();
    // The camera stands at (0, 0, -10) and looks at (0, 10, 0), the target plus aimOffset, so the
    // direction is (0, 10, 10).
    EXPECT_NEAR(Vector3::Angle(forward, Vector3(0, 10, 10)), 0, 0.01);  // up at 45 degrees

    cam->aimEnabled = false;
    // A sideways move would turn a camera that still aimed, so an unchanged forward shows that
    // aiming is off.
    target->GetTransform()->SetPosition({5, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(rig.Shown(), Vector3(5, 0, -10));  // still follows
    EXPECT_NEAR(Vector3::Angle(rig.camera->GetTransform()->Forward(), forward), 0, 0.01);
}

TEST(CameraRig, BlendsFromTheOldCameraToTheNewAlongTheCurve) {
    World world;
    Rig rig;
    rig.brain->defaultBlend = {BlendStyle::Linear, 1.0f};
    VirtualCamera* a = Rig::Placed("a", {0, 0, 0}, 10);
    world.Step(kFrame);  // the first camera is cut to
    EXPECT_FALSE(rig.brain->IsBlending());

    VirtualCamera* b = Rig::Placed("b", {30, 0, 0}, 20);
    world.RunFrames(15);  // half a second
    EXPECT_TRUE(rig.brain->IsBlending());
    // Half of a linear one-second blend from 0 to 30.
    EXPECT_NEAR(rig.Shown().x, 15.0f, 1e-3);

    a->GetTransform()->SetPosition({-30, 0, 0});  // the old camera still counts while blending
    world.Step(kFrame);
    // Frame 16 of 30 between the moved start at -30 and the end at 30 gives x = 2. A start point
    // stored when the blend began would give 16.
    EXPECT_NEAR(rig.Shown().x, -30 + 60 * (16.0f / 30), 1e-3);

    // 15 + 1 + 14 frames complete the second, so the blend is over and b alone sets the view.
    world.RunFrames(14);
    EXPECT_FALSE(rig.brain->IsBlending());
    EXPECT_EQ(rig.Shown(), Vector3(30, 0, 0));
    EXPECT_EQ(rig.brain->LiveCamera(), b);
}

TEST(CameraRig, ABlendCutShortStartsFromWhatWasOnScreen) {
    World world;
    Rig rig;
    rig.brain->defaultBlend = {BlendStyle::Linear, 1.0f};
    Rig::Placed("a", {0, 0, 0}, 10);
    world.Step(kFrame);
    VirtualCamera* b = Rig::Placed("b", {30, 0, 0}, 20);
    world.RunFrames(15);
    const Vector3 midway = rig.Shown();
    b->Owner()->SetActive(false);  // back to a, from the middle of the blend
    world.Step(kFrame);
    // The view was at x = 15 and heads back to 0, so one frame later it is 15 * 29 / 30 = 14.5.
    // Starting from b's own position would give 29.
    EXPECT_NEAR(rig.Shown().x, midway.x * (1 - 1.0f / 30), 1e-3);
}

TEST(CameraRig, CustomBlendsPreferExactPairsOverWildcards) {
    World world;
    Rig rig;
    VirtualCamera* start = Rig::Placed("StartWaitCam", {}, 10);
    VirtualCamera* play = Rig::Placed("PlayingCam", {}, 10);
    VirtualCamera* lose = Rig::Placed("LoseCam", {}, 10);
    rig.brain->defaultBlend = {BlendStyle::EaseInOut, 2};
    // The any-to-PlayingCam entry stands ahead of the exact pair, so a search that took the first
    // match would return Linear, 1 for start to play and fail.
    rig.brain->customBlends = {{"", "PlayingCam", {BlendStyle::Linear, 1}},
                               {"StartWaitCam", "PlayingCam", {BlendStyle::EaseIn, 0.5f}},
                               {"PlayingCam", "", {BlendStyle::Cut, 0}}};
    struct Case {
        VirtualCamera* from;
        VirtualCamera* to;
        BlendStyle style;
        float duration;
    };
    // The last case has no camera to come from, and must still match an entry that accepts any
    // source.
    const Case cases[] = {
        {start, play, BlendStyle::EaseIn, 0.5f},   // exact pair
        {lose, play, BlendStyle::Linear, 1},       // any -> PlayingCam
        {play, lose, BlendStyle::Cut, 0},          // PlayingCam -> any
        {lose, start, BlendStyle::EaseInOut, 2},   // no match: the default
        {nullptr, play, BlendStyle::Linear, 1},
    };
    for (const Case& c : cases) {
        const CameraBlendDefinition blend = rig.brain->BlendBetween(c.from, c.to);
        EXPECT_EQ(blend.style, c.style);
        EXPECT_FLOAT_EQ(blend.duration, c.duration);
    }
}

TEST(CameraRig, BlendCurvesRunFromZeroToOne) {
    for (BlendStyle style : {BlendStyle::EaseInOut, BlendStyle::EaseIn, BlendStyle::EaseOut, BlendStyle::Linear}) {
        const CameraBlendDefinition blend{style, 2.0f};
        EXPECT_FLOAT_EQ(blend.Weight(0), 0.0f);
        EXPECT_FLOAT_EQ(blend.Weight(2), 1.0f);
        // Time past the end stays at full weight: 5 seconds into a 2 second blend is still 1.
        EXPECT_FLOAT_EQ(blend.Weight(5), 1.0f);
        EXPECT_LT(blend.Weight(0.5f), blend.Weight(1.5f));
    }
    EXPECT_FLOAT_EQ((CameraBlendDefinition{BlendStyle::EaseInOut, 2}).Weight(1), 0.5f);
    // A blend of no length is complete at time 0, so the weight must be 1 and not the result of 0
    // / 0.
    EXPECT_FLOAT_EQ((CameraBlendDefinition{BlendStyle::Linear, 0}).Weight(0), 1.0f);
}

}  // namespace
}  // namespace quill
