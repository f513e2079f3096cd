#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marks a unit's auto-attack skill. MaxBonusFactor is configured only.
struct AutoAttackSkillComponent : OstrumEcs::Component<AutoAttackSkillComponent> {
    static constexpr int16_t TYPE_ID = 336;
    float MaxBonusFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AutoAttackSkillComponent, (), (MaxBonusFactor))

// On the single "PartyDamageCache" entity: the party's summed auto-attack shares, from which the
// survivors' bonus for the dead attackers is computed.
struct AutoAttackPartyCacheComponent : OstrumEcs::Component<AutoAttackPartyCacheComponent> {
    static constexpr int16_t TYPE_ID = 335;
    float TotalBaseDamageFactor = 0.0f;
    float AliveBaseDamageFactor = 0.0f;
    float DamageBonusFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AutoAttackPartyCacheComponent, (), (TotalBaseDamageFactor, AliveBaseDamageFactor, DamageBonusFactor))

} // namespace Brevane
