#pragma once
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "skills/skill_events.h"
#include "presentation/description_events.h"

namespace Brevane {

// Recover: the Priest puts its recovery buff on itself, and with the pray-mana perk also uses the
// perk's skill on itself.
class PriestRecoverLogicSystem : public OstrumEcs::EcsSystem {
public:
    using SkillNode = Nodes::PriestRecoverLogicSystem_SkillNode;

    // The narrative text: the recovery buff's bonus in per cent and its duration.
    void GetDescription(GetDescriptionEvent& e, SkillNode& node);
    void UseSkill(ApplySkillEvent& e, SkillNode& node);

    static void Bind(OstrumEcs::Binder<PriestRecoverLogicSystem>& b) {
        b.On<&PriestRecoverLogicSystem::GetDescription>(0);
        b.On<&PriestRecoverLogicSystem::UseSkill>(0);
    }
};

} // namespace Brevane
