// The character state machine on small built courses: each transition happens on its trigger
// and not otherwise. The player escaper runs from the start of the countdown, straight ahead
// (+z) unless steered.
#include "RoundFixture.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/LayerSettings.h"
#include "round/CharacterRayCaster.h"
#include "platform/anim/Animator.h"
#include "round/states/ClimbState.h"

namespace quill {
namespace {

using S = CharacterStateType;

class CharacterStateTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        scene->Course().ChaserSpawnPoint({80, 0, -80});
        scene->SetLineUp(1, 1);
    }
    // The player escaper starts at `spawn` facing +z; the round runs to the countdown.
    void StartAt(Vector3 spawn) {
        scene->Course().EscaperSpawnPoint(spawn);
        StartRound(StartType::Escape);
        entered = Track(Player());
    }
    S State() { return Player().CurrentStateType.Value(); }
    bool RunUntilState(S state, double limit = 10) { return RunUntil([&] { return State() == state; }, limit); }

    std::shared_ptr<std::vector<S>> entered;
};

TEST_F(CharacterStateTest, WallThreeHighIsClimbedToHalfAUnitBelowItsTopThenHoppedOnto) {
    scene->Course().WallOnGround({0, 0, 5}, {4, 3, 2});
    StartAt({0, 0, 0});
    ASSERT_TRUE(RunUntilState(S::Climb, 2));
    // Flat against the wall's near side (z 4 minus a quarter of the character's depth).
    EXPECT_NEAR(PlayerPosition().z, 4 - 0.25f, 1e-4f);
    EXPECT_NEAR(PlayerPosition().y, 0, 0.02f);
    float highest = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (State() == S::Climb && Player().PreviousStateType == S::Normal && PlayerPosition().z < 3.76f)
            highest = std::max(highest, PlayerPosition().y);
        return State() == S::HigherNormal;
    }, 3));
    EXPECT_NEAR(highest, 2.5f, 0.11f);   // climbed until 0.5 below the top (3 per second, 0.1 a frame)
    EXPECT_NEAR(PlayerPosition().y, 3, 1e-4f);
    EXPECT_EQ(*entered, (std::vector<S>{S::Climb, S::HigherNormal}));
}

TEST_F(CharacterStateTest, WallLessThanOneUnitAboveIsHoppedOntoWithoutClimbing) {
    scene->Course().WallOnGround({0, 0, 5}, {4, 0.99f, 2});
    StartAt({0, 0, 0});
    ASSERT_TRUE(RunUntilState(S::Climb, 2));
    const int hopFrames = 9;  // escape_landing_time 0.3 s
    Frames(hopFrames - 1);
    EXPECT_EQ(State(), S::Climb);
    Frames(1);
    EXPECT_EQ(State(), S::HigherNormal);
    EXPECT_NEAR(PlayerPosition().y, 0.99f, 1e-4f);
}

