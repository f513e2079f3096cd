#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <boost/describe.hpp>

namespace Brevane {

// A battlefield coordinate: X is the column and Y the row of a hex; Z is carried along (cube
// offsets of area shapes use all three).
struct Coord {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Z = 0;

    friend bool operator==(const Coord&, const Coord&) = default;

    // "X:Y:Z".
    std::string ToString() const {
        return std::to_string(X) + ":" + std::to_string(Y) + ":" + std::to_string(Z);
    }
    // The string hash of the three decimal texts written one after the other.
    std::size_t Hash() const {
        return std::hash<std::string>{}(std::to_string(X) + std::to_string(Y) + std::to_string(Z));
    }
};
BOOST_DESCRIBE_STRUCT(Coord, (), (X, Y, Z))

// Anything that reads as a battlefield coordinate: Coord with its fields, or a unit frame's
// position with its X(), Y(), Z() accessors.
template <class T>
concept ICoord = requires(const T& c) {
    { c.X } -> std::convertible_to<int32_t>;
    { c.Y } -> std::convertible_to<int32_t>;
    { c.Z } -> std::convertible_to<int32_t>;
} || requires(const T& c) {
    { c.X() } -> std::convertible_to<int32_t>;
    { c.Y() } -> std::convertible_to<int32_t>;
    { c.Z() } -> std::convertible_to<int32_t>;
};

template <ICoord T>
Coord ToCoord(const T& c) {
    if constexpr (requires { c.X(); }) return {c.X(), c.Y(), c.Z()};
    else return {c.X, c.Y, c.Z};
}

} // namespace Brevane

template <>
struct std::hash<Brevane::Coord> {
    std::size_t operator()(const Brevane::Coord& c) const { return c.Hash(); }
};
