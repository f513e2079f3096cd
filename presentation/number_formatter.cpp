#include "presentation/number_formatter.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/number_utils.h"

namespace Brevane {

namespace {

// A value as its decimal digits: the shortest text that reads back as the same number.
struct DecimalDigits {
    bool Negative = false;
    std::string Whole;    // no leading zeros; empty for 0
    std::string Fraction; // no trailing zeros
    bool IsZero() const { return Whole.empty() && Fraction.empty(); }
};

DecimalDigits Trimmed(bool negative, std::string whole, std::string fraction) {
    std::size_t lead = 0;
    while (lead < whole.size() && whole[lead] == '0') ++lead;
    whole.erase(0, lead);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return {negative, std::move(whole), std::move(fraction)};
}

DecimalDigits DigitsOf(int64_t value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    const bool negative = !text.empty() && text[0] == '-';
    return Trimmed(negative, negative ? text.substr(1) : text, "");
}

DecimalDigits DigitsOf(float value) {
    // Fixed notation of a float needs at most 39 whole digits and 45 decimals.
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (result.ec != std::errc{}) return {};
    const std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return Trimmed(std::signbit(value), text, "");
    return Trimmed(std::signbit(value), text.substr(0, point), text.substr(point + 1));
}

// Keeps at most `decimals` decimals, rounding half away from zero.
DecimalDigits Rounded(DecimalDigits digits, std::size_t decimals) {
    if (digits.Fraction.size() <= decimals) return digits;
    const bool up = digits.Fraction[decimals] >= '5';
    std::string all = digits.Whole + digits.Fraction.substr(0, decimals);
    if (up) {
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) all.insert(all.begin(), '1');
        else ++all[i - 1];
    }
    const std::size_t wholeCount = all.size() - decimals;
    return Trimmed(digits.Negative, all.substr(0, wholeCount), all.substr(wholeCount));
}

// One section of a custom format: the text before the first digit place, the places, the text
// after the last one.
struct Section {
    std::string Prefix;
    std::string Suffix;
    std::size_t MinWhole = 0;   // '0' places before the point
    std::size_t MinDecimals = 0; // '0' places after it
    std::size_t MaxDecimals = 0; // all places after it
    bool HasPlaces = false;
};

Section ParseSection(std::string_view text) {
    Section s;
    bool afterPoint = false;
    bool placesEnded = false;
    for (char c : text) {
        const bool place = c == '0' || c == '#' || (c == '.' && !afterPoint);
        if (place && !placesEnded) {
            s.HasPlaces = true;
            if (c == '.') afterPoint = true;
            else if (afterPoint) {
                ++s.MaxDecimals;
                if (c == '0') s.MinDecimals = s.MaxDecimals;
            } else if (c == '0') {
                ++s.MinWhole;
            }
            continue;
        }
        if (s.HasPlaces) placesEnded = true;
        (s.HasPlaces ? s.Suffix : s.Prefix) += c;
    }
    return s;
}

std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    while (sections.size() < 2) {
        const std::size_t semicolon = format.find(';', start);
        if (semicolon == std::string_view::npos) break;
        sections.push_back(format.substr(start, semicolon - start));
        start = semicolon + 1;
    }
    sections.push_back(format.substr(start));
    return sections;
}

std::string Place(const Section& s, const DecimalDigits& digits, bool withSign) {
    std::string whole = digits.Whole;
    if (whole.size() < s.MinWhole) whole.insert(0, s.MinWhole - whole.size(), '0');
    std::string fraction = digits.Fraction;
    if (fraction.size() < s.MinDecimals) fraction.append(s.MinDecimals - fraction.size(), '0');
    std::string text = withSign ? "-" : "";
    text += s.Prefix;
    if (s.HasPlaces) {
        text += whole;
        if (!fraction.empty()) text += '.' + fraction;
    }
    return text + s.Suffix;
}

std::string FormatCustom(std::string_view format, const DecimalDigits& value) {
    const std::vector<std::string_view> texts = SplitSections(format);
    std::vector<Section> sections;
    for (std::string_view t : texts) sections.push_back(ParseSection(t));
    const Section& positive = sections[0];
    const bool ownNegative = sections.size() > 1 && value.Negative;
    const Section& chosen = ownNegative ? sections[1] : positive;
    const DecimalDigits rounded = Rounded(value, chosen.MaxDecimals);
    if (rounded.IsZero()) {
        // A value that rounds to zero is written as zero, in the zero section or else the first.
        const Section& zero = sections.size() > 2 ? sections[2] : positive;
        return Place(zero, DecimalDigits{}, false);
    }
    return Place(chosen, rounded, value.Negative && !ownNegative);
}

std::string DefaultText(int64_t value) { return std::to_string(value); }
std::string DefaultText(float value) { return FloatToText(value); }

template <class T>
std::string FormatPattern(std::string_view pattern, T value) {
    if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) return FloatToText(value);
    }
    // No format at all is the default text form.
    const auto custom = [value](std::string_view format) {
        return format.empty() ? DefaultText(value) : FormatCustom(format, DigitsOf(value));
    };
    if (pattern.find('{') == std::string_view::npos && pattern.find('}') == std::string_view::npos)
        return custom(pattern);
    // A composite pattern: items {0} and {0:format}; doubled braces stand for themselves.
    std::string text;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            text += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view item = pattern.substr(i + 1, close - i - 1);
                const std::size_t colon = item.find(':');
                if (item.substr(0, colon) == "0") {
                    text += colon == std::string_view::npos ? DefaultText(value) : custom(item.substr(colon + 1));
                    i = close + 1;
                    continue;
                }
            }
        }
        text += c;
        ++i;
    }
    return text;
}

} // namespace

std::string NumberFormatter::GetCurrencyFormat(int64_t currency) { return std::to_string(currency); }

std::string NumberFormatter::GetFloatFormat(float value) {
    if (!std::isfinite(value)) return FloatToText(value); // NaN and infinities have no fixed form
    // The shortest digits of the float, rounded half away from zero as every number format is.
    return FormatPattern("0.0", value);
}

std::string NumberFormatter::GetPercentFormat(float share) {
    if (share < 0.1f) return GetFloatFormat(share * 100.0f);
    return std::to_string(TruncateToInt(share * 100.0f));
}

std::string NumberFormatter::Format(std::string_view pattern, int64_t value) { return FormatPattern(pattern, value); }

std::string NumberFormatter::Format(std::string_view pattern, float value) { return FormatPattern(pattern, value); }

} // namespace Brevane
