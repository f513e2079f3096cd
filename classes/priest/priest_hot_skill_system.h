#pragma once
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// The Priest's heal-over-time skill: puts its heal-over-time buff on the target, with the skill's
// chain followed by the skill as the buff's sources.
class PriestHotSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::PriestHotSkillSystem_SkillNode;

    // NARRATIVE: the heal of all ticks at the owner's hero power, and the duration.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void AddBuff(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestHotSkillSystem>& b) {
        b.On<&PriestHotSkillSystem::GetDescription>(0);
        b.On<&PriestHotSkillSystem::AddBuff>(0);
    }
};

} // namespace Brevane
