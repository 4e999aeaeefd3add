#pragma once
// Seeded random streams, and the engine's own one.
//
//   RandomStream   a seedable generator: integers in a range, floats in a range or 0..1, raw
//                  64-bit draws. Two streams with the same seed give the same draws.
//   Random         the engine's generator (one RandomStream). Code whose draws must not
//                  depend on what else drew before (a round, an SDK stand-in, a boot wait)
//                  keeps a stream of its own instead, so a seed makes a run repeatable.

#include <cstdint>
#include <random>

namespace quill {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = kDefaultSeed) : engine_(seed), seed_(seed) {}

    void Seed(uint64_t seed);                       // restart the sequence from a seed
    int Range(int minInclusive, int maxExclusive);  // integer in [min, max); min when max <= min
    float Range(float minInclusive, float maxInclusive);  // float in [min, max]
    float Value();                                  // float in [0, 1]
    uint64_t Next();                                // raw 64-bit draw
    uint64_t CurrentSeed() const { return seed_; }  // the last seed set

    static constexpr uint64_t kDefaultSeed = 5489u;

private:
    std::mt19937_64 engine_;
    uint64_t seed_;
};

class Random {
public:
    static void Seed(uint64_t seed) { Stream().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Stream().Range(minInclusive, maxInclusive); }
    static float Value() { return Stream().Value(); }
    static uint64_t Next() { return Stream().Next(); }
    static uint64_t CurrentSeed() { return Stream().CurrentSeed(); }

private:
    static RandomStream& Stream();
};

}  // namespace quill
