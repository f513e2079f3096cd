#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Progression stats on a hero, configured on its record and changed by stat buffs.

// The hero's own flat health bonus.
struct HeroHealthStatComponent : OstrumEcs::Component<HeroHealthStatComponent> {
    static constexpr int16_t TYPE_ID = 396;
    int32_t HeroHealthStat = 0;

    HeroHealthStatComponent() = default;
    explicit HeroHealthStatComponent(int32_t value) : HeroHealthStat(value) {}
};
BOOST_DESCRIBE_STRUCT(HeroHealthStatComponent, (), (HeroHealthStat))

// The hero's mastery (the Priest's mastery area heal reads it).
struct HeroMasteryStatComponent : OstrumEcs::Component<HeroMasteryStatComponent> {
    static constexpr int16_t TYPE_ID = 397;
    int32_t HeroMasteryStat = 0;

    HeroMasteryStatComponent() = default;
    explicit HeroMasteryStatComponent(int32_t value) : HeroMasteryStat(value) {}
};
BOOST_DESCRIBE_STRUCT(HeroMasteryStatComponent, (), (HeroMasteryStat))

// The hero's power, the base of every class heal and shield.
struct HeroPowerStatComponent : OstrumEcs::Component<HeroPowerStatComponent> {
    static constexpr int16_t TYPE_ID = 398;
    int32_t HeroPowerStat = 0;

    HeroPowerStatComponent() = default;
    explicit HeroPowerStatComponent(int32_t value) : HeroPowerStat(value) {}
};
BOOST_DESCRIBE_STRUCT(HeroPowerStatComponent, (), (HeroPowerStat))

// Flat health bonus for the party's machine units.
struct MachineHealthStatComponent : OstrumEcs::Component<MachineHealthStatComponent> {
    static constexpr int16_t TYPE_ID = 399;
    int32_t MachineHealthBonus = 0;

    MachineHealthStatComponent() = default;
    explicit MachineHealthStatComponent(int32_t value) : MachineHealthBonus(value) {}
};
BOOST_DESCRIBE_STRUCT(MachineHealthStatComponent, (), (MachineHealthBonus))

// Armor percentage points given to every party unit.
struct PartyArmorStatComponent : OstrumEcs::Component<PartyArmorStatComponent> {
    static constexpr int16_t TYPE_ID = 400;
    float PartyArmorStat = 0.0f;
};
BOOST_DESCRIBE_STRUCT(PartyArmorStatComponent, (), (PartyArmorStat))

// Fixed bonus to every party unit's auto-attack.
struct PartyDamageStatComponent : OstrumEcs::Component<PartyDamageStatComponent> {
    static constexpr int16_t TYPE_ID = 401;
    float PartyDamageStat = 0.0f;
};
BOOST_DESCRIBE_STRUCT(PartyDamageStatComponent, (), (PartyDamageStat))

// Fixed bonus to every party unit's health.
struct PartyHealthStatComponent : OstrumEcs::Component<PartyHealthStatComponent> {
    static constexpr int16_t TYPE_ID = 402;
    int32_t PartyHealthStat = 0;
};
BOOST_DESCRIBE_STRUCT(PartyHealthStatComponent, (), (PartyHealthStat))

} // namespace Brevane
