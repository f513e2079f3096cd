/*
 * Turns scalar texts into numbers and booleans and back, independent of the locale. Parsing must
 * use up the whole trimmed text, and a failure gives an empty optional. Real numbers also pass
 * through Finite, which obeys a per-thread flag that FiniteNumbersOnly holds for its lifetime.
 */
#include "config/reflection/scalar_text.h"

#include "config/reflection/finite_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Kolvent::Converting {
namespace {

// The result is a view into the argument and must not outlive that text; blank text gives an empty
// view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so it is dropped here and "+7" reads as 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // An overflow sets ec, while trailing characters only leave ptr short of the end, as in
    // "12abc", so both are tested.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// One flag per thread, so a strict read on one thread does not change what others accept.
thread_local bool finiteNumbersOnly = false;

template <class T>
std::optional<T> Finite(T value) {
    if (finiteNumbersOnly && !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // std::from_chars does not know these dotted YAML spellings, so they are matched by hand, with
    // the sign already split off.
    if (body == ".inf" || body == ".Inf" || body == ".INF")
        return Finite(negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity());
    if (body == ".nan" || body == ".NaN" || body == ".NAN") return Finite(std::numeric_limits<T>::quiet_NaN());
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // std::from_chars itself accepts "inf" and "nan", so its result needs the same check as the
    // dotted forms.
    return Finite(value);
}

template <class T>
std::string FormatReal(T value) {
    if (std::isnan(value)) return ".nan";
    if (std::isinf(value)) return value < 0 ? "-.inf" : ".inf";
    std::array<char, 64> buffer{};
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // value, so 0.1f becomes "0.1".
    auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) return "0";
    return std::string(buffer.data(), ptr);
}

template <class T>
std::string FormatWhole(T value) {
    std::array<char, 32> buffer{};
    auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) return "0";
    return std::string(buffer.data(), ptr);
}

} // namespace

FiniteNumbersOnly::FiniteNumbersOnly() : previous_(finiteNumbersOnly) { finiteNumbersOnly = true; }
// Restoring the earlier value instead of false lets guards nest: when an inner one ends, the outer
// one still applies.
FiniteNumbersOnly::~FiniteNumbersOnly() { finiteNumbersOnly = previous_; }

std::optional<int64_t> ParseInt64(std::string_view text) { return ParseWhole<int64_t>(text); }
std::optional<uint64_t> ParseUInt64(std::string_view text) {
    if (!Trim(text).empty() && Trim(text).front() == '-') return std::nullopt;
    return ParseWhole<uint64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

// Only these spellings count; "yes" and "1" give an empty optional.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "True" || text == "TRUE") return true;
    if (text == "false" || text == "False" || text == "FALSE") return false;
    return std::nullopt;
}

std::string FormatInt64(int64_t value) { return FormatWhole(value); }
std::string FormatUInt64(uint64_t value) { return FormatWhole(value); }
std::string FormatFloat(float value) { return FormatReal(value); }
std::string FormatDouble(double value) { return FormatReal(value); }

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

} // namespace Kolvent::Converting
