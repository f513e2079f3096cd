#pragma once
#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Applies every listed sub-skill to every unit of an area: the hexes at the configured offsets
// around the target, or else the targets fixed when the cast started or chosen by the area's
// filters. Without CanTargetAlly the sub-skills reach only the caster's other side.
class CustomAoeMultiSkillSystem : public OstrumEcs::EcsSystem {
public:
    using CustomAoeDamageSkillNode = Nodes::CustomAoeMultiSkillSystem_CustomAoeDamageSkillNode;

    void UseSkill(ApplySkillEvent& e, CustomAoeDamageSkillNode& node);

    static void Bind(OstrumEcs::Binder<CustomAoeMultiSkillSystem>& b) {
        b.On<&CustomAoeMultiSkillSystem::UseSkill>(0);
    }

private:
    static std::vector<OstrumEcs::EntityPtr> FilteredTargets(const OstrumEcs::EntityPtr& skill,
                                                             const OstrumEcs::EntityPtr& caster);
    static void ApplyToUnit(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& caster,
                            const OstrumEcs::EntityPtr& unit);
};

} // namespace Brevane
