/*
 * Runs the per-frame duration updates for buff displays. The routine never ends by itself, not
 * even when the duration has run out, so the caller must keep the handle and stop it.
 */
#include "ui/battle/buffs_ui.h"

#include "buffs/buff_components.h"

namespace Brevane {

std::optional<Platform::RoutineHandle> BuffsUI::StartDurationRoutine(std::shared_ptr<const DurationComponent> duration,
                                                                     DurationCallback callback) {
    if (!duration || !callback) return std::nullopt;
    // Duration and callback are parameters, not captures: the coroutine keeps its own copies after
    // this lambda is gone.
    auto routine = [](std::shared_ptr<const DurationComponent> d, DurationCallback cb) -> Platform::Routine {
        for (;;) {
            co_await Platform::NextFrame{};
            cb(d->Duration, d->CurrentDuration);
        }
    };
    return StartRoutine(routine(std::move(duration), std::move(callback)));
}

void BuffsUI::StopDurationRoutine(std::optional<Platform::RoutineHandle> routine) {
    if (routine) StopRoutine(*routine);
}

bool BuffsUI::HasRunningDuration(const std::shared_ptr<const DurationComponent>& duration) {
    return duration && duration->Duration > 0.0f;
}

} // namespace Brevane
