/*
 * Turns the experiment rows into plain bool flags. The constructor loads the rows into a keyword
 * table, then copies each known keyword into its own member, which the getters return without
 * another lookup. The chase popup rule combines one flag with an interval parameter and the stage
 * number, asked for afresh on each call.
 */
#include "services/ABTestService.h"

#include "master/ParameterService.h"

namespace quill {

ABTestService::ABTestService(const std::vector<ABTestEntity>& abTests, const ParameterService& parameters,
                             std::function<int32_t()> currentStageNum)
    : chaseAppealInterval_(TruncateParam(parameters.GetParam("chase_appeal_interval"))),
      currentStageNum_(std::move(currentStageNum)) {
    CacheMasterData(abTests);
    ReadFlags();
}

// Starts from an empty table, so keywords of an earlier load do not survive. Calling it later
// changes IsDuringABTest but not the getters, because only the constructor runs ReadFlags.
void ABTestService::CacheMasterData(const std::vector<ABTestEntity>& abTests) {
    ParameterDict = {};
    for (const ABTestEntity& abTest : abTests) ParameterDict.insert_or_assign(abTest.Keyword, abTest.IsTest);
}

bool ABTestService::IsDuringABTest(std::string_view key) const {
    const auto it = ParameterDict.find(key);
    return it != ParameterDict.end() && it->second;
}

void ABTestService::ReadFlags() {
    isPlayerCanStop_ = IsDuringABTest("test_player_can_stop");
    isDoctorDontParkour_ = IsDuringABTest("test_doctor_dont_parkour");
    isChaseCircleActive_ = IsDuringABTest("test_is_chase_circle_active");
    isDirectItemSpawn_ = IsDuringABTest("test_is_direct_item_spawn");
    isChaseGetCoin_ = IsDuringABTest("test_can_chase_get_coin");
    isLockChase_ = IsDuringABTest("test_lock_chase");
    isNewResultUI_ = IsDuringABTest("test_new_result_ui");
    isHalfTime_ = IsDuringABTest("test_half_time");
    isHideCoin_ = IsDuringABTest("test_hide_coin");
    isShowInterstitialOnStart_ = IsDuringABTest("test_interstitial_on_start");
    isNewHomeUI_ = IsDuringABTest("test_new_home_ui");
    isEnhance_ = IsDuringABTest("test_enhance");
    isSelectSkill_ = IsDuringABTest("test_select_skill");
    isInterstitialTimer_ = IsDuringABTest("test_interstitial_timer");
    isHomeStageText_ = IsDuringABTest("test_home_stage_text");
}

bool ABTestService::IsShowChasePopup() const {
    if (!isNewHomeUI_) return false;
    // A remainder by 0 is the stage number itself: never due. (Computed apart so that an
    // interval of 0 never divides.)
    if (chaseAppealInterval_ == 0 || !currentStageNum_) return false;
    // With an interval of 5, stages 5 and 10 are due and 7 is not.
    return currentStageNum_() % chaseAppealInterval_ == 0;
}

}  // namespace quill
