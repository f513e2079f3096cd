#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "registry/event_ids.h"
#include "presentation/text_state.h"

namespace Brevane {

// Sent to a hero for the text of its mastery stat (the equipment screen's tooltip); the hero's
// class writes Result.
struct GetMasteryStatDescriptionEvent : OstrumEcs::EventOf<GetMasteryStatDescriptionEvent> {
    static constexpr int16_t TYPE_ID = 43;
    MultiLanguage::TextStateData Result;
};

} // namespace Brevane
