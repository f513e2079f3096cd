#pragma once
#include "registry/nodes/skills.h"
#include "registry/nodes/tutorial.h"
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The second scripted battle's script. While on, it counts taps that open the skill circle
// (to show the swipe hint) and keeps the boss information dialog shut; its stages hold and free
// the boss, point at the skill queue, hand over the area heal and pause for the lack of mana.
class PriestSecondTutorialCustomLogicSystem : public TutorialCustomLogicSystem<PriestSecondTutorial> {
public:
    using SkillNode = Nodes::SkillSystem_SkillNode;
    // The battle statistics read the party's heals through this node in every battle.
    using PartyMemberHealthNode = Nodes::PriestSecondTutorialCustomLogicSystem_PartyMemberHealthNode;

    PriestSecondTutorialCustomLogicSystem();

    static void Bind(OstrumEcs::Binder<PriestSecondTutorialCustomLogicSystem>& b) {
        b.On<&PriestSecondTutorialCustomLogicSystem::ActivateCustomLogic>(0);
        b.On<&PriestSecondTutorialCustomLogicSystem::HandleSkillApply>(0);
        b.On<&PriestSecondTutorialCustomLogicSystem::HideAndBlock>(10);
        b.On<&PriestSecondTutorialCustomLogicSystem::HideFinger>(-1);
        b.On<&PriestSecondTutorialCustomLogicSystem::CustomLogicByTap>(-1);
    }

    void Activate() override;
    void Deactivate() override;

    // The finger on skill application: each area heal of the last lesson stage takes it away for a
    // while; the player's own skill during the greeting takes it away.
    void HandleSkillApply(ApplySkillEvent& e, SkillNode& node);
    // The battle's end also brings back what the lesson took away from the battle screen: the
    // queue bar, normal speed and the spotlight's dim.
    void HideFinger(EndBattleEvent& e, BattleFieldNode& node);

private:
    Frame::CircleTapCounter circleTaps_;
};

} // namespace Brevane::Tutorial
