#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "ecs/entity.h"
#include "ecs/event.h"
#include "meta/campaign_screen_events.h"
#include "presentation/boss_info_events.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity when the player chooses a battle on the boss selection screen: the
// chosen battle's configuration path (the battle, not its boss).
struct BossSelectedEvent : OstrumEcs::EventOf<BossSelectedEvent> {
    static constexpr int16_t TYPE_ID = 109;
    std::string SelectedBossPath;

    explicit BossSelectedEvent(std::string selectedBossPath) : SelectedBossPath(std::move(selectedBossPath)) {}
};

} // namespace Brevane
