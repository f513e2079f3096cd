#pragma once
#include <cstdint>

#include <boost/describe.hpp>

namespace Brevane {

// A battlefield coordinate: X is the column and Y the row of a hex; Z is carried along (cube
// offsets of area shapes use all three).
struct Coord {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Z = 0;

    friend bool operator==(const Coord&, const Coord&) = default;
};
BOOST_DESCRIBE_STRUCT(Coord, (), (X, Y, Z))

} // namespace Brevane
