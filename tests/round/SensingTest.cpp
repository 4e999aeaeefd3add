// Sensing and steering: the forward ray's classification, NPCs casting on every 4th frame,
// the chasers' longer ray, and the side- and flag-dependent movement values.
#include "RoundFixture.h"

#include "master/VelDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "round/CharacterRayCaster.h"
#include "round/CharacterTransform.h"
#include "round/LocatorHUD.h"

namespace quill {
namespace {

using S = CharacterStateType;

class SensingTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        scene->Course().ChaserSpawnPoint({0, 0, -30});
        scene->Course().EscaperSpawnPoint({0, 0, 0});
        scene->Course().EscaperSpawnPoint({20, 0, 0});
        // One chaser and two escapers. In an escape round character 0 is the player, 1 the NPC
        // chaser and 2 the NPC escaper, and the tests below rely on these indices.
        scene->SetLineUp(1, 2);
    }
    // The ray caster is looked up on the character's own object and dereferenced without a check,
    // so the character must carry one.
    CharacterRayCaster& RayOf(CharacterPresenter& character) {
        return *character.Owner()->GetComponent<CharacterRayCaster>();
    }
};

// At 45 degrees a unit vector has a downward part and a forward part of the same length, the root
// of 0.5, about 0.707. The dot product with Forward shows that the level part points ahead and not
// sideways.
TEST_F(SensingTest, RayPointsForwardFortyFiveDegreesDownFromHalfAUnitUp) {
    StartRound(StartType::Escape);
    Transform& t = *scene->Player()->GetTransform();
    const Vector3 direction = CharacterRayCaster::RayDirection(t);
    EXPECT_NEAR(direction.y, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(Vector3::Dot(direction, t.Forward()), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(CharacterRayCaster::SensorOrigin(t).y - t.Position().y, 0.5f, 1e-6f);
}

// Hits are made by hand and passed to CheckRayHitObject, so the wall and the box can stand away
// from the player's path. The second identical hit changes no value and therefore sends no notice.
TEST_F(SensingTest, UntaggedColliderLeavesTheClassificationAndTheSameWallTwiceNotifiesOnce) {
    SceneObject* wall = scene->Course().WallOnGround({30, 0, 30}, {2, 3, 2});
    StartRound(StartType::Escape);
    CharacterRayCaster& ray = RayOf(*scene->Player());
    // One frame lets the player's own ray classify the ground, which gives the test a known value
    // that the untagged hit must leave alone.
    Frames(1);
    ASSERT_EQ(ray.RayHittingObstacleType.Value(), ObstacleType::Field);
    int wallNotices = 0;
    // The value held at the time of subscribing is skipped, so only later changes are counted.
    ray.HitWallObj.SkipLatestValueOnSubscribe().Subscribe([&] { ++wallNotices; }).AddTo(*scene->Player());
    SceneObject* other = scene->Course().Box("Untagged", {40, 0, 40}, {1, 1, 1});
    RaycastHit hit;
    hit.collider = other->GetComponent<Collider>();
    ray.CheckRayHitObject(hit);
    EXPECT_EQ(ray.RayHittingObstacleType.Value(), ObstacleType::Field);
    hit.collider = wall->GetComponent<Collider>();
    hit.point = {30, 1, 29};
    ray.CheckRayHitObject(hit);
    ray.CheckRayHitObject(hit);
    EXPECT_EQ(wallNotices, 1);
    EXPECT_EQ(ray.PreviousHitWallObj.Get(), wall);
    EXPECT_EQ(ray.HitPosition, (Vector3{30, 1, 29}));
}

TEST_F(SensingTest, NpcsCastOnEveryFourthFrameAndChasersFurther) {
    scene->SetParam("chase_model_size", 1.2f);
    StartRound(StartType::Escape);
    CharacterPresenter& chaser = *scene->Character(1);
    // A chaser's ray grows with its model: 0.75 * 1.2 = 0.9. The player, an escaper here, keeps
    // 0.75.
    EXPECT_FLOAT_EQ(RayOf(chaser).RayDistance(), 0.75f * 1.2f);
    EXPECT_FLOAT_EQ(RayOf(*scene->Player()).RayDistance(), 0.75f);
    // An NPC escaper running off a platform edge: its last cast counts on the frames between.
    CharacterPresenter& npc = *scene->Character(2);
    int changes = 0;
    long long lastFrame = -1;
    // One notice on a frame that is not a multiple of four turns this false for good.
    bool onlyFourth = true;
    RayOf(npc).RayHittingObstacleType.SkipLatestValueOnSubscribe().Subscribe([&] {
        ++changes;
        lastFrame = Time::FrameCount();
        onlyFourth = onlyFourth && lastFrame % 4 == 0;
    }).AddTo(npc.Owner());
    TestRound::NpcSteer(npc, {1, 0});
    Seconds(3);
    // Without any change onlyFourth would stay true untested, so at least one is required.
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(onlyFourth);
}

// Each run lasts 30 frames, or one second, so the distance equals the speed. The player covers 5 *
// 1.2 = 6 units. The NPC escaper holds the same PowerRate but covers 4.6, not 5.52, and the player
// turned chaser covers 5.5, not 6.6.
TEST_F(SensingTest, PowerRateSpeedsThePlayerAndTheJumpsOfNpcEscapersButNotTheirRunning) {
    scene->SetFlag("test_enhance", true);
    PowerEnhanceEntity level;
    level.Id = 1;
    level.Rate = 1.2f;
    scene->Master().PowerEnhanceList.push_back(level);
    StartRound(StartType::Escape);
    EXPECT_FLOAT_EQ(Player().PowerRate, 1.2f);
    EXPECT_FLOAT_EQ(Npc(2).PowerRate, 1.2f);
    const Vector3 before = PlayerPosition();
    Frames(30);
    EXPECT_NEAR((PlayerPosition() - before).Magnitude(), 5.0f * 1.2f, 0.05f);
    const Vector3 npcBefore = TransformOf(2).Position();
    Frames(30);
    EXPECT_NEAR((TransformOf(2).Position() - npcBefore).Magnitude(), 4.6f, 0.05f);  // its record, no factor
    Player().ChangeChaseType();
    const Vector3 chasing = PlayerPosition();
    Frames(30);
    EXPECT_NEAR((PlayerPosition() - chasing).Magnitude(), 5.5f, 0.05f);  // player_chase_speed, no factor
}

TEST_F(SensingTest, NpcChasersStandDuringTheResumeCountdownWhileEscapersRun) {
    StartRound(StartType::Escape);
    // The start countdown has to be over first, because chasers stand still during it anyway and
    // the test would prove nothing.
    SkipCountdown();
    // The flag is set straight on the model, which gives the resume countdown without playing up
    // to a break.
    scene->Model().IsHalfCountDown = true;
    const Vector3 chaser = TransformOf(1).Position();
    const Vector3 player = PlayerPosition();
    Frames(10);
    EXPECT_EQ(TransformOf(1).Position(), chaser);
    EXPECT_GT((PlayerPosition() - player).Magnitude(), 1.0f);
}

// The stick is not touched before the first check, so it counts as released. The position must be
// exactly equal, without even a small drift, and the animation must follow the movement both ways.
TEST_F(SensingTest, PlayerWhoMayStopStandsWhileTheStickIsReleased) {
    scene->SetFlag("test_player_can_stop", true);
    StartRound(StartType::Escape);
    const Vector3 before = PlayerPosition();
    Frames(10);
    EXPECT_EQ(PlayerPosition(), before);
    auto* animator = scene->Player()->Owner()->GetComponentInChildren<Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    scene->Steer({1, 0});
    Frames(10);
    EXPECT_GT(PlayerPosition().x, before.x + 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(SensingTest, BoostStartSpeedsThePlayerThroughTheCountdownAndTheBoost) {
    Manager().StageService->IsBoostStart = true;
    StartRound(StartType::Escape);
    EXPECT_TRUE(Player().IsSpeedUp.Value());
    // Starting the round uses up the boost: the service's flag is cleared while the player's
    // speed-up goes on.
    EXPECT_FALSE(Manager().StageService->IsBoostStart);
    // 3 s of countdown and 5 s of boost are 240 frames; after 239 the player is still fast, and
    // the next frame ends it.
    Frames(static_cast<int>((5 + 3) * kFps) - 1);
    EXPECT_TRUE(Player().IsSpeedUp.Value());
    Frames(1);
    EXPECT_FALSE(Player().IsSpeedUp.Value());
}

// The extra size is 1.4 - 1 = 0.4 and half of it, 0.2, is the lift. Both models hang below the
// same parent, and only the one for the character's side is active.
TEST_F(SensingTest, ChaserModelIsScaledAndLiftedByHalfTheExtraSize) {
    scene->SetParam("chase_model_size", 1.4f);
    StartRound(StartType::Escape);
    SceneObject* model = Npc(1).CharacterComponent.CharaTransform->Owner()->GetTransform()->Find("CharacterModel/ChaseModel")->Owner();
    EXPECT_FLOAT_EQ(model->GetTransform()->LocalScale().x, 1.4f);
    EXPECT_NEAR(model->GetTransform()->LocalPosition().y, 0.2f, 1e-6f);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(model->Parent()->GetTransform()->Find("EscapeModel")->Owner()->ActiveSelf());
}

// The player is an escaper, so the chaser's markers are on and the fellow escaper's are off. The
// colour follows the character's side and is set even on the markers that stay hidden.
TEST_F(SensingTest, OnlyTheOpponentsLocatorMarkersAreShown) {
    StartRound(StartType::Escape);
    LocatorHUD* chaser = Npc(1).CharacterComponent.LocatorHud.Get();
    LocatorHUD* escaper = Npc(2).CharacterComponent.LocatorHud.Get();
    // This stops the test before the pointers below are dereferenced.
    ASSERT_TRUE(chaser != nullptr && escaper != nullptr);
    EXPECT_TRUE(chaser->Enabled());
    EXPECT_FALSE(escaper->Enabled());
    EXPECT_EQ(chaser->directionColor[0], LocatorHUD::Red);
    EXPECT_EQ(escaper->directionColor[0], LocatorHUD::Blue);
}

}  // namespace
}  // namespace quill
