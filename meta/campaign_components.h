#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"
#include "meta/campaign_config.h"

namespace Brevane {

// What lives on the one entity named "Campaign" during a run, and the campaign state kept on the
// user, heroes and the selected menu location.

// One party slot of a run. UnitPath "player" stands for the selected hero; an empty path leaves
// the slot free.
struct CampaignUnitData {
    std::string UnitPath;
    std::string ChatNamePath;
    int32_t Level = 0;
    bool IsDead = false;
};
BOOST_DESCRIBE_STRUCT(CampaignUnitData, (), (UnitPath, ChatNamePath, Level, IsDead))

// The slot as the log shows it: "Name: <chat name key>, Unit: <unit path>".
inline std::string ToLogText(const CampaignUnitData& unit) {
    return "Name: " + unit.ChatNamePath + ", Unit: " + unit.UnitPath;
}

// The run's party and picks; stored with the progress.
struct ActualCampaignDataComponent : OstrumEcs::Component<ActualCampaignDataComponent> {
    static constexpr int16_t TYPE_ID = 142;
    std::vector<std::string> TakenBosses;
    std::vector<std::string> TakenPerks;
    std::vector<int32_t> TakenLocations;
    int32_t RerollCount = 0;
    std::vector<CampaignUnitData> Units;
};
BOOST_DESCRIBE_STRUCT(ActualCampaignDataComponent, (), (TakenBosses, TakenPerks, TakenLocations, RerollCount, Units))

// The boss level of the battle at each campaign level.
struct CampaignBossLevelsComponent : OstrumEcs::Component<CampaignBossLevelsComponent> {
    static constexpr int16_t TYPE_ID = 147;
    std::vector<int32_t> BossLevels;
};
BOOST_DESCRIBE_STRUCT(CampaignBossLevelsComponent, (), (BossLevels))

// The run's difficulty and the location's best completed difficulty before it (-1: none).
struct CampaignDifficultyComponent : OstrumEcs::Component<CampaignDifficultyComponent> {
    static constexpr int16_t TYPE_ID = 150;
    int32_t Difficulty = 0;
    int32_t MaxCompletedDifficulty = 0;
};
BOOST_DESCRIBE_STRUCT(CampaignDifficultyComponent, (), (Difficulty, MaxCompletedDifficulty))

// The battles a run may still draw: times each battle may be selected, one pool per campaign
// level, and the battles already passed. A clone is a fresh run's pool: PassedLevels starts empty.
struct CampaignLevelsPoolComponent : OstrumEcs::Component<CampaignLevelsPoolComponent> {
    static constexpr int16_t TYPE_ID = 152;
    std::map<std::string, int32_t> TimesPossible;
    std::vector<LevelsPoolData> LevelsPool;
    std::vector<std::string> PassedLevels;

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = OstrumEcs::NewComponent<CampaignLevelsPoolComponent>();
        copy->TimesPossible = TimesPossible;
        copy->LevelsPool = LevelsPool;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(CampaignLevelsPoolComponent, (), (TimesPossible, LevelsPool, PassedLevels))

// The run's drawn difficulty modifiers; none when the location has no entry for the difficulty.
struct CampaignModsComponent : OstrumEcs::Component<CampaignModsComponent> {
    static constexpr int16_t TYPE_ID = 153;
    std::optional<Brevane::ModsData> ModsData;
};
BOOST_DESCRIBE_STRUCT(CampaignModsComponent, (), (ModsData))

// The battles the boss-selection screen offers for the next campaign level. Screen state: clones
// of the campaign entity never carry it.
struct CampaignPossibleBattlesComponent : OstrumEcs::NoCloneComponent<CampaignPossibleBattlesComponent> {
    static constexpr int16_t TYPE_ID = 154;
    std::vector<std::string> PossibleBattles;
};
BOOST_DESCRIBE_STRUCT(CampaignPossibleBattlesComponent, (), (PossibleBattles))

// The user's campaign progress, indexed by location number: highest difficulty whose last battle
// was won, highest campaign level won in one run (-1: none), and the menu locations bought.
struct CampaignProgressComponent : OstrumEcs::Component<CampaignProgressComponent> {
    static constexpr int16_t TYPE_ID = 155;
    std::vector<int32_t> MaxDifficultyPerLocation;
    std::vector<int32_t> MaxProgressOnLocation;
    std::vector<int32_t> UnlockedLocations;
};
BOOST_DESCRIBE_STRUCT(CampaignProgressComponent, (), (MaxDifficultyPerLocation, MaxProgressOnLocation, UnlockedLocations))

// The battle selected for the current campaign level.
struct CampaignSelectedLevelComponent : OstrumEcs::Component<CampaignSelectedLevelComponent> {
    static constexpr int16_t TYPE_ID = 156;
    std::string SelectedLevelBattlePath;
};
BOOST_DESCRIBE_STRUCT(CampaignSelectedLevelComponent, (), (SelectedLevelBattlePath))

// Reward paths taken during the run; nothing adds to it yet.
struct CampaignTakenRewardsComponent : OstrumEcs::Component<CampaignTakenRewardsComponent> {
    static constexpr int16_t TYPE_ID = 157;
    std::vector<std::string> rewardPaths;
};
BOOST_DESCRIBE_STRUCT(CampaignTakenRewardsComponent, (), (rewardPaths))

// The location number the run plays (the drawn one, which may differ from the menu's).
struct CurrentLocationComponent : OstrumEcs::Component<CurrentLocationComponent> {
    static constexpr int16_t TYPE_ID = 158;
    int32_t LocationNumber = 0;
};
BOOST_DESCRIBE_STRUCT(CurrentLocationComponent, (), (LocationNumber))

// On a hero: a new location has become available (after the tutorial: IsTutorial).
struct NewLocationUnlockedComponent : OstrumEcs::Component<NewLocationUnlockedComponent> {
    static constexpr int16_t TYPE_ID = 161;
    bool IsTutorial = false;
};
BOOST_DESCRIBE_STRUCT(NewLocationUnlockedComponent, (), (IsTutorial))

// The menu location chosen, on the entity named "SelectedLocation" (-1 while the tutorial is).
struct SelectedCampaignComponent : OstrumEcs::Component<SelectedCampaignComponent> {
    static constexpr int16_t TYPE_ID = 162;
    int32_t LocationNumber = 0;
    bool IsTutorial = false;
};
BOOST_DESCRIBE_STRUCT(SelectedCampaignComponent, (), (LocationNumber, IsTutorial))

} // namespace Brevane
