#pragma once
#include <optional>

#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// Gives the target the skill's mana amount for its level (a negative amount drains), and says how
// much in the skill's narrative.
class ChangeManaSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ChangeManaSkillSystem_SkillNode;

    void UseSkill(ApplySkillEvent& e, SkillNode& node);
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ChangeManaSkillSystem>& b) {
        b.On<&ChangeManaSkillSystem::UseSkill>(0);
        b.On<&ChangeManaSkillSystem::GetDescription>(0);
    }

private:
    // The amount at the skill's level; none, logged, when the skill lists no amount.
    static std::optional<float> DeltaOf(SkillNode& node);
};

} // namespace Brevane
