#pragma once
#include "ecs/system.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// The storm totem's tick: among the party members around the totem (totems aside), the
// dispellable debuff with the most stacks loses the skill's dispel power in stacks; when there is
// none, the neighbour with the lowest share of health gets the skill's shield.
class ShamanStormTotemTickSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanStormTotemTickSkillSystem_SkillNode;

    void UseSimpleAoeDamageSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanStormTotemTickSkillSystem>& b) {
        b.On<&ShamanStormTotemTickSkillSystem::UseSimpleAoeDamageSkill>(0);
    }
};

} // namespace Brevane
