// NPC control: chasers pursue the nearest visible escaper or copy its move when another chaser
// is closer; escapers flee to items on the far side of a chaser in their detection radius; the
// item draw; what a catch does to targeting; the half-time chaser's first target.

#include <algorithm>
#include <cmath>
#include <set>

#include "WorldFixture.h"
#include "round/CharacterTransform.h"
#include "round/IInput.h"
#include "world/NpcElement.h"

namespace quill {
namespace {

// Puts NPCs into a started round, places them by hand and checks the targets, directions and
// timers that the NPC manager gives them. Tests begin with Round, which sets the radii, spawn
// points, items and line-up before the round starts. They then call ManageChase, ManageEscape or a
// single search directly, so that one decision shows at a time. The elements are handled by
// reference, so a target or timer written by a test is what the next manager call reads. The item
// draw takes its values from the RoundRandom stream, which tests that need a known rank seed
// first.
class NpcInputManagerTest : public WorldFixture {
protected:
    // Round writes both radii into the master records, and the distances in the tests are chosen
    // against them: 10 units lies outside the imitation radius, 6 inside it.
    static constexpr float kImitateRadius = 8;
    static constexpr float kDetectRadius = 6;

    // Two chaser NPCs, two escaper NPCs and the player (escaping unless told), in play.
    void Round(StartType side = StartType::Escape, std::vector<Vector3> coins = {}) {
        scene->Master().ParkourNpcChaseList.front().ImitateEscapeRadius = kImitateRadius;
        scene->Master().ParkourNpcEscapeList.front().DetectChaseRadius = kDetectRadius;
        // The sides spawn 80 units apart in z, far beyond both radii, so no chaser is close to an
        // escaper until a test moves one.
        for (int i = 0; i < 3; ++i) scene->Course().ChaserSpawnPoint({-30.0f + 3 * i, 0, -40});
        for (int i = 0; i < 3; ++i) scene->Course().EscaperSpawnPoint({30.0f + 3 * i, 0, 40}, 180);
        for (const Vector3& c : coins) Point("SpawnPoint", c);
        // The line-up counts the player: 3 chasers and 2 escapers when chasing, 2 and 3 when
        // escaping. Either way two NPCs remain on each side, which the tests rely on when they ask
        // for Chaser(1) or Escaper(1).
        scene->SetLineUp(side == StartType::Chase ? 3 : 2, side == StartType::Escape ? 3 : 2);
        // As many items are asked for as there are points, so the tests know where items lie;
        // without coins the count is 0.
        scene->SetParam("field_item_count", static_cast<float>(coins.size()));
        scene->Manager().StageService->NowStageOrderEntity = scene->Order();
        Items().Init();
        StartRound(side);
    }
    NpcElement& Chaser(size_t i) { return *Npcs().ChaserNpcElementList()[i]; }
    NpcElement& Escaper(size_t i) { return *Npcs().EscapeNpcElementList()[i]; }
    static void Put(NpcElement& npc, Vector3 at) { npc.MyTransform()->Transform->SetPosition(at); }
    static CharacterTransform& Of(NpcElement& npc) { return *npc.MyTransform(); }
    static Vector2 Direction(NpcElement& npc) { return npc.Input()->GetInputDirection(); }
    // The rank the item draw takes under `seed` (0 the nearest item), the round's stream set
    // back to `seed` for the draw under test.
    static int DrawnRank(uint64_t seed) {
        // The first value is drawn just to learn the rank, then the stream is set back so that the
        // search under test gets the same value. The search must follow at once, since another
        // draw in between would shift the stream.
        RoundRandom::Seed(seed);
        const float v = RoundRandom::Value();
        RoundRandom::Seed(seed);
        // These limits mirror the manager's own and must change along with them: 0.4 still gives
        // rank 0, 0.55 gives 1 and 0.9 gives 2.
        return v <= 0.4f ? 0 : v <= 0.7f ? 1 : 2;
    }
    // Keeps every chaser on its present target for now.
    void HoldTargets() {
        // The search timer cannot reach 1000 s in the short steps the tests take, so ManageChase
        // steers without choosing anew.
        for (const auto& chaser : Npcs().ChaserNpcElementList()) chaser->ChaseSearchInterval = 1000;
    }
    void ExpectDirection(NpcElement& npc, Vector2 expected) {
        // The y of an input direction is world z, so running north reads as {0, 1}.
        const Vector2 d = Direction(npc);
        EXPECT_NEAR(d.x, expected.x, 1e-5f);
        EXPECT_NEAR(d.y, expected.y, 1e-5f);
    }
};

TEST_F(NpcInputManagerTest, AChaserRunsStraightUnlessCloseToAnEscaperThatAnotherChaserIsNearerTo) {
    Round();
    NpcElement& far = Chaser(0);
    NpcElement& near = Chaser(1);
    NpcElement& escaper = Escaper(0);
    Put(escaper, {0, 0, 0});
    Of(escaper).PrevPosition = {0, 0, -1};  // it moved north in the last frame
    struct Case {
        Vector3 chaser;
        Vector3 other;
        Vector2 expected;
    };
    for (const Case c : {Case{{10, 0, 0}, {-3, 0, 0}, {-1, 0}},      // 10 units: straight at it
                         Case{{6, 0, 0}, {-3, 0, 0}, {0, 1}},        // 6 units, the other is nearer: imitate
                         Case{{6, 0, 0}, {-20, 0, 0}, {-1, 0}}}) {   // 6 units, it is the nearest: straight
        Put(far, c.chaser);
        Put(near, c.other);
        far.ChaseTargetTransform = &Of(escaper);
        near.ChaseTargetTransform = &Of(escaper);
        // The nearest chaser is worked out again after both have moved, so that each case is
        // judged on its own positions.
        NpcInputManager::CheckNearestChaserTransform(Of(escaper));
        HoldTargets();
        Npcs().ManageChase(kFrame);
        ExpectDirection(far, c.expected);
    }
}

TEST_F(NpcInputManagerTest, AnEscaperStandingStillGivesTheImitatingChaserNoDirection) {
    Round();
    Put(Escaper(0), {0, 0, 0});
    // Equal positions mean a move of zero. At 5 units, with the other chaser at 2, the chaser
    // imitates and copies that zero; running straight would have given {-1, 0}.
    Of(Escaper(0)).PrevPosition = {0, 0, 0};
    Put(Chaser(0), {5, 0, 0});
    Put(Chaser(1), {-2, 0, 0});
    Chaser(0).ChaseTargetTransform = Chaser(1).ChaseTargetTransform = &Of(Escaper(0));
    NpcInputManager::CheckNearestChaserTransform(Of(Escaper(0)));
    HoldTargets();
    Npcs().ManageChase(kFrame);
    ExpectDirection(Chaser(0), {0, 0});
}

TEST_F(NpcInputManagerTest, AChaserNeverTargetsAnInvisibleEscaperAndKeepsItsDirectionMeanwhile) {
    Round();
    // The list holds the player as well as the NPCs, so hiding all its entries leaves the chaser
    // no candidate at all.
    for (const auto& entry : Npcs().EscaperTransformList()) entry->IsInvisible.SetValue(true);
    NpcElement& chaser = Chaser(0);
    chaser.ChaseTargetTransform = nullptr;
    chaser.Input()->SetDirection({0.6f, 0.8f});
    Npcs().ManageChase(kFrame);
    EXPECT_FALSE(chaser.ChaseTargetTransform);
    ExpectDirection(chaser, {0.6f, 0.8f});

    CharacterTransform& seen = Of(Escaper(1));
    seen.IsInvisible.SetValue(false);
    // One frame is enough here: a chaser without a target finds the escaper as soon as it can be
    // seen.
    Npcs().ManageChase(kFrame);
    EXPECT_EQ(chaser.ChaseTargetTransform.Get(), &seen);
}

TEST_F(NpcInputManagerTest, AChaserExactlyAtTheDetectionRadiusCounts) {
    Round(StartType::Escape, {{0, 0, -3}, {2, 0, 2}});
    NpcElement& escaper = Escaper(0);
    Put(escaper, {0, 0, 0});
    // The chasers are parked about 70 units away first, so the one placed next is the only one
    // that can be in range.
    for (size_t i = 0; i < Npcs().ChaserNpcElementList().size(); ++i) Put(Chaser(i), {-50, 0, -50});
    Put(Chaser(0), {kDetectRadius, 0, 0});
    // The result tells whether a chaser was close enough for a new target to be picked: a distance
    // of exactly 6 counts, 6.01 does not.
    EXPECT_TRUE(Npcs().UpdateEscapeTarget(escaper));
    Put(Chaser(0), {kDetectRadius + 0.01f, 0, 0});
    EXPECT_FALSE(Npcs().UpdateEscapeTarget(escaper)) << "out of range: the target stays";
}

TEST_F(NpcInputManagerTest, AnEscaperFleesToTheNearestItemOnTheFarSideOfTheChaser) {
    // North of the escaper (+z) stands the chaser. (0,0,2) lies towards it, (-4,0,0) at right
    // angles, (3,0,-1) and (0,0,-6) on the far side.
    Round(StartType::Escape, {{0, 0, 2}, {-4, 0, 0}, {3, 0, -1}, {0, 0, -6}});
    NpcElement& escaper = Escaper(0);
    Put(escaper, {0, 0, 0});
    for (size_t i = 0; i < Npcs().ChaserNpcElementList().size(); ++i) Put(Chaser(i), {-50, 0, -50});
    Put(Chaser(0), {0, 0, 5});
    ASSERT_TRUE(Npcs().UpdateEscapeTarget(escaper));
    // The item at distance 2 is nearer but lies towards the chaser. Of the two on the far side,
    // (3,0,-1) at about 3.16 beats (0,0,-6) at 6.
    EXPECT_EQ(escaper.EscapeTargetTransform->Position(), (Vector3{3, 0, -1}));
    Npcs().ManageEscape(kFrame);
    const Vector2 d = Direction(escaper);
    // The direction is the offset (3, -1) divided by its length, the root of 10, so about (0.95,
    // -0.32).
    EXPECT_NEAR(d.x, 3 / std::sqrt(10.0f), 1e-5f);
    EXPECT_NEAR(d.y, -1 / std::sqrt(10.0f), 1e-5f);
}

TEST_F(NpcInputManagerTest, WithEveryItemTowardsTheChaserTheEscaperTakesTheDrawnCandidate) {
    // Items by distance: (0,0,2), (1,0,3), (-1,0,4); a draw of at most 0.4 takes the nearest,
    // at most 0.7 the second, else the third.
    Round(StartType::Escape, {{1, 0, 3}, {0, 0, 2}, {-1, 0, 4}});
    // Sorted by distance and not in spawn order: the squared distances are 4, 10 and 17. All three
    // lie north, as the chaser does, so no item is on the far side and the draw decides.
    const Vector3 byRank[] = {{0, 0, 2}, {1, 0, 3}, {-1, 0, 4}};
    NpcElement& escaper = Escaper(0);
    Put(escaper, {0, 0, 0});
    for (size_t i = 0; i < Npcs().ChaserNpcElementList().size(); ++i) Put(Chaser(i), {-50, 0, -50});
    Put(Chaser(0), {0, 0, 5});
    std::set<int> ranks;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const int rank = DrawnRank(seed);
        ranks.insert(rank);
        ASSERT_TRUE(Npcs().UpdateEscapeTarget(escaper));
        EXPECT_EQ(escaper.EscapeTargetTransform->Position(), byRank[rank]) << "seed " << seed;
    }
    EXPECT_EQ(ranks.size(), 3u) << "the seeds cover every rank";
}

TEST_F(NpcInputManagerTest, OfEquallyNearItemsTheDrawRanksTheOneListedFirst) {
    // (3,0,0) and (0,0,-3) are equally near, after (0,0,1) and (0,0,2); the farther two never
    // get a rank. The ranks follow the manager's list of active items.
    Round(StartType::Escape, {{0, 0, 6}, {3, 0, 0}, {0, 0, -3}, {0, 0, 1}, {5, 0, 0}, {0, 0, 2}});
    // The positions are read back from the manager, because the order of its list, and not the
    // order of the points above, settles a tie.
    std::vector<Vector3> listed;
    for (const Ref<Item>& item : Items().ActiveItems()) listed.push_back(item->GetTransform()->Position());
    ASSERT_EQ(listed.size(), 6u);
    // The sort must be stable: the squared distances are 1, 4, 9, 9, 25, 36, and rank 2 has to go
    // to whichever of the two nines is listed first. Distance from the origin serves because the
    // escaper is put there.
    std::stable_sort(listed.begin(), listed.end(),
                     [](Vector3 a, Vector3 b) { return a.SqrMagnitude() < b.SqrMagnitude(); });
    ASSERT_EQ(listed[2].SqrMagnitude(), listed[3].SqrMagnitude()) << "the third and fourth are a tie";
    NpcElement& escaper = Escaper(0);
    Put(escaper, {0, 0, 0});
    std::set<int> ranks;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const int rank = DrawnRank(seed);
        ranks.insert(rank);
        EXPECT_EQ(Npcs().GetNearestItem(escaper)->Position(), listed[rank]) << "seed " << seed;
    }
    EXPECT_EQ(ranks.size(), 3u) << "the seeds cover every rank";
}

