#include "ui/battle/countdown_system.h"

#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/time_controller.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"

namespace Brevane {

void CountdownSystem::StartCountdown(BattleUILoadedEvent&, OstrumEcs::EntityStubNode&) {
    using OstrumEcs::Ecs;
    if (const auto boss = Ecs::FirstNode<Nodes::BattleLoadingSystem_BossNode>())
        boss->GetEntity().AddComponentIfAbsent(std::make_shared<ActiveComponent>());
    else
        Platform::Log::Error("The countdown found no boss to make active");
    OstrumEcs::EcsScheduler::DoActionAfterRealtimeDelay(COUNTDOWN_SECONDS, [] {
        Utils::TimeController::SetTimeScale(TIME_SCALE_CHANNEL, 1.0f);
        Ecs::STUB()->SendEvent(BattleCountedDownEvent{});
    });
}

} // namespace Brevane
