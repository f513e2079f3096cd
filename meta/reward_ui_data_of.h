#pragma once
#include "ecs/entity.h"
#include "presentation/reward_ui_data.h"

namespace Brevane {

// The reward card of an entity: its picture, name, rarity, level, count, new mark and the first
// line of its narrative description. A missing picture, name or rarity is logged and left empty.
RewardUIData RewardUIDataOf(const OstrumEcs::EntityPtr& entity);

} // namespace Brevane
