#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "ecs/node.h"
#include "platform/routine.h"

namespace OstrumEcs {

// Delayed events and actions, and deferred removal of entities one per frame. Its routines run on
// the main-thread dispatcher in the ECS scheduler stage of the frame; without a dispatcher nothing
// starts and the loss is logged as an error.
class EcsScheduler {
public:
    // Sends the event to the node's entity (taken now) once the game-time delay has passed.
    static void SendEventWithGameDelay(const Node& node, std::shared_ptr<Event> eventInstance, float delay);
    template <class E>
        requires std::is_base_of_v<Event, E>
    static void SendEventWithGameDelay(const Node& node, E eventInstance, float delay) {
        SendEventWithGameDelay(node, std::shared_ptr<Event>(std::make_shared<E>(std::move(eventInstance))), delay);
    }
    static void DoActionAfterGameDelay(float delay, std::function<void()> action);
    static void DoActionAfterRealtimeDelay(float delay, std::function<void()> action);
    // Queues the entity; the first queued one goes on the next frame, then one per frame.
    static void RemoveEntityWithDelay(EntityPtr entity);

    static std::size_t QueuedCount();
    static bool IsRemovalRunning();
    static void Reset();

private:
    static Platform::Routine DelayedEvent(EntityPtr entity, std::shared_ptr<Event> event, float delay);
    static Platform::Routine DelayedAction(float delay, bool realTime, std::function<void()> action);
    static Platform::Routine RemovalRoutine();

    static inline std::deque<EntityPtr> ENTITY_REMOVING_QUEUE;
    static inline std::optional<Platform::RoutineHandle> ENTITY_REMOVING_ROUTINE;
};

} // namespace OstrumEcs
