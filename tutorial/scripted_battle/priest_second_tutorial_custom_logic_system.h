#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The second scripted battle's script. While on, it counts taps that open the skill circle
// (to show the swipe hint) and keeps the boss information dialog shut.
class PriestSecondTutorialCustomLogicSystem : public TutorialCustomLogicSystem<PriestSecondTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestSecondTutorialCustomLogicSystem>& b) {
        b.On<&PriestSecondTutorialCustomLogicSystem::ActivateCustomLogic>(0);
        b.On<&PriestSecondTutorialCustomLogicSystem::HideAndBlock>(10);
        b.On<&PriestSecondTutorialCustomLogicSystem::HideFinger>(-1);
        b.On<&PriestSecondTutorialCustomLogicSystem::CustomLogicByTap>(-1);
    }

    void Activate() override;
    void Deactivate() override;

private:
    static void ShowDontTapHintIfNeed();
    Platform::Ref<Frame::Controller> controller_;
    Platform::Ref<CircleInputUIController> circle_;
    uint64_t listener_ = 0;
};

} // namespace Brevane::Tutorial
