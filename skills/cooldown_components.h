#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/engine/entity_routine_map.h"
#include "registry/component_ids.h"

namespace Brevane {

// A skill's cooldown lengths in seconds: its own, the global one it takes when a trigger skill of
// its caster is used, and the first cooldown when a unit stage brings it in.
struct CooldownComponent : OstrumEcs::Component<CooldownComponent> {
    static constexpr int16_t TYPE_ID = 313;
    float Time = 0.0f;
    float GlobalCooldownTime = 0.0f;
    std::optional<float> InitialCooldown;
};
BOOST_DESCRIBE_STRUCT(CooldownComponent, (), (Time, GlobalCooldownTime, InitialCooldown))

// The battle scene's cooldown controller, which runs one cooldown routine per cooling skill.
// Its routines run on Host (see Pellwick::EntityRoutineMap); the unload stops and clears them.
struct CooldownControllerComponent : OstrumEcs::SceneComponent<CooldownControllerComponent> {
    static constexpr int16_t TYPE_ID = 314;
    Pellwick::EntityRoutineMap::Host Host;
    Pellwick::EntityRoutineMap CooldownProcesses;
};
BOOST_DESCRIBE_STRUCT(CooldownControllerComponent, (), ())

// A freshly started cooldown lasts its length times this factor (the skill's own, not the caster's):
// 1 plus the deltas of the cooldown-speed buffs on it.
struct CooldownSpeedComponent : OstrumEcs::Component<CooldownSpeedComponent> {
    static constexpr int16_t TYPE_ID = 315;
    float Factor = 1.0f;
};
BOOST_DESCRIBE_STRUCT(CooldownSpeedComponent, (), (Factor))

// On a skill while it cools down: the running cooldown's length and the seconds left.
struct CooldowningComponent : OstrumEcs::Component<CooldowningComponent> {
    static constexpr int16_t TYPE_ID = 316;
    float Time = 0.0f;
    float TimeLeft = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CooldowningComponent, (), (Time, TimeLeft))

// Using this skill starts the global cooldown of its caster's skills.
struct GlobalCooldownTriggerComponent : OstrumEcs::Component<GlobalCooldownTriggerComponent> {
    static constexpr int16_t TYPE_ID = 320;
};
BOOST_DESCRIBE_STRUCT(GlobalCooldownTriggerComponent, (), ())

// The skill's running cooldown is a global one.
struct GlobalCooldowningComponent : OstrumEcs::Component<GlobalCooldowningComponent> {
    static constexpr int16_t TYPE_ID = 321;
};
BOOST_DESCRIBE_STRUCT(GlobalCooldowningComponent, (), ())

// Applying this skill cuts the running cooldowns of its caster's skills: configuration path of the
// skill to seconds taken off.
struct OnApplyCooldownDecreasingComponent : OstrumEcs::Component<OnApplyCooldownDecreasingComponent> {
    static constexpr int16_t TYPE_ID = 324;
    std::map<std::string, float> CooldownDecreasing;
};
BOOST_DESCRIBE_STRUCT(OnApplyCooldownDecreasingComponent, (), (CooldownDecreasing))

} // namespace Brevane
