#pragma once
#include <any>

#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// The skill-use gate: refuses a use while the caster is silenced, while the skill cools down or
// when the target check says no (reported only for the player's own unit), pays for an accepted
// use, starts its cooldowns and its cast or applies it at once. Applying tells the caster's
// outgoing and the target's incoming affection buffs first.
class SkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::SkillSystem_SkillNode;
    using OneOffSkillNode = Nodes::SkillSystem_OneOffSkillNode;

    void RemoveOneOffSkill(ApplySkillEvent& e, OneOffSkillNode& node);
    void ResetSources(ApplySkillEvent& e, SkillNode& node);
    void SendApplySkillEvent(EndCastEvent& e, SkillNode& node);
    void UseSkill(UseSkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<SkillSystem>& b) {
        b.On<&SkillSystem::ResetSources>(100);
        b.On<&SkillSystem::RemoveOneOffSkill>(100);
        b.On<&SkillSystem::SendApplySkillEvent>(0);
        b.On<&SkillSystem::UseSkill>(0);
    }

    // Tells the affection buffs, then sends the skill ApplySkillEvent.
    static void ApplyWithAffection(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& caster,
                                   const OstrumEcs::EntityPtr& target);

private:
    static void Report(const OstrumEcs::EntityPtr& skill, const UseSkillEvent& e, TargetRestrictionTypes type,
                       std::any data);
};

} // namespace Brevane
