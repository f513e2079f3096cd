#pragma once
#include <string>

namespace Brevane {

// A start and an end (level and count ranges of drops).
template <class T>
struct Range {
    T Start{};
    T End{};

    Range() = default;
    Range(T start, T end) : Start(start), End(end) {}

    bool IsZeroRange() const { return !(Start < End) && !(End < Start); }
    // "3:7"
    std::string ToString() const { return std::to_string(Start) + ":" + std::to_string(End); }
    friend bool operator==(const Range&, const Range&) = default;
};

} // namespace Brevane
