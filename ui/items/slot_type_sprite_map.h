#pragma once
#include "ecs/engine/scriptable_map.h"
#include "items/item_types.h"
#include "platform/object.h"

namespace Brevane::UI {

// A picture for each equipment slot type: the hero screen's empty slots and the disintegration
// blocks' headers both show one.
class SlotTypeSpriteMap : public ScriptableObjects::ListScriptableMap<EquipmentSlotType, Platform::SpritePtr> {};

} // namespace Brevane::UI
