#pragma once
#include <cstdint>
#include <string>

namespace Ostrum::Utils {

// Up to 32 flags in one integer: flag i is bit (i modulo 32) of Data, bit 31 included. Length is
// kept and stored with the flags but never limits an index.
struct BoolArray {
    int32_t Data = 0;
    int32_t Length = 32;

    BoolArray() = default;
    BoolArray(int32_t data, int32_t length) : Data(data), Length(length) {}

    bool Get(int index) const;
    void Set(int index, bool value);
    // Every flag off; Length stays.
    void Clear() { Data = 0; }
    // Data in base 2 without leading zeros ("0" for none); a negative Data gives its 32 digits.
    std::string ToString() const;

    friend bool operator==(const BoolArray&, const BoolArray&) = default;
};

} // namespace Ostrum::Utils
