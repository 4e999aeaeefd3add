#pragma once
// ShownRound: a round built to be watched — in the window, where the player steers with the
// on-screen joystick (a mouse drag) unless the bot plays, and for the screenshot command. The
// same course and line-up as the headless rounds, with the stage's cameras and wall fading
// around it. It reports when its result has been shown for two seconds, so the window can
// start the next round.

#include <cstdint>
#include <memory>

#include "app/autoplay/HeadlessRound.h"
#include "world/StageRig.h"

namespace quill {

class Autopilot;
class RoundReport;
class RoundScene;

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
    RoundScene& Scene() { return *scene_; }

private:
    std::unique_ptr<RoundScene> scene_;
    std::unique_ptr<RoundReport> report_;
    std::unique_ptr<Autopilot> autopilot_;
    StageRig rig_;
    mutable double resultAt_ = -1;
};

}  // namespace quill
