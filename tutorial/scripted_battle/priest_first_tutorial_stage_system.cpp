#include "tutorial/scripted_battle/priest_first_tutorial_stage_system.h"

#include "tutorial/scripted_battle/scripted_battle_common.h"

namespace Brevane::Tutorial {

void PriestFirstTutorialStageSystem::Activate() {
    auto* controller = Frame::ControllerNow();
    hint_ = controller ? controller->Hint.Get() : nullptr;
    if (hint_) listener_ = hint_->OnClose.AddListener(&StartGreetings);
    ScriptedBattleCommon::SetBossInfoBlocked(true);
}

void PriestFirstTutorialStageSystem::Deactivate() {
    if (hint_) hint_->OnClose.RemoveListener(listener_);
    hint_ = nullptr;
    ScriptedBattleCommon::SetBossInfoBlocked(false);
}

void PriestFirstTutorialStageSystem::StartGreetings() {
    const auto node = Frame::Node();
    auto* controller = Frame::ControllerNow();
    if (!node || !controller || controller->CurrentStage != PriestFirstTutorialStages::INITIALIZE) return;
    Frame::ChangeStageWithDelayIfPossible(*node, PriestFirstTutorialStages::PLAYER_GREETINGS, 0.5f, false);
}

} // namespace Brevane::Tutorial
