/*
 * Gives each unit class a fixed 32-bit number and describes the names to Boost.Describe, so that
 * code can walk the enumerators or match values with names.
 */
#pragma once
#include <cstdint>

#include <boost/describe.hpp>

namespace Brevane {

// The classes run from 0 to 39 without a gap and None sits below them at -1, so a zero-initialised
// value is Tank, not None.
enum class UnitClass : int32_t {
    None = -1, Tank = 0, Healer = 1, Mystic = 2, Fighter = 3, PlayerHealerPriest = 4, Column = 5, Banner = 6,
    Oracle = 7, Paladin = 8, Rogue = 9, Thief = 10, Warlock = 11, WarlockSummon = 12, Knight = 13,
    UndeadFighter = 14, PriestSummon = 15, WineSeed = 16, Angel = 17, DeathKnight = 18, Shadow = 19, Pudge = 20,
    Warlord = 21, Phoenix = 22, Spiderling = 23, Warrior = 24, Berserker = 25, Veteran = 26, WitchHunter = 27,
    Inquisitor = 28, Cleric = 29, Bishop = 30, EarthTotem = 31, StormTotem = 32, FireTotem = 33, Rune_1 = 34,
    Rune_2 = 35, Rune_3 = 36, Tentacle = 37, Skeleton = 38, MeatGolem = 39
};
// An enumerator left out here still compiles but is missing from the description, so a new class
// goes in both lists.
BOOST_DESCRIBE_ENUM(UnitClass, None, Tank, Healer, Mystic, Fighter, PlayerHealerPriest, Column, Banner, Oracle,
                    Paladin, Rogue, Thief, Warlock, WarlockSummon, Knight, UndeadFighter, PriestSummon, WineSeed,
                    Angel, DeathKnight, Shadow, Pudge, Warlord, Phoenix, Spiderling, Warrior, Berserker, Veteran,
                    WitchHunter, Inquisitor, Cleric, Bishop, EarthTotem, StormTotem, FireTotem, Rune_1, Rune_2,
                    Rune_3, Tentacle, Skeleton, MeatGolem)

} // namespace Brevane
