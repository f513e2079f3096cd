#pragma once
#include "ecs/entity.h"
#include "ecs/event.h"
#include "ecs/system.h"
#include "registry/nodes/battle.h"

namespace Brevane {

// The boss heals a share of its maximum health when a party member dies: the first-death share
// once, the other-death share for every later death.
class BossRegenOnDeathSystem : public OstrumEcs::EcsSystem {
public:
    using DeadPartyMemberNode = Nodes::BattleStatisticsSystem_DeadPartyMemberNode;

    // The flying-number style of the regeneration's heal.
    static constexpr int32_t REGEN_FLYING_ID = 9999;

    void HealBoss(OstrumEcs::NodeAddedEvent& e, DeadPartyMemberNode& node);
    // Kept for the berserk variant of the regeneration; nothing calls it.
    void AddPseudoBerserkBuff(const OstrumEcs::EntityPtr&) {}

    static void Bind(OstrumEcs::Binder<BossRegenOnDeathSystem>& b) { b.On<&BossRegenOnDeathSystem::HealBoss>(10); }
};

} // namespace Brevane
