#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marks the mass heal: one amount split among the party members of the target set.
struct PriestMassHealSkillComponent : OstrumEcs::Component<PriestMassHealSkillComponent> {
    static constexpr int16_t TYPE_ID = 375;
};
BOOST_DESCRIBE_STRUCT(PriestMassHealSkillComponent, (), ())

// Marks the mastery area heal: the configured record, scaled by hero mastery, on every active
// non-boss unit.
struct PriestMasteryAoeHealSkillComponent : OstrumEcs::Component<PriestMasteryAoeHealSkillComponent> {
    static constexpr int16_t TYPE_ID = 379;
};
BOOST_DESCRIBE_STRUCT(PriestMasteryAoeHealSkillComponent, (), ())

// Heal and heal weakest: bounds of the two random amounts (negative for a heal), one for the
// target and one for the living party member with the least health.
struct PriestHealAndHealWeakestSkillComponent : OstrumEcs::Component<PriestHealAndHealWeakestSkillComponent> {
    static constexpr int16_t TYPE_ID = 372;
    int32_t MainHealMin = 0;
    int32_t MainHealMax = 0;
    int32_t SecondaryHealMin = 0;
    int32_t SecondaryHealMax = 0;
};
BOOST_DESCRIBE_STRUCT(PriestHealAndHealWeakestSkillComponent, (),
                      (MainHealMin, MainHealMax, SecondaryHealMin, SecondaryHealMax))

} // namespace Brevane
