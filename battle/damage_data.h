#pragma once
#include <cstdint>
#include <vector>

#include <boost/describe.hpp>

namespace Brevane {

// The kind of one damage entry. Armor leaves PURE alone; shields never absorb HEALTH.
enum class DamageType : int32_t { STORM = 0, EARTH = 1, FIRE = 2, PURE = 3, HEALTH = 4 };
BOOST_DESCRIBE_ENUM(DamageType, STORM, EARTH, FIRE, PURE, HEALTH)

// One entry of a hit or heal: a positive value is damage, zero or negative a heal.
struct DamageEntry {
    Brevane::DamageType DamageType = Brevane::DamageType::STORM;
    float Value = 0.0f;
};
BOOST_DESCRIBE_STRUCT(DamageEntry, (), (DamageType, Value))

// What a hit or a heal carries to a unit. Every hit is built on its own copy, since affection
// buffs, critical hits and armor rewrite it in place.
struct DamageData {
    std::vector<DamageEntry> Damages;
    bool IsCrit = false;
};
BOOST_DESCRIBE_STRUCT(DamageData, (), (Damages, IsCrit))

} // namespace Brevane
