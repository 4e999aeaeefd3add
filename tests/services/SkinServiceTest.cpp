/*
 * Checks how the skin service draws a gacha skin, lists skins and records owned ones, against a
 * small master table built in memory. A test edits data.model first and boots afterwards. Draws
 * are repeated under fixed seeds, so a single id in the result means a targeted draw and several
 * ids mean a random one. The target release order is the gift progress divided by the whole step
 * parameter, rounded down, plus one.
 */
#include "services/SkinService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "support/GameTestSupport.h"

namespace quill {
namespace {

using test::Param;
using test::Skin;

// Normal skins 1-5 hand out in release orders 1-5; item skins 21-23 in orders 1-3; skin 6 is for a
// newer app.
class SkinServiceTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The last argument is the sort order, 10 - id, which runs against the release order: skin
        // 1 gets 9, skin 5 gets 5. A list sorted by the wrong one of the two comes out reversed.
        for (int32_t id = 1; id <= 5; ++id) data.model.SkinList.push_back(Skin(id, SkinType::Normal, id, 10 - id));
        data.model.SkinList.push_back(Skin(6, SkinType::Normal, 6, 0, "99.0.0"));
        for (int32_t id = 21; id <= 23; ++id) data.model.SkinList.push_back(Skin(id, SkinType::Item, id - 20));
        data.model.SkinList.push_back(Skin(31, SkinType::Special, 0, 1));
        data.model.ParameterList = {Param("show_normal_skin_popup_by_gift_param", 3)};
    }
    void BootOwning(std::vector<int32_t> owned, int32_t giftProgress) {
        Boot();
        for (int32_t id : owned) Skins().CreatePlayerSkin(id);
        Player().PlayerNormalSkinParamCount = giftProgress;
    }
    SkinService& Skins() { return Service::Skin(); }
    // What the draw of the kind can hand out, over many seeds.
    std::set<int32_t> Draws(SkinType type) {
        std::set<int32_t> ids;
        for (uint64_t seed = 0; seed < 60; ++seed) {
            Random::Seed(seed);
            // A null draw is recorded as 0, an id no test skin has, so "nothing to draw" can be
            // compared like any other result.
            const SkinEntity* skin = Skins().GetGachaSkin(type);
            ids.insert(skin ? skin->Id : 0);
        }
        return ids;
    }
    std::vector<int32_t> Ids(const std::vector<const SkinEntity*>& skins) {
        std::vector<int32_t> ids;
        for (const SkinEntity* s : skins) ids.push_back(s->Id);
        return ids;
    }
};

TEST_F(SkinServiceTest, TheSequentialDrawHandsOutTheTargetReleaseOrder) {
    struct Case {
        float perStep;  // "show_normal_skin_popup_by_gift_param"
        int32_t progress;
        int32_t drawn;
    };
    // Progress 2 is 2 / 3 + 1 = 1, progress 3 moves on to 2. The step 3.9 is cut to 3 before
    // dividing: 7 / 3 + 1 = 3, where 7 / 3.9 would lead to 2. A step of 0 gives order 1.
    const std::vector<Case> cases = {
        {3, 0, 1}, {3, 2, 1}, {3, 3, 2}, {3, 7, 3}, {0, 100, 1}, {3.9f, 7, 3},
    };
    for (const Case& c : cases) {
        data.model.ParameterList = {Param("show_normal_skin_popup_by_gift_param", c.perStep)};
        manager->Reboot();
        BootOwning({}, c.progress);
        EXPECT_EQ(Draws(SkinType::Normal), std::set<int32_t>{c.drawn}) << c.perStep << ", progress " << c.progress;
    }
}

TEST_F(SkinServiceTest, ItemDrawsUseTheNormalSkinGiftProgressToo) {
    BootOwning({}, 4);  // target 2
    EXPECT_EQ(Draws(SkinType::Item), std::set<int32_t>{22});
}

