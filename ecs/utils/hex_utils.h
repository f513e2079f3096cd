#pragma once
#include <cstdint>

namespace Pellwick {

// A hex by column (x) and row (y) of the array that stores the grid.
struct OffsetCoord {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(OffsetCoord, OffsetCoord) = default;
};

// A hex in cube coordinates, x + y + z = 0.
struct CubicCoord {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    friend constexpr bool operator==(CubicCoord, CubicCoord) = default;
};

// Offset <-> cube conversion for the four offset layouts. Q layouts shift alternate columns, R
// layouts alternate rows; Even/Odd names the shifted ones. (n & 1) is 1 for every odd n, negative
// ones included, and every halving divides an even number, so the results are exact.
class HexGridCoordConverter {
public:
    static constexpr OffsetCoord CubicToEvenQ(CubicCoord c) { return {c.x, c.z + (c.x + (c.x & 1)) / 2}; }
    static constexpr CubicCoord EvenQOffsetToCubic(OffsetCoord o) {
        return Cube(o.x, o.y - (o.x + (o.x & 1)) / 2);
    }
    static constexpr OffsetCoord CubicToOddQ(CubicCoord c) { return {c.x, c.z + (c.x - (c.x & 1)) / 2}; }
    static constexpr CubicCoord OddQOffsetToCubic(OffsetCoord o) {
        return Cube(o.x, o.y - (o.x - (o.x & 1)) / 2);
    }
    static constexpr OffsetCoord CubicToEvenR(CubicCoord c) { return {c.x + (c.z + (c.z & 1)) / 2, c.z}; }
    static constexpr CubicCoord EvenROffsetToCubic(OffsetCoord o) {
        return Cube(o.x - (o.y + (o.y & 1)) / 2, o.y);
    }
    static constexpr OffsetCoord CubicToOddR(CubicCoord c) { return {c.x + (c.z - (c.z & 1)) / 2, c.z}; }
    static constexpr CubicCoord OddROffsetToCubic(OffsetCoord o) {
        return Cube(o.x - (o.y - (o.y & 1)) / 2, o.y);
    }

private:
    static constexpr CubicCoord Cube(int32_t x, int32_t z) { return {x, -x - z, z}; }
};

} // namespace Pellwick
