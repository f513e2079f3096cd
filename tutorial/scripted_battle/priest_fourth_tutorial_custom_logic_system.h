#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The fourth scripted battle's script: it holds and lets go of the boss, slows and stops game time,
// dims the screen and lifts the frame to be healed or dispelled above it, points the finger at it,
// and hands the player the heal over time (slot 2) and the dispel (slot 4). In the free fight the
// finger follows the units struck by ticking buffs. While on, it counts taps that open the skill
// circle (to show the swipe hint).
class PriestFourthTutorialCustomLogicSystem : public TutorialCustomLogicSystem<PriestFourthTutorial> {
public:
    using Stages = PriestFourthTutorialStages;

    static constexpr const char* HOT_SKILL = "tutorial/priest-4/hero/skills/hot";
    static constexpr const char* DISPEL_SKILL = "tutorial/priest-4/hero/skills/dispel";
    static constexpr int32_t HOT_SLOT = 2;
    static constexpr int32_t DISPEL_SLOT = 4;
    static constexpr const char* PROVOCATION_BUFF = ScriptedBattleCommon::PROVOCATION;
    static constexpr float HINT_TIME_SCALE = 0.7f;
    // How long after entering USE_DISPEL game time stops.
    static constexpr float DISPEL_STOP_DELAY = 0.1f;

    PriestFourthTutorialCustomLogicSystem();

    static void Bind(OstrumEcs::Binder<PriestFourthTutorialCustomLogicSystem>& b) {
        b.On<&PriestFourthTutorialCustomLogicSystem::ActivateCustomLogic>(0);
        b.On<&PriestFourthTutorialCustomLogicSystem::HideAndBlock>(10);
        b.On<&PriestFourthTutorialCustomLogicSystem::BuffHintToDispel>(0);
        b.On<&PriestFourthTutorialCustomLogicSystem::HideFingerAfter>(0);
        b.On<&PriestFourthTutorialCustomLogicSystem::RemoveFingerFromDeadUnit>(10);
        b.On<&PriestFourthTutorialCustomLogicSystem::HideFinger>(-1);
        b.On<&PriestFourthTutorialCustomLogicSystem::SetFingerOnMainTarget>(0);
        b.On<&PriestFourthTutorialCustomLogicSystem::CustomLogicByTap>(-1);
    }

    void Activate() override;
    void Deactivate() override;

    // Whether the player could use the dispel this very moment: not casting, the dispel granted,
    // not cooling down (nor under the global cooldown) and paid for.
    static bool DispelUsableNow();

    static void FillScript(TutorialBattleScript<PriestFourthTutorial>& script);

private:
    Frame::CircleTapCounter circleTaps_;
};

} // namespace Brevane::Tutorial
