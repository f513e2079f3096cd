#pragma once
#include <string>

namespace Brevane {

// The number forms the views show, with '.' whatever the locale.
class NumberFormatter {
public:
    // One decimal, rounded ("1.5", "1.0", "-0.3").
    static std::string GetFloatFormat(float value);
    // A share as a percent: one decimal below 0.1 ("2.5"), else the whole percent ("37").
    static std::string GetPercentFormat(float share);
};

} // namespace Brevane
