#pragma once
// RoundSounds: the round's own sounds and music — a beep for each of 3-2-1, the whistle when
// the characters may run, the round's music loop while it runs, a coin sound for each coin the
// player takes, and the clear or game-over sting at the end (the music stops for it). It listens
// to the round's model and changes nothing in it. Added by the round controller when its model
// exists; the music of the home screen is the stage flow's.

#include <memory>

#include "platform/core/Component.h"

namespace quill {

class InGameModel;

class RoundSounds final : public Component {
    QUILL_COMPONENT(RoundSounds)
public:
    static constexpr int CountdownBeeps = 3;         // 3, 2, 1 a second apart

    void Init(std::shared_ptr<InGameModel> model);

private:
    std::shared_ptr<InGameModel> model_;
};

}  // namespace quill
