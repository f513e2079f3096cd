/*
 * Turns floats into short display text with std::to_chars, which ignores the locale.
 */
#include "ui/text/number_formatter.h"

#include <charconv>
#include <string>

#include "battle/number_utils.h"

namespace Brevane {

std::string NumberFormatter::GetFloatFormat(float value) {
    // The largest float takes 39 digits, a sign, a point and one decimal, so 64 characters are
    // enough.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 1);
    if (result.ec != std::errc{}) return FloatToText(value); // NaN and infinities have no fixed form
    std::string text(buffer, result.ptr);
    // -0.04 rounds to "-0.0"; the sign is dropped.
    if (text == "-0.0") text = "0.0";
    return text;
}

std::string NumberFormatter::GetPercentFormat(float share) {
    // Negative shares come here too: -0.5 gives "-50.0". From 0.1 up the fraction is cut, so 0.379
    // gives "37".
    if (share < 0.1f) return GetFloatFormat(share * 100.0f);
    return std::to_string(TruncateToInt(share * 100.0f));
}

} // namespace Brevane
