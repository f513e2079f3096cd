#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// A tap on a party member's hex makes the member use its tap skill on the target the skill's own
// rules choose.
class TapSkillSystem : public OstrumEcs::EcsSystem {
public:
    using PartyMemberNode = Nodes::TapSkillSystem_PartyMemberNode;

    void CheckTapSkillAvailability(CheckTapSkillAvailabilityEvent& e, PartyMemberNode& node);
    void UseTapSkill(UseTapSkillEvent& e, PartyMemberNode& node);

    static void Bind(OstrumEcs::Binder<TapSkillSystem>& b) {
        b.On<&TapSkillSystem::CheckTapSkillAvailability>(0);
        b.On<&TapSkillSystem::UseTapSkill>(0);
    }
};

} // namespace Brevane
