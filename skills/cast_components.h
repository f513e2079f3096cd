#pragma once
#include <cstdint>
#include <memory>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/engine/entity_routine_map.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"

namespace Brevane {

// A skill with a cast time: the use is applied when the cast has run out.
struct CastComponent : OstrumEcs::Component<CastComponent> {
    static constexpr int16_t TYPE_ID = 304;
    float CastDuration = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CastComponent, (), (CastDuration))

// Held by the hero: the one skill use asked for while a cast runs, tried again after the cast.
// A clone starts with an empty queue.
struct CastQueueComponent : OstrumEcs::Component<CastQueueComponent> {
    static constexpr int16_t TYPE_ID = 305;
    OstrumEcs::EntityPtr SkillInQueue;
    OstrumEcs::EntityPtr Target;

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override { return OstrumEcs::NewComponent<CastQueueComponent>(); }
};
BOOST_DESCRIBE_STRUCT(CastQueueComponent, (), (SkillInQueue, Target))

// On a unit while it casts: the first of its running casts. A clone starts with no cast.
struct CastingCasterComponent : OstrumEcs::Component<CastingCasterComponent> {
    static constexpr int16_t TYPE_ID = 307;
    OstrumEcs::EntityPtr CastTarget;
    OstrumEcs::EntityPtr CastingEntity;
    float Time = 0.0f;
    float TimeLeft = 0.0f;

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        return OstrumEcs::NewComponent<CastingCasterComponent>();
    }
};
BOOST_DESCRIBE_STRUCT(CastingCasterComponent, (), (CastTarget, CastingEntity, Time, TimeLeft))

// On a skill while it is cast; TimeLeft counts down, Time is unused. A clone starts at 0.
struct CastingComponent : OstrumEcs::Component<CastingComponent> {
    static constexpr int16_t TYPE_ID = 308;
    float Time = 0.0f;
    float TimeLeft = 0.0f;

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override { return OstrumEcs::NewComponent<CastingComponent>(); }
};
BOOST_DESCRIBE_STRUCT(CastingComponent, (), (Time, TimeLeft))

// The battle scene's cast controller, which runs one cast routine per skill being cast.
// Its routines run on Host (see Pellwick::EntityRoutineMap); the unload stops and clears them.
struct CastingControllerComponent : OstrumEcs::SceneComponent<CastingControllerComponent> {
    static constexpr int16_t TYPE_ID = 309;
    Pellwick::EntityRoutineMap::Host Host;
    Pellwick::EntityRoutineMap CastProcesses;
};
BOOST_DESCRIBE_STRUCT(CastingControllerComponent, (), ())

// A unit that may start a cast while another of its casts runs.
struct MultiCasterComponent : OstrumEcs::Component<MultiCasterComponent> {
    static constexpr int16_t TYPE_ID = 323;
};
BOOST_DESCRIBE_STRUCT(MultiCasterComponent, (), ())

} // namespace Brevane
