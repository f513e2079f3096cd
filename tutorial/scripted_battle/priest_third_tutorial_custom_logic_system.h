#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The third scripted battle's script. While on, it counts taps that open the skill circle
// (to show the swipe hint).
class PriestThirdTutorialCustomLogicSystem : public TutorialCustomLogicSystem<PriestThirdTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestThirdTutorialCustomLogicSystem>& b) {
        b.On<&PriestThirdTutorialCustomLogicSystem::ActivateCustomLogic>(0);
        b.On<&PriestThirdTutorialCustomLogicSystem::HideAndBlock>(10);
        b.On<&PriestThirdTutorialCustomLogicSystem::HideFinger>(-1);
        b.On<&PriestThirdTutorialCustomLogicSystem::CustomLogicByTap>(-1);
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
