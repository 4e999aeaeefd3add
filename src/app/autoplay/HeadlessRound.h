#pragma once
// HeadlessRound: rounds on the built-in arena, without a window, at the game's frame time, one
// report line per round: the arena balance (RoundBalance) over a boot-less game, the round built
// by RoundSetup on the arena course, the NPCs steered by the NPC autopilot and the player by the
// autoplay bot. (`quillrun --headless` plays the booted game's stages instead.)
//
//   ArenaRound           the game and the round of the settings, built and not yet started
//   PlayHeadlessRound    one round to its result, its report line

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/autoplay/BootlessGame.h"
#include "services/StageService.h"
#include "world/setup/RoundSetup.h"

namespace quill {

struct HeadlessRoundSettings {
    uint64_t seed = 1;                  // the engine random's seed
    StartType side = StartType::Escape; // the player's side
    bool autoplay = true;               // the bot steers the player (else the player runs straight)
    int boxes = 60;                     // size of the test course
    int chasers = 3;                    // NPC slots of the line-up (the player takes one of its side)
    int escapers = 4;
    int limitTime = 45;                 // the round's length, seconds
};

// The arena round of the settings in the current world: the game's services over the arena
// balance with the settings' line-up, and the round on an arena of `boxes` boxes (not started).
struct ArenaRound {
    explicit ArenaRound(const HeadlessRoundSettings& settings);

    BootlessGame game;
    RoundSetup round;
};

// Plays one round to its result (or a safety limit of its length plus a minute) and returns
// its report line.
std::string PlayHeadlessRound(const HeadlessRoundSettings& settings);

}  // namespace quill
