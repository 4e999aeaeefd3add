#pragma once
// ChasePopup: the offer, before a round on the new home screen, to play it as the chaser for a
// rewarded video. A gauge on the reward button empties over "chase_reward_appeal_count_time"
// seconds; "chase_reward_appeal_wait_time" seconds later the offer goes on by itself.
//
//   Init         the gauge, the auto-continue, the buttons; NextAction gains its first step
//                (gauge and timer stopped, the popup hidden)
//   NextAction   run once, when the player goes on; the round appends its own continuation
//   Continue     going on without the video: the start interstitial first when the A/B flag
//                IsShowInterstitialOnStart is on and the stage number is not 1
//   the video    on success: StartType Chase, the player moves to the first chaser slot
//                (CharacterSpawner::ChangePlayerToChaseOnStart), then NextAction, no interstitial
//
// The offer can never hold the round: the auto-continue runs whatever the video does. While the
// offer's own video is on screen the countdown waits (the player is watching it, as a phone
// pauses the game under a video), at most "reward_video_ad_result_timeout" real seconds; a
// reward that arrives after the offer went on is ignored (no side switch once play begins).

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace quill {

class SceneObject;

class ChasePopup final : public Component {
    QUILL_COMPONENT(ChasePopup)
public:
    Ref<Button> nextBtn_;
    Ref<Button> rewardBtn_;
    Ref<Image> rewardBtnImg_;                    // the countdown gauge (a fill)
    std::vector<std::function<void()>> NextAction;

    void Init();
    void Continue();
    void Update() override;

    bool HasGoneOn() const { return goneOn_; }
    bool IsWaitingForVideo() const { return videoShown_; }
    void RemapReferences(const RefMap& map) override;

private:
    void RunNextAction();
    void AskForVideo();
    void OnVideoRewarded();

    float countTime_ = 0;       // d: seconds of the gauge
    float waitTime_ = 0;        // w: extra seconds before the offer goes on
    float gaugeFrom_ = 1;
    double elapsed_ = 0;        // game seconds the offer has counted
    double videoSeconds_ = 0;   // real seconds the offer's video has been up
    bool running_ = false;      // the countdown runs
    bool continuing_ = false;   // Continue has begun (its interstitial may be up)
    bool goneOn_ = false;       // NextAction has run
    bool videoShown_ = false;
};

// The popup's default look under `canvas`, hidden.
Ref<ChasePopup> BuildChasePopup(SceneObject& canvas);

}  // namespace quill