TEST_F(NpcInputManagerTest, TheItemDrawFallsBackToTheNearestWhenItsRankIsMissing) {
    Round(StartType::Escape, {{0, 0, 3}, {0, 0, 5}});
    NpcElement& escaper = Escaper(0);
    Put(escaper, {0, 0, 0});
    uint64_t high = 0;
    // Looks for a seed whose first value is above 0.7, which asks for the third item. Seeds start
    // at 1 because 0 marks that none has been found yet.
    for (uint64_t seed = 1; high == 0; ++seed) {
        RoundRandom::Seed(seed);
        if (RoundRandom::Value() > 0.7f) high = seed;
    }
    // Seeded again because the probe in the loop has already used up the value.
    RoundRandom::Seed(high);
    EXPECT_EQ(Npcs().GetNearestItem(escaper)->Position(), (Vector3{0, 0, 3})) << "two items: a high draw gives the nearest";

    Rebuild();
    Round(StartType::Escape, {{4, 0, 4}});
    // The escaper is fetched anew, since the reference taken above belongs to the round before the
    // rebuild.
    Put(Escaper(0), {0, 0, 0});
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        RoundRandom::Seed(seed);
        EXPECT_EQ(Npcs().GetNearestItem(Escaper(0))->Position(), (Vector3{4, 0, 4}));
    }
}

