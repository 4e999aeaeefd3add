#pragma once
// GimmickPanel: what the two panels of the gimmick popup share — the shown gimmick's icon, name
// and description, the season text "Unlock For Season {n}", the unlock button that asks for a
// rewarded video, the complete button and the coming-soon text. NextGimmickPanel and
// AfterNextGimmickPanel derive from it.
//
//   ShowGimmick       the icon of the gimmick (turning and bobbing, AnimateGimmickUI), its texts
//   SetSeasonText     "Unlock For Season {n}"
//   BindUnlockVideo   the unlock button: a rewarded video (`rewardType` reported when it is
//                     about to show); `onUnlocked` runs on success only, once. A video that fails
//                     or is cancelled unlocks nothing and the button stays.

#include <cstdint>
#include <functional>
#include <string>

#include "master/entities/ParkourGimmickEntity.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace quill {

class GimmickPanel : public Component {
public:
    Ref<Text> seasonText_;
    Ref<Text> gimmickName_;
    Ref<Text> gimmickDesc_;
    Ref<Button> unlockButton_;
    Ref<Text> comingSoonText_;
    Ref<Button> completeButton_;
    Ref<SceneObject> icons_;                     // parent of the icons, one per gimmick

    const std::string& ShownGimmickName() const { return shownGimmick_; }
    bool IsComingSoon() const;
    bool IsComplete() const;                     // the complete button is shown

    void RemapReferences(const RefMap& map) override;

protected:
    void ShowGimmick(const ParkourGimmickEntity& gimmick, bool isNext);
    void SetSeasonText(int32_t season);
    void BindUnlockVideo(RewardType rewardType, std::function<void()> onUnlocked);
    static void SetShown(const Component* part, bool shown);

private:
    std::string shownGimmick_;
};

}  // namespace quill
