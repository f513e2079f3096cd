/*
 * Delays events, actions and entity removals by running coroutines on the main-thread dispatcher.
 * Events and actions each get a routine of their own, while removals share one queue and one
 * routine: RemoveEntityWithDelay fills the queue and starts the routine if none is running, and
 * the routine ends when the queue is empty. The queue and the handle are static, shared by all
 * callers.
 */
#include "ecs/engine/ecs_scheduler.h"

#include <exception>
#include <string>

#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/log.h"

namespace OstrumEcs {

using Platform::RoutineStage;

// Parameters are held by value because the body resumes after the caller's arguments are gone.
Platform::Routine EcsScheduler::DelayedEvent(EntityPtr entity, std::shared_ptr<Event> event, float delay) {
    co_await Platform::WaitGameSeconds{delay};
    if (entity && event) entity->SendEvent(*event);
}

Platform::Routine EcsScheduler::DelayedAction(float delay, bool realTime, std::function<void()> action) {
    if (realTime) co_await Platform::WaitRealSeconds{delay};
    else co_await Platform::WaitGameSeconds{delay};
    if (action) action();
}

void EcsScheduler::SendEventWithGameDelay(const Node& node, std::shared_ptr<Event> eventInstance, float delay) {
    Utils::MainThreadDispatcher::StartRoutine(DelayedEvent(node.EntityPtr(), std::move(eventInstance), delay),
                                              RoutineStage::Scheduler);
}

void EcsScheduler::DoActionAfterGameDelay(float delay, std::function<void()> action) {
    Utils::MainThreadDispatcher::StartRoutine(DelayedAction(delay, false, std::move(action)), RoutineStage::Scheduler);
}

void EcsScheduler::DoActionAfterRealtimeDelay(float delay, std::function<void()> action) {
    Utils::MainThreadDispatcher::StartRoutine(DelayedAction(delay, true, std::move(action)), RoutineStage::Scheduler);
}

Platform::Routine EcsScheduler::RemovalRoutine() {
    while (!ENTITY_REMOVING_QUEUE.empty()) {
        co_await Platform::NextFrame{};
        // The queue can change during the wait, and front() on an empty deque is undefined.
        if (ENTITY_REMOVING_QUEUE.empty()) break;
        // Taken off before the removal, so a throw cannot leave the same entity at the front to be
        // tried again and again.
        EntityPtr entity = std::move(ENTITY_REMOVING_QUEUE.front());
        ENTITY_REMOVING_QUEUE.pop_front();
        // One failing removal must not stop the entities queued behind it.
        try {
            Ecs::RemoveEntity(entity);
        } catch (const std::exception& e) {
            Platform::Log::Error("Deferred removal of entity " + std::to_string(entity ? entity->Id() : 0) +
                                 " failed: " + e.what());
        }
    }
    ENTITY_REMOVING_ROUTINE.reset();
}

void EcsScheduler::RemoveEntityWithDelay(EntityPtr entity) {
    // Queued before the routine starts, since RemovalRoutine ends at once if it finds the queue
    // empty.
    ENTITY_REMOVING_QUEUE.push_back(std::move(entity));
    // A handle whose routine was stopped from outside (its dispatcher destroyed) no longer counts.
    if (ENTITY_REMOVING_ROUTINE && Platform::Routines::IsRunning(*ENTITY_REMOVING_ROUTINE)) return;
    ENTITY_REMOVING_ROUTINE.reset();
    auto handle = Utils::MainThreadDispatcher::StartRoutine(RemovalRoutine(), RoutineStage::Scheduler);
    // Without a handle the entity stays queued, and the next call tries to start the routine
    // again.
    if (handle && Platform::Routines::IsRunning(*handle)) ENTITY_REMOVING_ROUTINE = handle;
}

std::size_t EcsScheduler::QueuedCount() { return ENTITY_REMOVING_QUEUE.size(); }

bool EcsScheduler::IsRemovalRunning() {
    return ENTITY_REMOVING_ROUTINE && Platform::Routines::IsRunning(*ENTITY_REMOVING_ROUTINE);
}

void EcsScheduler::Reset() {
    Utils::MainThreadDispatcher::StopRoutine(ENTITY_REMOVING_ROUTINE);
    ENTITY_REMOVING_ROUTINE.reset();
    ENTITY_REMOVING_QUEUE.clear();
}

} // namespace OstrumEcs