TEST_F(CharacterStateTest, RunningOffAnEdgeJumpsAndTheGroundEndsTheJumpWithARoll) {
    scene->Course().Ground({0, 0.75f, 2}, {4, 1.5f, 8});  // a raised platform with an edge at z 6
    scene->Course().WallOnGround({0, 0, 2}, {4, 1.5f, 8}); // its walls, tagged to be run on
    StartAt({0, 1.5f, 0});
    EXPECT_EQ(Player().PreviousStateType, S::Ready);
    EXPECT_EQ(State(), S::HigherNormal);  // started at height 1.5
    ASSERT_TRUE(RunUntilState(S::Jump, 3));
    EXPECT_GT(PlayerPosition().z, 5.0f);
    ASSERT_TRUE(RunUntilState(S::Normal, 3));
    EXPECT_NEAR(PlayerPosition().y, 0, 0.05f);
    EXPECT_EQ(*entered, (std::vector<S>{S::Jump, S::Normal}));
    EXPECT_TRUE(scene->Player()->Owner()->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Roll"));
}

TEST_F(CharacterStateTest, JumpOverAGapLandsOnTheOtherPlatformsTop) {
    scene->Course().WallOnGround({0, 0, 2}, {4, 2, 8});   // take-off platform, edge at z 6
    scene->Course().WallOnGround({0, 0, 9.5f}, {4, 2, 5}); // landing platform from z 7
    StartAt({0, 2, 0});
    ASSERT_TRUE(RunUntilState(S::Jump, 3));
    ASSERT_TRUE(RunUntil([&] { return State() != S::Jump; }, 3));
    EXPECT_EQ(State(), S::HigherNormal);
    EXPECT_NEAR(PlayerPosition().y, 2, 0.05f);
}

TEST_F(CharacterStateTest, JumpIntoAHigherWallClimbsIt) {
    scene->Course().WallOnGround({0, 0, 2}, {4, 1, 8});   // low platform, edge at z 6
    scene->Course().WallOnGround({0, 0, 8}, {4, 5, 2});   // a high wall across the gap
    StartAt({0, 1, 0});
    ASSERT_TRUE(RunUntilState(S::Jump, 3));
    ASSERT_TRUE(RunUntil([&] { return State() != S::Jump; }, 3));
    EXPECT_EQ(State(), S::Climb);
}

TEST_F(CharacterStateTest, HigherWallAheadOnAPlatformIsClimbed) {
    scene->Course().WallOnGround({0, 0, 3}, {4, 1, 10});  // platform, top 1
    scene->Course().WallOnGround({0, 0, 6}, {4, 3, 1});   // a higher wall standing on it
    StartAt({0, 1, 0});
    ASSERT_EQ(State(), S::HigherNormal);
    ASSERT_TRUE(RunUntil([&] { return State() != S::HigherNormal; }, 3));
    EXPECT_EQ(State(), S::Climb);
}

TEST_F(CharacterStateTest, VaultBoxIsVaultedInOneArcOfFixedLength) {
    scene->Course().VaultBox({0, 0.45f, 5}, {4, 0.9f, 0.8f});
    StartAt({0, 0, 0});
    ASSERT_TRUE(RunUntilState(S::Vault, 2));
    const float startZ = PlayerPosition().z;
    Frames(9);
    EXPECT_GT(PlayerPosition().y, 1.5f);  // the arc is 2 high
    ASSERT_TRUE(RunUntilState(S::Normal, 1));
    EXPECT_NEAR(PlayerPosition().z, startZ + 3, 0.2f);  // escape_vault_distance
    EXPECT_EQ(*entered, (std::vector<S>{S::Vault, S::Normal}));
}

TEST_F(CharacterStateTest, WallMetDuringAVaultStopsItAndStartsAClimb) {
    scene->Course().VaultBox({0, 0.45f, 5}, {4, 0.9f, 0.8f});
    scene->Course().WallOnGround({0, 0, 7.5f}, {4, 6, 1});
    StartAt({0, 0, 0});
    ASSERT_TRUE(RunUntilState(S::Vault, 2));
    ASSERT_TRUE(RunUntil([&] { return State() != S::Vault; }, 1));
    EXPECT_EQ(State(), S::Climb);
    const Vector3 here = PlayerPosition();
    Frames(5);
    EXPECT_NEAR(PlayerPosition().z, here.z, 1e-3f);  // the arc no longer moves it
}

TEST_F(CharacterStateTest, KickOffNeedsTheClimbedHeightAndTheStickAwayFromTheWall) {
    scene->Course().WallOnGround({0, 0, 5}, {4, 6, 2});
    StartAt({0, 0, 0});
    ASSERT_TRUE(RunUntilState(S::Climb, 2));
    scene->Steer({0, -1});  // away from a wall in front (its -z side)
    Frames(5);              // 0.5 climbed, below wall_height_for_can_jump (1)
    EXPECT_EQ(State(), S::Climb);
    scene->Steer({1, 0});   // sideways is not away
    ASSERT_TRUE(RunUntil([&] { return PlayerPosition().y > 1.5f; }, 2));
    EXPECT_EQ(State(), S::Climb);
    scene->Steer({0, -1});
    Frames(2);
    EXPECT_EQ(State(), S::Jump);
    EXPECT_EQ(Player().PreviousStateType, S::Climb);
}

TEST_F(CharacterStateTest, SideGuardAheadDropsAJumpStraightDownAndRestoresTheLayer) {
    scene->Course().WallOnGround({0, 0, 2}, {4, 3, 8});           // platform, edge at z 6
    scene->Course().SideGuard({0, 4, 7.5f}, {4, 8, 0.3f});       // a tall barrier past the edge
    StartAt({0, 3, 0});
    ASSERT_TRUE(RunUntilState(S::Jump, 3));
    EXPECT_EQ(scene->Player()->Owner()->Layer(), LayerMask::NameToLayer("Jumping"));
    ASSERT_TRUE(RunUntil([&] { return State() != S::Jump; }, 4));
    EXPECT_EQ(State(), S::Normal);
    EXPECT_EQ(PlayerPosition().y, 0);
    EXPECT_LT(PlayerPosition().z, 7.35f);  // never passed the barrier
    EXPECT_EQ(scene->Player()->Owner()->Layer(), LayerMask::NameToLayer("Player"));
}

TEST_F(CharacterStateTest, SideGuardThatDropsAJumpOntoThePlatformEndsTheJumpThere) {
    scene->Course().WallOnGround({0, 0, 2}, {4, 3, 8});           // platform, edge at z 6
    scene->Course().SideGuard({0, 4, 7}, {4, 8, 0.3f});          // seen before the edge is passed
    StartAt({0, 3, 0});
    ASSERT_TRUE(RunUntilState(S::Jump, 3));
    ASSERT_TRUE(RunUntil([&] { return State() != S::Jump; }, 3));
    EXPECT_EQ(State(), S::HigherNormal);
    EXPECT_NEAR(PlayerPosition().y, 3, 0.02f);
}

// A jump ends only when the ray's reading changes; the cases below would leave it unchanged
// for good. Each starts on a platform 2 high whose edge is at z 2; the small jump off it
// comes down 3 or so further on.
class JumpEndTest : public CharacterStateTest {
protected:
    void RunOffThePlatform() {
        scene->Course().WallOnGround({0, 0, 0}, {4, 2, 4});
        StartAt({0, 2, 0});
        ASSERT_TRUE(RunUntilState(S::Jump, 2));
        ASSERT_TRUE(RunUntil([&] { return State() != S::Jump; }, 2)) << "the jump hangs at height " << PlayerPosition().y;
    }
};

TEST_F(JumpEndTest, ComingDownOnABoxTheRayDoesNotReadLandsOnIt) {
    scene->Course().Box("Decoration", {0, 0.3f, 6}, {4, 0.6f, 8});   // solid, top 0.6, tag unknown to the ray
    RunOffThePlatform();
    EXPECT_EQ(State(), S::HigherNormal);
    EXPECT_NEAR(PlayerPosition().y, 0.6f, 0.05f);
}

TEST_F(JumpEndTest, MeetingAWallsSideBelowItsTopGetsOntoItInsteadOfRunningIntoTheSide) {
    scene->Course().WallOnGround({0, 0, 7.1f}, {4, 1.2f, 4});  // face at z 5.1, top 1.2
    RunOffThePlatform();
    // The ray meets the face with the feet below the top: a hop up, not a run into the face.
    EXPECT_EQ(State(), S::Climb);
    ASSERT_TRUE(RunUntilState(S::HigherNormal, 1));
    EXPECT_NEAR(PlayerPosition().y, 1.2f, 1e-3f);
    EXPECT_GT(PlayerPosition().z, 5.1f);
}

TEST_F(JumpEndTest, SlidingDownAVaultBoxsFaceToTheGroundVaultsIt) {
    scene->Course().VaultBox({0, 0.45f, 6}, {4, 0.9f, 0.8f});  // face at z 5.6: the ray reads Vault all the way down
    RunOffThePlatform();
    EXPECT_EQ(State(), S::Vault);
    ASSERT_TRUE(RunUntilState(S::Normal, 1));
    EXPECT_GT(PlayerPosition().z, 6.4f);  // over the box
}

TEST_F(JumpEndTest, HeldUpOnAVaultBoxsEdgeVaultsDownToTheGroundAndNeverRunsInTheAir) {
    // The jump comes down on the near edge of a long vault box (top 0.9): held up there with the
    // ray reading Vault, it vaults from 0.9 high. The arc comes down on the ground beyond.
    scene->Course().VaultBox({0, 0.45f, 5.5f}, {4, 0.9f, 5});  // from z 3 to 8
    scene->SetParam("escape_vault_distance", 6);                  // the arc ends past the box
    RunOffThePlatform();
    ASSERT_EQ(State(), S::Vault);
    EXPECT_GT(PlayerPosition().y, 0.8f) << "at z " << PlayerPosition().z;
    float highestRunning = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (State() == S::Normal || State() == S::HigherNormal) highestRunning = std::max(highestRunning, PlayerPosition().y);
        return State() != S::Vault && PlayerPosition().z > 10;
    }, 3));
    EXPECT_EQ(State(), S::Normal);
    EXPECT_NEAR(PlayerPosition().y, 0, 0.02f);
    EXPECT_LT(highestRunning, 0.02f);
}

