/*
 * Draws integers and floats from a 64-bit generator, all through Next(), so each non-empty range
 * or float costs one draw.
 */
#include "platform/core/Random.h"

namespace quill {

void RandomStream::Seed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

uint64_t RandomStream::Next() { return engine_(); }

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since INT_MIN to INT_MAX would overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float RandomStream::Value() {
    // 24 random bits over 2^24 - 1 so that both ends are reachable.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

// Built on first use with the default seed, then shared by the static methods of Random.
RandomStream& Random::Stream() {
    static RandomStream engine;
    return engine;
}

}  // namespace quill
