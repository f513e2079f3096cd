#pragma once
#include "battle/vitals_events.h"
#include "registry/nodes/battle.h"
#include "ecs/system.h"

namespace Brevane {

// Armor takes its share of every hit before shields and health see it.
class ArmorSystem : public OstrumEcs::EcsSystem {
public:
    using ArmorNode = Nodes::ArmorSystem_ArmorNode;

    // Rewrites the event's damage entries in place: PURE entries and heals are left alone.
    void DecreaseDamage(DealDamageEvent& e, ArmorNode& node);
    void UpdateArmor(ChangeArmorEvent& e, ArmorNode& node);

    static void Bind(OstrumEcs::Binder<ArmorSystem>& b) {
        b.On<&ArmorSystem::DecreaseDamage>(-10);
        b.On<&ArmorSystem::UpdateArmor>(2);
    }
};

} // namespace Brevane
