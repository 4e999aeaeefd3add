#pragma once
// RoundReport: how one round went, as one JSON line — the stage, the player's side and result,
// why it finished, coins, time left, game time from the start of the countdown to the result,
// catches, escapers left, the seed, and per character its id, side and the states it passed
// through with how often it entered each. In the whole game (the scene "InGame") the line also
// carries what the stage play flow did around the round (AddFlow): the stage before and after,
// the coins spent on the home screen, the coins banked by the result and the player's total,
// keys, gauges, the popups shown and the ads shown.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/reactive/Subscription.h"
#include "round/CharacterStateType.h"

namespace quill {

class RoundSetup;
struct FlowPass;

class RoundReport {
public:
    // Starts listening to the round that runs now (call right after it started): its model and
    // characters are the running round's.
    explicit RoundReport(uint64_t seed);
    RoundReport(RoundSetup& scene, uint64_t seed) : RoundReport(seed) {}
    ~RoundReport();
    RoundReport(const RoundReport&) = delete;
    RoundReport& operator=(const RoundReport&) = delete;

    bool HasResult() const { return !result_.empty(); }
    // The report line (no trailing newline).
    std::string ToJson() const;
    // What the flow did around the round; `ads` lists the full-screen ads shown, in order.
    void AddFlow(const FlowPass& pass, std::vector<std::string> ads);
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

    AtResult atResult_;
    uint64_t seed_;
    std::shared_ptr<const FlowPass> flow_;
    std::vector<std::string> ads_;
    std::vector<std::shared_ptr<CharacterLog>> characters_;
    std::string result_;
    double countdownStart_ = -1;
    double resultTime_ = -1;
    std::vector<Subscription> streams_;
};

}  // namespace quill
