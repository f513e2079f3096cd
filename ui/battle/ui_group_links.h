#pragma once
#include "ecs/entity.h"

namespace Brevane {

struct UIGroupComponent;

// The owner of the user-interface group a member's component belongs to; none without one. A
// node-removed handler passes its node's component, which outlives its removal from the entity.
OstrumEcs::EntityPtr UIGroupOwnerOf(const UIGroupComponent* group);

} // namespace Brevane
