#pragma once
#include "battle/vitals_events.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/skills.h"
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The fourth scripted battle's stage machine: the heal over time and the dispel. Its tables (the
// automatic follow-ups and the taps) are filled when the system is made; the boss's strong hit, its
// venom, the player's heal over time and dispel move it on from the stages that wait for them.
class PriestFourthTutorialStageSystem : public TutorialStageSystem<PriestFourthTutorial> {
public:
    using Stages = PriestFourthTutorialStages;
    using SkillNode = Nodes::SkillSystem_SkillNode;
    using UnitNode = Nodes::PriestFourthTutorialStageSystem_UnitNode;
    using NewSimpleTickBuffNode = Nodes::SimpleTickBuffLogicSystem_NewSimpleTickBuffNode;

    static constexpr const char* FIRST_STRONG_HIT_SKILL = "tutorial/priest-4/boss/first-strong-hit-skill";
    static constexpr const char* DOT_SKILL = "tutorial/priest-4/boss/dot";
    // Without a tap, the heal-over-time hint goes on by itself after this much game time.
    static constexpr float HOT_HINT_TIMEOUT = 6.9f;

    PriestFourthTutorialStageSystem();

    static void Bind(OstrumEcs::Binder<PriestFourthTutorialStageSystem>& b) {
        b.On<&PriestFourthTutorialStageSystem::ChangeCurrentStage>(-1);
        b.On<&PriestFourthTutorialStageSystem::SwitchStageAutomatically>(0);
        b.On<&PriestFourthTutorialStageSystem::SwitchStageByTap>(-1);
        b.On<ApplySkillEvent, SkillNode, &PriestFourthTutorialStageSystem::ChangeStageBySkillUse>(0);
        b.On<UseSkillEvent, SkillNode, &PriestFourthTutorialStageSystem::ChangeStageBySkillUse>(0);
        b.On<&PriestFourthTutorialStageSystem::ChangeStageByHealthChange>(99);
        b.On<&PriestFourthTutorialStageSystem::ChangeStageByCast>(0);
        b.On<&PriestFourthTutorialStageSystem::ChangeStage>(0);
        b.On<&PriestFourthTutorialStageSystem::ChangeStageOnBuff>(0);
        b.On<&PriestFourthTutorialStageSystem::ChangeStageOnCastEnd>(0);
    }

    void SwitchStageAutomatically(StageEvent& e, ControllerNode& node);
    void ChangeStageBySkillUse(ApplySkillEvent& e, SkillNode& node);
    // This battle moves on when a skill takes effect, not when it is asked for, cast or cooled down,
    // nor on health or new ticking buffs.
    void ChangeStageBySkillUse(UseSkillEvent&, SkillNode&) {}
    void ChangeStageByHealthChange(HealthChangeEvent&, UnitNode&) {}
    void ChangeStageByCast(StartCastEvent&, SkillNode&) {}
    void ChangeStage(EndCooldownEvent&, SkillNode&) {}
    void ChangeStageOnBuff(OstrumEcs::NodeAddedEvent&, NewSimpleTickBuffNode&) {}
    void ChangeStageOnCastEnd(EndCastEvent&, SkillNode&) {}

    // The tables of this machine, as the battle plays them.
    static void FillScript(TutorialBattleScript<PriestFourthTutorial>& script);
};

} // namespace Brevane::Tutorial
