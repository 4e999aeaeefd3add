#pragma once
// GameBot: answers the screens around the round as a player would, by tapping their buttons
// (ButtonTap): the start button of the home screen, the result popups, the reward popups and
// the interstitial escape button. It never calls the game directly.
//
// Its choices follow a stated policy, drawn from its own generator seeded with the round's seed
// (the engine random of the round is left alone, so the round replays as without it):
//   home        the enhancement offers it can pay for are bought first (new home); then the
//               chase start when asked to chase and it is open, else the escape start
//   clear       next; on the new result layout play-again with probability kPlayAgain
//   game over   next; on the new layout the skip-level video with probability kWatchVideo,
//               else play again (a video that brings nothing is followed by play again)
//   rewards     a free skin is always taken; a skin or item for a video with probability
//               kWatchVideo, else closed; a popup still open after the video is closed
//   boxes       every other button of a reward popup (the boxes) is tapped before close
//
// One tap per kTapSeconds of real time, and a popup is looked at for kTapSeconds after it
// appears before it is tapped, so its show animation is over; a new home screen is looked at
// for kHomeSeconds before the first tap.

#include <cstdint>
#include <map>
#include <random>

#include "platform/core/Component.h"

namespace quill {

class Button;
class RewardPopup;

class GameBot final : public Component {
    QUILL_COMPONENT(GameBot)
public:
    static constexpr int kFinger = 7;
    static constexpr double kTapSeconds = 0.8;
    static constexpr double kHomeSeconds = 1.5;
    static constexpr double kPlayAgain = 0.1;
    static constexpr double kWatchVideo = 0.5;

    bool chase = false;                  // start as the chaser where the home screen allows it

    void Seed(uint64_t seed) { random_.seed(seed); }
    void Start() override;
    void Update() override;

private:
    bool AnswerHome();
    bool AnswerResult();
    bool AnswerReward();
    bool Chance(double p);
    bool Tap(Button* button);

    std::mt19937_64 random_{1};
    double nextTap_ = 0;
    struct Seen {
        double since = 0;                // real time it was first seen
        int looks = 0;                   // answers given to it
    };
    // 0 while the popup has not been on screen for kTapSeconds; then the number of this look
    // at it (1 for the first answer, 2 for the next, ...).
    int Look(const Component& popup);

    std::map<uint64_t, Seen> seen_;      // each popup by its object's id
};

}  // namespace quill