TEST_F(SkinServiceTest, WithoutAnUnownedSkinOfTheTargetOrderTheDrawIsRandomAmongTheUnowned) {
    struct Case {
        const char* name;
        std::vector<int32_t> owned;
        int32_t progress;
        std::set<int32_t> drawn;
    };
    // Skins stay owned from one case to the next.
    const std::vector<Case> cases = {
        {"every order below the target", {}, 15, {1, 2, 3, 4, 5}},  // target 6 belongs to the locked skin
        {"target owned", {3}, 7, {1, 2, 4, 5}},
        {"every skin owned", {1, 2, 4, 5}, 0, {0}},
    };
    // Progress 7 targets 7 / 3 + 1 = 3, which the second case owns. In the third, skin 3 is still
    // owned, so the four listed ones complete the set and the draw returns null.
    for (const Case& c : cases) {
        manager->Reboot();
        BootOwning(c.owned, c.progress);
        EXPECT_EQ(Draws(SkinType::Normal), c.drawn) << c.name;
    }
}

TEST_F(SkinServiceTest, TheRandomDrawFlagIgnoresTheTarget) {
    data.model.ParameterList.push_back(Param("is_random_release_skin_gacha", 1));
    // Progress 0 would target skin 1; the flag spreads the draw over the unowned skins instead.
    BootOwning({2}, 0);
    EXPECT_EQ(Draws(SkinType::Normal), (std::set<int32_t>{1, 3, 4, 5}));
}

TEST_F(SkinServiceTest, OnlyAFlagOfExactlyOneMakesTheDrawRandom) {
    // Cut to a whole number, as the step parameter is, 1.5 would read as 1 and turn the flag on.
    data.model.ParameterList.push_back(Param("is_random_release_skin_gacha", 1.5f));
    BootOwning({}, 0);
    EXPECT_EQ(Draws(SkinType::Normal), std::set<int32_t>{1});
}

TEST_F(SkinServiceTest, ListsHoldReleasedSkinsOfTheKindInDisplayOrMasterOrder) {
    data.model.SkinList.push_back(Skin(7, SkinType::Normal, 7, 7));  // sort order 7, like skin 3
    Boot();
    EXPECT_EQ(Ids(Skins().GetVersionUnlockSkinList(SkinType::Normal)), (std::vector<int32_t>{1, 2, 3, 4, 5, 7}));
    // Skins 3 and 7 tie at sort order 7 and keep their master order. Skin 6, with sort order 0,
    // would come first if its version did not lock it.
    EXPECT_EQ(Ids(Skins().GetSkinTypeList(SkinType::Normal)), (std::vector<int32_t>{5, 4, 3, 7, 2, 1}));
    EXPECT_EQ(Ids(Skins().GetSkinTypeList(SkinType::Special)), (std::vector<int32_t>{31}));
    EXPECT_EQ(Skins().GetSkinEntity(6)->Id, 6);  // looked up by id whatever its version
    EXPECT_EQ(Skins().GetSkinEntity(99), nullptr);
}

TEST_F(SkinServiceTest, OwningASkinTwiceKeepsOneSavedRecord) {
    Boot();
    const int32_t before = Skins().GetPlayerSkinListCount();
    Skins().CreatePlayerSkin(4);
    Skins().CreatePlayerSkin(4);
    EXPECT_TRUE(Skins().IsPlayerUnlock(4));
    EXPECT_EQ(Skins().GetPlayerSkinListCount(), before + 1);
    // A second store loads the record from the database, so this counts what was saved and not
    // what the running service holds in memory.
    PlayerDataStore next;
    ASSERT_EQ(next.InitPlayerDAO(), 0);
    ASSERT_EQ(next.CachePlayerData(), 0);
    EXPECT_EQ(static_cast<int32_t>(next.PlayerSkinList->Count()), before + 1);
}

}  // namespace
}  // namespace quill
