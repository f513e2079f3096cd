#pragma once
#include <vector>

#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Pools the health of the living party (no totems) and deals it out again in 30 equal chunks:
// one to each member, the rest to random members that are not yet full.
class SwapHealthSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::SwapHealthSkillSystem_SkillNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<SwapHealthSkillSystem>& b) { b.On<&SwapHealthSkillSystem::UseSkill>(0); }

    // The living party members taking part, totems left out, in the order of their node list,
    // taken at this moment. Members without health are left out too.
    static std::vector<OstrumEcs::EntityPtr> LivingPartyMembers();
};

} // namespace Brevane
