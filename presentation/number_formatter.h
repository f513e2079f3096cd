#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brevane {

// The number forms the views show, with '.' whatever the locale.
class NumberFormatter {
public:
    // Whole-number changes: "+15", "+0", "-15".
    static constexpr std::string_view WHOLE_DELTA_FORMAT = "+0;-#";
    // Fractional changes: "+0.5", "+1.25", "+2", "-.5", "-3".
    static constexpr std::string_view FRACTION_DELTA_FORMAT = "{0:+0.##;-#.##}";

    // The amount's digits, no grouping ("1234567", "-5").
    static std::string GetCurrencyFormat(int64_t currency);
    // One decimal, rounded half away from zero ("1.5", "1.0", "-0.3", 1.25 gives "1.3").
    static std::string GetFloatFormat(float value);
    // The tenths GetFloatFormat writes for the value, signed ("-1.5" is -15; every value written
    // "0.0" is 0), for finite values below 2^17 in size, and none beyond. The text is a function of
    // them alone, so a view that follows a changing value can compare these instead of texts.
    static std::optional<int64_t> FloatFormatTenths(float value);
    // The floats around the value that GetFloatFormat writes as it writes the value: every float
    // from Low up to, not including, High, and no other float with tenths (see FloatFormatTenths).
    // None for a value without tenths. A view that follows a changing value can test whether the
    // value left the span instead of comparing texts.
    struct FloatSpan {
        float Low = 1.0f;
        float High = 0.0f; // empty unless set
        bool Holds(float value) const { return value >= Low && value < High; }
    };
    static std::optional<FloatSpan> FloatFormatSpan(float value);
    // A share as a percent: one decimal below 0.1 ("2.5"), else the whole percent ("37").
    static std::string GetPercentFormat(float share);

    // The value in a custom number format or in a composite pattern holding it as item 0 ("{0}",
    // "{0:+0.##}", with any text around it). A custom format has up to three sections split by ';'
    // (positive and zero; negative; zero), each of literal characters around the digit places:
    // '0' always writes a digit, '#' only a significant one, '.' the decimal point, and as many
    // decimals as places after it, rounded half away from zero. A negative value without a section
    // of its own gets a leading '-'; a value that rounds to zero takes the zero form. Patterns are
    // translated text, so nothing here throws: a broken item is written as it stands.
    static std::string Format(std::string_view pattern, int64_t value);
    static std::string Format(std::string_view pattern, float value);
};

} // namespace Brevane