TEST_F(NpcInputManagerTest, WhenThePlayerIsCaughtItsChasersPickAnotherEscaperAtOnce) {
    Round();
    CharacterTransform& player = *Player().CharacterComponent.CharaTransform;
    for (size_t i = 0; i < Npcs().ChaserNpcElementList().size(); ++i) Chaser(i).ChaseTargetTransform = &player;
    // The flag tells that the caught one is the player; an NPC is passed with false and its
    // character id. No ManageChase follows, so the new targets must come from this call itself.
    Npcs().ChangeToChaseById(true, 0);
    for (const auto& entry : Npcs().EscaperTransformList()) EXPECT_FALSE(entry->IsPlayer);
    for (size_t i = 0; i < Npcs().ChaserNpcElementList().size(); ++i) {
        ASSERT_TRUE(Chaser(i).ChaseTargetTransform);
        EXPECT_NE(Chaser(i).ChaseTargetTransform.Get(), &player);
    }
}

TEST_F(NpcInputManagerTest, ACaughtNpcEscaperIsNeverChosenAgainEvenByTheChaserBesideIt) {
    Round();
    NpcElement& caught = Escaper(0);
    // Taken before the catch and afterwards used just to compare identity.
    CharacterTransform* caughtTransform = &Of(caught);
    // At distance 0 the caught escaper would win any comparison by distance, so it can stay
    // unchosen only by no longer being a candidate.
    Put(Chaser(0), caughtTransform->Transform->Position());
    Chaser(0).ChaseTargetTransform = caughtTransform;
    const size_t before = Npcs().EscapeNpcElementList().size();
    Npcs().ChangeToChaseById(false, caught.CharacterId());
    EXPECT_EQ(Npcs().EscapeNpcElementList().size(), before - 1);
    for (int frame = 0; frame < 5; ++frame) {
        Npcs().SetChaseTransform(Chaser(0));
        EXPECT_NE(Chaser(0).ChaseTargetTransform.Get(), caughtTransform);
    }
}

