/*
 * Fills the panel of the gimmick after the next one in one of three states: coming soon, just
 * completed, or on offer with an unlock video. Init picks the state from the entity and
 * isComplete, and the video's success moves the offer on to the complete state.
 */
#include "screens/gimmick/AfterNextGimmickPanel.h"

#include "common/Service.h"
#include "platform/core/SceneObject.h"
#include "services/GimmickService.h"

namespace quill {

void AfterNextGimmickPanel::Init(const ParkourGimmickEntity* gimmickEntity, int32_t unlockSeasonNum,
                                 std::function<void()> onComplete, bool isComplete) {
    SetShown(comingSoonText_.Get(), false);
    SetShown(completeButton_.Get(), false);
    if (gimmickEntity == nullptr && !isComplete) {
        DisplayComingSoon();
        return;
    }
    const ParkourGimmickEntity* shown =
        isComplete ? Service::Gimmick().GetGimmickEntity(Service::Gimmick().GetSchedule().NextGimmickId) : gimmickEntity;
    if (shown == nullptr) {
        DisplayComingSoon();
        return;
    }
    ShowGimmick(*shown, false);
    // The caller passes the after-next season, but a completed panel shows the gimmick that is now
    // next, one season earlier: 5 is shown as 4.
    SetSeasonText(isComplete ? unlockSeasonNum - 1 : unlockSeasonNum);
    if (isComplete) {
        SetShown(unlockButton_.Get(), false);
        return;
    }
    SetShown(unlockButton_.Get(), true);
    const Ref<AfterNextGimmickPanel> self(this);
    BindUnlockVideo(RewardType::AfterNextGimmick, [self, onComplete] {
        // The service is updated before onComplete runs, because the popup's refresh rebuilds its
        // panel from the service's schedule.
        Service::Gimmick().UnlockAfterNextGimmick();
        if (AfterNextGimmickPanel* panel = self.Get()) panel->DisplayComplete();
        if (onComplete) onComplete();
    });
}

void AfterNextGimmickPanel::DisplayComplete() {
    SetShown(unlockButton_.Get(), false);
    SetShown(completeButton_.Get(), true);
}

void AfterNextGimmickPanel::DisplayComingSoon() {
    SetShown(gimmickName_.Get(), false);
    SetShown(gimmickDesc_.Get(), false);
    SetShown(unlockButton_.Get(), false);
    SetShown(seasonText_.Get(), false);
    SetShown(comingSoonText_.Get(), true);
}

}  // namespace quill
