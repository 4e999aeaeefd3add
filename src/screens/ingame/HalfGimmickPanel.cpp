/*
 * Fills one gimmick offer and turns a watched video into a gimmick on the course. Init keeps the
 * gimmick's name and the resume action; the button's reward callback calls Resume, which needs
 * both.
 */
#include "screens/ingame/HalfGimmickPanel.h"

#include "common/Service.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/SceneObject.h"
#include "screens/gimmick/GimmickIcons.h"
#include "services/PlayerService.h"
#include "world/StageItemManager.h"

namespace quill {
namespace {

void SetTextOf(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void HalfGimmickPanel::Init(const ParkourGimmickEntity* entity, ResumeAction onResume) {
    gimmickName_ = entity != nullptr ? entity->GimmickName : std::string();
    onResume_ = std::move(onResume);
    SetTextOf(gimmickNameText_, entity != nullptr ? entity->DisplayGimmickName : std::string());
    SetTextOf(gimmickDescText_, entity != nullptr ? entity->DisplayGimmickDesc : std::string());
    ShowGimmickIcon(*Owner(), gimmickName_);
    Button* button = unlockBtn_.Get();
    if (button == nullptr) return;
    // Init can run again on the same button, so the earlier listener goes first; otherwise one
    // press would ask for two videos.
    button->OnClick().RemoveAllListeners();
    button->Owner()->SetActive(entity != nullptr);
    if (entity == nullptr) return;
    const Ref<HalfGimmickPanel> self(this);
    // The name is copied so that the analytics callback does not depend on the panel still being
    // there.
    const std::string name = gimmickName_;
    button->OnClick().AddListener([self, name] {
        Service::Ad().ShowRewardVideoAd(
            [self] {
                if (HalfGimmickPanel* panel = self.Get()) panel->Resume();
            },
            nullptr,
            [name] { Service::Analytics().SendHalfTimeGimmickRewardEvent(Service::Player().CurrentStageNum(), name); });
    });
}

void HalfGimmickPanel::Resume() {
    // The break must end before the gimmick is placed. A false answer stops here, so a second
    // reward callback in the same break places no second gimmick.
    if (!onResume_ || !onResume_()) return;
    if (StageItemManager* items = StageItemManager::I()) items->ActivateHalfTimeGimmick(gimmickName_);
}

void HalfGimmickPanel::RemapReferences(const RefMap& map) {
    map.Remap(gimmickNameText_);
    map.Remap(gimmickDescText_);
    map.Remap(unlockBtn_);
}

}  // namespace quill
