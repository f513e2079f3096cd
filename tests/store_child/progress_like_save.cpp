/*
 * Turns a save number into a full set of settings keys and, going the other way, works out which
 * number a store was written from. The writer computes its values from n alone, with no clock or
 * randomness, so the same n gives the same store again. The reader relies on that: it takes n from
 * UserExperience, tries the wrappers, clears the store, runs the writer for n and compares the
 * result with a snapshot taken first. Both work on the one shared SettingsStore, so the reader
 * replaces its contents on the way.
 */
#include "tests/store_child/progress_like_save.h"

#include <exception>
#include <map>
#include <vector>

#include "items/saved_item_data.h"
#include "interfaces/stored/prefs_wrappers.h"
#include "battle/battle_statistics.h"
#include "platform/settings_store.h"

namespace StoreTest {
namespace {

using namespace Utils::PlayerPrefsWrappers;
using Platform::SettingsStore;
using Brevane::SavedItemData;

enum class RunState : int32_t { PerkSelection = 0, UnitsUpgrade = 6 };
// The fixed int32_t base lets the writer cast numbers between the two named ones, such as 12, and
// still have a valid value.
enum class UnitKind : int32_t { None = -1, MeatGolem = 39 };

using Paths = std::vector<std::string>;
using Items = std::vector<SavedItemData>;

// The writer and the reader's comparison share these names, so after renaming one, say
// CampaignCurrentLevel, a store written earlier shows one key missing and one extra.
const IntPrefsWrapper CURRENT_LOCATION{"CampaignCurrentLocation"};
const IntPrefsWrapper CURRENT_LEVEL{"CampaignCurrentLevel"};
const IntPrefsWrapper CURRENT_MORALE{"CampaignCurrentMorale"};
const IntPrefsWrapper USER_LEVEL{"UserLevel"};
const IntPrefsWrapper SELECTED_DIFFICULTY{"SelectedDifficulty"};
const IntPrefsWrapper CURRENT_DIFFICULTY{"CampaignCurrentDifficulty"};
const BoolPrefsWrapper FIRST_COMPLETED{"IsFirstCampaignCompleted"};
const BoolPrefsWrapper CONTINUE_AVAILABLE{"ContinueCampaignAvailability"};
const BoolPrefsWrapper SIGNED_IN{"IsGoogleSignIn"};
const EnumPrefsWrapper<RunState> STATE{"CampaignState"};
const EnumPrefsWrapper<UnitKind> UNIT_CLASS{"CurrentRandomedUnitClass"};
const LongPrefsWrapper USER_EXP{"UserExperience"};
const DateTimeWrapper REWARD_TIME{"DailyRewardUpdateTime"};
const BoolArrayPrefsWrapper REWARD_FLAGS{"DailyRewardCount"};
const StringPrefsWrapper SELECTED_HERO{"SelectedHero"};
const YamlPrefsWrapper<std::map<std::string, std::vector<int32_t>>> PROGRESS{"CampaignProgress"};
const YamlPrefsWrapper<std::map<int32_t, int32_t>> REPEAT{"RepeatProgress"};
const YamlPrefsWrapper<std::map<std::string, int32_t>> TUTORIAL{"TutorialProgress"};
const YamlPrefsWrapper<std::map<std::string, int32_t>> HEROES_LEVEL{"HeroesLevel"};
const YamlPrefsWrapper<std::map<std::string, int64_t>> HEROES_EXP{"HeroesExperience"};
const YamlPrefsWrapper<std::map<std::string, Paths>> BUILDS{"HeroesBuilds"};
const YamlPrefsWrapper<Items> USER_HEROES{"UserHeroes"};
const YamlPrefsWrapper<Items> USER_ITEMS{"UserItems"};
const YamlPrefsWrapper<Items> REWARD_ITEMS{"RewardItems"};
const YamlPrefsWrapper<Items> PERKS{"CampaignPerks"};
const YamlPrefsWrapper<std::map<std::string, Paths>> ACTUAL{"ActualCampaign"};
const YamlPrefsWrapper<Paths> LEVELED_UP{"LeveledUpHeroes"};
const YamlPrefsWrapper<Paths> PASSED{"PassedCampaignLevels"};
const YamlPrefsWrapper<Paths> NEW_ITEMS{"NewItems"};
const YamlPrefsWrapper<std::vector<int32_t>> UNLOCKED{"UnlockedLocations"};
const YamlPrefsWrapper<Paths> OFFERED_PERKS{"CurrentRandomedPerks"};
const YamlPrefsWrapper<Paths> OFFERED_BATTLES{"CurrentRandomedBattles"};
const YamlPrefsWrapper<Brevane::CampaignStatisticsComponent> CAMPAIGN_STATS{"CampaignStats"};
const YamlPrefsWrapper<Brevane::BattleStatisticsComponent> BATTLE_STATS{"BattleStats"};
const YamlPrefsWrapper<std::vector<std::map<std::string, int32_t>>> QUESTS{"DailyQuests"};
const YamlPrefsWrapper<std::map<int32_t, std::map<std::string, int64_t>>> QUEST_TIMERS{"DailyQuestsTimers"};
const YamlPrefsWrapper<std::map<std::string, int64_t>> CALENDAR{"CalendarState"};

std::string Path(const char* kind, int64_t i) { return std::string(kind) + "/" + std::to_string(i); }

// The optional fields come and go with the index, so a list mixes full and sparse records: item 0
// has Count, Level and Exp, item 1 none of them, item 2 Count and Level, item 3 Level only, item 4
// Count and Exp.
Items SomeItems(int64_t n, const char* kind, int count) {
    Items items;
    for (int i = 0; i < count; ++i) {
        SavedItemData d;
        // Consecutive numbers modulo 97 stay distinct within a list of up to 97: with n = 90 and
        // 40 items the paths run from 90 to 96, then from 0 to 32.
        d.ConfigPath = Path(kind, (n + i) % 97);
        d.IsEquipped = (n + i) % 3 == 0;
        if (i % 2 == 0) d.Count = n * 10 + i;
        if (i % 3 != 1) d.Level = static_cast<int32_t>((n + i) % 50);
        if (i % 4 == 0) d.Exp = n * 1000 + i;
        items.push_back(d);
    }
    return items;
}

} // namespace

void WriteProgressLikeSave(int64_t n, const std::function<void(int)>& afterKey) {
    int keys = 0;
    // Stands behind the comma after each SetToPrefs, so a key is in the store before it is
    // counted. The reader passes no callback, hence the check for an empty function.
    auto next = [&] {
        ++keys;
        if (afterKey) afterKey(keys);
    };
    // Stays below 1000 however large n grows; saves 1000 apart share it, and USER_EXP tells them
    // apart.
    const auto small = static_cast<int32_t>(n % 1000);
    SELECTED_HERO.SetToPrefs(Path("heroes", n % 5)), next();
    CURRENT_LOCATION.SetToPrefs(small % 7), next();
    CURRENT_LEVEL.SetToPrefs(small % 13), next();
    // Zero or negative, down to -3, so a minus sign goes through the store too.
    CURRENT_MORALE.SetToPrefs(-(small % 4)), next();
    USER_LEVEL.SetToPrefs(small), next();
    SELECTED_DIFFICULTY.SetToPrefs(small % 3), next();
    // Only the low 32 bits of the product are kept. The multiplier is odd, so two saves share
    // their flags only when their numbers differ by a multiple of 2^32.
    REWARD_FLAGS.SetToPrefs(Ostrum::Utils::BoolArray(static_cast<int32_t>(n * 2654435761u), 32)), next();
    REWARD_TIME.SetToPrefs(Utils::DateTime{638400000000000000LL + n * Utils::DateTime::TICKS_PER_SECOND}), next();
    // The save number itself: the other keys are checked against it.
    USER_EXP.SetToPrefs(n * 1000 + 7), next();
    FIRST_COMPLETED.SetToPrefs(n % 2 == 0), next();
    CONTINUE_AVAILABLE.SetToPrefs(n % 4 < 2), next();
    CURRENT_DIFFICULTY.SetToPrefs(small % 4), next();
    STATE.SetToPrefs(n % 2 ? RunState::UnitsUpgrade : RunState::PerkSelection), next();
    PROGRESS.SetToPrefs(std::map<std::string, std::vector<int32_t>>{
        {"MaxDifficultyPerLocation", {small % 3, 1}}, {"MaxProgressOnLocation", {small, 2}}, {"UnlockedLocations", {}}}),
        next();
    REPEAT.SetToPrefs(std::map<int32_t, int32_t>{{small % 5, small}, {9, 0}}), next();
    // The second key contains a colon, a space and double quotes, which YAML would take for syntax
    // unless the key is quoted or escaped.
    TUTORIAL.SetToPrefs(std::map<std::string, int32_t>{{Path("heroes", 1), small % 6}, {"heroes/novice: \"x\"", 0}}),
        next();
    HEROES_LEVEL.SetToPrefs(std::map<std::string, int32_t>{{Path("heroes", 1), small % 30}}), next();
    HEROES_EXP.SetToPrefs(std::map<std::string, int64_t>{{Path("heroes", 1), n * 77}}), next();
    BUILDS.SetToPrefs(std::map<std::string, Paths>{{Path("heroes", 1), {Path("items", n % 11), Path("items", 3)}},
                                                   {Path("heroes", 2), {}}}),
        next();
    USER_HEROES.SetToPrefs(SomeItems(n, "heroes", 3)), next();
    USER_ITEMS.SetToPrefs(SomeItems(n, "items", 40)), next();
    REWARD_ITEMS.SetToPrefs(SomeItems(n, "rewards", 5)), next();
    PERKS.SetToPrefs(SomeItems(n, "perks", 4)), next();
    ACTUAL.SetToPrefs(std::map<std::string, Paths>{{"TakenBosses", {Path("bosses", n % 9)}}, {"TakenPerks", {}}}), next();
    LEVELED_UP.SetToPrefs(Paths{Path("heroes", n % 3)}), next();
    PASSED.SetToPrefs(Paths{Path("battles", n % 8), Path("battles", (n + 1) % 8)}), next();
    // Empty for each n, so this key can show only that it is present and still an empty list.
    NEW_ITEMS.SetToPrefs(Paths{}), next();
    UNLOCKED.SetToPrefs(std::vector<int32_t>{0, small % 4}), next();
    OFFERED_PERKS.SetToPrefs(Paths{Path("perks", n % 6), Path("perks", (n + 2) % 6)}), next();
    OFFERED_BATTLES.SetToPrefs(Paths{Path("battles", n % 5)}), next();
    // Runs from -1 to 39, the two values named in UnitKind: n = 41 gives -1 and n = 40 gives 39.
    UNIT_CLASS.SetToPrefs(static_cast<UnitKind>(n % 41 - 1)), next();
    Brevane::CampaignStatisticsComponent campaign;
    campaign.Time = static_cast<float>(small) + 0.25f;
    campaign.DeadUnitsCount = small % 4;
    CAMPAIGN_STATS.SetToPrefs(campaign), next();
    Brevane::BattleStatisticsComponent battle;
    battle.EndTime = static_cast<float>(small) * 0.5f;
    battle.BossHealth = 5000;
    battle.BossHealthLeft = small;
    BATTLE_STATS.SetToPrefs(battle), next();
    QUESTS.SetToPrefs(std::vector<std::map<std::string, int32_t>>{{{"Rarity", 1}, {"Location", small % 5}}}), next();
    QUEST_TIMERS.SetToPrefs(std::map<int32_t, std::map<std::string, int64_t>>{{2, {{"UnlockingTime", n * 600}}}}),
        next();
    CALENDAR.SetToPrefs(std::map<std::string, int64_t>{{"TakenCount", n % 28}, {"StreakCount", 0}}), next();
    SIGNED_IN.SetToPrefs(n % 5 == 0), next();
}

std::optional<int64_t> ReadProgressLikeSave(std::string& problem) {
    // No number with an empty problem means an empty store, so text from an earlier call has to
    // go; the loops below also append to it.
    problem.clear();
    const Platform::SettingsMap loaded = SettingsStore::Values();
    if (loaded.empty()) return std::nullopt;
    int64_t n = 0;
    try {
        const int64_t exp = USER_EXP.GetFromPrefs();
        n = (exp - 7) / 1000;
        // Undoes n * 1000 + 7 and checks the result: 12007 gives 12, while 2507 gives 2, whose own
        // value would be 2007, and is turned down like anything below save 1.
        if (n < 1 || exp != n * 1000 + 7) {
            problem = "UserExperience " + std::to_string(exp) + " is no save number";
            return std::nullopt;
        }
        // Every form reads back through its wrapper.
        (void)REWARD_TIME.GetFromPrefs();
        (void)REWARD_FLAGS.GetFromPrefs();
        (void)PROGRESS.GetFromPrefs(), (void)REPEAT.GetFromPrefs(), (void)TUTORIAL.GetFromPrefs();
        (void)HEROES_LEVEL.GetFromPrefs(), (void)HEROES_EXP.GetFromPrefs(), (void)BUILDS.GetFromPrefs();
        (void)USER_HEROES.GetFromPrefs(), (void)USER_ITEMS.GetFromPrefs(), (void)REWARD_ITEMS.GetFromPrefs();
        (void)PERKS.GetFromPrefs(), (void)ACTUAL.GetFromPrefs(), (void)LEVELED_UP.GetFromPrefs();
        (void)PASSED.GetFromPrefs(), (void)NEW_ITEMS.GetFromPrefs(), (void)UNLOCKED.GetFromPrefs();
        (void)OFFERED_PERKS.GetFromPrefs(), (void)OFFERED_BATTLES.GetFromPrefs(), (void)CAMPAIGN_STATS.GetFromPrefs();
        (void)BATTLE_STATS.GetFromPrefs(), (void)QUESTS.GetFromPrefs(), (void)QUEST_TIMERS.GetFromPrefs();
        (void)CALENDAR.GetFromPrefs();
    } catch (const std::exception& e) {
        // The store is still as loaded on this path, since DeleteAll comes later.
        problem = std::string("a key does not read: ") + e.what();
        return std::nullopt;
    }
    // Every key, byte for byte, is the one save number n wrote.
    SettingsStore::DeleteAll();
    // Leaves the store holding save n even when the loaded values turn out not to match it.
    WriteProgressLikeSave(n);
    const Platform::SettingsMap expected = SettingsStore::Values();
    for (const auto& [key, value] : expected) {
        auto it = loaded.find(key);
        if (it == loaded.end()) problem += "missing " + key + "; ";
        else if (it->second != value) problem += key + " is not of save " + std::to_string(n) + "; ";
    }
    // The loop above walks only the expected keys, so a leftover key shows up only in this pass
    // the other way.
    for (const auto& entry : loaded)
        if (!expected.count(entry.first)) problem += "extra " + entry.first + "; ";
    if (!problem.empty()) return std::nullopt;
    return n;
}

} // namespace StoreTest
