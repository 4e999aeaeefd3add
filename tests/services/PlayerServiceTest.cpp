/*
 * Checks that changes to the player record follow their rules in memory and reach storage. A
 * typical test boots the game, sets a starting value directly on the live record, calls the
 * service, and compares both the live value and a copy read back through a second data store.
 * Audio volumes, analytics events and log lines are checked where a setter also passes its value
 * on.
 */
#include "services/PlayerService.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/DebugLog.h"
#include "common/VelAudioManager.h"
#include "support/GameTestSupport.h"

namespace quill {
namespace {

using test::Param;

class PlayerServiceTest : public test::GameTest {
protected:
    // The player row as the next start reads it.
    PlayerEntity Stored() {
        // Opens the saved data afresh instead of asking the running game, so a change that stayed
        // in memory does not show up. EXPECT is used because ASSERT cannot stand in a function
        // that returns a value.
        PlayerDataStore reopened;
        EXPECT_EQ(reopened.InitPlayerDAO(), 0) << reopened.LastError();
        return reopened.PlayerEntity->Peek();
    }
};

TEST_F(PlayerServiceTest, AddCoinCreditsNonNegativeAmountsAndSavesThem) {
    struct Case {
        int32_t balance, add, result, after;
    };
    // The last row would pass the largest 32-bit value by 4, so the balance stops at that maximum
    // instead of wrapping to a negative number.
    const std::vector<Case> cases = {
        {10, 0, 10, 10},
        {10, -5, 0, 10},  // a negative amount changes nothing and answers 0, not the balance
        {10, 5, 15, 15},
        {std::numeric_limits<int32_t>::max() - 1, 5, std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int32_t>::max()},
    };
    Boot();
    for (const Case& c : cases) {
        // Written straight to the record, past the service, so the balance reaches storage through
        // the call under test.
        Player().Coin = c.balance;
        EXPECT_EQ(Service::Player().AddCoin(c.add), c.result) << c.balance << " + " << c.add;
        EXPECT_EQ(Service::Player().Coin(), c.after);
        // A refused amount is left out, since the balance set above need not have been saved.
        if (c.add >= 0) {
            EXPECT_EQ(Stored().Coin, c.after);
        }
    }
}

TEST_F(PlayerServiceTest, PayCoinTakesOnlyWhatTheBalanceCovers) {
    struct Case {
        int32_t balance, price;
        bool paid;
        int32_t after;
    };
    // A price equal to the balance is paid and leaves 0, while one coin more is refused whole,
    // with nothing taken. A price of 0 succeeds without changing anything.
    const std::vector<Case> cases = {
        {30, 30, true, 0},
        {30, 31, false, 30},
        {30, 0, true, 30},
        {30, -5, false, 30},  // a negative price would be a gift
    };
    Boot();
    for (const Case& c : cases) {
        Player().Coin = c.balance;
        EXPECT_EQ(Service::Player().PayCoin(c.price), c.paid) << c.balance << " - " << c.price;
        EXPECT_EQ(Service::Player().Coin(), c.after);
    }
    EXPECT_EQ(Stored().Coin, 30);
}

TEST_F(PlayerServiceTest, TheSkillGaugeWrapsToZeroWhenItReachesItsSize) {
    struct Case {
        float need;  // "skill_need_param_count"; -1: missing
        int32_t gauge, add, after;
    };
    // Reaching the size is enough: 2 + 1 = 3 gives 0. The surplus is dropped, so 0 + 5 also gives
    // 0 and not 2. Without the parameter the gauge goes to 0 after any call, even when 0 is added
    // to 4.
    const std::vector<Case> cases = {
        {3, 2, 1, 0}, {3, 0, 5, 0}, {3, 0, 1, 1}, {3.9f, 1, 1, 2}, {-1, 0, 1, 0}, {-1, 4, 0, 0},
    };
    for (const Case& c : cases) {
        data.model.ParameterList.clear();
        if (c.need >= 0) data.model.ParameterList.push_back(Param("skill_need_param_count", c.need));
        // The parameters differ from row to row, so the game is restarted after the list is
        // changed and before the service is used.
        manager->Reboot();
        Boot();
        Player().PlayerSkillParamCount = c.gauge;
        Service::Player().AddSkillParamCount(c.add);
        EXPECT_EQ(Service::Player().SkillParamCount(), c.after) << "need " << c.need << ", " << c.gauge << " + " << c.add;
        EXPECT_EQ(Stored().PlayerSkillParamCount, c.after);
    }
}

// The second amount is added to the first, 4 + 3 = 7, and storage is read after both calls to show
// that neither waits for a later save.
TEST_F(PlayerServiceTest, TheItemGaugeIsSavedAtOnceLikeTheOtherGauges) {
    Boot();
    Service::Player().AddToPlayerItemParamCount(4);
    EXPECT_EQ(Service::Player().PlayerLaserParamCount(), 4);
    EXPECT_EQ(Stored().PlayerItemParamCount, 4);  // a restart keeps it
    Service::Player().AddToPlayerItemParamCount(3);
    EXPECT_EQ(Stored().PlayerItemParamCount, 7);
}

TEST_F(PlayerServiceTest, AChangedMasterEnvironmentResetsTheGameVersionAndIsNotSaved) {
    remote["masterEnv"] = "prd";
    Boot();
    std::vector<std::string> lines;  // from here on: the boot writes lines of its own
    DebugLog::Listen([&](const std::string& line) { lines.push_back(line); });
    Player().GameVersion = 12;
    // The environment is still the one read at boot, so the version must survive and nothing may
    // be logged.
    Service::Player().SetMasterEnv();  // unchanged
    EXPECT_EQ(Player().GameVersion, 12);
    EXPECT_TRUE(lines.empty());

    // The running game reads its remote values from the analytics object, so the change is made
    // there and not in the map that was filled before the boot.
    analytics->remote["masterEnv"] = "testB";
    Service::Player().SetMasterEnv();
    EXPECT_EQ(Service::Player().MasterEnv(), "testB");
    EXPECT_EQ(Player().GameVersion, 0);
    // Comparing the whole list also proves that the change was logged once. The message names the
    // old environment first and then the new one.
    EXPECT_EQ(lines, std::vector<std::string>{"マスター環境がprd => testB変更されたのでGameVersionをリセットする"});
    EXPECT_EQ(Stored().MasterEnv, "prd");
    // The listener writes to a local vector, so it has to be removed before that vector goes out
    // of scope.
    DebugLog::Listen({});
}

TEST_F(PlayerServiceTest, EnhancementLevelsRiseSaveAndReportTheStageNumber) {
    Boot();
    Player().CurrentStageNum = 7;
    Service::Player().IncreasePowerEnhanceLevel();
    Service::Player().InCreaseCurrentStageNum();
    Service::Player().IncreaseIncomeEnhanceLevel();
    // The stage number rises between the two upgrades, so the events carry 7 and then 8. This
    // shows that the number is read when the upgrade happens.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"PowerEnhance:7", "IncomeEnhance:8"}));
    const PlayerEntity stored = Stored();
    EXPECT_EQ(stored.PowerEnhanceLevel, 1);
    EXPECT_EQ(stored.IncomeEnhanceLevel, 1);
    EXPECT_EQ(stored.CurrentStageNum, 8);
}

TEST_F(PlayerServiceTest, VolumesGoToTheAudioManagerAndAreSaved) {
    Boot();
    // The two volumes differ so that a mix-up between effects and music would be noticed, both in
    // the audio manager and in storage.
    Service::Player().SetSeVolume(0.25f);
    Service::Player().SetBgmVolume(0.5f);
    VelAudioManager* audio = AudioManager::I();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->SeVolume, 0.25f);
    EXPECT_FLOAT_EQ(audio->BgmVolume, 0.5f);
    EXPECT_FLOAT_EQ(Stored().SeVolume, 0.25f);
    EXPECT_FLOAT_EQ(Stored().BgmVolume, 0.5f);
}

TEST_F(PlayerServiceTest, EquipmentNameAndTutorialAreSavedWithAllPlayerData) {
    Boot();
    Service::Player().SetPlayerSkinId(4);
    Service::Player().SetPlayerItemId(9);
    Service::Player().SetPlayerName("Quill");
    Service::Player().ClearTutorial();
    // Storage is read once after all four calls, so a later save must not undo an earlier one.
    const PlayerEntity stored = Stored();
    EXPECT_EQ(stored.PlayerSkinId, 4);
    EXPECT_EQ(stored.PlayerItemId, 9);
    EXPECT_EQ(stored.PlayerName, "Quill");
    EXPECT_FALSE(stored.IsTutorial);
}

}  // namespace
}  // namespace quill
