#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The fourth scripted battle's script. While on, it counts taps that open the skill circle
// (to show the swipe hint).
class PriestFourthTutorialCustomLogicSystem : public TutorialCustomLogicSystem<PriestFourthTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestFourthTutorialCustomLogicSystem>& b) {
        b.On<&PriestFourthTutorialCustomLogicSystem::ActivateCustomLogic>(0);
        b.On<&PriestFourthTutorialCustomLogicSystem::HideAndBlock>(10);
        b.On<&PriestFourthTutorialCustomLogicSystem::HideFinger>(-1);
        b.On<&PriestFourthTutorialCustomLogicSystem::CustomLogicByTap>(-1);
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
