/*
 * Keeps one shared stream, built on first use and restarted by Seed.
 */
#include "round/RoundRandom.h"

namespace quill {

void RoundRandom::Seed(uint64_t seed) {
    seed_ = seed;
    Stream().Seed(seed);
}

RandomStream& RoundRandom::Stream() {
    static RandomStream stream;
    return stream;
}

}  // namespace quill
