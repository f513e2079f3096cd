#pragma once
#include "battle/vitals_events.h"
#include "registry/nodes/battle.h"
#include "ecs/system.h"

namespace Brevane {

// A unit's general damage bonus and a hero's spell-damage factor.
class DamageBonusSystem : public OstrumEcs::EcsSystem {
public:
    using DamageBonusNode = Nodes::DamageBonusSystem_DamageBonusNode;
    using SpellDamageBonusNode = Nodes::DamageBonusSystem_SpellDamageBonusNode;

    void UpdateDamageBonus(ChangeDamageBonusEvent& e, DamageBonusNode& node);
    void UpdateDamageBonus(ChangeSpellDamageBonusEvent& e, SpellDamageBonusNode& node);

    static void Bind(OstrumEcs::Binder<DamageBonusSystem>& b) {
        b.On<ChangeDamageBonusEvent, DamageBonusNode, &DamageBonusSystem::UpdateDamageBonus>(0);
        b.On<ChangeSpellDamageBonusEvent, SpellDamageBonusNode, &DamageBonusSystem::UpdateDamageBonus>(0);
    }

    // factor + delta, kept to 4 decimal places (a half goes to the even neighbour).
    static float RoundedSpellFactor(float factor, float delta);
};

} // namespace Brevane
