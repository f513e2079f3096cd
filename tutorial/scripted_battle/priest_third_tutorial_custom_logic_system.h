#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The third scripted battle's script: the boss fights under provocation until its first strong hit,
// then waits while the player is given the strong heal and shown where to swipe it; the game slows
// while the cooldown is explained, and in the free fight the finger follows units struck by ticking
// buffs. While on, it counts taps that open the skill circle (to show the swipe hint).
class PriestThirdTutorialCustomLogicSystem : public TutorialCustomLogicSystem<PriestThirdTutorial> {
public:
    using PartyMemberHealthNode = Nodes::PriestThirdTutorialCustomLogicSystem_PartyMemberHealthNode;

    static constexpr const char* PROVOCATION = ScriptedBattleCommon::PROVOCATION;
    static constexpr const char* STRONG_HEAL = "tutorial/priest-3/hero/skills/strong-heal";
    static constexpr int32_t STRONG_HEAL_SLOT = 1;

    // The script's rows of the battle's script.
    static void Fill(TutorialBattleScript<PriestThirdTutorial>& script);

    // The living party member with the least health that the lesson's target rule lets the player
    // heal, but for the one the player is casting on now; none when there is no such member.
    static OstrumEcs::EntityPtr GetWeakestUnitWithoutHeal();

    static void Bind(OstrumEcs::Binder<PriestThirdTutorialCustomLogicSystem>& b) {
        using S = PriestThirdTutorialCustomLogicSystem;
        b.On<&S::ActivateCustomLogic>(0);
        b.On<&S::HideAndBlock>(10);
        b.On<&S::BuffHintToDispel>(0);
        b.On<&S::HideFingerAfter>(0);
        b.On<&S::RemoveFingerFromDeadUnit>(10);
        b.On<&S::HideFinger>(-1);
        b.On<&S::SetFingerOnMainTarget>(0);
        b.On<&S::CustomLogicByTap>(-1);
    }

    void Activate() override;
    void Deactivate() override;

private:
    Frame::CircleTapCounter circleTaps_;
};

} // namespace Brevane::Tutorial
