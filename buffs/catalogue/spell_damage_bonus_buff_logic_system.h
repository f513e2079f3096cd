#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Raises the spell damage bonus factor of the unit whose buff group holds the buff; the bonus
// system rounds the factor to four decimals after each change.
class SpellDamageBonusBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::SpellDamageBonusBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::SpellDamageBonusBuffLogicSystem_AppliedBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<SpellDamageBonusBuffLogicSystem>& b) {
        b.On<&SpellDamageBonusBuffLogicSystem::ChangeStat>(0);
        b.On<&SpellDamageBonusBuffLogicSystem::RevertStat>(0);
    }

private:
    static void Change(AppliedBuffNode& node, bool isRevert);
};

} // namespace Brevane
