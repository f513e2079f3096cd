#pragma once
#include "tutorial/scripted_battle/tutorial_battle_systems.h"

namespace Brevane::Tutorial {

// The first scripted battle's stage machine. While on, closing the hint panel greets the player and
// the boss information dialog stays shut.
class PriestFirstTutorialStageSystem : public TutorialStageSystem<PriestFirstTutorial> {
public:
    static void Bind(OstrumEcs::Binder<PriestFirstTutorialStageSystem>& b) {
        b.On<&PriestFirstTutorialStageSystem::ChangeCurrentStage>(-1);
        b.On<&PriestFirstTutorialStageSystem::SwitchStageAutomatically>(0);
        b.On<&PriestFirstTutorialStageSystem::SwitchStageByTap>(-1);
    }

    void Activate() override;
    void Deactivate() override;

private:
    // Greets the player when the hint panel closes while the battle still stands at its start.
    static void StartGreetings();
    Platform::Ref<UI::GameHint> hint_;
    uint64_t listener_ = 0;
};

} // namespace Brevane::Tutorial
