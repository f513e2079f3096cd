#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buffs put on the unit when the battle's countdown ends, in order, duplicates allowed. Each unit
// owns its copy: battle-initial buffs add to and remove from it.
struct BattleInitialBuffsComponent : OstrumEcs::Component<BattleInitialBuffsComponent> {
    static constexpr int16_t TYPE_ID = 377;
    std::vector<std::string> BuffsToApplyOnBattleStart;
};
BOOST_DESCRIBE_STRUCT(BattleInitialBuffsComponent, (), (BuffsToApplyOnBattleStart))

// Skills the unit uses when the battle's countdown ends, in order.
struct BattleInitialSkillsComponent : OstrumEcs::Component<BattleInitialSkillsComponent> {
    static constexpr int16_t TYPE_ID = 378;
    std::optional<std::vector<std::string>> SkillsToApplyOnBattleStart;
};
BOOST_DESCRIBE_STRUCT(BattleInitialSkillsComponent, (), (SkillsToApplyOnBattleStart))

} // namespace Brevane
