#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// The targets of a configured area (fixed by the cast, or chosen by the area's filter chains),
// the levelled record scaled by the caster's bonus factor plus the finishing bonus; bosses are
// never hit, the caster only when IsAffectCaster is set.
class SimpleAoeDamageSkillLevelSystem : public OstrumEcs::EcsSystem {
public:
    using SimpleAoeDamageSkillLevelNode = Nodes::SimpleAoeDamageSkillLevelSystem_SimpleAoeDamageSkillLevelNode;

    void GetDescription(GetDescriptionEvent& e, SimpleAoeDamageSkillLevelNode& node);
    void UseSimpleAoeDamageSkillLevel(ApplySkillEvent& e, SimpleAoeDamageSkillLevelNode& node);

    static void Bind(OstrumEcs::Binder<SimpleAoeDamageSkillLevelSystem>& b) {
        b.On<&SimpleAoeDamageSkillLevelSystem::GetDescription>(-10);
        b.On<&SimpleAoeDamageSkillLevelSystem::UseSimpleAoeDamageSkillLevel>(0);
    }
};

} // namespace Brevane
