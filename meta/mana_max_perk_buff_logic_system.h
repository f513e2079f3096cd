#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// The maximum-mana perk buff: while it sits on a unit, the unit's maximum mana (and its default
// mana, when the buff asks) is Value higher; the buff's end takes exactly that back.
class ManaMaxPerkBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using ManaMaxPerkBuffNode = Nodes::ManaMaxPerkBuffLogicSystem_ManaMaxPerkBuffNode;
    using AppliedManaMaxPerkBuffNode = Nodes::ManaMaxPerkBuffLogicSystem_AppliedManaMaxPerkBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedManaMaxPerkBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedManaMaxPerkBuffNode& node);

    static void Bind(OstrumEcs::Binder<ManaMaxPerkBuffLogicSystem>& b) {
        b.On<&ManaMaxPerkBuffLogicSystem::ChangeStat>(0);
        b.On<&ManaMaxPerkBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedManaMaxPerkBuffNode& node, bool isRevert);
};

} // namespace Brevane
