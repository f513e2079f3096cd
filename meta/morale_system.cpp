/*
 * Applies a unit's morale deltas to the running campaign and, if there is one, to the current
 * battle's sum, as the unit enters or leaves MoraleChangerNode.
 */
#include "meta/morale_system.h"

#include <algorithm>

#include "battle/number_utils.h"
#include "ecs/ecs.h"
#include "meta/morale_components.h"

namespace Brevane {

using OstrumEcs::Ecs;

void MoraleSystem::Change(int32_t delta) {
    if (Ecs::FirstNode<EndedBattleNode>()) return;
    const auto campaign = Ecs::FirstNode<CampaignMoraleNode>();
    if (!campaign) return;
    if (const auto battle = Ecs::FirstNode<BattleDeltaMoraleNode>()) {
        int32_t& sum = battle->Get<MoraleBattleDeltaComponent>().MoraleDelta;
        sum = AddSaturated(sum, delta);
    }
    auto& morale = campaign->Get<CampaignMoraleComponent>();
    // Only the morale is capped: at 95 of 100, a delta of 10 gives 100 while the battle's sum
    // still grows by 10.
    morale.Morale = std::min(AddSaturated(morale.Morale, delta), morale.MaxMorale);
}

void MoraleSystem::ChangeMorale(OstrumEcs::NodeAddedEvent&, MoraleChangerNode& node) {
    Change(node.Get<DeadUnitMoraleDeltaComponent>().DeathDelta);
}

void MoraleSystem::ChangeMorale(OstrumEcs::NodeRemoveEvent&, MoraleChangerNode& node) {
    Change(node.Get<DeadUnitMoraleDeltaComponent>().ResurrectionDelta);
}

} // namespace Brevane
