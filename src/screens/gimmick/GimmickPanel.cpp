/*
 * Holds the display and unlock logic shared by the gimmick panels. A derived panel shows a
 * gimmick, sets its season and binds the unlock button; the reward of the video then runs the
 * derived panel's callback. Missing parts are skipped, so a panel may lack some of them.
 */
#include "screens/gimmick/GimmickPanel.h"

#include "common/Service.h"
#include "monetization/AdService.h"
#include "platform/core/SceneObject.h"
#include "screens/AnimateGimmickUI.h"
#include "screens/gimmick/GimmickIcons.h"

namespace quill {

void GimmickPanel::SetShown(const Component* part, bool shown) {
    if (part != nullptr) part->Owner()->SetActive(shown);
}

bool GimmickPanel::IsComingSoon() const {
    // The state is read from the visible text itself, so there is no separate flag to keep in step
    // with it; IsComplete does the same with its button.
    const Text* text = comingSoonText_.Get();
    return text != nullptr && text->Owner()->ActiveSelf();
}

bool GimmickPanel::IsComplete() const {
    const Button* button = completeButton_.Get();
    return button != nullptr && button->Owner()->ActiveSelf();
}

void GimmickPanel::ShowGimmick(const ParkourGimmickEntity& gimmick, bool isNext) {
    shownGimmick_ = gimmick.GimmickName;
    if (SceneObject* parent = icons_.Get()) {
        if (SceneObject* icon = ShowGimmickIcon(*parent, gimmick.GimmickName)) {
            // An existing motion component is reused, so showing the same icon again restarts it
            // and does not stack a second one.
            AnimateGimmickUI* motion = icon->GetComponent<AnimateGimmickUI>();
            if (motion == nullptr) motion = icon->AddComponent<AnimateGimmickUI>();
            motion->Init(isNext);
        }
    }
    if (Text* name = gimmickName_.Get()) name->SetText(gimmick.DisplayGimmickName);
    if (Text* desc = gimmickDesc_.Get()) desc->SetText(gimmick.DisplayGimmickDesc);
}

void GimmickPanel::SetSeasonText(int32_t season) {
    if (Text* text = seasonText_.Get()) text->SetText("Unlock For Season " + std::to_string(season));
}

void GimmickPanel::BindUnlockVideo(RewardType rewardType, std::function<void()> onUnlocked) {
    Button* button = unlockButton_.Get();
    if (button == nullptr) return;
    // Binding again replaces the old handler; otherwise one click would ask for two videos.
    button->OnClick().RemoveAllListeners();
    const Ref<GimmickPanel> self(this);
    // The flag is shared by all clicks of this binding, so two videos started from it still unlock
    // once. A new binding starts with a fresh flag.
    auto unlocked = std::make_shared<bool>(false);
    button->OnClick().AddListener([self, rewardType, onUnlocked, unlocked] {
        Service::Ad().ShowRewardVideoAd(
            [self, onUnlocked, unlocked] {
                if (*unlocked || !self) return;  // once, and never into a panel that is gone
                *unlocked = true;
                if (onUnlocked) onUnlocked();
            },
            nullptr, [rewardType] { Service::Analytics().SendRewardType(rewardType); });
    });
}

void GimmickPanel::RemapReferences(const RefMap& map) {
    map.Remap(seasonText_);
    map.Remap(gimmickName_);
    map.Remap(gimmickDesc_);
    map.Remap(unlockButton_);
    map.Remap(comingSoonText_);
    map.Remap(completeButton_);
    map.Remap(icons_);
}

}  // namespace quill
