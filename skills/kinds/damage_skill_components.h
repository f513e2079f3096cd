#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "battle/damage_data.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// One target, the skill's fixed damage record.
struct SimpleDamageSkillComponent : OstrumEcs::Component<SimpleDamageSkillComponent> {
    static constexpr int16_t TYPE_ID = 359;
};
BOOST_DESCRIBE_STRUCT(SimpleDamageSkillComponent, (), ())

// Every active non-boss unit, the skill's fixed damage record. IsAffectCaster is configured only.
struct SimpleAoeDamageSkillComponent : OstrumEcs::Component<SimpleAoeDamageSkillComponent> {
    static constexpr int16_t TYPE_ID = 357;
    bool IsAffectCaster = false;
};
BOOST_DESCRIBE_STRUCT(SimpleAoeDamageSkillComponent, (), (IsAffectCaster))

// One target, a levelled record or one built from the caster's hero power.
struct SimpleDamageSkillLevelComponent : OstrumEcs::Component<SimpleDamageSkillLevelComponent> {
    static constexpr int16_t TYPE_ID = 350;
};
BOOST_DESCRIBE_STRUCT(SimpleDamageSkillLevelComponent, (), ())

// The targets of a configured area, levelled record; the caster may be among them when set.
struct SimpleAoeDamageSkillLevelComponent : OstrumEcs::Component<SimpleAoeDamageSkillLevelComponent> {
    static constexpr int16_t TYPE_ID = 349;
    bool IsAffectCaster = false;
};
BOOST_DESCRIBE_STRUCT(SimpleAoeDamageSkillLevelComponent, (), (IsAffectCaster))

// The damage record of the levelled damage kinds; the same record serves every skill level.
struct LevelableDamageDataComponent : OstrumEcs::Component<LevelableDamageDataComponent> {
    static constexpr int16_t TYPE_ID = 318;
    Brevane::DamageData DamageData;
};
BOOST_DESCRIBE_STRUCT(LevelableDamageDataComponent, (), (DamageData))

// Damage entries as percentages of the target's maximum health (set) or current health.
struct PercentDamageSkillLevelComponent : OstrumEcs::Component<PercentDamageSkillLevelComponent> {
    static constexpr int16_t TYPE_ID = 352;
    bool IsFromTotal = false;
};
BOOST_DESCRIBE_STRUCT(PercentDamageSkillLevelComponent, (), (IsFromTotal))

// One entry worth a fraction of the target's missing (set) or current health; DamagePercent is
// multiplied in as it stands (0.25 is a quarter).
struct DamageFromHealthSkillComponent : OstrumEcs::Component<DamageFromHealthSkillComponent> {
    static constexpr int16_t TYPE_ID = 344;
    bool IsFromLostHealth = false;
    Brevane::DamageType DamageType = Brevane::DamageType::STORM;
    float DamagePercent = 0.0f;
};
BOOST_DESCRIBE_STRUCT(DamageFromHealthSkillComponent, (), (IsFromLostHealth, DamageType, DamagePercent))

// The finishing bonus of levelled damage, growing as the party dies: MaxBonusFactor with one
// member left, FactorPower the exponent of the curve.
struct FinishingSkillComponent : OstrumEcs::Component<FinishingSkillComponent> {
    static constexpr int16_t TYPE_ID = 347;
    float MaxBonusFactor = 0.0f;
    float FactorPower = 0.0f;
};
BOOST_DESCRIBE_STRUCT(FinishingSkillComponent, (), (MaxBonusFactor, FactorPower))

} // namespace Brevane
