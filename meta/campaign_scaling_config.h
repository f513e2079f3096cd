#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "battle/unit_class.h"
#include "config/records/single_config.h"

namespace Brevane {

// One group of a run's starting units: Count classes drawn at random, with repetition, from Classes.
struct ClassCountTuple {
    int32_t Count = 0;
    std::vector<UnitClass> Classes;
};
BOOST_DESCRIBE_STRUCT(ClassCountTuple, (), (Count, Classes))

// The singleton record "campaign-scaling-config": how bosses, summons and the party scale with the
// campaign level and difficulty, and the campaign settings the menus, perks and rewards read.
// A progression maps a level step (1, 2, 3, ...) to that step's multiplier.
struct CampaignScalingConfig : Kolvent::Configs::SingleConfigOf<CampaignScalingConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.CampaignScalingConfig";
    static constexpr std::string_view KEY = "campaign-scaling-config";

    int32_t ActualCampaignLoseDecreasing = 0;
    int32_t ContinueCampaignHardPrice = 0;
    // Highest difficulty number; the menu's difficulty switch wraps after it.
    int32_t DifficultiesCount = 0;
    std::vector<float> DamagePercentPerDifficultyLevel;
    std::vector<float> BonusRewardPerDifficultyView;
    float RewardPercentPerDifficultyLevel = 0.0f;
    std::map<int32_t, float> BossDamageProgressionPerCampaignLevel;
    std::map<int32_t, float> BossHealthProgressionPerCampaignLevel;
    std::map<int32_t, float> UnitsHealthProgressionPerCampaignLevel;
    float SpellPowerBonusPercentPerCampaignLevel = 0.0f;
    std::string UnitsHealthScalingBuff;
    std::string ThiefRewardPath;
    std::string BossHealthScalingBuff;
    std::string HeroPowerScalingBuff;
    std::string BossDamageScalingBuff;
    std::vector<std::string> NewUnitsPerks;
    int32_t NewUnitsPerkChance = 0;
    int32_t MaxUnitsCount = 0;
    std::vector<int32_t> PerkRerollPricePerLocation;
    std::vector<int32_t> UnitsHealthPerCampaignLevel;
    std::vector<float> PerkRerollPriceScaling;
    std::map<int32_t, std::vector<int32_t>> ContinueCampaignBossProgression;
    // The classes each unit class can be upgraded into; a class that is a key is upgradable.
    std::map<UnitClass, std::vector<UnitClass>> ClassTree;
    std::vector<ClassCountTuple> StartingUnits;
    std::map<UnitClass, std::string> ClassesConfigPaths;
    std::map<UnitClass, int32_t> ClassOrderToUpgrade;
    // Last campaign level after whose win a perk is offered.
    int32_t LevelUpUntilLevel = 0;
    int32_t PseudoLastBossLevel = 0;
};
BOOST_DESCRIBE_STRUCT(CampaignScalingConfig, (),
                      (ActualCampaignLoseDecreasing, ContinueCampaignHardPrice, DifficultiesCount,
                       DamagePercentPerDifficultyLevel, BonusRewardPerDifficultyView, RewardPercentPerDifficultyLevel,
                       BossDamageProgressionPerCampaignLevel, BossHealthProgressionPerCampaignLevel,
                       UnitsHealthProgressionPerCampaignLevel, SpellPowerBonusPercentPerCampaignLevel,
                       UnitsHealthScalingBuff, ThiefRewardPath, BossHealthScalingBuff, HeroPowerScalingBuff,
                       BossDamageScalingBuff, NewUnitsPerks, NewUnitsPerkChance, MaxUnitsCount,
                       PerkRerollPricePerLocation, UnitsHealthPerCampaignLevel, PerkRerollPriceScaling,
                       ContinueCampaignBossProgression, ClassTree, StartingUnits, ClassesConfigPaths,
                       ClassOrderToUpgrade, LevelUpUntilLevel, PseudoLastBossLevel))

} // namespace Brevane
