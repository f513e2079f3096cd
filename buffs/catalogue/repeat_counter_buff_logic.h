#pragma once
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"
#include "skills/skill_events.h"

namespace Brevane {

// The same skill taking effect twice in a row through the owner sets off the buff's counter skill.
class RepeatCounterBuffLogic : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::RepeatCounterBuffLogic_BuffNode;

    void AffectSkill(AffectApplySkillEvent& e, BuffNode& node);

    static void Bind(OstrumEcs::Binder<RepeatCounterBuffLogic>& b) { b.On<&RepeatCounterBuffLogic::AffectSkill>(0); }
};

} // namespace Brevane
