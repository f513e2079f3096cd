#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_config.h"
#include "battle/unit_class.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

namespace Nodes {
struct CampaignSystem_CampaignNode;
}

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

// Sent to the stub entity when a campaign is created at a location (already drawn by the sender)
// and a difficulty: the campaign is made, then its statistics are zeroed. The answer Campaign is
// the new campaign's node, none when no campaign could be made.
struct CreateCampaignEvent : OstrumEcs::EventOf<CreateCampaignEvent> {
    static constexpr int16_t TYPE_ID = 26;
    int32_t LocationNumber = 0;
    int32_t Difficulty = 0;
    std::shared_ptr<Nodes::CampaignSystem_CampaignNode> Campaign;

    CreateCampaignEvent(int32_t locationNumber, int32_t difficulty)
        : LocationNumber(locationNumber), Difficulty(difficulty) {}
};

// Sent to the stub entity: answers the next campaign level and the battles offered for it.
struct GetNextCampaignLevelsEvent : OstrumEcs::EventOf<GetNextCampaignLevelsEvent> {
    static constexpr int16_t TYPE_ID = 27;
    int32_t Level = 0;
    std::vector<std::string> ResultBattleConfigPaths;
};

// Sent to the stub entity when a battle of the campaign is chosen; IsLoadingState marks a stored run
// being replayed.
struct SelectCampaignLevelEvent : OstrumEcs::EventOf<SelectCampaignLevelEvent> {
    static constexpr int16_t TYPE_ID = 28;
    std::string SelectedLevelBattlePath;
    bool IsLoadingState = false;

    explicit SelectCampaignLevelEvent(std::string selectedLevelBattlePath, bool isLoadingState = false)
        : SelectedLevelBattlePath(std::move(selectedLevelBattlePath)), IsLoadingState(isLoadingState) {}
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

// Sent to the stub entity by the units-upgrade screen: a party unit becomes the new class.
struct SelectUnitToUpgradeEvent : OstrumEcs::EventOf<SelectUnitToUpgradeEvent> {
    static constexpr int16_t TYPE_ID = 126;
    UnitClass NewClass = UnitClass::None;

    explicit SelectUnitToUpgradeEvent(UnitClass newClass) : NewClass(newClass) {}
};

// Sent to a boss: the boss and each of its skills take the level.
struct ScaleByLevelEvent : OstrumEcs::EventOf<ScaleByLevelEvent> {
    static constexpr int16_t TYPE_ID = 68;
    int32_t NewLevel = 0;

    explicit ScaleByLevelEvent(int32_t newLevel) : NewLevel(newLevel) {}
};

} // namespace Brevane
