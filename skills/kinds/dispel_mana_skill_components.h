#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Lowers the stacks of the target's dispellable buffs of the opposite sign by DispelPower; a buff
// named in OnlyBuffsToDispel is dispelled first and alone; left-over power may become ShieldBuff.
struct DispelSkillComponent : OstrumEcs::Component<DispelSkillComponent> {
    static constexpr int16_t TYPE_ID = 346;
    std::optional<std::vector<std::string>> OnlyBuffsToDispel;
    int32_t DispelPower = 0;
    std::optional<std::string> ShieldBuff;
};
BOOST_DESCRIBE_STRUCT(DispelSkillComponent, (), (OnlyBuffsToDispel, DispelPower, ShieldBuff))

// Carried by skill records; no rule reads its flags.
struct DispelSkillTargetComponent : OstrumEcs::Component<DispelSkillTargetComponent> {
    static constexpr int16_t TYPE_ID = 319;
    bool CanDispelNegative = false;
    bool CanDispelPositive = false;
};
BOOST_DESCRIBE_STRUCT(DispelSkillTargetComponent, (), (CanDispelNegative, CanDispelPositive))

// Adds mana to the target, one amount per skill level (negative drains).
struct ChangeManaSkillComponent : OstrumEcs::Component<ChangeManaSkillComponent> {
    static constexpr int16_t TYPE_ID = 339;
    std::vector<float> ManaDelta;
};
BOOST_DESCRIBE_STRUCT(ChangeManaSkillComponent, (), (ManaDelta))

} // namespace Brevane
