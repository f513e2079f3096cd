#pragma once
#include <optional>

#include "platform/routine.h"

namespace Pellwick {

class RoutineUtils {
public:
    // Stops the routine on the host that runs it; nothing without a handle or a host.
    static void EndRoutineIfPossible(std::optional<Platform::RoutineHandle> routine, Platform::RoutineHost* owner) {
        if (routine && owner) owner->StopRoutine(*routine);
    }
};

} // namespace Pellwick
