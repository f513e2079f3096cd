#include "ecs/engine/entity_routine_map.h"

#include <string>
#include <utility>

#include "platform/log.h"

namespace Pellwick {

std::optional<Platform::RoutineHandle> EntityRoutineMap::Start(const Host& host, const OstrumEcs::EntityPtr& entity,
                                                               Platform::Routine routine) {
    Stop(host, entity);
    Platform::Behaviour* behaviour = host.Get();
    if (!behaviour) {
        Platform::Log::Error("A controller has no routine host: the routine of entity " +
                             std::to_string(entity ? entity->Id() : 0) + " was not started");
        return std::nullopt;
    }
    // The first step runs now and may end what it belongs to (an instant tick that kills the
    // buff's owner), whose end then stops this entity's routine before it has a handle.
    const auto starting = starting_.insert(starting_.end(), Starting{entity});
    std::optional<Platform::RoutineHandle> handle = behaviour->StartRoutine(std::move(routine));
    const bool isStopped = starting->IsStopped;
    starting_.erase(starting);
    if (!handle) return std::nullopt;
    Platform::Behaviour* again = host.Get();
    if (isStopped) {
        if (again) again->StopRoutine(*handle);
        return std::nullopt;
    }
    // The first step may already have finished the routine; only a running one is kept.
    if (again && again->IsRoutineRunning(*handle)) (*this)[entity] = *handle;
    return handle;
}

void EntityRoutineMap::Stop(const Host& host, const OstrumEcs::EntityPtr& entity) {
    for (Starting& s : starting_)
        if (s.Entity == entity) s.IsStopped = true;
    const auto it = find(entity);
    if (it == end()) return;
    const Platform::RoutineHandle handle = it->second;
    erase(it);
    if (Platform::Behaviour* behaviour = host.Get()) behaviour->StopRoutine(handle);
}

bool EntityRoutineMap::IsRunning(const OstrumEcs::EntityPtr& entity) const {
    const auto it = find(entity);
    return it != end() && Platform::Routines::IsRunning(it->second);
}

void EntityRoutineMap::StopAll(const Host& host) {
    for (Starting& s : starting_) s.IsStopped = true;
    // Take the map first: a stopped routine's cleanup may touch the map again.
    EntityRoutineMap running;
    running.swap(*this);
    Platform::Behaviour* behaviour = host.Get();
    if (!behaviour) return;
    for (const auto& [entity, handle] : running) behaviour->StopRoutine(handle);
}

} // namespace Pellwick
