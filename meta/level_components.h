#pragma once
#include <cstdint>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Level and experience of heroes, the player, units, items, skills, buffs, perks and the campaign.

// Marker: the entity's level follows its experience.
struct AutoLevelingComponent : OstrumEcs::Component<AutoLevelingComponent> {
    static constexpr int16_t TYPE_ID = 214;
};
BOOST_DESCRIBE_STRUCT(AutoLevelingComponent, (), ())

// Total experience gathered.
struct ExperienceComponent : OstrumEcs::Component<ExperienceComponent> {
    static constexpr int16_t TYPE_ID = 215;
    int64_t Experience = 0;
};
BOOST_DESCRIBE_STRUCT(ExperienceComponent, (), (Experience))

// Cumulative experience thresholds, one per level.
struct ExperienceStagesComponent : OstrumEcs::Component<ExperienceStagesComponent> {
    static constexpr int16_t TYPE_ID = 216;
    std::vector<int64_t> Stages;
};
BOOST_DESCRIBE_STRUCT(ExperienceStagesComponent, (), (Stages))

// The one level of an entity: the index into its per-level value lists.
struct LevelComponent : OstrumEcs::Component<LevelComponent> {
    static constexpr int16_t TYPE_ID = 217;
    int32_t Level = 0;

    LevelComponent() = default;
    explicit LevelComponent(int32_t level) : Level(level) {}
};
BOOST_DESCRIBE_STRUCT(LevelComponent, (), (Level))

} // namespace Brevane
