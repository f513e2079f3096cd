#pragma once
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/necro.h"
#include "skills/skill_events.h"

namespace Brevane {

// The blood pool: heals every living unit on the field but the boss and totems, more for every
// skeleton of the skill's SkeletonConfig among them, and then sacrifices those skeletons. With the
// first-skeleton perk and two or more skeletons the first one is spared.
class BloodPoolSkillLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::BloodPoolSkillLogicSystem_SkillNode;

    // What the sacrifice takes from each skeleton.
    static constexpr float SACRIFICE = 1500.0f;

    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<BloodPoolSkillLogicSystem>& b) {
        b.On<&BloodPoolSkillLogicSystem::GetDescription>(0);
        b.On<&BloodPoolSkillLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
