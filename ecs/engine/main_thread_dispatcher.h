#pragma once
#include <optional>

#include "platform/routine.h"
#include "platform/scene_object.h"

namespace Utils {

// The one persistent scene object on which code without a scene object of its own runs its
// routines (the ECS scheduler, the retry service, battle loading ...). It survives scene loads; a
// second one made by a later scene destroys itself.
class MainThreadDispatcher : public Platform::BehaviourOf<MainThreadDispatcher> {
public:
    void Awake() override;

    // Starts the routine (its first step runs now). Without a dispatcher nothing starts: the routine
    // is dropped with an error in the engine log, and none is answered.
    static std::optional<Platform::RoutineHandle> StartRoutine(
        Platform::Routine routine, Platform::RoutineStage stage = Platform::RoutineStage::Routines);
    // Harmless without a dispatcher or with a handle of one that is gone.
    static void StopRoutine(std::optional<Platform::RoutineHandle> handle);
    static MainThreadDispatcher* Instance() { return instance_.Get(); }
    // Makes the dispatcher's own scene object (the start-up scene does this).
    static MainThreadDispatcher* CreatePersistent();
    static void Reset() { instance_ = nullptr; }

private:
    static inline Platform::Ref<MainThreadDispatcher> instance_;
};

} // namespace Utils
