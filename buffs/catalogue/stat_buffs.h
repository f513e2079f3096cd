#pragma once
#include <cstdint>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buff kinds that add a configured amount to one stat while applied and take it away again at
// their end.

// Armor percentage points of the owner unit.
struct ArmorBuffComponent : OstrumEcs::Component<ArmorBuffComponent> {
    static constexpr int16_t TYPE_ID = 80;
    float ArmorBonusPercent = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ArmorBuffComponent, (), (ArmorBonusPercent))

// Damage factor of the owner unit's auto-attack.
struct AutoAttackBuffComponent : OstrumEcs::Component<AutoAttackBuffComponent> {
    static constexpr int16_t TYPE_ID = 81;
    float Factor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AutoAttackBuffComponent, (), (Factor))

// Health bonus factor of the owner unit.
struct BaseHealthFactorBuffComponent : OstrumEcs::Component<BaseHealthFactorBuffComponent> {
    static constexpr int16_t TYPE_ID = 50;
    float FactorDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(BaseHealthFactorBuffComponent, (), (FactorDelta))

// Cast duration factor of the owner unit.
struct CastSpeedBuffComponent : OstrumEcs::Component<CastSpeedBuffComponent> {
    static constexpr int16_t TYPE_ID = 83;
    float CastFactorDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CastSpeedBuffComponent, (), (CastFactorDelta))

// Cooldown length factor of the owner skill.
struct CooldownSpeedBuffComponent : OstrumEcs::Component<CooldownSpeedBuffComponent> {
    static constexpr int16_t TYPE_ID = 84;
    float FactorDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CooldownSpeedBuffComponent, (), (FactorDelta))

// Critical chance (percentage points) and power of the group's owner.
struct CritBuffComponent : OstrumEcs::Component<CritBuffComponent> {
    static constexpr int16_t TYPE_ID = 86;
    float ChanceDelta = 0.0f;
    float PowerDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CritBuffComponent, (), (ChanceDelta, PowerDelta))

// Damage bonus factor of the group's owner.
struct DamageBonusBuffComponent : OstrumEcs::Component<DamageBonusBuffComponent> {
    static constexpr int16_t TYPE_ID = 87;
    float DamageFactorDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(DamageBonusBuffComponent, (), (DamageFactorDelta))

// Health bonus of the group's owner: fixed health points and a factor.
struct HealthBuffComponent : OstrumEcs::Component<HealthBuffComponent> {
    static constexpr int16_t TYPE_ID = 91;
    int32_t FixedDelta = 0;
    float FactorDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(HealthBuffComponent, (), (FixedDelta, FactorDelta))

// Party auto-attack bonus of the selected hero, one entry per level.
struct PartyAutoAttackBonusBuffComponent : OstrumEcs::Component<PartyAutoAttackBonusBuffComponent> {
    static constexpr int16_t TYPE_ID = 98;
    std::vector<float> Factors;
    std::vector<float> FixedBonuses;
};
BOOST_DESCRIBE_STRUCT(PartyAutoAttackBonusBuffComponent, (), (Factors, FixedBonuses))

// Party health bonus of the hero that owns the group.
struct PartyHealthBonusBuffComponent : OstrumEcs::Component<PartyHealthBonusBuffComponent> {
    static constexpr int16_t TYPE_ID = 100;
    float Factor = 0.0f;
    int32_t FixedBonus = 0;
};
BOOST_DESCRIBE_STRUCT(PartyHealthBonusBuffComponent, (), (Factor, FixedBonus))

// Spell damage bonus factor of the owner unit.
struct SpellDamageBonusBuffComponent : OstrumEcs::Component<SpellDamageBonusBuffComponent> {
    static constexpr int16_t TYPE_ID = 107;
    float Factor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SpellDamageBonusBuffComponent, (), (Factor))

// Vampiric factor of the group's owner.
struct VampiricBuffComponent : OstrumEcs::Component<VampiricBuffComponent> {
    static constexpr int16_t TYPE_ID = 114;
    float VampiricFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(VampiricBuffComponent, (), (VampiricFactor))

// Marker of the shield buff kind; the shield's size is the buff's ShieldDataComponent.
struct ShieldBuffComponent : OstrumEcs::Component<ShieldBuffComponent> {
    static constexpr int16_t TYPE_ID = 103;
};
BOOST_DESCRIBE_STRUCT(ShieldBuffComponent, (), ())

} // namespace Brevane
