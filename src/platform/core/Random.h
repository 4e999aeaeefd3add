#pragma once
// The engine's one random generator. Everything random in the game draws from it, so a seed
// makes a headless run repeatable.

#include <cstdint>
#include <random>

namespace quill {

class Random {
public:
    static void Seed(uint64_t seed);                 // restart the sequence from a seed
    static int Range(int minInclusive, int maxExclusive);  // integer in [min, max); min when max <= min
    static float Range(float minInclusive, float maxInclusive);  // float in [min, max]
    static float Value();                            // float in [0, 1]
    static uint64_t Next();                          // raw 64-bit draw
    static uint64_t CurrentSeed();                   // the last seed set

private:
    static std::mt19937_64& Engine();
};

}  // namespace quill
