// Stage items: field coins at random points and their replacement, the key, the hand-placed
// items and the gimmicks the player owns, the half-time gimmicks, the looks of the two sides,
// the chase-reward display coins and clearing the course at the finish.

#include <set>

#include "WorldFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Renderer.h"
#include "services/StageService.h"
#include "world/SpringAnimation.h"
#include "world/items/Coin.h"
#include "world/items/CoinDirect.h"
#include "world/items/JumpDirect.h"
#include "world/items/Key.h"
#include "world/items/WarpDirect.h"
#include "world/items/Warp.h"

namespace quill {
namespace {

// Shared steps for the tests below. Points, flags and parameters have to be in place before
// InitItems, and Rebuild throws the whole scene away, so a table of cases calls Rebuild first and
// sets everything up again for each case.
class StageItemManagerTest : public WorldFixture {
protected:
    void ItemPoints(int count) {
        // Lays the points out in rows of six, 3 units apart. Index 7 has column 7 % 6 = 1 and row
        // 7 / 6 = 1 and stands at (3, 0, 3). The row division has to stay in integers, before the
        // cast, or the rows would smear.
        for (int i = 0; i < count; ++i) Point("SpawnPoint", {static_cast<float>(i % 6) * 3, 0, static_cast<float>(i / 6) * 3});
    }
    StageItemManager& InitItems() {
        // The order goes to the stage service before Init runs, so a test that changes it, as the
        // key test does with IsShowKey, must do that before calling InitItems.
        scene->Manager().StageService->NowStageOrderEntity = scene->Order();
        Items().Init();
        return Items();
    }
    std::vector<int> ActivePosIds() {
        std::vector<int> out;
        for (const auto& item : Items().ActiveItems()) out.push_back(item->PosId);
        return out;
    }
    // Gives the first active item at that point, or null when there is none. The pointer does not
    // keep the item alive, so a test that looks at a coin after its collection holds a Ref
    // instead.
    Item* ActiveAt(int posId) {
        for (const auto& item : Items().ActiveItems())
            if (item->PosId == posId) return item.Get();
        return nullptr;
    }
    // Asks for activity in the hierarchy, so an item under a hidden parent counts as not shown,
    // and so does a null component.
    static bool Shown(const Component* c) { return c != nullptr && c->Owner()->ActiveInHierarchy(); }
};

TEST_F(StageItemManagerTest, FieldCoinsTakeDistinctRandomPointsAndTheCountIsTruncated) {
    std::vector<std::vector<int>> patterns;
    for (const uint64_t seed : {3u, 4u}) {
        Rebuild();
        // Has to come after Rebuild, because SetUp seeds the generator with 11 and would make both
        // patterns the same.
        RoundRandom::Seed(seed);
        ItemPoints(30);
        // 12.9 tells truncation from rounding: 12 coins are expected, not 13. The 30 points leave
        // enough choice for two seeds to give different patterns.
        scene->SetParam("field_item_count", 12.9f);
        InitItems();
        const std::vector<int> ids = ActivePosIds();
        ASSERT_EQ(ids.size(), 12u);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 12u) << "one coin per point";
        for (const auto& coin : Items().ActiveItems()) {
            EXPECT_EQ(coin->Type(), ItemType::Coin);
            // PosId is the index into SpawnPoints, so the coin's position can be checked against
            // the very point it claims.
            EXPECT_EQ(coin->GetTransform()->Position(), Items().SpawnPoints()[coin->PosId]->Position());
            EXPECT_EQ(coin->GetTransform()->Parent(), Items().ItemRoot());
        }
        patterns.push_back(ids);
    }
    EXPECT_NE(patterns[0], patterns[1]) << "another seed, another pattern";
}

TEST_F(StageItemManagerTest, ACourseWithFewerPointsThanCoinsGetsOneCoinPerPoint) {
    ItemPoints(3);
    // Eight coins are asked for but there are only three points, so the number of points is the
    // limit.
    scene->SetParam("field_item_count", 8);
    InitItems();
    EXPECT_EQ(Items().ActiveItems().size(), 3u);
}

TEST_F(StageItemManagerTest, ACollectedCoinIsReplacedAfterTheRespawnIntervalAndTheGrow) {
    ItemPoints(2);
    scene->SetParam("field_item_count", 2);
    scene->SetParam("item_respawn_interval", 2);
    InitItems();
    Item* collected = ActiveAt(0);
    ASSERT_NE(collected, nullptr);
    // A Ref turns false once its object is destroyed, which is what the check after the next frame
    // relies on. The raw pointer could not tell.
    const Ref<Item> gone = collected;
    Items().RespawnItem(*collected);
    ASSERT_EQ(Items().RespawningItems().size(), 1u);
    const Ref<Item> replacement = Items().RespawningItems().front();
    // Two coins were laid. The collected one leaves the active list at once and its replacement
    // waits in the respawning list, so one is left.
    EXPECT_EQ(Items().ActiveItems().size(), 1u) << "NPCs do not see the replacement";
    EXPECT_FALSE(replacement->Owner()->ActiveSelf());
    EXPECT_FALSE(replacement->ItemCollider()->Enabled());
    Frames();
    EXPECT_FALSE(gone) << "the collected coin is destroyed";

    // 2.1 s are 63 frames, and with the frame run above 64 have passed, about 2.13 s. That is just
    // beyond the 2 s interval, so the coin is visible but still below full size and not yet in the
    // active list.
    Seconds(2.1);  // the wait is over; the coin grows back
    EXPECT_TRUE(replacement->Owner()->ActiveSelf());
    EXPECT_EQ(Items().ActiveItems().size(), 1u);
    EXPECT_LT(replacement->GetTransform()->LocalScale().x, 1.0f);
    // Six more frames bring the total to about 2.33 s, enough for the grow to end. Only then does
    // the coin move to the active list with its collider on.
    Seconds(0.2);
    EXPECT_EQ(Items().ActiveItems().size(), 2u);
    EXPECT_TRUE(Items().RespawningItems().empty());
    EXPECT_TRUE(replacement->ItemCollider()->Enabled());
    EXPECT_EQ(replacement->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(StageItemManagerTest, AReplacementNeverGoesWhereAnotherReplacementWaits) {
    // Several seeds are tried, since a single one could give two different points by luck.
    for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Rebuild();
        RoundRandom::Seed(seed);
        ItemPoints(2);
        scene->SetParam("field_item_count", 2);
        // No frame is run after the coins are collected, so both replacements are still waiting
        // when their points are compared.
        scene->SetParam("item_respawn_interval", 5);
        InitItems();
        Items().RespawnItem(*ActiveAt(0));
        Items().RespawnItem(*ActiveAt(1));
        ASSERT_EQ(Items().RespawningItems().size(), 2u);
        EXPECT_NE(Items().RespawningItems()[0]->PosId, Items().RespawningItems()[1]->PosId);
    }
}

// With two points and the coin at point 1 still standing, a replacement for the coin at point 0
// draws until it meets point 0 - unless twenty counted draws in a row meet point 1; then it
// shares point 1. The places in the seeded sequence where such runs begin are found by drawing
// as the manager will; the test skips that many draws before the coin is collected.
TEST_F(StageItemManagerTest, AReplacementSharesAnOccupiedPointOnlyOnTheTwentiethCountedDraw) {
    constexpr uint64_t kSeed = 99;
    RoundRandom::Seed(kSeed);
    // A given place in the sequence ends a run of twenty ones with a zero about once in 2^21
    // draws, so 2^23 draws should hold around four such places. One byte per draw keeps the table
    // at 8 MB.
    std::vector<int8_t> draws(1 << 23);
    for (auto& d : draws) d = static_cast<int8_t>(RoundRandom::Range(0, 2));
    // The first index that begins exactly `ones` draws of point 1 followed by point 0.
    auto runOf = [&draws](int ones) {
        int run = 0;
        for (size_t i = 0; i < draws.size(); ++i) {
            if (draws[i] == 1) {
                ++run;
                continue;
            }
            // The run may be longer than asked, since counting back from the zero still lands on
            // the right start. For 0 1 1 1 1 0 and three ones, the zero is at index 5 and the
            // result is 2: draws 2 to 4 are ones and draw 5 is the zero.
            if (run >= ones) return static_cast<long>(i) - ones;
            run = 0;
        }
        return -1L;
    };
    struct Case {
        int ones;
        int expected;
    };
    // Twenty ones use up the tries and the replacement shares point 1. After nineteen or three
    // ones the next draw is the zero, so it gets the free point 0.
    for (const Case c : {Case{20, 1}, Case{19, 0}, Case{3, 0}}) {
        const long skip = runOf(c.ones);
        // A result of -1 means the table holds no such run. The test stops here, as a negative
        // skip would draw nothing and check the wrong place in the sequence.
        ASSERT_GE(skip, 0) << c.ones;
        Rebuild();
        ItemPoints(2);
        scene->SetParam("field_item_count", 2);
        InitItems();
        // Seeded only now, because Rebuild reseeds and laying the coins draws from the same
        // generator. From here the draws repeat the table from index 0, and after the skip the
        // manager's first draw is the one at index skip.
        RoundRandom::Seed(kSeed);
        for (long i = 0; i < skip; ++i) RoundRandom::Range(0, 2);
        Items().RespawnItem(*ActiveAt(0));
        ASSERT_EQ(Items().RespawningItems().size(), 1u);
        EXPECT_EQ(Items().RespawningItems().front()->PosId, c.expected) << c.ones << " draws of the occupied point";
    }
}

TEST_F(StageItemManagerTest, RespawnIgnoresWhatIsNotAnActiveFieldCoinAndNothingComesBackOnceFinishing) {
    ItemPoints(2);
    scene->SetParam("field_item_count", 2);
    InitItems();
    // The jump pad is placed after InitItems and is no field coin, so handing it to RespawnItem
    // must neither hide it nor queue a replacement.
    auto* jump = Place("Jump", {10, 0, 10});
    jump->Init();
    Items().RespawnItem(*jump);
    EXPECT_TRUE(jump->Owner()->ActiveSelf());
    EXPECT_TRUE(Items().RespawningItems().empty());

    StartRound(StartType::Escape);
    scene->Model().Finish(GameFinishType::TimeOver);
    Item* coin = ActiveAt(0);
    Items().RespawnItem(*coin);
    Frames();
    EXPECT_TRUE(Shown(coin)) << "the coin stays where it is";
    EXPECT_TRUE(Items().RespawningItems().empty());
    // Two coins were laid and the list now holds one, although the coin handed in is still shown.
    EXPECT_EQ(Items().ActiveItems().size(), 1u);
}

TEST_F(StageItemManagerTest, TheKeyStandsAtOneKeyPointWhenTheStageOrderShowsOne) {
    struct Case {
        bool showKey;
        int keyPoints;
        bool expectKey;
    };
    // The last case asks for a key on a course without key points: set-up must get through it and
    // simply place none.
    for (const Case c : {Case{true, 3, true}, Case{false, 3, false}, Case{true, 0, false}}) {
        Rebuild();
        std::vector<Vector3> points;
        for (int i = 0; i < c.keyPoints; ++i) points.push_back(Point("KeySpawnPoint", {5.0f * i, 0, -5})->Position());
        scene->Order().IsShowKey = c.showKey;
        InitItems();
        std::vector<Parkour::Key*> keys = World::Current().FindObjectsOfType<Parkour::Key>();
        ASSERT_EQ(keys.size(), c.expectKey ? 1u : 0u);
        if (c.expectKey) {
            EXPECT_NE(std::find(points.begin(), points.end(), keys.front()->GetTransform()->Position()), points.end());
        }
    }
}

TEST_F(StageItemManagerTest, HandPlacedItemsNeedTheFlagAndGimmicksTheirUnlockAndNoneButCoinsAtHalfTime) {
    struct Case {
        const char* what;
        bool directItems;
        bool halfTime;
        bool coin, jump, speedUp;
    };
    // SpeedUp is placed in each case but not given to the player, so it stays hidden even with the
    // flag on. Jump is owned in all three, so its absence in the last row comes from half time
    // alone.
    for (const Case c : {Case{"flag off", false, false, false, false, false},
                         Case{"jump owned", true, false, true, true, false},
                         Case{"half time", true, true, true, false, false}}) {
        SCOPED_TRACE(c.what);
        Rebuild();
        scene->SetFlag("test_is_direct_item_spawn", c.directItems);
        scene->SetFlag("test_half_time", c.halfTime);
        Own("Jump");
        DirectItem* coin = Place<DirectItem>("Coin_Direct", {0, 0, 5});
        DirectItem* jump = Place<DirectItem>("Jump_Direct", {3, 0, 5});
        DirectItem* speedUp = Place<DirectItem>("SpeedUp_Direct", {6, 0, 5});
        InitItems();
        // The original list holds all three placed items whatever the flag says. DirectItems holds
        // just those that were kept, so its size is the sum of the expected flags, 1 + 1 + 0 = 2
        // for the second case.
        EXPECT_EQ(Items().OriginDirectItems().size(), 3u);
        EXPECT_EQ(Shown(coin), c.coin);
        EXPECT_EQ(Shown(jump), c.jump);
        EXPECT_EQ(Shown(speedUp), c.speedUp);
        EXPECT_EQ(Items().DirectItems().size(), static_cast<size_t>(c.coin + c.jump + c.speedUp));
        if (c.jump) {
            EXPECT_TRUE(jump->SpringAnimation) << "a kept jump pad is bound to its spring";
        }
    }
}

TEST_F(StageItemManagerTest, HalfTimeWarpsStandAtTheFirstSixPointsAndOtherGimmicksAtAll) {
    // Eight points, two more than the warp limit, so that six warps and eight jump pads show the
    // difference.
    for (int i = 0; i < 8; ++i) Point("HalfTimeGimmickPoint", {2.0f * i, 0, 8});
    InitItems();
    Items().ActivateHalfTimeGimmick("Warp");
    EXPECT_EQ(World::Current().FindObjectsOfType<Parkour::WarpDirect>().size(), 6u);
    Items().ActivateHalfTimeGimmick("Jump");
    EXPECT_EQ(World::Current().FindObjectsOfType<Parkour::JumpDirect>().size(), 8u);
    for (auto* jump : World::Current().FindObjectsOfType<Parkour::JumpDirect>()) {
        EXPECT_EQ(jump->GetTransform()->Parent(), Items().ItemRoot());
        EXPECT_TRUE(jump->SpringAnimation);
    }
    EXPECT_TRUE(Items().DirectItems().empty()) << "half-time items are not kept in the list";
}

TEST_F(StageItemManagerTest, CoinsOfTheOtherSideFadeOrHideAndStayCollectable) {
    for (const bool hideCoin : {false, true}) {
        SCOPED_TRACE(hideCoin ? "IsHideCoin" : "faded");
        Rebuild();
        scene->SetFlag("test_hide_coin", hideCoin);
        ItemPoints(1);
        scene->SetParam("field_item_count", 1);
        InitItems();
        Item* coin = Items().ActiveItems().front().Get();
        // The cast holds because the one active item here is a field coin. The material is read
        // through this body again after each switch, so the check does not depend on whether the
        // switch recolours or replaces it.
        auto* body = static_cast<Parkour::Coin*>(coin)->Look.diamondBody_.Get();
        Items().SetStageItemActive(false);
        EXPECT_EQ(Items().ActiveItems().size(), 1u);
        EXPECT_TRUE(coin->ItemCollider()->Enabled());
        if (hideCoin) {
            // The first child is what gets hidden. The coin stays in the active list with its
            // collider on, so it can still be collected.
            EXPECT_FALSE(coin->Owner()->Children().front()->ActiveSelf());
        } else {
            EXPECT_FLOAT_EQ(body->SharedMaterial()->color.a, 0.3f);
            Items().SetStageItemActive(true);
            EXPECT_FLOAT_EQ(body->SharedMaterial()->color.a, 1.0f);
        }
    }
}

TEST_F(StageItemManagerTest, TheChaseRewardHasTheRoundedUpNumberOfHiddenDisplayCoins) {
    struct Case {
        bool flag;
        float count;
        size_t expected;
    };
    // 2.5 rounds up to 3, zero and a negative count give no coins, and with the flag off a count
    // of 4 gives none either.
    for (const Case c : {Case{true, 2.5f, 3}, Case{true, 0, 0}, Case{true, -1, 0}, Case{false, 4, 0}}) {
        Rebuild();
        scene->SetFlag("test_can_chase_get_coin", c.flag);
        scene->SetParam("chase_get_coin_count", c.count);
        InitItems();
        ASSERT_EQ(Items().ChaseGetCoinObjs().size(), c.expected) << c.count;
        for (const auto& coin : Items().ChaseGetCoinObjs()) {
            EXPECT_FALSE(coin->ActiveSelf());
            EXPECT_FLOAT_EQ(coin->GetTransform()->LocalScale().x, 0.8f);
            EXPECT_FALSE(coin->GetComponent<CapsuleCollider>()->Enabled()) << "for show only";
        }
    }
}

TEST_F(StageItemManagerTest, TheDisplayCoinsHopFromTheCaughtOneToThePlayerAndHideAgain) {
    scene->SetFlag("test_can_chase_get_coin", true);
    scene->SetParam("chase_get_coin_count", 2);
    InitItems();
    SceneObject* player = SceneObject::Create("Catcher");
    SceneObject* caught = SceneObject::Create("Caught");
    // The caught one stands 4 units from the player along x, so a coin that had already flown to
    // the player would break the upper bound of 2 checked below.
    caught->GetTransform()->SetPosition({4, 0, 4});
    Items().AnimateChaseGetCoin(*player->GetTransform(), *caught->GetTransform());
    for (const auto& coin : Items().ChaseGetCoinObjs()) EXPECT_TRUE(coin->ActiveSelf());
    Seconds(0.4);  // the hop is over: 1 to 2 units away either way, 0.2 lower
    for (const auto& coin : Items().ChaseGetCoinObjs()) {
        const Vector3 p = coin->GetTransform()->Position();
        EXPECT_GE(std::abs(p.x - 4), 1.0f);
        EXPECT_LE(std::abs(p.x - 4), 2.0f);
        EXPECT_NEAR(p.y, -0.2f, 1e-4f);
    }
    // Twelve frames have passed for the hop and 21 more follow, 1.1 s in all. By then the coins
    // are hidden and back under the item root.
    Seconds(0.7);
    for (const auto& coin : Items().ChaseGetCoinObjs()) {
        EXPECT_FALSE(coin->ActiveSelf());
        EXPECT_EQ(coin->GetTransform()->Parent(), Items().ItemRoot());
    }
}

TEST_F(StageItemManagerTest, SideGuardsHideAtSetUpAndTheFinishClearsCoinsAndWarps) {
    // The guards have to exist under the course before InitItems, since set-up is what hides them.
    SceneObject* guards = SceneObject::Create("SideGuards", scene->Course().Course()->GetTransform());
    ItemPoints(4);
    scene->SetParam("field_item_count", 4);
    Place("Warp", {0, 0, 12});
    InitItems();
    EXPECT_FALSE(guards->ActiveSelf());
    Items().ActivateSideGuards(true);
    EXPECT_TRUE(guards->ActiveSelf());
    // A copy of the list, so the Refs can still be asked after DestroyAllItems. The frame run
    // after that call lets the destruction take effect.
    std::vector<Ref<Item>> coins = Items().ActiveItems();
    Items().DestroyAllItems();
    Frames();
    for (const auto& coin : coins) EXPECT_FALSE(coin);
    EXPECT_TRUE(World::Current().FindObjectsWithTag("Warp").empty());
}

}  // namespace
}  // namespace quill
