#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/ordered_map.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buffs whose effect is an entity, a component or further buffs rather than a number.

// Adds the buffs at Buffs to the owner's battle-start buffs while applied. The list is never
// written after loading, so a clone copying it behaves exactly like one sharing it.
struct AddBattleInitialBuffComponent : OstrumEcs::Component<AddBattleInitialBuffComponent> {
    static constexpr int16_t TYPE_ID = 76;
    std::vector<std::string> Buffs;
};
BOOST_DESCRIBE_STRUCT(AddBattleInitialBuffComponent, (), (Buffs))

// Copies the components of the record at EntityWithComponentsPath onto the owner while applied.
struct AddComponentsBuffComponent : OstrumEcs::Component<AddComponentsBuffComponent> {
    static constexpr int16_t TYPE_ID = 77;
    std::string EntityWithComponentsPath;
};
BOOST_DESCRIBE_STRUCT(AddComponentsBuffComponent, (), (EntityWithComponentsPath))

// Names a unit; its end removes that unit from the running campaign's party.
struct AddPartyMemberBuffComponent : OstrumEcs::Component<AddPartyMemberBuffComponent> {
    static constexpr int16_t TYPE_ID = 78;
    std::string UnitConfigPath;
};
BOOST_DESCRIBE_STRUCT(AddPartyMemberBuffComponent, (), (UnitConfigPath))

// Grants the owner the skill at SkillPath while applied, equipped at FixedSlot (absent: the
// equipment logic chooses).
struct AddSkillBuffComponent : OstrumEcs::Component<AddSkillBuffComponent> {
    static constexpr int16_t TYPE_ID = 79;
    std::string SkillPath;
    std::optional<int32_t> FixedSlot;
};
BOOST_DESCRIBE_STRUCT(AddSkillBuffComponent, (), (SkillPath, FixedSlot))

// Puts buffs on the owner's skills: BuffsToEverySkill on every skill when present (even empty),
// else the buffs SkillsBuffs lists by skill configuration path.
struct SkillsBuffComponent : OstrumEcs::Component<SkillsBuffComponent> {
    static constexpr int16_t TYPE_ID = 106;
    // Walked in the record's order.
    OstrumEcs::OrderedMap<std::string, std::vector<std::string>> SkillsBuffs;
    std::optional<std::vector<std::string>> BuffsToEverySkill;
};
BOOST_DESCRIBE_STRUCT(SkillsBuffComponent, (), (SkillsBuffs, BuffsToEverySkill))

} // namespace Brevane
