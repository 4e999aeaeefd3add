#pragma once
// SkinRewardPopup: the popup that hands out a new skin — NormalSkinPopup (a normal skin, with
// a free path for the first one) and ItemPopup (an item skin). The flow wires their buttons
// (getBtn_ for a rewarded video, freeGetBtn_, closeBtn_) and grants the skin; the popup shows it
// and plays the reveal.
//
//   Init(skin)         the skin's name, and its figure on the stage of the popup: the figure
//                      of the skin's model "Prefabs/Skin/<Name>" in its colours, turning gently
//                      ("Idle"); its thumbnail "Sprites/Skin/<Name>" when there is one
//   ShowAnimation(cb)  the reveal: the figure jumps for joy ("Joy", normal skins only) and
//                      glows, and after 1.5 s cb runs
//
// The figure is drawn with the UI's flat shapes: the renderer has no render targets yet, so the
// popup does not show the turning 3D model through a camera.

#include <functional>
#include <string>

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "master/entities/SkinEntity.h"
#include "screens/flow/FlowPopups.h"

namespace quill {

class SkinRewardPopup : public RewardPopup {
public:
    static constexpr float kRevealSeconds = 1.5f;
    static constexpr float kTurnDegreesPerSecond = 40.0f;

    // ---- Parts -----------------------------------------------------------------------------
    Ref<Text> skinName_;
    Ref<Transform> figure_;                      // the figure that idles and jumps
    Ref<Image> body_, head_, accessory_;         // dressed in the skin's colours
    Ref<Image> thumbnail_;                       // the skin's picture, when it has one
    Ref<SceneObject> glow_;                      // the burst behind the figure on the reveal

    void InitReward(const SkinEntity* skin) override;
    void ShowAnimation(std::function<void()> done) override;
    void Update() override;

    bool IsRevealing() const { return revealing_; }
    const std::string& ShownState() const { return state_; }   // "Idle", "Joy" or ""

    void RemapReferences(const RefMap& map) override;

protected:
    // Normal skins idle and jump for joy; item skins only show and wait.
    virtual bool PlaysFigureStates() const = 0;

private:
    void DressFigure(const SkinEntity& skin);
    Routine Reveal(std::function<void()> done);

    bool revealing_ = false;
    std::string state_;
    float turn_ = 0;
    Tween jump_;
};

class NormalSkinPopup final : public SkinRewardPopup {
    QUILL_COMPONENT(NormalSkinPopup)
protected:
    bool PlaysFigureStates() const override { return true; }
};

class ItemPopup final : public SkinRewardPopup {
    QUILL_COMPONENT(ItemPopup)
protected:
    bool PlaysFigureStates() const override { return false; }
};

}  // namespace quill
