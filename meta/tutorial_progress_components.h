#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// One tutorial battle of a hero: the battle record and the tutorial objects it switches on.
struct TutorialLevelData {
    std::string BattleConfig;
    std::vector<std::string> TutorialPaths;
};
BOOST_DESCRIBE_STRUCT(TutorialLevelData, (), (BattleConfig, TutorialPaths))

// A hero's tutorial battles, in the order they are played.
struct HeroTutorialComponent : OstrumEcs::Component<HeroTutorialComponent> {
    static constexpr int16_t TYPE_ID = 438;
    std::vector<TutorialLevelData> TutorialBattleConfigPaths;
};
BOOST_DESCRIBE_STRUCT(HeroTutorialComponent, (), (TutorialBattleConfigPaths))

// Index of the hero's next tutorial battle; at or past the end the tutorial is passed.
struct HeroTutorialProgressComponent : OstrumEcs::Component<HeroTutorialProgressComponent> {
    static constexpr int16_t TYPE_ID = 439;
    int32_t Progress = 0;
};
BOOST_DESCRIBE_STRUCT(HeroTutorialProgressComponent, (), (Progress))

// On the battlefield entity during a tutorial battle: the tutorial objects switched on for it.
struct TutorialLevelComponent : OstrumEcs::Component<TutorialLevelComponent> {
    static constexpr int16_t TYPE_ID = 403;
    std::vector<std::string> TutorialPaths;
};
BOOST_DESCRIBE_STRUCT(TutorialLevelComponent, (), (TutorialPaths))

} // namespace Brevane
