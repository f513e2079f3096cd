#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Shifts the spell power factor of the skill that owns the buff group; a skill without one is left
// alone.
class SpellPowerFactorBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuff = Nodes::SpellPowerFactorBuffLogicSystem_AppliedBuff;

    void Buff(AddBuffEvent& e, AppliedBuff& node);
    void RevertBuff(EndBuffEvent& e, AppliedBuff& node);

    static void Bind(OstrumEcs::Binder<SpellPowerFactorBuffLogicSystem>& b) {
        b.On<&SpellPowerFactorBuffLogicSystem::Buff>(0);
        b.On<&SpellPowerFactorBuffLogicSystem::RevertBuff>(0);
    }

private:
    static void Change(AppliedBuff& node, bool isRevert);
};

} // namespace Brevane
