#pragma once
// AutoplayBrain: what a reasonable player would do with the stick, decided from what the
// player can see. As an escaper it heads for coins and items that no chaser guards, turns away
// from chasers as they come close (the closer, the harder) and keeps off the edge of the
// course; as a chaser it runs down the nearest visible escaper, aiming a little ahead of where
// it is going, and switches prey only for a clearly nearer one. When its character has not got
// anywhere for a while it breaks away sideways, as a player who notices being stuck would.
//
// The brain sees a snapshot (BotView) and answers with a stick direction; it keeps a little
// memory (its item, its prey, its recent path) between decisions. It draws nothing from the
// engine random itself: the caller hands in the noise so a seeded round stays reproducible.

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace quill {

// A point of the course in the horizontal plane plus its height.
struct BotPoint {
    Vector2 at;      // world x, z
    float height = 0;
};

struct BotCharacter {
    int id = 0;
    BotPoint where;
    bool visible = true;     // chasers cannot see an invisible escaper
    bool out = false;        // caught (escapers) or otherwise out of play
};

struct BotView {
    double time = 0;                     // game seconds since the round began
    bool isChaser = false;               // the player's side
    BotPoint self;
    bool selfCanMove = true;             // the player is in a running state (not climbing, jumping, ...)
    std::vector<BotCharacter> chasers;   // every chaser but the player
    std::vector<BotCharacter> escapers;  // every escaper but the player
    std::vector<BotPoint> items;         // pick-ups on show (coins, gimmicks, the key)
    Vector2 fieldMin, fieldMax;          // the ground's extent (world x, z)
};

class AutoplayBrain {
public:
    struct Tuning {
        float dangerRadius = 9;          // chasers nearer than this push the escaper away
        float guardRadius = 5;           // an item with a chaser this near is not worth it
        float edgeMargin = 3;            // the edge starts pushing back this far in
        float leadSeconds = 0.6f;        // how far ahead of its prey a chaser aims
        float preySwitchRatio = 0.7f;    // a new prey must be this much nearer
        float stuckSeconds = 1.5f;       // no progress for this long ...
        float stuckDistance = 0.8f;      // ... of less than this counts as stuck
        float breakAwaySeconds = 1.2f;   // how long the sideways break lasts
    };

    AutoplayBrain() = default;
    explicit AutoplayBrain(Tuning tuning) : tuning_(tuning) {}

    // The stick direction for this decision (length 1, or zero when there is nothing to do).
    // `noiseDegrees` turns the answer a little, as a thumb would.
    Vector2 Decide(const BotView& view, float noiseDegrees = 0);

    std::optional<int> Prey() const { return prey_; }   // the chaser's current target
    bool BreakingAway(double time) const { return time < breakAwayUntil_; }

private:
    Vector2 Escape(const BotView& view);
    Vector2 Chase(const BotView& view);
    Vector2 EdgePush(const BotView& view) const;
    Vector2 Confine(const BotView& view, Vector2 dir) const;
    bool NoticeStuck(const BotView& view);

    Tuning tuning_;
    std::optional<int> prey_;
    std::vector<std::pair<int, Vector2>> lastSeen_;    // prey positions at the last decision
    double lastTime_ = -1;
    std::vector<std::pair<double, Vector2>> path_;    // recent own positions
    double breakAwayUntil_ = -1;
    float breakAwaySign_ = 1;
    Vector2 breakAwayDir_;                            // the way out while breaking away
    Vector2 heading_;                                 // the last answer
};

}  // namespace quill
