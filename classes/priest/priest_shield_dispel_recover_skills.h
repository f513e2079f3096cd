#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The mass shield: a fresh buff BuffConfigPath on every living, active non-boss unit.
struct PriestMassShieldSkillComponent : OstrumEcs::Component<PriestMassShieldSkillComponent> {
    static constexpr int16_t TYPE_ID = 376;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(PriestMassShieldSkillComponent, (), (BuffConfigPath))

// Marks the Priest dispel; the dispel itself is the skill's generic dispel data.
struct PriestDispelSkillComponent : OstrumEcs::Component<PriestDispelSkillComponent> {
    static constexpr int16_t TYPE_ID = 371;
};
BOOST_DESCRIBE_STRUCT(PriestDispelSkillComponent, (), ())

// Recover: the recovery buff BuffConfigPath put on the caster.
struct PriestRecoverSkillComponent : OstrumEcs::Component<PriestRecoverSkillComponent> {
    static constexpr int16_t TYPE_ID = 380;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(PriestRecoverSkillComponent, (), (BuffConfigPath))

// On the recover skill while the pray-mana perk is held: the skill used on the caster after each
// recover.
struct PrayManaComponent : OstrumEcs::Component<PrayManaComponent> {
    static constexpr int16_t TYPE_ID = 262;
    std::string SkillConfigPath;
};
BOOST_DESCRIBE_STRUCT(PrayManaComponent, (), (SkillConfigPath))

} // namespace Brevane
