#pragma once
// RoundRandom: the random stream of the stage being played. Everything of a round draws from
// it (the NPCs' names, the field coins and the key, NPC steering, the big-jump animation, the
// player's comments, the autoplay bot) and nothing else does: ad chances, boot waits and the
// SDK stand-ins keep streams of their own, so nothing that happens at a moment the machine
// chooses (a download finishing, an ad loading) shifts a round. The stage's set-up seeds it
// with the round's seed, the "seed" of its report; the services' own picks at set-up (a stage
// past the table) draw from the engine generator, which the set-up seeds as well.
//
//   Seed(seed)                 restart the stream for a round
//   Range / Value / Next       as the engine generator's
//   CurrentSeed                the seed of the round

#include <cstdint>

#include "platform/core/Random.h"

namespace quill {

class RoundRandom {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Stream().Range(minInclusive, maxInclusive); }
    static float Value() { return Stream().Value(); }
    static uint64_t Next() { return Stream().Next(); }
    static uint64_t CurrentSeed() { return seed_; }

private:
    static RandomStream& Stream();
    static inline uint64_t seed_ = RandomStream::kDefaultSeed;
};

}  // namespace quill
