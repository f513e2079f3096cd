#pragma once
#include <cstdint>
#include <deque>
#include <vector>

namespace Platform {

// The engine's random numbers, in exactly the two forms the game draws. One seedable source;
// tests may script the next draws of either form.
class Random {
public:
    // Uniform in [min, max], both ends included (min and max may come in either order).
    static float Range(float min, float max);
    // Uniform in [min, max), the upper end excluded; min when the range is empty.
    static int Range(int min, int max);

    static void InitState(uint64_t seed);
    // The next float draws answer these values (as given), then drawing resumes.
    static void ScriptFloats(std::vector<float> values);
    // The next integer draws answer these values (as given), then drawing resumes.
    static void ScriptInts(std::vector<int> values);
    static std::size_t ScriptedLeft() { return floats_.size() + ints_.size(); }
    static uint64_t DrawCount() { return draws_; }

    static void Reset();

private:
    static uint64_t Next();
    static inline uint64_t state_[2] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull};
    static inline std::deque<float> floats_;
    static inline std::deque<int> ints_;
    static inline uint64_t draws_ = 0;
};

} // namespace Platform
