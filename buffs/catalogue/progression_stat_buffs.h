#pragma once
#include <cstdint>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buffs granted by levelled equipment that raise one progression stat of the unit holding them.
// Lists hold one value per level, read at the buff's own level.

struct PartyHealthStatBuffComponent : OstrumEcs::Component<PartyHealthStatBuffComponent> {
    static constexpr int16_t TYPE_ID = 101;
    std::vector<int32_t> StatDelta;
};
BOOST_DESCRIBE_STRUCT(PartyHealthStatBuffComponent, (), (StatDelta))

struct PartyDamageStatBuffComponent : OstrumEcs::Component<PartyDamageStatBuffComponent> {
    static constexpr int16_t TYPE_ID = 99;
    std::vector<float> StatDelta;
};
BOOST_DESCRIBE_STRUCT(PartyDamageStatBuffComponent, (), (StatDelta))

// One value for every level.
struct PartyArmorStatBuffComponent : OstrumEcs::Component<PartyArmorStatBuffComponent> {
    static constexpr int16_t TYPE_ID = 96;
    float ArmorPercentBonus = 0.0f;
};
BOOST_DESCRIBE_STRUCT(PartyArmorStatBuffComponent, (), (ArmorPercentBonus))

// One value for every level.
struct HeroMasteryStatBuffComponent : OstrumEcs::Component<HeroMasteryStatBuffComponent> {
    static constexpr int16_t TYPE_ID = 51;
    int32_t StatDelta = 0;
};
BOOST_DESCRIBE_STRUCT(HeroMasteryStatBuffComponent, (), (StatDelta))

struct HeroPowerStatBuffComponent : OstrumEcs::Component<HeroPowerStatBuffComponent> {
    static constexpr int16_t TYPE_ID = 92;
    std::vector<int32_t> StatDelta;
};
BOOST_DESCRIBE_STRUCT(HeroPowerStatBuffComponent, (), (StatDelta))

// The fixed part of the machine health bonus of the group's owner.
struct MachineHealthBuffComponent : OstrumEcs::Component<MachineHealthBuffComponent> {
    static constexpr int16_t TYPE_ID = 93;
    std::vector<int32_t> Delta;
};
BOOST_DESCRIBE_STRUCT(MachineHealthBuffComponent, (), (Delta))

} // namespace Brevane
