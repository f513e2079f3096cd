#pragma once
#include "battle/vitals_events.h"
#include "registry/nodes/skills.h"
#include "registry/nodes/tutorial.h"
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The first scripted battle's stage machine. While on, closing the hint panel greets the player and
// the boss information dialog stays shut. Besides taps and its own follow-ups, the boss's first hit
// and the player's simple heals move the lesson on.
class PriestFirstTutorialStageSystem : public TutorialStageSystem<PriestFirstTutorial> {
public:
    using UnitNode = Nodes::PriestFirstTutorialStageSystem_UnitNode;
    using SkillNode = Nodes::SkillSystem_SkillNode;

    PriestFirstTutorialStageSystem();

    static void Bind(OstrumEcs::Binder<PriestFirstTutorialStageSystem>& b) {
        b.On<&PriestFirstTutorialStageSystem::ChangeCurrentStage>(-1);
        b.On<&PriestFirstTutorialStageSystem::SwitchStageAutomatically>(0);
        b.On<&PriestFirstTutorialStageSystem::SwitchStageByTap>(-1);
        b.On<&PriestFirstTutorialStageSystem::ChangeStageByHealthChange>(99);
        b.On<UseSkillEvent, SkillNode, &PriestFirstTutorialStageSystem::ChangeStageBySkillUse>(0);
        b.On<ApplySkillEvent, SkillNode, &PriestFirstTutorialStageSystem::ChangeStageBySkillUse>(100);
        b.On<&PriestFirstTutorialStageSystem::ChangeCurrentByEndCD>(5);
    }

    // The stage machine's part of the battle's script: the follow-ups sent on entering a stage and
    // the stages a tap moves on from.
    static void FillScript(TutorialBattleScript<PriestFirstTutorial>& script);

    void Activate() override;
    void Deactivate() override;

    void ChangeStageByHealthChange(HealthChangeEvent& e, UnitNode& node);
    void ChangeStageBySkillUse(UseSkillEvent& e, SkillNode& node);
    // The lesson on a heal's landing and the one on a cooldown's end are not on this battle's way:
    // their stages are never entered, so these two never move it.
    void ChangeStageBySkillUse(ApplySkillEvent& e, SkillNode& node);
    void ChangeCurrentByEndCD(EndCooldownEvent& e, SkillNode& node);

private:
    // Greets the player when the hint panel closes while the battle still stands at its start.
    static void StartGreetings();
    Platform::Ref<UI::GameHint> hint_;
    uint64_t listener_ = 0;
};

} // namespace Brevane::Tutorial
