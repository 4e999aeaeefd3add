#pragma once
// FlowPopups: what the stage play flow asks of the popups its result sequence shows, and the
// plain stand-ins it shows while a popup's real resource is not there.
//
//   ResultPopup      base of the scene popups the flow activates (clear, game over, gimmick):
//                    the buttons the flow adds its click actions to, InitResult, ShowResult
//   RewardPopup      base of the managed popups it creates by Popup id (normal skin, item,
//                    treasure box): the get buttons, InitReward, ShowAnimation; the close button
//                    is BasePopup's (it hides the popup, and the flow ends the step on OnHide)
//   resources        kClearPopupResource ... (scene popups); the managed ones are the Popup paths
//   coins            RoundCoins, ClearBaseCoins: the round's coins and the clear popup's base payout
//   stand-ins        RegisterFlowStandIns: a small popup for every resource path still empty
//
// A popup's own actions on these buttons run first (they were added first); the flow's follow.

#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "screens/BasePopup.h"

namespace quill {

class AssetRegistry;
struct SkinEntity;
struct StageOrderEntity;

inline constexpr const char* kClearPopupResource = "Prefabs/InGame/ClearPopup";
inline constexpr const char* kGameOverPopupResource = "Prefabs/InGame/GameOverPopup";
inline constexpr const char* kGimmickPopupResource = "Prefabs/InGame/GimmickPopup";

class ResultPopup : public BasePopup {
public:
    Ref<Button> nextBtn_;          // classic clear / game over: next; gimmick popup: its next button
    Ref<Button> newNextBtn_;       // new result layout, clear: next
    Ref<Button> newPlayAgainBtn_;  // new result layout: play again (clear) / retry (game over)
    Ref<Button> newSkipLevelBtn_;  // new result layout, game over: skip level (the flow runs the video)

    // Right after the flow activates the popup (the gimmick popup ignores the order).
    virtual void InitResult(const StageOrderEntity& order) {}
    // After InitResult: the popup's own show (the late next button and the like).
    virtual void ShowResult() {}

    void RemapReferences(const RefMap& map) override;
};

class RewardPopup : public BasePopup {
public:
    Ref<Button> getBtn_;           // take it for a rewarded video (the flow runs the video)
    Ref<Button> freeGetBtn_;       // normal skin: take it for free; may be empty

    // After Create; `skin` may be null (the treasure box without a skin).
    virtual void InitReward(const SkinEntity* skin) {}
    // The reveal after a grant; runs `done` once when it ends.
    virtual void ShowAnimation(std::function<void()> done) {
        if (done) done();
    }

    void RemapReferences(const RefMap& map) override;
};

// The coins the running round's model counted (0 without a round).
int32_t RoundCoins();
// The clear popup's base payout: coins times the income rate of the player's level (with the
// A/B flag IsEnhance and a row for the level), truncated.
int32_t ClearBaseCoins(int32_t coins);

// Registers a stand-in for each of the six popup resources the flow shows that has no template
// yet (a real popup registered earlier or later under the same path is the one used).
void RegisterFlowStandIns(AssetRegistry& registry);

}  // namespace quill
