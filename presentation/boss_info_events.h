#pragma once
#include <cstdint>
#include <utility>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity: opens the boss information dialog for the boss (the battle's boss from
// its frame, or an offered boss from a card of the boss selection screen).
struct ShowBossInfoDialogEvent : OstrumEcs::EventOf<ShowBossInfoDialogEvent> {
    static constexpr int16_t TYPE_ID = 114;
    OstrumEcs::EntityPtr BossEntity;

    ShowBossInfoDialogEvent() = default;
    explicit ShowBossInfoDialogEvent(OstrumEcs::EntityPtr bossEntity) : BossEntity(std::move(bossEntity)) {}
};

} // namespace Brevane
