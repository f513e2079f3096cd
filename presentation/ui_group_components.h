#pragma once
#include <cstdint>
#include <optional>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "ecs/group.h"
#include "platform/scene_object.h"
#include "registry/component_ids.h"

namespace Brevane {

// Ties a unit, boss or player to its user-interface entities, which join as child copies.
struct UIGroupComponent : OstrumEcs::GroupComponentOf<UIGroupComponent> {
    static constexpr int16_t TYPE_ID = 524;
    using GroupComponentOf::GroupComponentOf;
};
BOOST_DESCRIBE_STRUCT(UIGroupComponent, (), ())

// Marks a user-interface entity; some connecting systems require it beside their view.
struct UIComponent : Platform::BehaviourOf<UIComponent>, OstrumEcs::SceneComponent<UIComponent> {
    static constexpr int16_t TYPE_ID = 499;
};
BOOST_DESCRIBE_STRUCT(UIComponent, (), ())

// A user-interface entity that the generic connector links to its owner's group.
struct UIGroupLinkMarkerComponent : Platform::BehaviourOf<UIGroupLinkMarkerComponent>,
                                    OstrumEcs::SceneComponent<UIGroupLinkMarkerComponent> {
    static constexpr int16_t TYPE_ID = 500;
};
BOOST_DESCRIBE_STRUCT(UIGroupLinkMarkerComponent, (), ())

// The battlefield hex of a unit frame (column x, row y); the unit on that hex carries it too.
// The frame's place on screen comes with the frame's scene object.
struct UnitUIPositionComponent : Platform::BehaviourOf<UnitUIPositionComponent>,
                                 OstrumEcs::SceneComponent<UnitUIPositionComponent> {
    static constexpr int16_t TYPE_ID = 501;
    int32_t x = 0;
    int32_t y = 0;

    // Read as a battlefield coordinate, whose third axis a frame does not use.
    int32_t X() const { return x; }
    int32_t Y() const { return y; }
    int32_t Z() const { return 0; }
    // The frame's place on screen (world position of its object), or none once the frame is gone.
    std::optional<Platform::Vector2> ScreenPosition() const;
};
BOOST_DESCRIBE_STRUCT(UnitUIPositionComponent, (), (x, y))

// The game entity a user-interface entity stands for.
struct EntityLinkComponent : Platform::BehaviourOf<EntityLinkComponent>, OstrumEcs::SceneComponent<EntityLinkComponent> {
    static constexpr int16_t TYPE_ID = 456;
    OstrumEcs::EntityPtr LinkedEntity;
};
BOOST_DESCRIBE_STRUCT(EntityLinkComponent, (), (LinkedEntity))

// Marks the user-interface objects that belong to the player's own hero.
struct SelfBehaviourComponent : Platform::BehaviourOf<SelfBehaviourComponent>,
                                OstrumEcs::SceneComponent<SelfBehaviourComponent> {
    static constexpr int16_t TYPE_ID = 457;
};
BOOST_DESCRIBE_STRUCT(SelfBehaviourComponent, (), ())

// A unit whose health views show the missing health instead of the current health.
struct ReversedHealthUIComponent : OstrumEcs::Component<ReversedHealthUIComponent> {
    static constexpr int16_t TYPE_ID = 484;
};
BOOST_DESCRIBE_STRUCT(ReversedHealthUIComponent, (), ())

} // namespace Brevane
