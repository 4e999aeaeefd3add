#pragma once
// ContentRound: one round of the default game, headless — a stage of the master data played on
// its course asset with its line-up, its NPC records and names, the gimmicks its season has
// unlocked, the character templates and the player's default skin, the NPCs steered by NPC
// control and the player by the autoplay bot. The balance check plays the content through it.
// The services are a BootlessGame over the stage's master tables and the round is built by
// RoundSetup, as the InGame scene builds it (without cameras: nobody watches); frames are the
// game's own headless frames and the engine random is seeded, so a round replays exactly.
//
//   GameContent::Read(folder, env)    the master lists of a content folder (an environment's
//                                     overlay applied), read as the game's load would
//   PlayContentRound(content, settings) plays one round to its result and says how it went

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "master/VelDataManagerModel.h"
#include "round/CharacterStateType.h"
#include "services/StageService.h"

namespace quill {

struct GameContent {
    VelDataManagerModel master;

    // Nothing (and why, in `error`) when a table of the folder cannot be read.
    static std::optional<GameContent> Read(const std::filesystem::path& folder, const std::string& env,
                                           std::string& error);
    const StageOrderEntity* Order(int32_t stageNumber) const;
    // The gimmicks a player owns on reaching a season: the default ones and those of the seasons
    // up to it.
    std::vector<ParkourGimmickEntity> GimmicksOwnedIn(int32_t season) const;
};

// Feet further than this above the ground count as in the air; a runner may be there this
// long (an NPC sees an edge on its fourth-frame ray, and running on top waits two frames before
// it jumps).
inline constexpr float kAirTolerance = 0.1f;
inline constexpr double kRunInAirLimit = 0.25;

struct ContentRoundSettings {
    int32_t stageNumber = 1;               // the stage-order row played
    StartType side = StartType::Escape;    // the player's side
    uint64_t seed = 1;
    bool autoplay = true;                  // the bot steers the player (else it runs straight on)
};

struct ContentRoundResult {
    std::string report;                    // the round's report line (JSON)
    bool finished = false;                 // "Clear" or "GameOver" came in time
    bool cleared = false;                  // "Clear"
    std::set<CharacterStateType> states;   // every state some character entered
    // The longest time a character spent in states meant to move it (running, jumping,
    // climbing, vaulting) without getting 0.5 further, s; and who, in what state, where.
    double longestStandStill = 0;
    std::string standStillAt;
    // The longest time a character ran (Normal, HigherNormal) with its feet more than
    // kAirTolerance above the ground under it, s; and who, where. Then every caught or finished
    // body that lay or stood that far above the ground at the result.
    double longestRunInAir = 0;
    std::string runInAirAt;
    std::vector<std::string> bodiesInAir;
    double playedSeconds = 0;              // game time from the start of the countdown to the result
    int32_t season = 0;                    // the stage's season (StageService::GetSeasonId); 0 unplayed
};

ContentRoundResult PlayContentRound(const GameContent& content, const ContentRoundSettings& settings);

}  // namespace quill
