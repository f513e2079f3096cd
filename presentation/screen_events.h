#pragma once
#include <any>
#include <cstdint>
#include <utility>

#include "ecs/event.h"
#include "registry/event_ids.h"
#include "presentation/screen_types.h"

namespace Brevane {

// Sent to the stub entity: opens the screen of the type, handing it the data (a hero's
// configuration path for the equipment screen; none for most). The screens subsystem handles it.
struct ChangeScreenEvent : OstrumEcs::EventOf<ChangeScreenEvent> {
    static constexpr int16_t TYPE_ID = 132;
    ScreenTypes ScreenType = ScreenTypes::BATTLE;
    std::any Data;

    explicit ChangeScreenEvent(ScreenTypes screenType, std::any data = {})
        : ScreenType(screenType), Data(std::move(data)) {}
};

// Sent to a screen's entity right after it became active, with the change request's data.
struct ShowScreenEvent : OstrumEcs::EventOf<ShowScreenEvent> {
    static constexpr int16_t TYPE_ID = 124;
    std::any Data;

    explicit ShowScreenEvent(std::any data = {}) : Data(std::move(data)) {}
};

// Sent to a screen's entity to make it inactive.
struct HideScreenEvent : OstrumEcs::EventOf<HideScreenEvent> {
    static constexpr int16_t TYPE_ID = 123;
};

} // namespace Brevane
