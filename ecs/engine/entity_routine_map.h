#pragma once
#include <list>
#include <map>
#include <optional>

#include "ecs/entity.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace Pellwick {

// Orders entities by id, so walks over a routine map are the same on every run.
struct EntityIdLess {
    bool operator()(const OstrumEcs::EntityPtr& a, const OstrumEcs::EntityPtr& b) const {
        const uint64_t ia = a ? a->Id() : 0;
        const uint64_t ib = b ? b->Id() : 0;
        if (ia != ib) return ia < ib;
        return a.get() < b.get();
    }
};

// The behaviour of a controller's scene object, on which its routines run.
class ControllerRoutineHost : public Platform::BehaviourOf<ControllerRoutineHost> {};

// The routines a battle-scene controller runs, one per entity: a skill's cooldown, a cast, a
// buff's duration or tick timer, a unit's mana regeneration or AI rotation.
//
// How a controller reaches its host: every controller component keeps `Host`, a reference to the
// behaviour whose routines it runs (the controller's own scene object, or the main-thread
// dispatcher for the channel ticks). The scene builder of the battle essentials sets it. The
// reference reads as none once that object is destroyed, and destroying the host has already
// stopped its routines, so a stale map is only cleared.
class EntityRoutineMap : public std::map<OstrumEcs::EntityPtr, Platform::RoutineHandle, EntityIdLess> {
public:
    using Host = Platform::Ref<Platform::Behaviour>;

    // Starts the entity's routine on the host, stopping the one it had. Answers none, with an
    // error in the engine log, when the host is gone or cannot run routines, and also when the
    // routine was stopped (or replaced) during its first step: a stop asked while the routine is
    // still starting is carried out as soon as its handle is known.
    std::optional<Platform::RoutineHandle> Start(const Host& host, const OstrumEcs::EntityPtr& entity,
                                                 Platform::Routine routine);
    // Stops the entity's routine (if any) and forgets it.
    void Stop(const Host& host, const OstrumEcs::EntityPtr& entity);
    // Forgets the entity's routine without stopping it: called by a routine that ends by itself.
    void Forget(const OstrumEcs::EntityPtr& entity) { erase(entity); }
    bool IsRunning(const OstrumEcs::EntityPtr& entity) const;
    // Stops every routine of the map and clears it.
    void StopAll(const Host& host);

private:
    // A routine whose first step runs inside Start, before its handle is known.
    struct Starting {
        OstrumEcs::EntityPtr Entity;
        bool IsStopped = false;
    };
    std::list<Starting> starting_;
};

} // namespace Pellwick
