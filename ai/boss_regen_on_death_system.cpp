#include "ai/boss_regen_on_death_system.h"

#include <memory>

#include "ai/boss_components.h"
#include "battle/health_components.h"
#include "battle/number_utils.h"
#include "battle/vitals_events.h"
#include "ecs/ecs.h"
#include "registry/nodes/ai.h"
#include "skills/unit_skill_components.h"
#include "presentation/flying_number_component.h"

namespace Brevane {

void BossRegenOnDeathSystem::HealBoss(OstrumEcs::NodeAddedEvent&, DeadPartyMemberNode& node) {
    if (node.GetEntity().Has<SummonedUnitComponent>()) return;
    const auto bossNode = OstrumEcs::Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!bossNode) return;
    const OstrumEcs::EntityPtr boss = bossNode->EntityPtr();
    const BossComponent& bossData = bossNode->Get<BossComponent>();
    const float percent = boss->Has<BossAlreadyRestoredHealthByUnitDeathComponent>()
                              ? bossData.RegenPercentOnUnitOtherDeath
                              : bossData.RegenPercentOnUnitFirstDeath;
    const int32_t amount = TruncateToInt(bossNode->Get<HealthComponent>().MaxHealth * percent / 100.0f);
    if (amount < 1) return; // not marked: the next death still uses the first-death share

    // The heal shows in the regeneration's own style. A boss with a style of its own gets it back
    // unchanged afterwards; adding a second one would fail inside the death's handlers.
    const std::shared_ptr<FlyingNumberComponent> own = boss->GetShared<FlyingNumberComponent>();
    if (own) boss->Remove<FlyingNumberComponent>();
    auto regenStyle = OstrumEcs::NewComponent<FlyingNumberComponent>();
    regenStyle->FlyingId = REGEN_FLYING_ID;
    boss->AddComponent(regenStyle);
    boss->SendEvent(HealthChangeEvent({boss}, static_cast<float>(amount), false, true));
    boss->RemoveIfPresent<FlyingNumberComponent>();
    if (own) boss->AddComponentIfAbsent(own);
    boss->AddComponentIfAbsent(OstrumEcs::NewComponent<BossAlreadyRestoredHealthByUnitDeathComponent>());
}

} // namespace Brevane
