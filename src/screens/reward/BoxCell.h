#pragma once
// BoxCell: one of the nine boxes of the treasure box popup, and KeyCell, one of its three keys.
//
//   BoxCell::Init(coin, onClick, skin)  the box's prize (coins, or the skin when coin is 0);
//                idles with a wobble ("BoxWait@Roop") after a random wait of up to 1 s
//   opening      the first click only: a skin prize is granted and equipped (normal skins as
//                the skin, item skins as the item), "BoxOpen" plays, the coins are credited
//                (PlayerService::AddCoin, saved), then onClick
//   SetInteractableBtn / PlayBoxWaitAnimation / IsOpened
//   KeyCell      ShowOnKey / HideOnKey: its lit key image on or off
//
// The cell's object carries the animator (states "Idle", "BoxWait@Roop", "BoxOpen"); BoxMotion
// turns its state into the box's look (a wobble, the lid flying off, the prize growing in).

#include <cstdint>
#include <functional>

#include "master/entities/SkinEntity.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/BaseAnimator.h"

namespace quill {

class BoxCell final : public BaseAnimator {
    QUILL_COMPONENT(BoxCell)
public:
    static constexpr const char* kWaitState = "BoxWait@Roop";
    static constexpr const char* kOpenState = "BoxOpen";
    static constexpr float kLongestIdleDelay = 1.0f;

    // ---- Parts -----------------------------------------------------------------------------
    Ref<Button> btn_;
    Ref<Text> coin_;                             // the coin prize's amount
    Ref<SceneObject> skinItem_, coinItem_;       // the prize shown when the box opens
    Ref<Image> skinImage_;                       // the skin prize's thumbnail

    void Init(int32_t coin, std::function<void()> onClick, const SkinEntity* skin);
    void SetInteractableBtn(bool enable);
    Routine PlayBoxWaitAnimation();

    bool IsOpened() const { return isClick_; }
    int32_t Coin() const { return prize_; }
    bool HoldsSkin() const { return hasSkin_ && prize_ == 0; }

    void RemapReferences(const RefMap& map) override;

private:
    void Open();

    bool isClick_ = false;
    int32_t prize_ = 0;
    bool hasSkin_ = false;
    int32_t skinId_ = 0;
    SkinType skinType_ = SkinType::None;
    std::function<void()> onClick_;
};

class KeyCell final : public Component {
    QUILL_COMPONENT(KeyCell)
public:
    Ref<SceneObject> onKey_;                     // the lit key image

    void ShowOnKey();
    void HideOnKey();
    bool IsOn() const;

    void RemapReferences(const RefMap& map) override { map.Remap(onKey_); }
};

// The box's look from its animator's state: closed and still, wobbling, or open.
class BoxMotion final : public Component {
    QUILL_COMPONENT(BoxMotion)
public:
    Ref<Transform> box;                          // what wobbles
    Ref<Transform> lid;                          // what flies off
    Ref<Transform> prize;                        // what grows in when open

    void LateUpdate() override;
    void RemapReferences(const RefMap& map) override;
};

}  // namespace quill
