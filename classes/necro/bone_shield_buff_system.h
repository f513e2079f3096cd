#pragma once
#include "battle/vitals_events.h"
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/necro.h"

namespace Brevane {

// The Necro's bone shield: a shield on the owner while the buff is in its group, sized by the buff's
// shield data or by its spell power factor on the caster's hero power. A shield used up ends its
// buff at once, after the caster's shield-heal perk has healed the owner and its bone-return perk
// has given back one bone of the owner's bone buff nearest its end.
class BoneShieldBuffSystem : public OstrumEcs::EcsSystem {
public:
    using ShieldBuffNode = Nodes::BoneShieldBuffSystem_ShieldBuffNode;
    using NewShieldBuffNode = Nodes::BoneShieldBuffSystem_NewShieldBuffNode;
    using NoSpellPowerBuffNode = Nodes::BoneShieldBuffSystem_NoSpellPowerBuffNode;
    using ShieldNode = Nodes::BoneShieldBuffSystem_ShieldNode;

    void EndShield(EndBuffEvent& e, ShieldNode& node);
    void BreakShield(ShieldBreakedEvent& e, ShieldNode& node);
    void AddNewShield(OstrumEcs::NodeAddedEvent& e, NewShieldBuffNode& node);
    void AddNewShield(OstrumEcs::NodeAddedEvent& e, NoSpellPowerBuffNode& node);

    static void Bind(OstrumEcs::Binder<BoneShieldBuffSystem>& b) {
        using S = BoneShieldBuffSystem;
        b.On<&S::EndShield>(0);
        b.On<&S::BreakShield>(0);
        b.On<OstrumEcs::NodeAddedEvent, NewShieldBuffNode, &S::AddNewShield>(0);
        b.On<OstrumEcs::NodeAddedEvent, NoSpellPowerBuffNode, &S::AddNewShield>(0);
    }
};

} // namespace Brevane
