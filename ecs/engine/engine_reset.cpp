/*
 * Restores the static holders in a set order: the scheduler goes first, so its removal routine is
 * stopped before the platform layer is reset, and the rest follow.
 */
#include "ecs/engine/engine_reset.h"

#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/entity_behaviour.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "ecs/engine/time_controller.h"
#include "platform/engine.h"

namespace OstrumEcs {

void EngineHolders::Reset() {
    EcsScheduler::Reset();
    Platform::Engine::Reset();
    EcsScheduler::Reset(); // destroyed scene entities queued their removal
    Utils::MainThreadDispatcher::Reset();
    Utils::TimeController::Reset();
    EntityBehaviour::Reset();
}

} // namespace OstrumEcs
