#pragma once
#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Puts a new unit on the target's hex in place of the unit there, at the skill's level, uses the
// configured skills on it before and after it becomes active and starts its skills' first
// cooldowns. While the summon is cast its hex is blocked, so no other skill is aimed at it.
class SummonSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::SummonSkillSystem_SkillNode;

    void CastBlockSlot(StartCastEvent& e, SkillNode& node);
    void CastUnlockSlot(EndCastEvent& e, SkillNode& node);
    void ApplySkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<SummonSkillSystem>& b) {
        b.On<&SummonSkillSystem::CastBlockSlot>(0);
        b.On<&SummonSkillSystem::CastUnlockSlot>(-100);
        b.On<&SummonSkillSystem::ApplySkill>(0);
    }

    // Frees the hex of the unit a summon was aimed at; a hex not blocked stays as it is. Also
    // called when a summon's cast is broken, which ends without an end of cast.
    static void UnblockHex(const OstrumEcs::EntityPtr& target);
    // The hex of a broken cast is freed when the cast was a summon's; a skill already gone with its
    // dying caster counts as one, unless another summon still being cast holds the hex.
    static void UnblockHexOfBrokenCast(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& target);
};

} // namespace Brevane
