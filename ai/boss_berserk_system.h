#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/battle.h"

namespace Brevane {

// Overheal anywhere in the battle feeds the boss berserker stacks through the battle's counter.
// Registered switched off: in play overheal gives no stacks.
class BossBerserkSystem : public OstrumEcs::EcsSystem {
public:
    using HealthNode = Nodes::HealthSystem_HealthNode;
    using BerserkerCountNode = Nodes::BossBerserkSystem_BerserkerCountNode;

    void UpdateBerserk(OverhealEvent& e, HealthNode& node);

    static void Bind(OstrumEcs::Binder<BossBerserkSystem>& b) { b.On<&BossBerserkSystem::UpdateBerserk>(0); }
};

} // namespace Brevane
