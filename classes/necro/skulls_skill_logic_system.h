#pragma once
#include <string>

#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/necro.h"
#include "skills/skill_events.h"

namespace Brevane {

// Skulls: cast on an empty hex it raises the skill's summon there as a battle unit holding a bone
// buff; cast on a unit it puts on it, in this order, a bone shield sized by the caster's power, a
// bone buff, the skulls-armor and skulls-sword perks' buffs and a heal over time. Every bone buff
// holds the skill's mana cost, which comes back to the caster when it ends.
class SkullsSkillLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::SkullsSkillLogicSystem_SkillNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);
    // NARRATIVE: the plain shield, the whole heal over time of the shipped skulls heal, its
    // duration and the durations of the two bone buffs.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<SkullsSkillLogicSystem>& b) {
        b.On<&SkullsSkillLogicSystem::UseSkill>(0);
        b.On<&SkullsSkillLogicSystem::GetDescription>(0);
    }

    // Puts a bone buff of the record on the target holding the skill's mana cost as bones.
    static void AddBoneBuff(const OstrumEcs::EntityPtr& target, SkillNode& node, const std::string& boneBuffPath);

    // The records the description reads whatever the skill's own fields say.
    static constexpr const char* HOT_BUFF_PATH = "heroes/necro/skills/skulls/hot-buff";
    static constexpr const char* HOT_TICK_PATH = "heroes/necro/skills/skulls/hot-buff-tick";
};

} // namespace Brevane
