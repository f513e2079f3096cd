#include "presentation/number_formatter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "battle/number_utils.h"

namespace Brevane {

namespace {

// A value as its decimal digits: the shortest text that reads back as the same number. The digits
// stand in a buffer of their own, so no form of a number allocates before its text is written.
struct DecimalDigits {
    bool Negative = false;
    // Fixed notation of a float needs at most 39 whole digits and 45 decimals; one place before
    // the digits takes the carry of a rounding up.
    std::array<char, 130> Buffer{};
    std::size_t Start = 1;
    std::size_t Whole = 0;    // digits from Start, no leading zeros; none for 0
    std::size_t Fraction = 0; // digits after the whole ones, no trailing zeros

    std::string_view WholeDigits() const { return {Buffer.data() + Start, Whole}; }
    std::string_view FractionDigits() const { return {Buffer.data() + Start + Whole, Fraction}; }
    bool IsZero() const { return Whole == 0 && Fraction == 0; }

    void Trim() {
        while (Whole > 0 && Buffer[Start] == '0') {
            ++Start;
            --Whole;
        }
        while (Fraction > 0 && Buffer[Start + Whole + Fraction - 1] == '0') --Fraction;
    }
};

DecimalDigits DigitsOf(int64_t value) {
    DecimalDigits digits;
    char* const first = digits.Buffer.data() + digits.Start;
    const char* end = std::to_chars(first, digits.Buffer.data() + digits.Buffer.size(), value).ptr;
    digits.Negative = value < 0;
    if (digits.Negative) ++digits.Start; // past the '-'
    digits.Whole = static_cast<std::size_t>(end - (digits.Buffer.data() + digits.Start));
    digits.Trim();
    return digits;
}

DecimalDigits DigitsOf(float value) {
    DecimalDigits digits;
    char* const first = digits.Buffer.data() + digits.Start;
    const auto result =
        std::to_chars(first, digits.Buffer.data() + digits.Buffer.size(), std::fabs(value), std::chars_format::fixed);
    if (result.ec != std::errc{}) return {};
    digits.Negative = std::signbit(value);
    const std::size_t length = static_cast<std::size_t>(result.ptr - first);
    const char* point = static_cast<const char*>(std::memchr(first, '.', length));
    if (!point) {
        digits.Whole = length;
    } else {
        // The decimals move over the point, so whole and fraction digits stand together.
        digits.Whole = static_cast<std::size_t>(point - first);
        digits.Fraction = length - digits.Whole - 1;
        std::memmove(first + digits.Whole, point + 1, digits.Fraction);
    }
    digits.Trim();
    return digits;
}

// Keeps at most `decimals` decimals, rounding half away from zero.
DecimalDigits Rounded(DecimalDigits digits, std::size_t decimals) {
    if (digits.Fraction <= decimals) return digits;
    const bool up = digits.Buffer[digits.Start + digits.Whole + decimals] >= '5';
    digits.Fraction = decimals;
    if (up) {
        std::size_t i = digits.Start + digits.Whole + decimals;
        while (i > digits.Start && digits.Buffer[i - 1] == '9') digits.Buffer[--i] = '0';
        if (i == digits.Start) {
            // Every kept digit was a 9 (or none was kept): the carry makes a new leading 1.
            digits.Buffer[--digits.Start] = '1';
            ++digits.Whole;
        } else {
            ++digits.Buffer[i - 1];
        }
    }
    digits.Trim();
    return digits;
}

// One section of a custom format: the text before the first digit place, the places, the text
// after the last one.
struct Section {
    std::string_view Prefix;
    std::string_view Suffix;
    std::size_t MinWhole = 0;    // '0' places before the point
    std::size_t MinDecimals = 0; // '0' places after it
    std::size_t MaxDecimals = 0; // all places after it
    bool HasPlaces = false;
};

// The places are one run of '0', '#' and a single '.': what stands before it is the prefix, and
// everything after it, places or not, the suffix.
Section ParseSection(std::string_view text) {
    Section s;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const bool place = c == '0' || c == '#' || (c == '.' && !afterPoint);
        if (!place) {
            if (s.HasPlaces) break;
            continue;
        }
        if (!s.HasPlaces) {
            s.HasPlaces = true;
            s.Prefix = text.substr(0, i);
        }
        if (c == '.') {
            afterPoint = true;
        } else if (afterPoint) {
            ++s.MaxDecimals;
            if (c == '0') s.MinDecimals = s.MaxDecimals;
        } else if (c == '0') {
            ++s.MinWhole;
        }
    }
    if (s.HasPlaces) s.Suffix = text.substr(i);
    else s.Prefix = text;
    return s;
}

// Up to three sections: the first two end at a ';', the third takes the rest.
struct Sections {
    std::array<std::string_view, 3> Texts;
    std::size_t Count = 0;
};

Sections SplitSections(std::string_view format) {
    Sections sections;
    std::size_t start = 0;
    while (sections.Count < 2) {
        const std::size_t semicolon = format.find(';', start);
        if (semicolon == std::string_view::npos) break;
        sections.Texts[sections.Count++] = format.substr(start, semicolon - start);
        start = semicolon + 1;
    }
    sections.Texts[sections.Count++] = format.substr(start);
    return sections;
}

void Place(std::string& out, const Section& s, const DecimalDigits& digits, bool withSign) {
    if (withSign) out += '-';
    out += s.Prefix;
    if (s.HasPlaces) {
        if (digits.Whole < s.MinWhole) out.append(s.MinWhole - digits.Whole, '0');
        out += digits.WholeDigits();
        if (digits.Fraction > 0 || s.MinDecimals > 0) {
            out += '.';
            out += digits.FractionDigits();
            if (digits.Fraction < s.MinDecimals) out.append(s.MinDecimals - digits.Fraction, '0');
        }
    }
    out += s.Suffix;
}

void FormatCustom(std::string& out, std::string_view format, const DecimalDigits& value) {
    const Sections texts = SplitSections(format);
    const bool ownNegative = texts.Count > 1 && value.Negative;
    const Section chosen = ParseSection(texts.Texts[ownNegative ? 1 : 0]);
    const DecimalDigits rounded = Rounded(value, chosen.MaxDecimals);
    if (rounded.IsZero()) {
        // A value that rounds to zero is written as zero, in the zero section or else the first.
        const Section zero = texts.Count > 2 ? ParseSection(texts.Texts[2])
                             : ownNegative   ? ParseSection(texts.Texts[0])
                                             : chosen;
        Place(out, zero, DecimalDigits{}, false);
        return;
    }
    Place(out, chosen, rounded, value.Negative && !ownNegative);
}

void AppendDefaultText(std::string& out, int64_t value) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
void AppendDefaultText(std::string& out, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc{}) out += '0';
    else out.append(buffer, result.ptr);
}