TEST_F(NpcInputManagerTest, AChaserPicksAgainOnlyOnceItsSearchTimeIsUpAndDrawsANewTimeFromItsRecord) {
    Round();
    HoldTargets();
    // The player is an escaper too; about 127 units from the chaser it cannot be the nearest.
    scene->Player()->GetTransform()->SetPosition({90, 0, 90});
    NpcElement& chaser = Chaser(0);
    NpcElement& first = Escaper(0);
    NpcElement& second = Escaper(1);
    Put(chaser, {0, 0, 0});
    Put(first, {0, 0, 5});
    Put(second, {0, 0, 20});
    chaser.ChaseTargetTransform = &Of(first);
    chaser.ChaseSearchTimer = 0;
    chaser.ChaseSearchInterval = 1.5f;
    Put(first, {0, 0, 30});  // the other escaper is nearer now
    Npcs().ManageChase(1.0f);
    EXPECT_EQ(chaser.ChaseTargetTransform.Get(), &Of(first)) << "1 s of 1.5: the target stays";
    EXPECT_FLOAT_EQ(chaser.ChaseSearchTimer, 1.0f);
    // The timer stands at 1.6 of 1.5 s. After the pick it restarts from 0 and does not carry over
    // the 0.1 s left.
    Npcs().ManageChase(0.6f);
    EXPECT_EQ(chaser.ChaseTargetTransform.Get(), &Of(second)) << "1.6 s: picked again";
    EXPECT_FLOAT_EQ(chaser.ChaseSearchTimer, 0.0f);
    const ParkourNpcChaseEntity& record = *chaser.ChaseEntity();
    EXPECT_GE(chaser.ChaseSearchInterval, record.MinResearchTime);
    EXPECT_LE(chaser.ChaseSearchInterval, record.MaxResearchTime);
    EXPECT_NE(chaser.ChaseSearchInterval, 1.5f);
}

