/*
 * Draws uniform floats and ints from one process-wide xorshift128+ state, which InitState fills
 * from a seed through SplitMix. Both Range forms count the draw first, then answer from their own
 * queue of scripted values while it holds any. A scripted draw leaves the generator's state alone,
 * so the random sequence later goes on from where it stood.
 */
#include "platform/random.h"

namespace Platform {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

uint64_t Random::Next() {
    // xorshift128+
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

float Random::Range(float min, float max) {
    ++draws_;
    if (!floats_.empty()) {
        const float v = floats_.front();
        floats_.pop_front();
        return v;
    }
    // 2^24 + 1 equally likely steps from 0 to 1, both ends reachable.
    constexpr uint64_t steps = (1ull << 24) + 1;
    const uint64_t k = Next() % steps;
    const double u = static_cast<double>(k) / static_cast<double>(1ull << 24);
    const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * u;
    return static_cast<float>(v);
}

int Random::Range(int min, int max) {
    ++draws_;
    if (!ints_.empty()) {
        const int v = ints_.front();
        ints_.pop_front();
        return v;
    }
    // An empty range takes no step of the generator, though the draw is already counted.
    if (max <= min) return min;
    // Subtracted in 64 bits: the span from INT_MIN to INT_MAX does not fit an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    state_[0] = SplitMix(x);
    state_[1] = SplitMix(x);
    // From an all-zero state Next would answer 0 for ever.
    if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

void Random::ScriptFloats(std::vector<float> values) { floats_.insert(floats_.end(), values.begin(), values.end()); }
void Random::ScriptInts(std::vector<int> values) { ints_.insert(ints_.end(), values.begin(), values.end()); }

void Random::Reset() {
    InitState(0);
    floats_.clear();
    ints_.clear();
    draws_ = 0;
}

} // namespace Platform
