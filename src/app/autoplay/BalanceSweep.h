#pragma once
// BalanceSweep: the balance workbench's rounds — every stage of the stage-order table played as
// escaper and as chaser over seeds 1..N (the season's gimmicks owned, as ContentRound plays it),
// optionally over a grid of parameter overrides. Each round is one JSON line of a results file:
// the round report plus "side", "season", "params" and "key", the round's name in the sweep.
// A sweep is resumable (rounds whose key is in the file already are skipped) and splits into
// shards (round k of the list belongs to shard k mod n), so it spreads over processes and
// machines; a shard's lines are simply appended to the results file.
//
//   ParseGrid("chase_speed=0.9,1", ...)   the override grid of --param options
//   Plan(content, rounds, grid)           every round of the sweep, in a fixed order
//   WithOverrides(content, values)        the master data with a grid point's values applied
//   PlayLine(content, round)              plays one round and returns its results line
//   KeysIn(file)                          the keys of the rounds a results file holds
//
// Override keys: "chase_speed" and "escape_speed" scale every NPC chase / escape record's move
// speed; any keyword of the parameter table sets that parameter's number.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/ContentRound.h"
#include "platform/core/Outcome.h"

namespace quill {

// One override key and the values the sweep tries.
using ParamGrid = std::vector<std::pair<std::string, std::vector<double>>>;

struct SweepRound {
    int32_t stage = 0;
    StartType side = StartType::Escape;
    uint64_t seed = 1;
    std::map<std::string, double> params;  // the grid point; empty without --param
    std::string Key() const;               // "s12/Escape/3" plus "/key=value" per override
};

class BalanceSweep {
public:
    // `options`: "key=v1,v2,..." each; a key twice, an unknown key or a value that is not a
    // number is an error naming it.
    static Outcome<ParamGrid> ParseGrid(const GameContent& content, const std::vector<std::string>& options);
    static std::vector<SweepRound> Plan(const GameContent& content, int roundsPerSide, const ParamGrid& grid);
    static GameContent WithOverrides(const GameContent& content, const std::map<std::string, double>& values);
    static std::string PlayLine(const GameContent& content, const SweepRound& round);
    // Lines that do not parse (a run cut off while writing) hold no key.
    static std::set<std::string> KeysIn(const std::filesystem::path& file);
};

}  // namespace quill
