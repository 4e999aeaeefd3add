#pragma once
// ShownRound: an arena round built to be watched, where the player steers with the on-screen
// joystick (a mouse drag) unless the autoplay bot plays. The same course and line-up as the
// headless arena rounds (ArenaRound), with the stage's cameras and wall fading around it. It
// reports when its result has been shown for two seconds, so the window can start the next round.

#include <cstdint>
#include <memory>

#include "app/autoplay/HeadlessRound.h"

namespace quill {

class NpcAutopilot;
class RoundReport;

class ShownRound {
public:
    static constexpr double ResultHoldSeconds = 2.0;   // the result stays on screen this long

    // Builds the round in the current world and starts it.
    explicit ShownRound(const HeadlessRoundSettings& settings);
    ~ShownRound();
    ShownRound(const ShownRound&) = delete;
    ShownRound& operator=(const ShownRound&) = delete;

    // True once the result has been on screen for ResultHoldSeconds of game time.
    bool Over() const;
    RoundSetup& Round() { return arena_->round; }

private:
    std::unique_ptr<ArenaRound> arena_;
    std::unique_ptr<RoundReport> report_;
    std::unique_ptr<NpcAutopilot> autopilot_;
    mutable double resultAt_ = -1;
};

}  // namespace quill
