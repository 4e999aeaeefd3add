#pragma once
// SkinRewardPopup: the popup that hands out a new skin — NormalSkinPopup (a normal skin, with
// a free path for the first one) and ItemPopup (an item skin). The flow wires their buttons
// (getBtn_ for a rewarded video, freeGetBtn_, closeBtn_) and grants the skin; the popup shows it
// on its stage (SkinFigure) and plays the reveal.
//
//   InitReward(skin)   the skin's name and its figure; a normal skin idles ("Idle")
//   ShowAnimation(cb)  the reveal: a normal skin jumps for joy ("Joy"), an item only glows;
//                      after 1.5 s cb runs

#include <functional>

#include "master/entities/SkinEntity.h"
#include "platform/ui/Text.h"
#include "screens/flow/FlowPopups.h"
#include "screens/reward/SkinFigure.h"

namespace quill {

class SkinRewardPopup : public RewardPopup {
public:
    Ref<Text> skinName_;
    Ref<SkinFigure> figure_;

    void InitReward(const SkinEntity* skin) override;
    void ShowAnimation(std::function<void()> done) override;
    SkinFigure* Figure() const { return figure_.Get(); }

    void RemapReferences(const RefMap& map) override;

protected:
    // Normal skins idle and jump for joy; item skins only show and wait.
    virtual bool PlaysFigureStates() const = 0;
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
