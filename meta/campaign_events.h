#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "battle/battle_config.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Asks the battle loader, through the stub entity, for a campaign battle at the level.
struct LoadCampaignBattleEvent : OstrumEcs::EventOf<LoadCampaignBattleEvent> {
    static constexpr int16_t TYPE_ID = 11;
    int32_t Level = 0;
    std::shared_ptr<const Brevane::BattleConfig> BattleConfig;

    LoadCampaignBattleEvent(int32_t level, std::shared_ptr<const Brevane::BattleConfig> battleConfig)
        : Level(level), BattleConfig(std::move(battleConfig)) {}
};

// Sent to the stub entity when a campaign ends: the campaign is removed, then battle units and
// the selected hero are reset.
struct EndCampaignEvent : OstrumEcs::EventOf<EndCampaignEvent> {
    static constexpr int16_t TYPE_ID = 25;
};

// Sent to the stub entity when a campaign is created: the campaign is made, then its statistics
// are zeroed.
struct CreateCampaignEvent : OstrumEcs::EventOf<CreateCampaignEvent> {
    static constexpr int16_t TYPE_ID = 26;
};

// Sent to the stub entity: selects the campaign location in the main menu. The answer IsLeft tells
// whether the new location lies left of the previous one.
struct SelectCampaignLocationEvent : OstrumEcs::EventOf<SelectCampaignLocationEvent> {
    static constexpr int16_t TYPE_ID = 29;
    int32_t LocationNumber = 0;
    bool IsInstant = false;
    bool IsNewLocation = false;
    bool IsAfterTutorial = false;
    bool IsLeft = false;

    SelectCampaignLocationEvent(int32_t locationNumber, bool isInstant, bool isNewLocation, bool isAfterTutorial)
        : LocationNumber(locationNumber), IsInstant(isInstant), IsNewLocation(isNewLocation),
          IsAfterTutorial(isAfterTutorial) {}
};

// Sent to a boss: the boss and each of its skills take the level.
struct ScaleByLevelEvent : OstrumEcs::EventOf<ScaleByLevelEvent> {
    static constexpr int16_t TYPE_ID = 68;
    int32_t NewLevel = 0;

    explicit ScaleByLevelEvent(int32_t newLevel) : NewLevel(newLevel) {}
};

} // namespace Brevane
