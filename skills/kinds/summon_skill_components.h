#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Puts a unit cloned from SummonUnitPath on the target's hex, then uses the listed skills on it
// before and after it becomes active.
struct SummonSkillComponent : OstrumEcs::Component<SummonSkillComponent> {
    static constexpr int16_t TYPE_ID = 361;
    std::string SummonUnitPath;
    std::optional<std::vector<std::string>> SkillsToApply;
    std::optional<std::vector<std::string>> SkillsToApplyAfterActivating;
};
BOOST_DESCRIBE_STRUCT(SummonSkillComponent, (), (SummonUnitPath, SkillsToApply, SkillsToApplyAfterActivating))

} // namespace Brevane
