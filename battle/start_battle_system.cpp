/*
 * When the battle countdown ends in a campaign, walks the skills marked for an initial cooldown
 * and sends StartCooldownEvent to those whose group owner is active.
 */
#include "battle/start_battle_system.h"

#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/meta.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"

namespace Brevane {

void StartBattleSystem::StartInitialCooldowns(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    using OstrumEcs::Ecs;
    if (!Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>()) return;
    for (const auto& node : Ecs::NodesOf<Nodes::StartBattleSystem_SkillWithInitialCdNode>()) {
        // Checked at each step because the events sent in this loop run handlers that may change
        // other entities.
        if (!node->IsBuilt()) continue;
        auto& skill = node->GetEntity();
        const auto* group = skill.Get<SkillsGroupComponent>();
        if (!group) continue;
        const auto owner = OstrumEcs::EcsGroupController::GetGroupOwner(*group);
        if (owner && owner->Has<ActiveComponent>()) skill.SendEvent(StartCooldownEvent(false));
    }
}

} // namespace Brevane
