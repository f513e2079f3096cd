#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/ordered_map.h"
#include "registry/component_ids.h"

namespace Brevane {

// Background of a battle scene; declared with the battle configuration.
enum class Backgrounds : int32_t;

// One campaign level's pool: CountToSelect different battles are drawn from LevelsPool each time
// the pool is offered. A set: a battle path stands in it once.
struct LevelsPoolData {
    int32_t CountToSelect = 0;
    std::set<std::string> LevelsPool;
};
BOOST_DESCRIBE_STRUCT(LevelsPoolData, (), (CountToSelect, LevelsPool))

// A run's difficulty modifiers. In the configuration BossBuffs is the pool ModsCount buffs are
// drawn from; on a run it holds the drawn buffs.
struct ModsData {
    int32_t ModsCount = 0;
    std::vector<std::string> BossBuffs;
    std::vector<std::string> OneOffHeroBuffs;
    std::vector<std::string> BattleStartSkillsOnHero;
};
BOOST_DESCRIBE_STRUCT(ModsData, (), (ModsCount, BossBuffs, OneOffHeroBuffs, BattleStartSkillsOnHero))

// One campaign location of a hero's campaign configuration.
// Backgrounds and ModsOnDifficulty are read as thresholds in the order the record lists them (the
// last entry whose key is at most the level or difficulty wins), so they keep that order.
struct CampaignLocationLevels {
    int32_t InitialBossLevel = 0;
    int32_t MaxMorale = 0;
    int32_t InitialMorale = 0;
    OstrumEcs::OrderedMap<int32_t, Brevane::Backgrounds> Backgrounds;
    std::map<std::string, int32_t> LevelTimesPossible;
    std::vector<LevelsPoolData> LevelsPools;
    OstrumEcs::OrderedMap<int32_t, ModsData> ModsOnDifficulty;
    std::vector<std::string> LastBosses;
    int32_t Price = 0;
};
BOOST_DESCRIBE_STRUCT(CampaignLocationLevels, (),
                      (InitialBossLevel, MaxMorale, InitialMorale, Backgrounds, LevelTimesPossible, LevelsPools,
                       ModsOnDifficulty, LastBosses, Price))

// A hero's campaign configuration: the locations (index = location number), how many the main
// menu pages through, and per menu location the locations a started campaign is drawn from.
// Never changed at run time.
struct CampaignComponent : OstrumEcs::Component<CampaignComponent> {
    static constexpr int16_t TYPE_ID = 148;
    std::vector<CampaignLocationLevels> Locations;
    int32_t SelectableLocationsCount = 0;
    std::map<int32_t, std::vector<int32_t>> RandomLocation;
};
BOOST_DESCRIBE_STRUCT(CampaignComponent, (), (Locations, SelectableLocationsCount, RandomLocation))

} // namespace Brevane
