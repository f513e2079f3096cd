#pragma once
#include <cstdint>
#include <string>

namespace Brevane {

// Whole-number rounding of the unit vitals: toward zero. NaN gives 0; values beyond the 32-bit
// range (infinities included) give the nearest end of the range, never undefined behaviour.
int32_t TruncateToInt(float value);
int32_t TruncateToInt(double value);

// a + b, held at the ends of the 32-bit range instead of overflowing.
int32_t AddSaturated(int32_t a, int32_t b);
// a + b and a - b, held at the ends of the 64-bit range (experience totals).
int64_t AddSaturated(int64_t a, int64_t b);
int64_t SubtractSaturated(int64_t a, int64_t b);

// The shortest text that reads back as the same float, with '.' whatever the locale ("10", "0.25").
std::string FloatToText(float value);

} // namespace Brevane
