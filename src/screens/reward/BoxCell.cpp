/*
 * Runs the boxes and keys of the treasure box popup. Init stores the prize, shows the matching
 * item and hooks up the button; a click leads to Open, which grants the prize and reports back
 * through the callback. BoxCell only plays animator states by name, and BoxMotion reads the
 * current state and poses the box from it. isClick_ ties the parts together: once set, the box
 * neither opens again nor returns to its wobble.
 */
#include "screens/reward/BoxCell.h"

#include <cmath>
#include <string>

#include "common/ResourcesData.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "screens/reward/PopupSound.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"

namespace quill {

// ---- BoxCell ------------------------------------------------------------------------------------

void BoxCell::Init(int32_t coin, std::function<void()> onClick, const SkinEntity* skin) {
    prize_ = coin;
    onClick_ = std::move(onClick);
    hasSkin_ = skin != nullptr;
    if (skin != nullptr) {
        skinId_ = skin->Id;
        skinType_ = skin->SkinType;
    }
    StartRoutine(*this, PlayBoxWaitAnimation());

    // HoldsSkin reads prize_ and hasSkin_, so both must be set by now. A skin passed along with a
    // coin amount other than 0 counts as a coin prize.
    const bool skinPrize = HoldsSkin();
    if (SceneObject* item = coinItem_.Get()) item->SetActive(!skinPrize);
    if (SceneObject* item = skinItem_.Get()) item->SetActive(skinPrize);
    if (Text* text = coin_.Get()) text->SetText(std::to_string(coin));
    if (skinPrize) {
        if (Image* image = skinImage_.Get()) {
            if (SpriteRef thumb = VelResource::LoadSprite(std::string(ResourcesData::SkinThumbPath) + "/" + skin->Name))
                image->SetSprite(thumb);
        }
    }
    if (Button* button = btn_.Get()) {
        // The listener holds a Ref instead of the bare pointer, so a click after the cell is gone
        // does nothing.
        const Ref<BoxCell> self(this);
        button->OnClick().AddListener([self] {
            if (BoxCell* cell = self.Get()) cell->Open();
        });
    }
}

Routine BoxCell::PlayBoxWaitAnimation() {
    co_await WaitForSeconds(Random::Range(0.0f, kLongestIdleDelay));
    // The box may have been opened during the delay; the wobble would then replace the opening
    // animation.
    if (!isClick_) Play(kWaitState);
}

void BoxCell::Open() {
    if (isClick_) return;
    if (HoldsSkin()) {
        Service::Skin().CreatePlayerSkin(skinId_);
        if (skinType_ == SkinType::Item) Service::Player().SetPlayerItemId(skinId_);
        if (skinType_ == SkinType::Normal) Service::Player().SetPlayerSkinId(skinId_);
    }
    // Set before the callback runs, so the callback already sees this box as opened and cannot
    // make it clickable again through SetInteractableBtn(true).
    isClick_ = true;
    SetInteractableBtn(false);
    Play(kOpenState);
    PopupSound::Play(PopupSound::Unlock);
    Service::Player().AddCoin(prize_);
    if (onClick_) onClick_();
}

void BoxCell::SetInteractableBtn(bool enable) {
    if (Button* button = btn_.Get()) button->SetInteractable(enable && !isClick_);
}

void BoxCell::RemapReferences(const RefMap& map) {
    BaseAnimator::RemapReferences(map);
    map.Remap(btn_);
    map.Remap(coin_);
    map.Remap(skinItem_);
    map.Remap(coinItem_);
    map.Remap(skinImage_);
}

// ---- KeyCell ------------------------------------------------------------------------------------

void KeyCell::ShowOnKey() {
    if (SceneObject* key = onKey_.Get()) key->SetActive(true);
}

void KeyCell::HideOnKey() {
    if (SceneObject* key = onKey_.Get()) key->SetActive(false);
}

bool KeyCell::IsOn() const {
    const SceneObject* key = onKey_.Get();
    return key != nullptr && key->ActiveSelf();
}

// ---- BoxMotion ----------------------------------------------------------------------------------

void BoxMotion::LateUpdate() {
    const Animator* animator = Owner()->GetComponent<Animator>();
    if (animator == nullptr) return;
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The time keeps counting past 1, hence the clamp for the opening below. The wobble swings
    // once per unit of time and reaches 6 degrees at t = 0.25.
    const float t = info.normalizedTime;
    const bool open = info.IsName(BoxCell::kOpenState);
    if (Transform* b = box.Get()) {
        const float wobble = info.IsName(BoxCell::kWaitState) ? 6.0f * std::sin(t * 2.0f * Mathf::PI) : 0.0f;
        b->SetLocalEulerAngles({0, 0, wobble});
    }
    const float opened = open ? Mathf::Clamp01(t) : 0.0f;
    if (Transform* l = lid.Get()) {
        l->SetLocalPosition({0, 30 + 60 * opened, 0});
        l->Owner()->SetActive(opened < 1.0f);
    }
    if (Transform* p = prize.Get()) {
        // Growth is fast at first and slows down: halfway through the opening the prize is at 0.75
        // of its size and the lid at height 60. While the box is closed the scale is 0, which
        // hides the prize.
        const float grown = 1 - (1 - opened) * (1 - opened);
        p->SetLocalScale({grown, grown, 1});
    }
}

void BoxMotion::RemapReferences(const RefMap& map) {
    map.Remap(box);
    map.Remap(lid);
    map.Remap(prize);
}

}  // namespace quill