TEST_F(NpcInputManagerTest, AnEscaperRetriesItsSearchEveryFrameUntilAChaserComesCloseThenDrawsANewTime) {
    Round(StartType::Escape, {{0, 0, -4}, {0, 0, 3}});
    NpcElement& escaper = Escaper(0);
    Put(escaper, {0, 0, 0});
    for (size_t i = 0; i < Npcs().ChaserNpcElementList().size(); ++i) Put(Chaser(i), {-50, 0, -50});
    Transform* before = escaper.EscapeTargetTransform.Get();
    escaper.EscapeSearchTimer = 0;
    escaper.EscapeSearchInterval = 0.5f;
    // The 0.5 s are up, but no chaser is within 6 units, so the search fails and neither timer nor
    // interval is renewed.
    Npcs().ManageEscape(0.6f);
    EXPECT_EQ(escaper.EscapeTargetTransform.Get(), before) << "nobody close: the target stays";
    EXPECT_FLOAT_EQ(escaper.EscapeSearchTimer, 0.6f) << "and the timer runs on";
    EXPECT_FLOAT_EQ(escaper.EscapeSearchInterval, 0.5f);

    Put(Chaser(0), {0, 0, 5});  // due north, within the detection radius
    // A single frame is enough because the timer is already past its interval. The item at
    // distance 3 is nearer but lies towards the chaser, so the one at 4 is taken.
    Npcs().ManageEscape(kFrame);
    EXPECT_EQ(escaper.EscapeTargetTransform->Position(), (Vector3{0, 0, -4})) << "the item away from it";
    ExpectDirection(escaper, {0, -1});
    EXPECT_FLOAT_EQ(escaper.EscapeSearchTimer, 0.0f);
    const ParkourNpcEscapeEntity& record = *escaper.EscapeEntity();
    EXPECT_GE(escaper.EscapeSearchInterval, record.MinResearchTime);
    EXPECT_LE(escaper.EscapeSearchInterval, record.MaxResearchTime);
}

