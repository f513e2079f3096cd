#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "battle/damage_data.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buffs that answer something happening through their owner with a further skill.

// A hit carrying CounterableDamageType makes the counter skill at SkillPath be used: by the owner
// itself with IsCasterTarget; hits of sub-skills count only with IsAffectSubskills.
struct CounterDamageBuffComponent : OstrumEcs::Component<CounterDamageBuffComponent> {
    static constexpr int16_t TYPE_ID = 85;
    std::string SkillPath;
    bool IsCasterTarget = false;
    bool IsAffectSubskills = false;
    DamageType CounterableDamageType = DamageType::STORM;
};
BOOST_DESCRIBE_STRUCT(CounterDamageBuffComponent, (),
                      (SkillPath, IsCasterTarget, IsAffectSubskills, CounterableDamageType))

// Any skill about to take effect through the owner sets off SkillToUse, aimed at the owner with
// IsCasterTarget, else at a target of the counter skill's own choosing.
struct CounterSpellBuffComponent : OstrumEcs::Component<CounterSpellBuffComponent> {
    static constexpr int16_t TYPE_ID = 38;
    std::string SkillToUse;
    bool IsCasterTarget = false;
};
BOOST_DESCRIBE_STRUCT(CounterSpellBuffComponent, (), (SkillToUse, IsCasterTarget))

// The same skill taking effect twice in a row through the owner sets off SkillToUse.
struct RepeatCounterBuffComponent : OstrumEcs::Component<RepeatCounterBuffComponent> {
    static constexpr int16_t TYPE_ID = 42;
    std::string SkillToUse;
    std::optional<std::string> LastUsedSkill; // configuration path of the last skill seen

    // What this buff has seen is its own: a clone starts with no last skill.
    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = OstrumEcs::NewComponent<RepeatCounterBuffComponent>();
        copy->SkillToUse = SkillToUse;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(RepeatCounterBuffComponent, (), (SkillToUse, LastUsedSkill))

} // namespace Brevane