template <class T>
void AppendCustom(std::string& out, std::string_view format, T value) {
    // No format at all is the default text form.
    if (format.empty()) AppendDefaultText(out, value);
    else FormatCustom(out, format, DigitsOf(value));
}

template <class T>
std::string FormatPattern(std::string_view pattern, T value) {
    if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) return FloatToText(value);
    }
    std::string text;
    if (pattern.find_first_of("{}") == std::string_view::npos) {
        AppendCustom(text, pattern, value);
        return text;
    }
    // A composite pattern: items {0} and {0:format}; doubled braces stand for themselves.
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
                    if (colon == std::string_view::npos) AppendDefaultText(text, value);
                    else AppendCustom(text, item.substr(colon + 1), value);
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

// Below this size a float's tenths are found from its value alone (FloatFormatTenths): its
// neighbours lie closer together than a hundredth, so no other decimal of two places or fewer
// reads back as the same float.
constexpr float kTenthsLimit = 131072.0f; // 2^17: neighbours 2^-7 apart below it

// The float of the half-way decimal between `tenths` and the next tenth: (tenths + 0.5) / 10. The
// quotient is the double nearest to the decimal, never far enough from it to round to another float
// than the decimal itself would.
float HalfwayAbove(double tenths) { return static_cast<float>((2.0 * tenths + 1.0) / 20.0); }

} // namespace

std::string NumberFormatter::GetCurrencyFormat(int64_t currency) { return std::to_string(currency); }

std::optional<int64_t> NumberFormatter::FloatFormatTenths(float value) {
    const float magnitude = std::fabs(value);
    if (!(magnitude < kTenthsLimit)) return std::nullopt; // NaN fails the test as well
    // Exact: 24 significant bits times 10 need 28 of a double's 53.
    const double tenths = static_cast<double>(magnitude) * 10.0;
    const double below = std::floor(tenths);
    // The text rounds the float's shortest digits, not its exact value, and those reach the
    // half-way decimal above `below` tenths exactly when that decimal reads back as this float or
    // a smaller one.
    const int64_t shown = static_cast<int64_t>(below) + (magnitude >= HalfwayAbove(below) ? 1 : 0);
    return std::signbit(value) ? -shown : shown;
}

std::optional<NumberFormatter::FloatSpan> NumberFormatter::FloatFormatSpan(float value) {
    const std::optional<int64_t> tenths = FloatFormatTenths(value);
    if (!tenths) return std::nullopt;
    // The sizes shown as m tenths run from the float of the half-way decimal below m tenths up to
    // the one above, as FloatFormatTenths rounds; those above the limit have no tenths.
    const int64_t m = *tenths < 0 ? -*tenths : *tenths;
    const float low = m == 0 ? 0.0f : HalfwayAbove(static_cast<double>(m - 1));
    const float high = std::min(HalfwayAbove(static_cast<double>(m)), kTenthsLimit);
    const float zero = 0.0f;
    // Negative values take the same sizes the other way round: the span's ends swap sides and
    // which of them is inside. Zero tenths reach over both signs.
    if (m == 0) return FloatSpan{-std::nextafter(high, zero), high};
    if (*tenths > 0) return FloatSpan{low, high};
    return FloatSpan{-std::nextafter(high, zero), -std::nextafter(low, zero)};
}

std::string NumberFormatter::GetFloatFormat(float value) {
    if (const std::optional<int64_t> tenths = FloatFormatTenths(value)) {
        // "W.d", with a '-' before a negative value that does not round to zero; written from the
        // end, the whole part below 2^17 has at most six digits.
        char buffer[16];
        char* const end = buffer + sizeof buffer;
        char* p = end;
        uint64_t size = static_cast<uint64_t>(*tenths < 0 ? -*tenths : *tenths);
        *--p = static_cast<char>('0' + size % 10);
        *--p = '.';
        size /= 10;
        do {
            *--p = static_cast<char>('0' + size % 10);
            size /= 10;
        } while (size > 0);
        if (*tenths < 0) *--p = '-';
        return std::string(p, end);
    }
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
