#pragma once
#include <cstdint>
#include <memory>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/engine/entity_routine_map.h"
#include "registry/component_ids.h"

namespace Brevane {

// A unit's mana. DefaultMana is what the unit starts with and what current mana is reset to when
// the maximum changes; Regen is added every RegenTickRate seconds of game time (0: no regeneration).
struct ManaComponent : OstrumEcs::Component<ManaComponent> {
    static constexpr int16_t TYPE_ID = 219;
    float CurrentMana = 0.0f;
    float DefaultMana = 0.0f;
    float Regen = 0.0f;
    float MaxMana = 0.0f;
    float RegenTickRate = 0.0f;

    ManaComponent() = default;
    ManaComponent(float maxMana, float regen, float regenTickRate, float defaultMana)
        : CurrentMana(defaultMana), DefaultMana(defaultMana), Regen(regen), MaxMana(maxMana),
          RegenTickRate(regenTickRate) {}

    // A clone always starts with its default mana.
    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        return std::make_shared<ManaComponent>(MaxMana, Regen, RegenTickRate, DefaultMana);
    }
};
BOOST_DESCRIBE_STRUCT(ManaComponent, (), (CurrentMana, DefaultMana, Regen, MaxMana, RegenTickRate))

// The battle-scene controller that runs each unit's mana regeneration: per unit its running
// routine, on Host (see Pellwick::EntityRoutineMap).
struct ManaRegenTimerBehaviorComponent : OstrumEcs::SceneComponent<ManaRegenTimerBehaviorComponent> {
    static constexpr int16_t TYPE_ID = 220;
    Pellwick::EntityRoutineMap::Host Host;
    Pellwick::EntityRoutineMap Timers;
};
BOOST_DESCRIBE_STRUCT(ManaRegenTimerBehaviorComponent, (), ())

} // namespace Brevane
