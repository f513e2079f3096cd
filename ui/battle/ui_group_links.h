#pragma once
#include <cstdint>
#include <initializer_list>

#include "ecs/entity.h"

namespace Brevane {

struct UIGroupComponent;

// The owner of the user-interface group a member's component belongs to; none without one. A
// node-removed handler passes its node's component, which outlives its removal from the entity.
OstrumEcs::EntityPtr UIGroupOwnerOf(const UIGroupComponent* group);

// Links (or unlinks) the event types from the group owner to the member, in the order given, and
// answers the owner; without an owner nothing is linked.
OstrumEcs::EntityPtr LinkGroupOwnerEvents(const UIGroupComponent* group, OstrumEcs::Entity& member,
                                          std::initializer_list<int16_t> eventIds, bool link = true);

} // namespace Brevane
