/*
 * Converts and adds numbers so that results outside the integer range stop at its ends, and writes
 * floats as text. The conversions test the range before the cast, while the 64-bit operations
 * detect overflow first and then choose the end from the sign of b.
 */
#include "battle/number_utils.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Brevane {

int32_t TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // Both 32-bit limits are exact in double, so the comparisons below are exact too; as a float
    // the upper limit would round up to 2147483648.
    constexpr double lo = static_cast<double>(std::numeric_limits<int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int32_t>::max());
    if (value <= lo) return std::numeric_limits<int32_t>::min();
    if (value >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

int32_t TruncateToInt(float value) { return TruncateToInt(static_cast<double>(value)); }

int32_t AddSaturated(int32_t a, int32_t b) {
    // Two 32-bit values cannot overflow a 64-bit sum: 2147483647 + 1 becomes 2147483648 here and
    // is then held at 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

int64_t AddSaturated(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SubtractSaturated(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // Subtracting a negative b can only overflow upward, and a positive b only downward.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

std::string FloatToText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    // std::to_chars writes no terminating zero, so the text is bounded by the end pointer.
    return std::string(buffer, end);
}

} // namespace Brevane
