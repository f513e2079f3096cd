#pragma once
#include "battle/vitals_events.h"
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/priest.h"

namespace Brevane {

// The Priest's shield buffs: a shield on the owner while the buff is in its group, sized by the
// buff's shield data or by its spell power factor on the caster's hero power. The end and break
// handlers serve every buff with shield data, the generic shield buff included.
class PriestShieldBuffSystem : public OstrumEcs::EcsSystem {
public:
    using ShieldBuffNode = Nodes::PriestShieldBuffSystem_ShieldBuffNode;
    using NewShieldBuffNode = Nodes::PriestShieldBuffSystem_NewShieldBuffNode;
    using NoSpellPowerBuffNode = Nodes::PriestShieldBuffSystem_NoSpellPowerBuffNode;
    using ShieldNode = Nodes::PriestShieldBuffSystem_ShieldNode;

    void EndShield(EndBuffEvent& e, ShieldNode& node);
    void BreakShield(ShieldBreakedEvent& e, ShieldNode& node);
    void AddNewShield(OstrumEcs::NodeAddedEvent& e, NewShieldBuffNode& node);
    void AddNewShield(OstrumEcs::NodeAddedEvent& e, NoSpellPowerBuffNode& node);

    static void Bind(OstrumEcs::Binder<PriestShieldBuffSystem>& b) {
        using S = PriestShieldBuffSystem;
        b.On<&S::EndShield>(0);
        b.On<&S::BreakShield>(0);
        b.On<OstrumEcs::NodeAddedEvent, NewShieldBuffNode, &S::AddNewShield>(0);
        b.On<OstrumEcs::NodeAddedEvent, NoSpellPowerBuffNode, &S::AddNewShield>(0);
    }
};

} // namespace Brevane
