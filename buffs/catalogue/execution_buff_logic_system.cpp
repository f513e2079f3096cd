/*
 * Ties a buff to its group owner's health changes and tests the owner's health share whenever one
 * reaches the buff. The kill is itself sent as a health change, so IsExecuted on the buff keeps it
 * to a single one. The tie is undone by a delayed action after the node goes.
 */
#include "buffs/catalogue/execution_buff_logic_system.h"
#include "battle/health_utils.h"

#include <memory>

#include "battle/health_components.h"
#include "battle/source_component.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/damage_buffs.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"

namespace Brevane::Logic {

void ExecutionBuffLogicSystem::LinkToHealth(OstrumEcs::NodeAddedEvent&, AppliedBuffNode& node) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    OstrumEcs::Ecs::LinkEntities(HealthChangeEvent::TYPE_ID, owner, node.EntityPtr());
}

void ExecutionBuffLogicSystem::KillUnit(HealthChangeEvent&, AppliedBuffNode& node) {
    auto& execution = node.Get<ExecutionBuffComponent>();
    if (execution.IsExecuted) return;
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    auto* health = BuffOwnerUtils::StatOf<HealthComponent>(owner);
    const std::optional<float> share = health ? HealthUtils::ShareOf(*health) : std::nullopt;
    // The limit itself counts: with PercentToKill at 0.25, a share of 0.25 kills and 0.26 does
    // not.
    if (!share || *share > execution.PercentToKill) return;
    // Set before the send, so that the killing event finds the flag up if it comes back here over
    // the link.
    execution.IsExecuted = true;
    const EntityList sources = node.Get<SourceComponent>().Sources;
    owner->SendEvent(HealthChangeEvent(sources, -health->CurrentHealth, 0.0f, false, true));
}

void ExecutionBuffLogicSystem::UnlinkFromHealth(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    // Held weakly, so the waiting action keeps neither entity alive and does nothing once either
    // is gone.
    OstrumEcs::EntityWeak weakOwner = owner;
    OstrumEcs::EntityWeak weakBuff = node.EntityPtr();
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(UNLINK_DELAY, [weakOwner, weakBuff] {
        auto owner = weakOwner.lock();
        auto buff = weakBuff.lock();
        if (owner && buff) OstrumEcs::Ecs::UnlinkEntities(HealthChangeEvent::TYPE_ID, owner, buff);
    });
}

} // namespace Brevane::Logic
