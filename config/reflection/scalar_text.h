#pragma once
// Text forms of scalar values, the same whatever the locale: integers in decimal, floats as the
// shortest text that reads back to the same value ('.' as the decimal point; ".inf", "-.inf" and
// ".nan" as YAML spells them), flags as true/false.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kolvent::Converting {

std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

std::string FormatInt64(int64_t value);
std::string FormatUInt64(uint64_t value);
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// Whether the text holds nothing but white space (or nothing at all).
bool IsBlank(std::string_view text);

} // namespace Kolvent::Converting
