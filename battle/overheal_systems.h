#pragma once
#include "battle/vitals_events.h"
#include "registry/nodes/battle.h"
#include "ecs/system.h"

namespace Brevane {

// Turns overheal into pure damage to the active boss in a campaign, scaled by the boss's level,
// when a source of the heal carries OverhealDamageComponent.
class OverhealBossDamageSystem : public OstrumEcs::EcsSystem {
public:
    using HealthNode = Nodes::HealthSystem_HealthNode;

    void DamageBoss(OverhealEvent& e, HealthNode& node);

    static void Bind(OstrumEcs::Binder<OverhealBossDamageSystem>& b) { b.On<&OverhealBossDamageSystem::DamageBoss>(0); }

private:
    // Set while the boss damage of one overheal is being dealt. Vampirism can pay that damage
    // back to a healer at full health, whose overheal would convert again, nested without end:
    // such a repetition deals no further boss damage.
    bool isDealing_ = false;
};

// Turns overheal into a shield buff on the healed unit when a source of the heal carries
// OverhealShieldComponent.
class OverhealShieldSystem : public OstrumEcs::EcsSystem {
public:
    using HealthNode = Nodes::HealthSystem_HealthNode;

    void Shield(OverhealEvent& e, HealthNode& node);

    static void Bind(OstrumEcs::Binder<OverhealShieldSystem>& b) { b.On<&OverhealShieldSystem::Shield>(0); }
};

} // namespace Brevane
