#pragma once
// HomeStart: the rules both home panels share — starting a round (with the start interstitial
// when its A/B flag asks for one), the shop hint on the skin button, the player-name field and
// the skin button.
//
//   StartRound        the start routine behind a start button, after the start interstitial
//   ShowShopHint      the hint is on with enough coins and skins left to own
//   BindNameField     placeholder = the player's name; the end of an edit stores the new one
//   BindSkinButton    medium vibration, then the scene "Skin"

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace quill {

enum class StartType;

struct HomeStartOptions {
    bool isNewHome = false;      // the new home sends the start interstitial's event and
                                 // skips the ad when the chase offer is due
    int32_t orderId = 0;         // the round's stage-order id (the interstitial's event)
};

// Runs `startRoutine` (which writes the start type, hides the panel and calls the start action)
// after an interstitial when IsShowInterstitialOnStart is on and the stage is not the first, at
// once otherwise (and when no ad can be shown).
void StartRound(const HomeStartOptions& options, std::function<void()> startRoutine);
// The common tail of a start routine: StartType, HAS start event, then the start action.
void RunStart(StartType type, const std::function<void()>& startAction);
void ShowShopHint(const Ref<SceneObject>& notiIcon);
void BindNameField(const Ref<InputField>& field);
void BindSkinButton(const Ref<Button>& button, const Component& owner);

}  // namespace quill
