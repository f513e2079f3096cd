#pragma once
#include "battle/damage_data.h"
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/necro.h"
#include "skills/skill_events.h"

namespace Brevane {

// The Necro's bone skill: heals its target at once (never critical of itself) and puts a bone buff
// on it holding the skill's mana cost as bones, which come back to the caster as mana when that
// buff ends. The strong-bone and summon-mastery perks strengthen the heal, the fast-bone perk
// shortens the bone buff and the hot-bone perk adds a heal over time lasting as long.
class BoneSkillLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::BoneSkillLogicSystem_SkillNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);
    // NARRATIVE: the heal of the owner's hero power without perks, and the bone buff record's
    // duration.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<BoneSkillLogicSystem>& b) {
        b.On<&BoneSkillLogicSystem::UseSkill>(0);
        b.On<&BoneSkillLogicSystem::GetDescription>(0);
    }

    // Puts the bone buff of the skill on the target (and, with the hot-bone perk, the heal over
    // time first), the buff lasting boneReturnTimeDelta seconds less than its record says.
    static void AddBoneBuff(const OstrumEcs::EntityPtr& caster, const OstrumEcs::EntityPtr& target, SkillNode& node,
                            float boneReturnTimeDelta);

    // Skeletons taking part in the battle on the party's side.
    static int32_t SkeletonCount();
};

} // namespace Brevane
