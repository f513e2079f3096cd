#pragma once
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"
#include "skills/skill_events.h"

namespace Brevane {

// Any skill about to take effect through the owner sets off the buff's counter skill, used by the
// unit that placed the buff.
class CounterSpellBuffSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::CounterSpellBuffSystem_BuffNode;
    using AppliedBuffNode = Nodes::CounterSpellBuffSystem_AppliedBuffNode;

    void AffectBuff(AffectApplySkillEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<CounterSpellBuffSystem>& b) { b.On<&CounterSpellBuffSystem::AffectBuff>(0); }
};

} // namespace Brevane
