#pragma once
#include "battle/coord.h"
#include "registry/nodes/skills.h"
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane {
class PlayerHexTargetUIController;
}

namespace Brevane::Tutorial {

// The first scripted battle's script: per stage it freezes and releases game time, holds and lets
// go the boss, brings the allies and the provocation, and points at what the player should see.
class PriestFirstTutorialCustomLogicSystem : public TutorialCustomLogicSystem<PriestFirstTutorial> {
public:
    using SkillNode = Nodes::SkillSystem_SkillNode;

    PriestFirstTutorialCustomLogicSystem();

    static void Bind(OstrumEcs::Binder<PriestFirstTutorialCustomLogicSystem>& b) {
        b.On<&PriestFirstTutorialCustomLogicSystem::ActivateCustomLogic>(0);
        b.On<UseSkillEvent, SkillNode, &PriestFirstTutorialCustomLogicSystem::ChangeStageBySkillUse>(0);
        b.On<ApplySkillEvent, SkillNode, &PriestFirstTutorialCustomLogicSystem::ChangeStageBySkillUse>(0);
        b.On<&PriestFirstTutorialCustomLogicSystem::HideAndBlock>(10);
        b.On<&PriestFirstTutorialCustomLogicSystem::HideFinger>(-1);
        b.On<&PriestFirstTutorialCustomLogicSystem::CustomLogicByTap>(-1);
    }

    // The script's part of the battle's script: the steps on entering each stage and on a tap.
    static void FillScript(TutorialBattleScript<PriestFirstTutorial>& script);

    void Activate() override;
    void Deactivate() override;

    void ChangeStageBySkillUse(UseSkillEvent& e, SkillNode& node);
    void ChangeStageBySkillUse(ApplySkillEvent& e, SkillNode& node);
    void HideFinger(EndBattleEvent& e, BattleFieldNode& node);

    // The allies of the lesson, in the order they come, with their hexes.
    struct Ally {
        const char* path;
        Coord hex;
    };
    static const std::vector<Ally>& Allies();
    static constexpr const char* PROVOCATION = ScriptedBattleCommon::PROVOCATION;
    // What the player's unit regenerates while the allies are shown, and from then on in the battle.
    static constexpr float LESSON_MANA_REGEN = 1.0f;

    static PlayerHexTargetUIController* GetPlayerUnitHexTargetController();

private:
    // The mana regeneration the battle changed goes back to what the hero had.
    static void GiveBackManaRegen(PriestFirstTutorialController& controller);
    Platform::Ref<PriestFirstTutorialController> controller_;
};

} // namespace Brevane::Tutorial
