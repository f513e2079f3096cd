#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// The mana-regeneration perk buff: while it sits on a unit, the wait between the unit's mana
// regeneration ticks is Value seconds longer (shorter for a negative Value); its end takes that back.
class ManaRegenPerkBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using ManaRegenPerkBuffNode = Nodes::ManaRegenPerkBuffLogicSystem_ManaRegenPerkBuffNode;
    using AppliedManaRegenPerkBuffNode = Nodes::ManaRegenPerkBuffLogicSystem_AppliedManaRegenPerkBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedManaRegenPerkBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedManaRegenPerkBuffNode& node);

    static void Bind(OstrumEcs::Binder<ManaRegenPerkBuffLogicSystem>& b) {
        b.On<&ManaRegenPerkBuffLogicSystem::ChangeStat>(0);
        b.On<&ManaRegenPerkBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedManaRegenPerkBuffNode& node, bool isRevert);
};

} // namespace Brevane
