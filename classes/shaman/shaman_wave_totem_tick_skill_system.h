#pragma once
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/shaman.h"
#include "skills/skill_events.h"

namespace Brevane {

// The wave totem's tick: one heal of the caster's power worked out once, critical or not for all,
// for every unit around the totem but empty hexes and totems.
class ShamanWaveTotemTickSkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::ShamanWaveTotemTickSkillSystem_SkillNode;

    void UseSimpleAoeDamageSkill(ApplySkillEvent& e, SkillNode& node);
    // NARRATIVE: one tick's heal at the owner's power.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<ShamanWaveTotemTickSkillSystem>& b) {
        b.On<&ShamanWaveTotemTickSkillSystem::UseSimpleAoeDamageSkill>(0);
        b.On<&ShamanWaveTotemTickSkillSystem::GetDescription>(0);
    }
};

} // namespace Brevane
