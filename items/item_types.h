#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <boost/describe.hpp>

namespace Brevane {

enum class EquipmentSlotType : int32_t {
    SKILL = 0, BUFF = 1, PET = 2, INCRUSTATION = 3, HEAD = 4, CHEST = 5, BOOTS = 6, GLOVES = 7, WEAPON = 8,
    PERK = 9, ARMOR = 10, MACHINE = 11, ACCESSORY = 12
};
BOOST_DESCRIBE_ENUM(EquipmentSlotType, SKILL, BUFF, PET, INCRUSTATION, HEAD, CHEST, BOOTS, GLOVES, WEAPON, PERK,
                    ARMOR, MACHINE, ACCESSORY)

// An equipment place: slot type and number. Equal when both fields are equal.
struct Slot {
    EquipmentSlotType SlotType = EquipmentSlotType::SKILL;
    int32_t SlotNumber = 0;

    friend bool operator==(const Slot&, const Slot&) = default;
};
BOOST_DESCRIBE_STRUCT(Slot, (), (SlotType, SlotNumber))

// A higher value is rarer.
enum class Rarity : int32_t { None = 0, Common = 1, Uncommon = 2, Rare = 3, Epic = 4, Legendary = 5 };
BOOST_DESCRIBE_ENUM(Rarity, None, Common, Uncommon, Rare, Epic, Legendary)

// One thing to hand out: the record to create, with an optional count and level put on it.
struct DropData {
    std::optional<int32_t> Count;
    std::optional<int32_t> Level;
    std::string ConfigPath;
};
BOOST_DESCRIBE_STRUCT(DropData, (), (Count, Level, ConfigPath))

} // namespace Brevane

template <>
struct std::hash<Brevane::Slot> {
    std::size_t operator()(const Brevane::Slot& s) const noexcept {
        return std::hash<int64_t>()((static_cast<int64_t>(s.SlotType) << 32) ^ static_cast<uint32_t>(s.SlotNumber));
    }
};
