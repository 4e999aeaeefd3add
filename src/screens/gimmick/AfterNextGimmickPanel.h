#pragma once
// AfterNextGimmickPanel: the gimmick popup's panel of the gimmick after the next one — its icon,
// texts and season, and an early unlock for a rewarded video.
//
//   Init(gimmick, unlockSeasonNum, onComplete, isComplete)
//       no gimmick, not complete   coming soon
//       complete                   the gimmick that has just moved up to next (the player's
//                                  NextGimmickId; coming soon without one), its season shown
//                                  one less
//       the unlock button          rewarded video, then UnlockAfterNextGimmick, complete,
//                                  onComplete
//   DisplayComplete / DisplayComingSoon

#include <cstdint>
#include <functional>

#include "screens/gimmick/GimmickPanel.h"

namespace quill {

class AfterNextGimmickPanel final : public GimmickPanel {
    QUILL_COMPONENT(AfterNextGimmickPanel)
public:
    void Init(const ParkourGimmickEntity* gimmickEntity, int32_t unlockSeasonNum, std::function<void()> onComplete,
              bool isComplete);
    void DisplayComplete();
    void DisplayComingSoon();
};

}  // namespace quill
