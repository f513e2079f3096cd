#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity when a campaign battle's statistics screen closes: the won battle's
// towards the perk offer, the lost battle's towards the main menu.
struct CloseCampaignBattleStatsEvent : OstrumEcs::EventOf<CloseCampaignBattleStatsEvent> {
    static constexpr int16_t TYPE_ID = 111;
};

// Sent to the stub entity when the player repeats a lost campaign battle from the lose screen.
struct ContinueCampaignAfterLoseEvent : OstrumEcs::EventOf<ContinueCampaignAfterLoseEvent> {
    static constexpr int16_t TYPE_ID = 110;
};

// Sent to the stub entity once the boss selection has drawn the battles it offers.
struct PossibleBattlesCreatedEvent : OstrumEcs::EventOf<PossibleBattlesCreatedEvent> {
    static constexpr int16_t TYPE_ID = 130;
};

} // namespace Brevane
