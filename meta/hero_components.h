#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Marks one of the player's heroes (also a unit).
struct HeroComponent : OstrumEcs::Component<HeroComponent> {
    static constexpr int16_t TYPE_ID = 418;
};
BOOST_DESCRIBE_STRUCT(HeroComponent, (), ())

// A hero not yet bought; such heroes are not stored as owned.
struct HeroLockedComponent : OstrumEcs::Component<HeroLockedComponent> {
    static constexpr int16_t TYPE_ID = 419;
};
BOOST_DESCRIBE_STRUCT(HeroLockedComponent, (), ())

// The hero the player has selected.
struct SelectedComponent : OstrumEcs::Component<SelectedComponent> {
    static constexpr int16_t TYPE_ID = 428;
};
BOOST_DESCRIBE_STRUCT(SelectedComponent, (), ())

// Skills a hero unlocks on reaching each level; clones get their own lists.
struct SkillsUnlockingComponent : OstrumEcs::Component<SkillsUnlockingComponent> {
    static constexpr int16_t TYPE_ID = 432;
    std::map<int32_t, std::vector<std::string>> SkillsUnlocking; // level -> skill configuration paths

    SkillsUnlockingComponent() = default;
    explicit SkillsUnlockingComponent(std::map<int32_t, std::vector<std::string>> skillsUnlocking)
        : SkillsUnlocking(std::move(skillsUnlocking)) {}
};
BOOST_DESCRIBE_STRUCT(SkillsUnlockingComponent, (), (SkillsUnlocking))

// The hero gained a level that no level-up screen has shown yet.
struct HeroLeveledUpMarkComponent : OstrumEcs::Component<HeroLeveledUpMarkComponent> {
    static constexpr int16_t TYPE_ID = 508;
};
BOOST_DESCRIBE_STRUCT(HeroLeveledUpMarkComponent, (), ())

} // namespace Brevane
