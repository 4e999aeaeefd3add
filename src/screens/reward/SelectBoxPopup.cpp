/*
 * Runs a round of treasure boxes played with keys. Init deals the shuffled prizes to the boxes and
 * gives each a callback into DecreaseKey, so control returns here once a box has been opened. The
 * key count and the opened state of the boxes decide when ShowButtons locks the boxes and fades
 * the button group in. OnRetry leads back into play by refilling the keys and fading the group
 * out. The length of prizes_ decides which boxes take part, so it must be settled before boxes are
 * set up or unlocked.
 */
#include "screens/reward/SelectBoxPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/ResourcesData.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "master/MasterData.h"
#include "master/VelDataManagerModel.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace quill {

// Pairs each coin with a random key and sorts by that key alone, which shuffles the list; equal
// keys keep their table order. Without master data the list is empty.
std::vector<int32_t> SelectBoxPopup::ShuffledPrizes() const {
    std::vector<std::pair<float, int32_t>> keyed;
    if (const VelDataManagerModel* master = CurrentMasterData()) {
        for (const BoxCoinEntity& row : master->BoxCoinList) keyed.emplace_back(Random::Value(), row.Coin);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> prizes;
    for (const auto& [key, coin] : keyed) prizes.push_back(coin);
    return prizes;
}

void SelectBoxPopup::Init(const SkinEntity* skin) {
    BasePopup::Init();
    prizes_ = ShuffledPrizes();
    if (skin != nullptr) {
        const int at = Random::Range(0, kBoxCount);
        // The index is capped at the list's length: with 4 coins and a draw of 7, the skin goes in
        // at 4, the end.
        prizes_.insert(prizes_.begin() + std::min<size_t>(static_cast<size_t>(at), prizes_.size()), 0);
        if (Image* image = skinImage_.Get()) {
            image->Owner()->SetActive(true);
            if (SpriteRef thumb = VelResource::LoadSprite(std::string(ResourcesData::SkinThumbPath) + "/" + skin->Name))
                image->SetSprite(thumb);
        }
        if (SceneObject* coins = coinImage_.Get()) coins->SetActive(false);
    } else {
        if (Image* image = skinImage_.Get()) image->Owner()->SetActive(false);
        if (SceneObject* coins = coinImage_.Get()) coins->SetActive(true);
    }
    // Trimmed only after the skin is in: nine coins and the skin make ten entries, and the tenth
    // is dropped.
    if (prizes_.size() > static_cast<size_t>(kBoxCount)) prizes_.resize(kBoxCount);

    const Ref<SelectBoxPopup> self(this);
    for (int i = 0; i < kBoxCount; ++i) {
        BoxCell* cell = boxCells_[static_cast<size_t>(i)].Get();
        if (cell == nullptr) continue;
        if (static_cast<size_t>(i) >= prizes_.size()) {
            cell->SetInteractableBtn(false);           // no prize for this box
            continue;
        }
        cell->Init(prizes_[static_cast<size_t>(i)], [self] {
            if (SelectBoxPopup* popup = self.Get()) popup->DecreaseKey();
        }, skin);
    }
    if (Button* retry = retryKeyBtn_.Get()) {
        retry->OnClick().AddListener([self] {
            if (SelectBoxPopup* popup = self.Get()) popup->OnRetry();
        });
    }
    if (CanvasGroup* group = btnGroup_.Get()) {
        group->SetAlpha(0);
        group->Owner()->SetActive(false);
    }
    // With no coins and no skin there is nothing to open. This must follow the block above, which
    // would hide the buttons again.
    if (!AnyClosedBox()) ShowButtons();
}

// Keys go out from the last one: 3 becomes 2 and the key at index 2 is hidden, then those at 1 and
// 0. The clamp keeps the index in range if a call comes at 0. The check for the last box needs the
// cell to count as opened before it calls back.
void SelectBoxPopup::DecreaseKey() {
    keyCount_ = std::max(keyCount_ - 1, 0);
    if (KeyCell* key = keyCells_[static_cast<size_t>(keyCount_)].Get()) key->HideOnKey();
    if (keyCount_ == 0 || !AnyClosedBox()) ShowButtons();
}

void SelectBoxPopup::ShowButtons() {
    if (retryCount_ >= kMostRetries || !AnyClosedBox()) {
        if (Button* retry = retryKeyBtn_.Get()) {
            if (Transform* parent = retry->GetTransform()->Parent()) parent->Owner()->SetActive(false);
        }
    }
    SetAllBoxCellInteractable(false);
    CanvasGroup* group = btnGroup_.Get();
    if (group == nullptr) return;
    group->Owner()->SetActive(true);
    // A fade-out from OnRetry may still be running; left alive, it would switch the group off when
    // it completes.
    groupFade_.Kill();
    groupFade_ = Tweens::Fade(*group, 1.0f, kFadeSeconds);
}

void SelectBoxPopup::OnRetry() {
    const Ref<SelectBoxPopup> self(this);
    Service::Ad().ShowRewardVideoAd(
        [self] {
            SelectBoxPopup* popup = self.Get();
            // A second report that arrives when the keys are already refilled stops here, so it
            // does not use up another retry.
            if (popup == nullptr || popup->IsHiding() || popup->keyCount_ > 0) return;
            popup->ResetKey();
            popup->SetAllBoxCellInteractable(true);
            CanvasGroup* group = popup->btnGroup_.Get();
            if (group == nullptr) return;
            popup->groupFade_.Kill();
            const Ref<CanvasGroup> fading(group);
            popup->groupFade_ = Tweens::Fade(*group, 0.0f, kFadeSeconds).OnComplete([fading] {
                if (CanvasGroup* g = fading.Get()) g->Owner()->SetActive(false);
            });
        },
        nullptr, [] { Service::Analytics().SendRewardType(RewardType::TreasureKey); });
}

void SelectBoxPopup::ResetKey() {
    keyCount_ = kKeyCount;
    retryCount_ += 1;
    for (const Ref<KeyCell>& key : keyCells_)
        if (KeyCell* k = key.Get()) k->ShowOnKey();
}

void SelectBoxPopup::SetAllBoxCellInteractable(bool enable) {
    // Boxes beyond the end of prizes_ stay locked even when the others are enabled.
    for (size_t i = 0; i < boxCells_.size(); ++i)
        if (BoxCell* cell = boxCells_[i].Get()) cell->SetInteractableBtn(enable && i < prizes_.size());
}

bool SelectBoxPopup::AnyClosedBox() const {
    for (size_t i = 0; i < boxCells_.size() && i < prizes_.size(); ++i) {
        const BoxCell* cell = boxCells_[i].Get();
        // A missing cell does not count as closed, so it cannot hold the buttons back.
        if (cell != nullptr && !cell->IsOpened()) return true;
    }
    return false;
}

void SelectBoxPopup::RemapReferences(const RefMap& map) {
    RewardPopup::RemapReferences(map);
    for (Ref<BoxCell>& cell : boxCells_) map.Remap(cell);
    for (Ref<KeyCell>& key : keyCells_) map.Remap(key);
    map.Remap(retryKeyBtn_);
    map.Remap(btnGroup_);
    map.Remap(coinImage_);
    map.Remap(skinImage_);
}

}  // namespace quill
