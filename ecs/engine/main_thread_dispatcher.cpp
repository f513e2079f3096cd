/*
 * Static start and stop calls are forwarded to the one instance that Awake records, so a start
 * made before any Awake has run is logged and dropped.
 */
#include "ecs/engine/main_thread_dispatcher.h"

#include "platform/log.h"

namespace Utils {

void MainThreadDispatcher::Awake() {
    if (MainThreadDispatcher* existing = instance_.Get(); existing && existing != this) {
        Platform::SceneObject::Destroy(GetSceneObject());
        // Leaving before the assignment below keeps the first dispatcher in place.
        return;
    }
    instance_ = this;
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
}

std::optional<Platform::RoutineHandle> MainThreadDispatcher::StartRoutine(Platform::Routine routine,
                                                                          Platform::RoutineStage stage) {
    MainThreadDispatcher* d = instance_.Get();
    if (!d) {
        Platform::Log::Error("No MainThreadDispatcher exists: a routine was dropped without running");
        return std::nullopt;
    }
    // The RoutineHost:: qualifier is needed: without it the name resolves to this class's static
    // method, which would call itself endlessly.
    return d->RoutineHost::StartRoutine(std::move(routine), stage);
}

void MainThreadDispatcher::StopRoutine(std::optional<Platform::RoutineHandle> handle) {
    if (!handle) return;
    if (MainThreadDispatcher* d = instance_.Get()) d->RoutineHost::StopRoutine(*handle);
}

MainThreadDispatcher* MainThreadDispatcher::CreatePersistent() {
    return Platform::SceneObject::Create("MainThreadDispatcher")->AddBehaviour<MainThreadDispatcher>();
}

} // namespace Utils
