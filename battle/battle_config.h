#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "battle/coord.h"

namespace Brevane {

// Backgrounds of the battle scene.
enum class Backgrounds : int32_t {
    FOREST = 0, TEMPLE = 1, CORRUPTED_FOREST = 2, TOWER = 3, DESERT = 4, CATACOMBS = 5, HELL = 6
};
BOOST_DESCRIBE_ENUM(Backgrounds, FOREST, TEMPLE, CORRUPTED_FOREST, TOWER, DESERT, CATACOMBS, HELL)

// One fixed unit of a field setting and its hex.
struct CoordUnitTuple {
    Brevane::Coord Coord;
    std::string UnitConfigPath;
};
BOOST_DESCRIBE_STRUCT(CoordUnitTuple, (), (Coord, UnitConfigPath))

// Size and shape of a hex field: the party's hexes in slot order and the field's fixed units.
// A configuration record, shared and never modified at run time.
struct BattleFieldSetting {
    static constexpr std::string_view FULL_NAME = "Brevane.BattleFieldSetting";
    int32_t Width = 0;
    int32_t Height = 0;
    bool IsOffsetEven = false;
    std::vector<Brevane::Coord> Coords;
    std::vector<CoordUnitTuple> Units;
    int32_t HalfOffsetsCount = 0;
};
BOOST_DESCRIBE_STRUCT(BattleFieldSetting, (), (Width, Height, IsOffsetEven, Coords, Units, HalfOffsetsCount))

// What to fight, where, with whom, with which rewards, music and background. A configuration
// record, shared and never modified at run time.
struct BattleConfig {
    static constexpr std::string_view FULL_NAME = "Brevane.BattleConfig";
    float DelayBeforeWin = 0.0f; // seconds of real time between the end and the unload, after either outcome
    float DelayBeforeLose = 0.0f;
    std::string BossConfigPath;
    std::string FieldConfigPath;
    std::vector<std::string> UnitsConfigPaths; // "player" stands for the selected hero
    std::string OneOffRewardPath;
    std::string DailyRewardPath;
    std::string RepeatRewardPath;
    std::string MusicId;
    std::string UnitChatPhrasesPath;
    Backgrounds Background = Backgrounds::FOREST;
};
BOOST_DESCRIBE_STRUCT(BattleConfig, (),
                      (DelayBeforeWin, DelayBeforeLose, BossConfigPath, FieldConfigPath, UnitsConfigPaths,
                       OneOffRewardPath, DailyRewardPath, RepeatRewardPath, MusicId, UnitChatPhrasesPath,
                       Background))

} // namespace Brevane
