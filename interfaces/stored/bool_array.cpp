#include "interfaces/stored/bool_array.h"

namespace Ostrum::Utils {

namespace {
// The bit of a flag index; a negative index wraps as the game's shift counts do (modulo 32).
uint32_t BitOf(int index) { return uint32_t{1} << (static_cast<uint32_t>(index) & 31u); }
} // namespace

bool BoolArray::Get(int index) const { return (static_cast<uint32_t>(Data) & BitOf(index)) != 0; }

void BoolArray::Set(int index, bool value) {
    uint32_t bits = static_cast<uint32_t>(Data);
    bits = value ? (bits | BitOf(index)) : (bits & ~BitOf(index));
    Data = static_cast<int32_t>(bits);
}

std::string BoolArray::ToString() const {
    uint32_t bits = static_cast<uint32_t>(Data);
    if (bits == 0) return "0";
    std::string out;
    while (bits != 0) {
        out.insert(out.begin(), (bits & 1u) ? '1' : '0');
        bits >>= 1;
    }
    return out;
}

} // namespace Ostrum::Utils
