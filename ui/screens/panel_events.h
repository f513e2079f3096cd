#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "presentation/screen_types.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity: the bottom panel's tab of that kind of screen takes its unlocked look.
struct UnlockBottomScreenEvent : OstrumEcs::EventOf<UnlockBottomScreenEvent> {
    static constexpr int16_t TYPE_ID = 119;
    Brevane::ScreenTypes ScreenTypes = Brevane::ScreenTypes::MAIN_MENU;

    UnlockBottomScreenEvent() = default;
    explicit UnlockBottomScreenEvent(Brevane::ScreenTypes screenTypes) : ScreenTypes(screenTypes) {}
};

} // namespace Brevane
