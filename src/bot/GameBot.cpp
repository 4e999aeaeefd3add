/*
 * Makes one pass over the screen per frame once nextTap_ has passed: escape button, reward popups,
 * result popups, then home, stopping at the first tap that lands. The answer methods return
 * whether they tapped, which is what ends the pass. Tap and Look both use the unscaled clock, one
 * to space out the taps and the other to age each popup, so neither depends on the game's time
 * scale.
 */
#include "bot/GameBot.h"

#include "bot/ButtonTap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "screens/flow/FlowPopups.h"
#include "screens/home/EnhancePanel.h"
#include "screens/home/HomePanel.h"
#include "screens/home/NewHomePanel.h"
#include "round/InGameView.h"

namespace quill {

// The first call only records the time, so a popup first seen at 10.0 gives 0 until 10.8. After
// that each call counts as a look even when no tap follows, so call it once per popup in a pass.
int GameBot::Look(const Component& popup) {
    const double now = World::Current().Clock().unscaledTime;
    const auto [entry, first] = seen_.try_emplace(popup.Owner()->Id(), Seen{now, 0});
    if (first || now < entry->second.since + kTapSeconds) return 0;
    return ++entry->second.looks;
}

// Compares a draw of 0 to 999 with p * 1000: 0.1 passes for 0 to 99, a p of 0 never passes and a p
// of 1 always does.
bool GameBot::Chance(double p) { return static_cast<double>(random_() % 1000) < p * 1000; }

bool GameBot::Tap(Button* button) {
    // Only a tap that lands starts the wait; a miss leaves nextTap_ alone, so the next frame tries
    // again.
    if (!IsTappable(button) || !TapButton(*button, kFinger)) return false;
    nextTap_ = World::Current().Clock().unscaledTime + kTapSeconds;
    return true;
}

void GameBot::Start() { nextTap_ = World::Current().Clock().unscaledTime + kHomeSeconds; }

void GameBot::Update() {
    if (World::Current().Clock().unscaledTime < nextTap_) return;
    // The escape button of an interstitial that never reports back comes first: it is on top.
    if (InGameView* round = World::Current().FindObjectOfType<InGameView>())
        if (round->IsEscapeButtonShown() && Tap(round->EscapeButton())) return;
    if (AnswerReward()) return;
    if (AnswerResult()) return;
    AnswerHome();
}

bool GameBot::AnswerHome() {
    World& world = World::Current();
    if (NewHomePanel* fresh = world.FindObjectOfType<NewHomePanel>()) {
        if (EnhancePanel* enhance = fresh->enhancePanel_.Get(); enhance != nullptr && enhance->Owner()->ActiveInHierarchy())
            for (EnhancePanel::Offer* offer : {&enhance->power_, &enhance->income_})
                // Only what coins pay for: the video offers are left for a person.
                if (SceneObject* gem = offer->gemImg.Get(); gem != nullptr && gem->ActiveSelf() && Tap(offer->button.Get()))
                    return true;
        return Tap(fresh->startBtn_.Get());
    }
    if (HomePanel* classic = world.FindObjectOfType<HomePanel>()) {
        if (chase && Tap(classic->chaseStartBtn_.Get())) return true;
        return Tap(classic->escapeStartBtn_.Get());
    }
    return false;
}

bool GameBot::AnswerResult() {
    for (ResultPopup* popup : World::Current().FindObjectsOfType<ResultPopup>()) {
        const int taps = Look(*popup);
        if (taps == 0) continue;
        // Tappable is tested before the draw, so an absent button uses up no random number. A draw
        // under 100 skips next and falls through towards play again.
        if (Tap(popup->nextBtn_.Get()) || (IsTappable(popup->newNextBtn_.Get()) && !Chance(kPlayAgain) && Tap(popup->newNextBtn_.Get())))
            return true;
        // Game over, new layout: the skip-level video once, by chance; else (and after it) play again.
        if (taps == 1 && IsTappable(popup->newSkipLevelBtn_.Get()) && Chance(kWatchVideo) && Tap(popup->newSkipLevelBtn_.Get()))
            return true;
        if (Tap(popup->newPlayAgainBtn_.Get())) return true;
    }
    return false;
}

bool GameBot::AnswerReward() {
    for (RewardPopup* popup : World::Current().FindObjectsOfType<RewardPopup>()) {
        if (popup->IsHiding()) continue;
        const int taps = Look(*popup);
        if (taps == 0) continue;
        if (Tap(popup->freeGetBtn_.Get())) return true;
        // Only the first look may draw for the video; otherwise a lost draw would be repeated on
        // later frames until it won.
        if (taps == 1 && IsTappable(popup->getBtn_.Get()) && Chance(kWatchVideo) && Tap(popup->getBtn_.Get())) return true;
        // The boxes (any other live button of the popup) before the close button.
        for (Button* button : popup->Owner()->GetComponentsInChildren<Button>())
            if (button != popup->closeBtn_.Get() && button != popup->getBtn_.Get() && button != popup->freeGetBtn_.Get() &&
                Tap(button))
                return true;
        if (Tap(popup->closeBtn_.Get())) return true;
    }
    return false;
}

}  // namespace quill
