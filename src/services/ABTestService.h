#pragma once
// The fifteen experiment flags that switch features on or off, read from the "ab_test" rows of
// the master environment the player was given. Each flag is fixed when the service is built; a
// keyword missing from the table is off, so an empty table is the classic game.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "master/KeywordMap.h"
#include "master/entities/ABTestEntity.h"

namespace quill {

class ParameterService;

class ABTestService {
public:
    // currentStageNum gives the player's stage number (the player service) when asked.
    ABTestService(const std::vector<ABTestEntity>& abTests, const ParameterService& parameters,
                  std::function<int32_t()> currentStageNum);

    // Fills ParameterDict from the rows; a later row with the same keyword overwrites.
    void CacheMasterData(const std::vector<ABTestEntity>& abTests);
    // The value stored for a keyword; false when it is absent.
    bool IsDuringABTest(std::string_view key) const;
    // The new home screen offers the chase mode on stage numbers that are multiples of
    // truncate("chase_appeal_interval"); never with the classic home or an interval of 0.
    bool IsShowChasePopup() const;

    bool IsPlayerCanStop() const { return isPlayerCanStop_; }
    bool IsDoctorDontParkour() const { return isDoctorDontParkour_; }
    bool IsChaseCircleActive() const { return isChaseCircleActive_; }
    bool IsDirectItemSpawn() const { return isDirectItemSpawn_; }
    bool IsChaseGetCoin() const { return isChaseGetCoin_; }
    bool IsLockChase() const { return isLockChase_; }
    bool IsNewResultUI() const { return isNewResultUI_; }
    bool IsHalfTime() const { return isHalfTime_; }
    bool IsHideCoin() const { return isHideCoin_; }
    bool IsShowInterstitialOnStart() const { return isShowInterstitialOnStart_; }
    bool IsNewHomeUI() const { return isNewHomeUI_; }
    bool IsEnhance() const { return isEnhance_; }
    bool IsSelectSkill() const { return isSelectSkill_; }
    bool IsInterstitialTimer() const { return isInterstitialTimer_; }
    bool IsHomeStageText() const { return isHomeStageText_; }

private:
    void ReadFlags();

    KeywordMap<bool> ParameterDict;
    int32_t chaseAppealInterval_ = 0;
    std::function<int32_t()> currentStageNum_;

    bool isPlayerCanStop_ = false;
    bool isDoctorDontParkour_ = false;
    bool isChaseCircleActive_ = false;
    bool isDirectItemSpawn_ = false;
    bool isChaseGetCoin_ = false;
    bool isLockChase_ = false;
    bool isNewResultUI_ = false;
    bool isHalfTime_ = false;
    bool isHideCoin_ = false;
    bool isShowInterstitialOnStart_ = false;
    bool isNewHomeUI_ = false;
    bool isEnhance_ = false;
    bool isSelectSkill_ = false;
    bool isInterstitialTimer_ = false;
    bool isHomeStageText_ = false;
};

}  // namespace quill
