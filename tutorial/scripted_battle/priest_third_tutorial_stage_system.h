#pragma once
#include "registry/nodes/buffs.h"
#include "registry/nodes/skills.h"
#include "battle/vitals_events.h"
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The third scripted battle's stage machine: the boss's first strong hit brings the strong heal, the
// player's own strong heal brings the cooldown's explanation, and the first cooldown end or a tap
// leads on to the free fight.
class PriestThirdTutorialStageSystem : public TutorialStageSystem<PriestThirdTutorial> {
public:
    using Stages = PriestThirdTutorialStages;
    using SkillNode = Nodes::SkillSystem_SkillNode;
    using UnitNode = Nodes::PriestThirdTutorialStageSystem_UnitNode;
    using NewTickBuffNode = Nodes::SimpleTickBuffLogicSystem_NewSimpleTickBuffNode;

    static constexpr const char* FIRST_STRONG_HIT = "tutorial/priest-3/boss/first-strong-hit-skill";
    static constexpr const char* INSTA_DEATH_BUFF = "tutorial/priest-3/boss/boss-insta-death-buff";

    // The stage machine's rows of the battle's script.
    static void Fill(TutorialBattleScript<PriestThirdTutorial>& script);

    void ChangeStageBySkillUse(ApplySkillEvent& e, SkillNode& node);
    void ChangeStage(EndCooldownEvent& e, SkillNode& node);
    void ChangeStageByHealthChange(HealthChangeEvent& e, UnitNode& node);
    void ChangeStageOnBuff(OstrumEcs::NodeAddedEvent& e, NewTickBuffNode& node);
    void ChangeStageOnCastEnd(EndCastEvent& e, SkillNode& node);
    void ChangeStageBySkillUse(UseSkillEvent& e, SkillNode& node);
    void ChangeStageByCast(StartCastEvent& e, SkillNode& node);

    void Activate() override;

    static void Bind(OstrumEcs::Binder<PriestThirdTutorialStageSystem>& b) {
        using S = PriestThirdTutorialStageSystem;
        b.On<&S::ChangeCurrentStage>(-1);
        b.On<&S::SwitchStageAutomatically>(0);
        b.On<&S::SwitchStageByTap>(-1);
        b.On<ApplySkillEvent, SkillNode, &S::ChangeStageBySkillUse>(0);
        b.On<&S::ChangeStage>(0);
        b.On<&S::ChangeStageByHealthChange>(99);
        b.On<&S::ChangeStageOnBuff>(0);
        b.On<&S::ChangeStageOnCastEnd>(0);
        b.On<UseSkillEvent, SkillNode, &S::ChangeStageBySkillUse>(0);
        b.On<&S::ChangeStageByCast>(0);
    }
};

} // namespace Brevane::Tutorial
