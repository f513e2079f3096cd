#pragma once
#include "classes/priest/priest_heal_events.h"
#include "ecs/system.h"
#include "registry/nodes/priest.h"

namespace Brevane {

// The repeat-bonus buff: the simple heal that finds it on its target is multiplied by
// HealBonusFactor (the heal's repeat-bonus perk then ends it). Nothing happens on joining or leaving.
class PriestSimpleHealRepeatBonusBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::PriestSimpleHealRepeatBonusBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::PriestSimpleHealRepeatBonusBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(PriestSimpleHealAffectEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<PriestSimpleHealRepeatBonusBuffLogicSystem>& b) {
        b.On<&PriestSimpleHealRepeatBonusBuffLogicSystem::ApplyBuff>(0);
    }
};

} // namespace Brevane
