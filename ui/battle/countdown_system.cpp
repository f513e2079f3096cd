/*
 * Opens the fight in two stages: at once it disables the pause button and activates the boss, and
 * after a real-time delay it restores the time scale, announces the end of the countdown and
 * enables the button again. A missing button or boss is only logged, and the countdown still runs.
 */
#include "ui/battle/countdown_system.h"

#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/time_controller.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_battle.h"
#include "ui/battle/battle_screen_components.h"

namespace Brevane {

void CountdownSystem::StartCountdown(BattleUILoadedEvent&, OstrumEcs::EntityStubNode&) {
    using OstrumEcs::Ecs;
    // The pause button stays hidden through the countdown.
    Platform::Ref<Pellwick::GameObjectToggler> pauseButton;
    if (const auto screen = Ecs::FirstNode<Nodes::BattleUISystem_ActiveBattleUINode>())
        pauseButton = screen->Get<BattleUIScreenComponent>().PauseButton;
    if (auto* button = pauseButton.Get()) button->Disable();
    else Platform::Log::Warning("The countdown found no battle screen with a pause button");
    if (const auto boss = Ecs::FirstNode<Nodes::BattleLoadingSystem_BossNode>())
        boss->GetEntity().AddComponentIfAbsent(OstrumEcs::NewComponent<ActiveComponent>());
    else
        Platform::Log::Error("The countdown found no boss to make active");
    // The button is captured as a Ref and looked up again when the delay ends, as the screen may
    // be gone by then.
    OstrumEcs::EcsScheduler::DoActionAfterRealtimeDelay(COUNTDOWN_SECONDS, [pauseButton] {
        Utils::TimeController::SetTimeScale(TIME_SCALE_CHANNEL, 1.0f);
        Ecs::STUB()->SendEvent(BattleCountedDownEvent{});
        if (auto* button = pauseButton.Get()) button->Enable();
    });
}

} // namespace Brevane