TEST_F(NpcInputManagerTest, AnEscaperWhoseItemIsGoneRunsToAnItemThatIsStillThere) {
    Round(StartType::Escape, {{0, 0, -4}, {6, 0, 0}});
    NpcElement& escaper = Escaper(0);
    Put(escaper, {0, 0, 0});
    for (size_t i = 0; i < Npcs().ChaserNpcElementList().size(); ++i) Put(Chaser(i), {-50, 0, -50});
    // Keeps the timed search out of the way, so a new target can come only from noticing that the
    // old one is gone.
    escaper.EscapeSearchInterval = 1000;
    Item* taken = nullptr;
    for (const auto& item : Items().ActiveItems())
        if (item->GetTransform()->Position() == Vector3{0, 0, -4}) taken = item.Get();
    ASSERT_NE(taken, nullptr);
    escaper.EscapeTargetTransform = taken->GetTransform();
    world.DestroyImmediate(taken->Owner());
    Npcs().ManageEscape(kFrame);
    ASSERT_TRUE(escaper.EscapeTargetTransform);
    EXPECT_EQ(escaper.EscapeTargetTransform->Position(), (Vector3{6, 0, 0}));
    ExpectDirection(escaper, {1, 0});
}

TEST_F(NpcInputManagerTest, WithoutAnyItemOnTheCourseAnEscaperHasNoTargetAndKeepsItsDirection) {
    Round();
    for (const auto& escaper : Npcs().EscapeNpcElementList()) EXPECT_FALSE(escaper->EscapeTargetTransform);
    NpcElement& escaper = Escaper(0);
    // A chaser one unit away is well within the detection radius, so it is the lack of items, not
    // of a threat, that leaves the escaper without a target.
    Put(Chaser(0), Of(escaper).Transform->Position() + Vector3{0, 0, 1});
    escaper.Input()->SetDirection({0.6f, -0.8f});
    Npcs().ManageEscape(kFrame);
    EXPECT_FALSE(escaper.EscapeTargetTransform);
    ExpectDirection(escaper, {0.6f, -0.8f});
}

TEST_F(NpcInputManagerTest, TheHalfTimeChaserPicksItsFirstTargetInItsFirstPlayingFrame) {
    Round();
    Spawner().CreateNpcChaserOnHalfTime();
    // The newcomer is appended to the list, so the last element is the one just created.
    NpcElement& joined = *Npcs().ChaserNpcElementList().back();
    EXPECT_FALSE(joined.ChaseTargetTransform);
    Frames();
    EXPECT_TRUE(joined.ChaseTargetTransform);
    EXPECT_GT(joined.ChaseSearchInterval, 0.0f);
}

TEST_F(NpcInputManagerTest, EveryNpcCarriesBothRecordsAndTheListsHoldEverySide) {
    // Chasing puts the player on the other side from the default, which shows that the transform
    // lists count the player while the element lists hold NPCs.
    Round(StartType::Chase);
    for (const auto& list : {Npcs().ChaserNpcElementList(), Npcs().EscapeNpcElementList()})
        for (const auto& npc : list) {
            EXPECT_TRUE(npc->ChaseEntity());
            EXPECT_TRUE(npc->EscapeEntity());
        }
    EXPECT_EQ(Npcs().ChaserTransformList().size(), 3u) << "two NPCs and the chasing player";
    EXPECT_EQ(Npcs().EscaperTransformList().size(), 2u);
}

}  // namespace
}  // namespace quill
