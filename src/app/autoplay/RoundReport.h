#pragma once
// RoundReport: how one round went, as one JSON line — the stage, the player's side and result,
// why it finished, coins, time left, game time from the start of the countdown to the result,
// catches, escapers left, the seed, and per character its id, side and the states it passed
// through with how often it entered each.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/reactive/Subscription.h"
#include "round/CharacterStateType.h"

namespace quill {

class RoundSetup;

class RoundReport {
public:
    // Starts listening to the round of `scene` (call right after Start).
    RoundReport(RoundSetup& scene, uint64_t seed);
    ~RoundReport();
    RoundReport(const RoundReport&) = delete;
    RoundReport& operator=(const RoundReport&) = delete;

    bool HasResult() const { return !result_.empty(); }
    // The report line (no trailing newline).
    std::string ToJson() const;
    int Catches() const;

private:
    struct CharacterLog {
        int id = 0;
        std::string role;
        std::map<std::string, int> states;
    };

    // The round as it stood when its result came: what the result was decided on. What
    // happens in the seconds before the scene goes (a last catch, the finish poses) changes
    // none of it.
    struct AtResult {
        std::string finishType;
        int coins = 0;
        float timeLeft = 0;
        int catches = 0;
        int escapersLeft = 0;
    };
    AtResult TakeAtResult() const;

    RoundSetup& scene_;
    uint64_t seed_;
    AtResult atResult_;
    std::vector<std::shared_ptr<CharacterLog>> characters_;
    std::string result_;
    double countdownStart_ = -1;
    double resultTime_ = -1;
    std::vector<Subscription> streams_;
};

}  // namespace quill