TEST_F(CharacterStateTest, SettingTheCurrentStateAgainOnlyUpdatesThePreviousState) {
    StartAt({0, 0, 0});
    Player().SetState(S::Vault);
    Player().SetState(S::Normal);
    ASSERT_EQ(Player().PreviousStateType, S::Vault);
    entered->clear();
    Player().SetState(S::Normal);
    EXPECT_EQ(Player().PreviousStateType, S::Normal);
    EXPECT_TRUE(entered->empty());
}

TEST_F(CharacterStateTest, NothingLeavesFinish) {
    StartAt({0, 0, 0});
    Player().SetState(S::Finish);
    Player().SetState(S::Normal);                 // what a warp item does
    Player().SetState(S::GimmickJump);            // what a jump pad does
    Player().SetCaught(ModelOf(*scene->Character(1)));
    EXPECT_EQ(State(), S::Finish);
}

TEST_F(CharacterStateTest, JumpAfterAClimbOrOffAThinWallIsSmallAndFromHighUpBig) {
    StartAt({0, 3, 0});
    auto jumpSpeed = [&] {
        const Vector3 before = PlayerPosition();
        Frames(2);
        return (PlayerPosition() - before).Magnitude();
    };
    Player().SetState(S::Jump);  // from height 3, no wall: big
    const float big = jumpSpeed();
    Player().SetState(S::Climb);  // no wall in sight: gives way to running at once
    Player().SetState(S::Jump);   // previous state is not Climb now
    EXPECT_NEAR(jumpSpeed(), big, 0.05f);
    auto* ray = scene->Player()->Owner()->GetComponent<CharacterRayCaster>();
    SceneObject* thin = scene->Course().WallOnGround({20, 0, 20}, {0.3f, 1, 4});
    ray->HitWallObj.SetValue(Ref<SceneObject>(thin));
    Player().SetState(S::Jump);
    EXPECT_LT(jumpSpeed(), big * 0.95f);
}

