#pragma once
// InGameRun: how the program runs the scene "InGame" — the stage play flow of the screens
// layer with the program's wishes on top: who steers the player and who answers the screens
// (a person, the autoplay bot, an input script), a chosen stage and side, the seed of each
// round, and the round report line written when each result sequence ends.
//
//   InGameRunSettings     the wishes (from the launch options)
//   RegisterInGameRun     registers the scene "InGame" with them
//   DrivePlayer / AnswerScreens   the bot layer's parts (bot/RoundDrivers installs them)
//
// Round n (0, 1, ...) seeds the engine random with seed + n when its scene is built, so the
// seed in its report replays it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quill {

struct InputScript;
class World;

struct InGameRunSettings {
    bool steerPlayer = false;                    // the autoplay bot steers the player
    std::shared_ptr<const InputScript> script;   // else this script steers it, when set
    bool answerScreens = false;                  // the bot taps the home start and the popups
    int stage = 0;                               // the stage-order row played (0: the player's)
    bool chase = false;                          // the bot starts as the chaser where it can
    std::function<void(const std::string& why)> fail;
    std::optional<uint64_t> firstSeed;
    std::function<void(const std::string& line)> report;   // each round's line, at its sequence's end
    // A scene the first load opens instead (--scene), e.g. "Skin"; emptied once used.
    std::shared_ptr<std::string> openFirst = std::make_shared<std::string>();
};

// Who steers the player once a round has started (the bot layer's; none: a person).
inline void (*DrivePlayer)(const InGameRunSettings& settings) = nullptr;
// Who answers the home screen and the popups in each load of the scene (none: a person). The
// seed is the round's.
inline void (*AnswerScreens)(const InGameRunSettings& settings, uint64_t seed) = nullptr;

void RegisterInGameRun(World& world, InGameRunSettings settings);

}  // namespace quill
