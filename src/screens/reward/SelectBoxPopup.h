#pragma once
// SelectBoxPopup: the treasure box, opened with three keys. Nine boxes hold the coin prizes of
// the "box_coin" table in a random order, and, when a skin is offered, one of them the skin in
// place of coins. Each key opens one box; when the keys are used up the retry and close buttons
// fade in; a rewarded video refills the keys, twice at most, so all nine boxes can be opened.
//
//   Init(skin)      prizes shuffled, the skin's box at a random place, the boxes set up, the
//                   retry button wired (RewardType::TreasureKey)
//   DecreaseKey     after each opened box: one key goes out; at 0 the boxes lock and _btnGroup
//                   fades in (without the retry button after the second refill)
//   ResetKey        three keys again, one refill counted
//   SetAllBoxCellInteractable
//   closeBtn_       the flow's way out (inside the button group)
//
// Faults mended: a table with fewer prizes than boxes leaves the boxes without a prize closed
// and locked (instead of reading past the list), and when no closed box is left with keys in
// hand the buttons come up at once, so the popup can always be left. A video that fails, is
// cancelled or never reports back refills nothing; one that reports after the popup is gone
// does nothing.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "master/entities/SkinEntity.h"
#include "screens/flow/FlowPopups.h"
#include "screens/reward/BoxCell.h"

namespace quill {

class SelectBoxPopup final : public RewardPopup {
    QUILL_COMPONENT(SelectBoxPopup)
public:
    static constexpr int kBoxCount = 9;
    static constexpr int kKeyCount = 3;
    static constexpr int kMostRetries = 2;
    static constexpr float kFadeSeconds = 0.3f;

    // ---- Parts -----------------------------------------------------------------------------
    std::array<Ref<BoxCell>, kBoxCount> boxCells_;
    std::array<Ref<KeyCell>, kKeyCount> keyCells_;
    Ref<Button> retryKeyBtn_;
    Ref<CanvasGroup> btnGroup_;                  // the retry and close buttons
    Ref<SceneObject> coinImage_;                 // header: coins only
    Ref<Image> skinImage_;                       // header: the skin on offer

    void InitReward(const SkinEntity* skin) override { Init(skin); }
    using BasePopup::Init;
    void Init(const SkinEntity* skin);
    void DecreaseKey();
    void SetAllBoxCellInteractable(bool enable);
    void ResetKey();

    int KeyCount() const { return keyCount_; }
    int RetryCount() const { return retryCount_; }
    int BoxCount() const { return boxCount_; }
    // The prizes in box order (0: the skin).
    const std::vector<int32_t>& Prizes() const { return prizes_; }

    void RemapReferences(const RefMap& map) override;

private:
    std::vector<int32_t> ShuffledPrizes() const;
    bool AnyClosedBox() const;
    void ShowButtons();
    void OnRetry();

    int keyCount_ = kKeyCount;
    int retryCount_ = 0;
    int boxCount_ = kBoxCount;
    std::vector<int32_t> prizes_;
    Tween groupFade_;
};

}  // namespace quill
