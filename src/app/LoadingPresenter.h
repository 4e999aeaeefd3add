#pragma once
// LoadingPresenter: the presenter of the scene "Loading". It runs the whole start-up as one
// routine (LoadingAppAsync) while a progress bar creeps up on its own (AnimateProgressBar):
//
//   1 the game manager's settings          8 reminders cleared, notifications subscribed
//   2 the terms popup (data-protection     9 first launch: the default skin and item
//     zones, terms not yet accepted)      10 first launch: the default gimmicks
//   3 the tracking-consent step           11 the data-sharing popup (zones)
//   4 analytics, then the master data      12 on stage 1: the default key count
//     (a failure: the offline popup)      13 enhancement levels 0 -> 1
//   5 a forced update: its popup          14 the bar to 1, then the scene "InGame"
//   6 GameStartedAt = now                     (or "Creative" in creative mode)
//   7 analytics environment, ads, app-start count, attribution
//
// The offline and forced-update popups end the boot: they stay on screen for good. What the
// boot came to is kept in a BootStatus that outlives the scene, for the program and for tests.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Slider.h"

namespace quill {

// What a boot has come to.
struct BootStatus {
    enum class State {
        Running,                                 // not yet at its end
        Finished,                                // the game scene was asked for
        Blocked,                                 // a blocking popup (offline, forced update) is up
        Failed,                                  // it stopped at its first step
    };
    State state = State::Running;
    std::string title;                           // Blocked: the popup's title and text
    std::string text;
    std::string error;                           // Failed: why
    std::string nextScene;                       // Finished: "InGame" or "Creative"
    int step = 0;                                // the last step of the boot begun
};

class LoadingPresenter : public Component {
    QUILL_COMPONENT(LoadingPresenter)
public:
    static constexpr float kBarStep = 0.1f;
    static constexpr float kBarHold = 0.9f;      // the bar waits here for the end of the boot
    static constexpr float kShortestStepWait = 0.45f;
    static constexpr float kLongestStepWait = 0.9f;

    Ref<Slider> progressBar_;                    // 0 to 1
    BootStatus* status = nullptr;                // where the outcome goes (may be empty)

    void Start() override;

    // ---- The boot -------------------------------------------------------------------------
    Routine LoadingAppAsync();
    Routine AnimateProgressBar();
    Routine ShowConfirmationOfTermsPopup();
    Routine ShowOfflinePopup();
    Routine ShowForceUpdateAppPopup();
    Routine ShowGDPRConfigPopup();
    void SetTenjin();
    void SetDefaultPowerEnhanceLevel();
    void SetDefaultIncomeEnhanceLevel();

private:
    void Reached(int step);
    void Block(const std::string& title, const std::string& text);
    void GiveFirstLaunchSkins();
    void GiveFirstLaunchGimmicks();
    std::function<void()> OfflineAction();       // the master load's failure action
    // A popup answer: runs `first`, then sets `flag` of this presenter.
    std::function<void()> Answer(bool LoadingPresenter::*flag, std::function<void()> first);

    bool termsAccepted_ = false;                 // the terms popup's yes was pressed
    bool sharingDecided_ = false;                // the data-sharing popup's yes was pressed
    bool loadFailed_ = false;                    // the master load called its failure action
    bool termsAcceptedThisBoot_ = false;         // the terms popup was answered in this boot
    bool barRunning_ = false;
    RandomStream barSteps_;              // the bar's step waits (the boot's own stream)
};

}  // namespace quill
