#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "registry/filler.h"
#include "ecs/ecs.h"
#include "ecs/system.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace Brevane::Logic {

// Puts the ECS together before any entity exists: component ids and node metadata, every system of
// the game in registration order with its initial flag, the handler bindings, the ordering of the
// per-event handler lists, then the stub entity.
class EcsInitializer : public Platform::BehaviourOf<EcsInitializer> {
public:
    // Raised once the ECS is ready.
    Platform::Signal<> OnInitialized;

    // Once per process; a second call raises EcsError and leaves the registry as it is.
    void Init();
    // Creates and registers every system that exists in code, in registration order.
    void RegisterSystems();
    using Registered = Registry::RegisteredSystem;
    // The systems in the order they were registered.
    const std::vector<Registered>& RegisteredSystems() const { return *registered_; }

    // Systems registered active and bound after the game's own, for tools that watch a running
    // game (the battle harness's recorders). The game adds none; ClearWatchers forgets them.
    template <class T>
    static void AddWatcher() {
        Watchers().push_back(Watcher{[] { OstrumEcs::Ecs::RegisterSystem<T>(true); }, OstrumEcs::BindEntryOf<T>()});
    }
    static void ClearWatchers() { Watchers().clear(); }

private:
    struct Watcher {
        std::function<void()> Register;
        OstrumEcs::SystemBindEntry Entry;
    };
    static std::vector<Watcher>& Watchers() {
        static std::vector<Watcher> watchers;
        return watchers;
    }
    Platform::RuntimeState<std::vector<Registered>> registered_;
};

} // namespace Brevane::Logic