TEST_F(CharacterStateTest, SpeedUpDuringAClimbSpeedsItAndShortensTheHop) {
    scene->Course().WallOnGround({0, 0, 5}, {4, 6, 2});
    StartAt({0, 0, 0});
    ASSERT_TRUE(RunUntilState(S::Climb, 2));
    Frames(3);
    const float y0 = PlayerPosition().y;
    Frames(3);
    const float normalRise = PlayerPosition().y - y0;
    Player().IsSpeedUp.SetValue(true);  // speed_up_rate 1.5
    const float y1 = PlayerPosition().y;
    Frames(3);
    EXPECT_NEAR(PlayerPosition().y - y1, normalRise * 1.5f, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return PlayerPosition().y > 5.5f; }, 3));  // the hop has begun
    const int hopFrames = 6;  // 0.3 s / 1.5 = 0.2 s
    ASSERT_TRUE(RunUntilState(S::HigherNormal, static_cast<double>(hopFrames + 1) / kFps));
}

TEST_F(CharacterStateTest, PlayerWhoMayStopStillRunsThroughTheRollAfterALanding) {
    scene->SetFlag("test_player_can_stop", true);
    scene->Course().WallOnGround({0, 0, 2}, {4, 1.5f, 8});
    StartAt({0, 1.5f, 0});
    scene->Steer({0, 1});
    ASSERT_TRUE(RunUntilState(S::Jump, 3));
    scene->ReleaseStick();
    ASSERT_TRUE(RunUntilState(S::Normal, 3));
    const Vector3 landed = PlayerPosition();
    Frames(3);  // rolling: the released stick does not stop it
    EXPECT_GT(PlayerPosition().z, landed.z + 0.3f);
    Seconds(1);  // the roll is over: it stands
    const Vector3 standing = PlayerPosition();
    Frames(3);
    EXPECT_EQ(PlayerPosition(), standing);
}

