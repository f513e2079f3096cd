#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/engine/entity_routine_map.h"
#include "registry/component_ids.h"

namespace Brevane {

// The battle-scene object that hosts the skill-rotation routines of AI-driven units: per unit its
// running rotation, on Host (see Pellwick::EntityRoutineMap). The unload stops and clears them.
struct AITimerControllerComponent : OstrumEcs::SceneComponent<AITimerControllerComponent> {
    static constexpr int16_t TYPE_ID = 1;
    float UpdateTime = 0.5f; // kept from the scene setup; the rotation steps every frame
    Pellwick::EntityRoutineMap::Host Host;
    Pellwick::EntityRoutineMap UpdateRoutines;
};
BOOST_DESCRIBE_STRUCT(AITimerControllerComponent, (), (UpdateTime))

// On a skill: which skills may follow it in the rotation queue, and after how long (seconds).
// An absent map differs from an empty one: without a map any prioritised skill may follow.
struct AINextPossibleSkillsComponent : OstrumEcs::Component<AINextPossibleSkillsComponent> {
    static constexpr int16_t TYPE_ID = 2;
    std::optional<std::map<std::string, float>> PossibleSkillAndDelay;
    std::optional<float> AnyRotationSkillDelay;
    std::optional<float> DynamicSkillDelay;
    float DelayRandom = 0.0f;

    AINextPossibleSkillsComponent() = default;
    AINextPossibleSkillsComponent(std::optional<std::map<std::string, float>> possibleSkillAndDelay,
                                  std::optional<float> dynamicSkillDelay, float delayRandom,
                                  std::optional<float> anyRotationSkillDelay)
        : PossibleSkillAndDelay(std::move(possibleSkillAndDelay)), AnyRotationSkillDelay(anyRotationSkillDelay),
          DynamicSkillDelay(dynamicSkillDelay), DelayRandom(delayRandom) {}
};
BOOST_DESCRIBE_STRUCT(AINextPossibleSkillsComponent, (),
                      (PossibleSkillAndDelay, AnyRotationSkillDelay, DynamicSkillDelay, DelayRandom))

// Marker of AI skills; nothing reads it.
struct AISkillComponent : OstrumEcs::Component<AISkillComponent> {
    static constexpr int16_t TYPE_ID = 3;
};
BOOST_DESCRIBE_STRUCT(AISkillComponent, (), ())

// On a skill: among rotation candidates due at the same moment, the highest priority wins.
struct AISkillPriorityComponent : OstrumEcs::Component<AISkillPriorityComponent> {
    static constexpr int16_t TYPE_ID = 4;
    int32_t Priority = 0;
};
BOOST_DESCRIBE_STRUCT(AISkillPriorityComponent, (), (Priority))

} // namespace Brevane
