#pragma once
#include "battle/vitals_events.h"
#include "registry/nodes/skills.h"
#include "registry/nodes/tutorial.h"
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The second scripted battle's stage machine: besides its tables, the boss's area attack, the
// area heal's use, the party healed up and a refusal for mana in the free fight move it on.
class PriestSecondTutorialStageSystem : public TutorialStageSystem<PriestSecondTutorial> {
public:
    using SkillNode = Nodes::SkillSystem_SkillNode;
    using UnitNode = Nodes::PriestSecondTutorialStageSystem_UnitNode;

    static void Bind(OstrumEcs::Binder<PriestSecondTutorialStageSystem>& b) {
        b.On<&PriestSecondTutorialStageSystem::ChangeCurrentStage>(-1);
        b.On<&PriestSecondTutorialStageSystem::SwitchStageAutomatically>(0);
        b.On<&PriestSecondTutorialStageSystem::SwitchStageByTap>(-1);
        b.On<UseSkillEvent, SkillNode, &PriestSecondTutorialStageSystem::ChangeStageBySkillUse>(0);
        b.On<ApplySkillEvent, SkillNode, &PriestSecondTutorialStageSystem::ChangeStageBySkillUse>(0);
        b.On<&PriestSecondTutorialStageSystem::ChangeStageByHealthChange>(99);
        b.On<&PriestSecondTutorialStageSystem::ExplainNoMana>(0);
        b.On<&PriestSecondTutorialStageSystem::ChangeStageByCast>(0);
        b.On<&PriestSecondTutorialStageSystem::ChangeStageOnCastEnd>(0);
    }

    // A use request, whether or not the gate then takes it: the boss's area attack while the queue
    // is pointed out, the area heal when the player is asked for it.
    void ChangeStageBySkillUse(UseSkillEvent& e, SkillNode& node);
    // An application of the set-health skill while the boss greets.
    void ChangeStageBySkillUse(ApplySkillEvent& e, SkillNode& node);
    // After the health system: the whole party healed up.
    void ChangeStageByHealthChange(HealthChangeEvent& e, UnitNode& node);
    // The player's skill refused for mana in the free fight.
    void ExplainNoMana(PlayerSkillRestrictedEvent& e, OstrumEcs::EntityStubNode& node);
    // Casts starting and ending move nothing in this battle.
    void ChangeStageByCast(StartCastEvent&, SkillNode&) {}
    void ChangeStageOnCastEnd(EndCastEvent&, SkillNode&) {}
};

} // namespace Brevane::Tutorial