// A jump pad's launch from the ground ends where the ray first sees something new: the ground
// again, the top of a platform it clears, or the face of a wall too high to clear.
struct PadLanding {
    const char* name;
    float wallHeight;  // of a wall 4 ahead; 0: no wall
    S landsIn;
    float height;      // where it lands (Climb: where it meets the wall)
};

class PadLandingTest : public CharacterStateTest, public ::testing::WithParamInterface<PadLanding> {};

TEST_P(PadLandingTest, EndsOnTheFirstNewClassification) {
    const PadLanding& c = GetParam();
    if (c.wallHeight > 0) scene->Course().WallOnGround({0, 0, 7}, {4, c.wallHeight, 6});
    StartAt({0, 0, 0});
    Player().SetState(S::GimmickJump);
    ASSERT_EQ(scene->Player()->Owner()->Layer(), LayerMask::NameToLayer("Jumping"));
    ASSERT_TRUE(RunUntil([&] { return State() != S::GimmickJump; }, 4));
    EXPECT_EQ(State(), c.landsIn);
    if (c.landsIn != S::Climb) EXPECT_NEAR(PlayerPosition().y, c.height, 0.05f);
    else EXPECT_GT(PlayerPosition().y, c.height);
    EXPECT_EQ(scene->Player()->Owner()->Layer(), LayerMask::NameToLayer("Player"));
}

INSTANTIATE_TEST_SUITE_P(
    Courses, PadLandingTest,
    ::testing::Values(PadLanding{"OnTheGround", 0, S::Normal, 0}, PadLanding{"OnAPlatform", 2, S::HigherNormal, 2},
                      PadLanding{"AgainstAHighWall", 12, S::Climb, 0.5f}),
    [](const ::testing::TestParamInfo<PadLanding>& info) { return info.param.name; });

// An NPC chaser lands from a jump: it rolls, unless doctors do not parkour (the A/B flag), when
// it runs on at once.
class ChaserLandingTest : public CharacterStateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChaserLandingTest, RollsUnlessDoctorsDoNotParkour) {
    const bool doctorsDoNotParkour = GetParam();
    scene->SetFlag("test_doctor_dont_parkour", doctorsDoNotParkour);
    StartAt({0, 0, 0});
    SkipCountdown();
    ASSERT_EQ(StateOf(1), S::Normal);
    Npc(1).SetState(S::Jump);
    Npc(1).SetState(S::Normal);  // the landing
    const Animator* animator = scene->Character(1)->Owner()->GetComponentInChildren<Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(doctorsDoNotParkour ? "Run" : "Roll"));
}

INSTANTIATE_TEST_SUITE_P(DoctorFlag, ChaserLandingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DoctorsDoNotParkour" : "Classic";
                         });

class RotatedCourseTest : public CharacterStateTest {
protected:
    float CourseYaw() const override { return 90; }
};

TEST_F(RotatedCourseTest, WallOnACourseTurnedNinetyDegreesSwapsItsExtents) {
    // The wall (4 wide, 2 deep in course space) turned by 90 degrees: the run goes along +x,
    // and the wall's extent along x is its local z scale.
    scene->Course().WallOnGround({0, 0, 5}, {4, 3, 2});
    StartAt({0, 0, 0});
    const Vector3 wall = scene->Course().World({0, 0, 5});
    scene->Player()->GetTransform()->SetEulerAngles({0, 90, 0});
    Player().MoveDir = {1, 0, 0};
    ASSERT_TRUE(RunUntilState(S::Climb, 2));
    // The climber stands a quarter unit off the face at half the local z scale from the centre.
    EXPECT_NEAR(PlayerPosition().x, wall.x - 1 - 0.25f, 1e-3f);
    EXPECT_NEAR(scene->Player()->GetTransform()->EulerAngles().y, 90, 0.01f);
}

TEST(ClimbStateTest, CourseYawJustBelowNinetyCountsAsNotTurned) {
    EXPECT_TRUE(ClimbState::IsRotateStage(90.0f));
    EXPECT_TRUE(ClimbState::IsRotateStage(270.5f));
    EXPECT_FALSE(ClimbState::IsRotateStage(89.99f));
    EXPECT_FALSE(ClimbState::IsRotateStage(0.0f));
}

}  // namespace
}  // namespace quill
