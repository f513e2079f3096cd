#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Stat bonuses of units and of the party a hero leads. They are sums of change deltas: stat buffs
// add their values when applied and the exact negation when they end.

// A unit's damage bonus: a fixed Bonus and the BonusFactor that multiplies its skill damage and
// heal amounts.
struct DamageBonusComponent : OstrumEcs::Component<DamageBonusComponent> {
    static constexpr int16_t TYPE_ID = 171;
    int32_t Bonus = 0;
    float BonusFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(DamageBonusComponent, (), (Bonus, BonusFactor))

// A hero's party auto-attack bonus, added to each party member's auto-attack factor and bonus.
struct PartyAutoAttackBonusComponent : OstrumEcs::Component<PartyAutoAttackBonusComponent> {
    static constexpr int16_t TYPE_ID = 172;
    float BonusFactor = 0.0f;
    float FixedBonus = 0.0f;
};
BOOST_DESCRIBE_STRUCT(PartyAutoAttackBonusComponent, (), (BonusFactor, FixedBonus))

// Multiplier of the amounts of the hero's class skills.
struct SpellDamageBonusComponent : OstrumEcs::Component<SpellDamageBonusComponent> {
    static constexpr int16_t TYPE_ID = 173;
    float Factor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SpellDamageBonusComponent, (), (Factor))

// A unit's health bonus: a fixed amount on the base maximum, a configured base factor and the
// factor that change events adjust.
struct HealthBonusComponent : OstrumEcs::Component<HealthBonusComponent> {
    static constexpr int16_t TYPE_ID = 197;
    float HealthBonus = 0.0f;
    float HealthBaseBonusFactor = 0.0f;
    float HealthBonusFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(HealthBonusComponent, (), (HealthBonus, HealthBaseBonusFactor, HealthBonusFactor))

// A hero's party health bonus, added to each party member's health bonus factor and fixed bonus.
struct PartyHealthBonusComponent : OstrumEcs::Component<PartyHealthBonusComponent> {
    static constexpr int16_t TYPE_ID = 202;
    float BonusFactor = 0.0f;
    float FixedBonus = 0.0f;
};
BOOST_DESCRIBE_STRUCT(PartyHealthBonusComponent, (), (BonusFactor, FixedBonus))

} // namespace Brevane
