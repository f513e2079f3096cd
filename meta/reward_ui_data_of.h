#pragma once
#include <vector>

#include "ecs/ecs.h"
#include "ecs/entity.h"
#include "presentation/reward_ui_data.h"

namespace Brevane {

// The reward card of an entity: its picture, name, rarity, level, count, new mark and the first
// line of its narrative description. A missing picture, name or rarity is logged and left empty.
RewardUIData RewardUIDataOf(const OstrumEcs::EntityPtr& entity);
// The cards of the rewards in their order; with `withLevel` off no card shows a level (as the
// cards of daily-quest rewards show none).
std::vector<RewardUIData> RewardUIDataOf(const std::vector<OstrumEcs::EntityPtr>& rewards, bool withLevel = true);

// The rewards of a reward node a result screen lists, as a list of its own: showing them takes
// marks off the same entities, which changes the node's set.
template <class N>
std::vector<OstrumEcs::EntityPtr> RewardsOf() {
    std::vector<OstrumEcs::EntityPtr> out;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<N>())
        if (node->IsBuilt()) out.push_back(node->EntityPtr());
    return out;
}

} // namespace Brevane
