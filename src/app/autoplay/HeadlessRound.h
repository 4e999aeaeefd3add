#pragma once
// HeadlessRound: `quillrun --headless` plays rounds on the built-in test course without a
// window, at a fixed frame time of 1/30 s, and writes one report line per round.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "services/StageService.h"

namespace quill {

struct LaunchOptions;
class RoundScene;

struct HeadlessRoundSettings {
    uint64_t seed = 1;                  // the engine random's seed
    StartType side = StartType::Escape; // the player's side
    bool autoplay = true;               // the bot steers the player (else the player runs straight)
    int boxes = 60;                     // size of the test course
    int chasers = 3;                    // NPC slots of the line-up (the player takes one of its side)
    int escapers = 4;
    int limitTime = 45;                 // the round's length, seconds
};

// Builds the settings' course and line-up into a round scene that has not started yet.
void PlaceLineUp(RoundScene& scene, const HeadlessRoundSettings& settings);

// Plays one round to its result (or a safety limit of its length plus a minute) and returns
// its report line.
std::string PlayHeadlessRound(const HeadlessRoundSettings& settings);

// The program's headless mode: `--rounds N` rounds (1 when not given), alternating the
// player's side starting with escaping, seeds from `--seed S` on; reports to `--report`
// (a file, appended, or "-" for the standard output, the default). Returns the exit status.
int RunHeadlessRounds(const LaunchOptions& options);

}  // namespace quill
