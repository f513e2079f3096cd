// Every drop pack the game can roll is shipped with a list for each level it is rolled at, and
// every drop names a record that can take the count and level the roll puts on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "meta/default_hero_config.h"
#include "battle/battle_config.h"
#include "items/economy_components.h"
#include "meta/tutorial_progress_components.h"
#include "config/records/game_record_table.h"
#include "items/calendar_reward_config.h"
#include "items/client_calendar_api.h"
#include "items/daily_quest_config.h"
#include "items/drop_pack_config.h"
#include "items/hero_market_components.h"
#include "items/item_types.h"
#include "items/loot_components.h"
#include "items/ownership_components.h"
#include "items/reward_randomizer.h"
#include "meta/campaign_config.h"
#include "meta/campaign_scaling_config.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "platform/art/catalogue.h"
#include "platform/log.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"

namespace ConfigTest {
namespace {

namespace fs = std::filesystem;
using Brevane::DropConfig;

class ShippedDropsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<>();
        const auto& table = Kolvent::Configs::GameRecordTable();
        const fs::path folder = fs::path(BREVANE_SOURCE_DIR) / "content" / "config";
        configs = TestSupport::StartConfigService(TestSupport::FixtureStorage(folder, table), table);
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    // The pack rolled at `level`: it exists, has a list for the level, and every entry's record
    // carries the count and level the roll can give it.
    void ExpectRollable(const std::string& path, int32_t level) {
        SCOPED_TRACE(path + " at level " + std::to_string(level));
        std::shared_ptr<const Brevane::DropPackConfig> pack;
        try {
            pack = configs->GetConfig<Brevane::DropPackConfig>(path);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "no drop pack: " << error.what();
            return;
        }
        std::vector<DropConfig> list;
        if (pack->Scalable) {
            bool hasKey = false;
            pack->Drop.ForEach(
                [&](int32_t key, const std::vector<DropConfig>&) { hasKey = hasKey || key <= level; });
            ASSERT_TRUE(hasKey) << "no list at or below the level";
            list = Brevane::RewardRandomizer::GetScalableDrop(*pack, level, path);
        } else {
            const auto* exact = pack->Drop.Find(level);
            ASSERT_TRUE(exact) << "no list for the level";
            list = *exact;
        }
        float total = 0.0f;
        Brevane::RewardRandomizer::GetDropVariantsWithSummedWeight(list, total);
        EXPECT_GT(total, 0.0f) << "nothing could ever drop";
        for (const DropConfig& variant : list)
            for (const auto& entry : variant.DropVariants) {
                SCOPED_TRACE(entry.ConfigPath);
                OstrumEcs::EntityPtr record;
                try {
                    record = configs->ReadEntity(entry.ConfigPath);
                } catch (const std::exception& error) {
                    ADD_FAILURE() << "no record: " << error.what();
                    continue;
                }
                if (entry.MinCount != 0 || entry.MaxCount != 0) {
                    EXPECT_TRUE(record->Has<Brevane::CountComponent>())
                        << "drops with a count it cannot hold";
                    EXPECT_GE(entry.MinCount, 0);
                }
                if (entry.MinLevel != 0 || entry.MaxLevel != 0)
                    EXPECT_TRUE(record->Has<Brevane::LevelComponent>())
                        << "drops with a level it cannot hold";
                EXPECT_LE(entry.MinCount, entry.MaxCount);
                EXPECT_LE(entry.MinLevel, entry.MaxLevel);
                ++checkedEntries;
            }
    }

    OstrumEcs::EcsConfigService* configs = nullptr;
    int checkedEntries = 0;
};

TEST_F(ShippedDropsTest, EveryCampaignBattleThiefAndDailyPackCoversTheBossLevelsItIsRolledAt) {
    const auto scaling = configs->GetConfig<Brevane::CampaignScalingConfig>("campaign-scaling-config");
    const auto daily = configs->GetConfig<Brevane::DailyQuestConfig>("daily-quest-config");
    std::set<int32_t> bossLevels;
    std::set<std::string> battles;
    for (const std::string hero : {"heroes/novice/hero", "heroes/abbess/hero"}) {
        const auto* campaign = configs->ReadEntity(hero)->Get<Brevane::CampaignComponent>();
        ASSERT_TRUE(campaign) << hero;
        for (const auto& location : campaign->Locations) {
            // The battles of pool i are fought at boss level i + 1, the last bosses at the last.
            const auto pools = static_cast<int32_t>(location.LevelsPools.size());
            const auto check = [&](const std::string& battlePath, int32_t bossLevel) {
                bossLevels.insert(bossLevel);
                battles.insert(battlePath);
                const auto battle = configs->GetConfig<Brevane::BattleConfig>(battlePath);
                ASSERT_FALSE(battle->RepeatRewardPath.empty()) << battlePath << " names no drop pack";
                for (int32_t difficulty = 0; difficulty <= scaling->DifficultiesCount; ++difficulty)
                    ExpectRollable(battle->RepeatRewardPath + "-" + std::to_string(difficulty), bossLevel);
            };
            for (int32_t i = 0; i < pools; ++i)
                for (const std::string& battle : location.LevelsPools[static_cast<std::size_t>(i)].LevelsPool)
                    check(battle, i + 1);
            for (const std::string& battle : location.LastBosses)
                check(battle, pools);
        }
    }
    EXPECT_GE(battles.size(), 8u);
    for (const int32_t level : bossLevels) {
        ExpectRollable(scaling->ThiefRewardPath, level);
        ExpectRollable(daily->RewardPath, level);
    }
    EXPECT_GT(checkedEntries, 0);
}

// Chests open at the loot level: -1 until a difficulty is completed, then at most the best
// difficulty completed, which start-up may restore as the level.
TEST_F(ShippedDropsTest, EveryChestOpensAtEveryLootLevelIntoRewardsItsRecordsCanHold) {
    const auto scaling = configs->GetConfig<Brevane::CampaignScalingConfig>("campaign-scaling-config");
    std::set<std::string> chests;
    const fs::path folder = fs::path(BREVANE_SOURCE_DIR) / "content" / "config";
    for (const auto& file : fs::recursive_directory_iterator(folder / "items" / "chests"))
        if (file.path().extension() == ".yml")
            chests.insert(fs::relative(file.path(), folder).replace_extension().generic_string());
    for (const char* type : {"weapon", "armor", "accessory", "machine", "pet"})
        for (const char* rarity : {"common", "rare", "epic"})
            EXPECT_TRUE(chests.contains(std::string("items/chests/") + type + "/" + rarity)) << type << rarity;
    for (const std::string hero : {"heroes/novice/hero", "heroes/abbess/hero"}) {
        const auto* levelRewards = configs->ReadEntity(hero)->Get<Brevane::HeroLevelRewardComponent>();
        ASSERT_TRUE(levelRewards) << hero;
        for (const std::string& path : levelRewards->LootContainerPaths) {
            EXPECT_TRUE(chests.contains(path)) << hero << " earns " << path << ", which is no shipped chest";
            chests.insert(path);
        }
    }
    for (const std::string& path : chests) {
        SCOPED_TRACE(path);
        OstrumEcs::EntityPtr chest;
        try {
            chest = configs->ReadEntity(path);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "no record: " << error.what();
            continue;
        }
        const auto* loot = chest->Get<Brevane::LootContainerComponent>();
        ASSERT_TRUE(loot && !loot->LootPath.empty()) << "names no drop pack";
        // Without a level it is no container the opening reaches.
        EXPECT_TRUE(chest->Has<Brevane::LevelComponent>());
        for (int32_t level = -1; level <= scaling->DifficultiesCount; ++level) ExpectRollable(loot->LootPath, level);
    }
    EXPECT_GE(chests.size(), 18u);
}

TEST_F(ShippedDropsTest, CampaignPacksGiveGoldEquipmentOfEverySlotKindExperienceAndChests) {
    const auto pack = configs->GetConfig<Brevane::DropPackConfig>("drops/battles/forest/moss-troll-2");
    std::vector<std::string> paths;
    pack->Drop.ForEach([&](int32_t, const std::vector<DropConfig>& list) {
        for (const auto& variant : list)
            for (const auto& entry : variant.DropVariants)
                paths.push_back(entry.ConfigPath);
    });
    const auto drops = [&](const std::string& start, const std::string& end) {
        for (const auto& p : paths)
            if (p.starts_with(start) && p.ends_with(end)) return true;
        return false;
    };
    EXPECT_TRUE(drops("items/gold", ""));
    EXPECT_TRUE(drops("items/experience/", ""));
    EXPECT_TRUE(drops("items/chests/", ""));
    for (const char* slot : {"weapon", "armor", "accessory", "pet", "machine"})
        for (const char* rarity : {"-common", "-rare"})
            EXPECT_TRUE(drops(std::string("items/equipment/") + slot + "/", rarity)) << slot << rarity;
    EXPECT_TRUE(drops("items/equipment/", "-epic"));
}

// The calendar holds the 16 daily entries its wrap goes back over and a streak list; every entry's
// pack is rolled at the calendar's level and its card has a picture the game holds.
TEST_F(ShippedDropsTest, EveryCalendarEntryRollsItsPackAtTheCalendarLevelAndHasItsCard) {
    const auto calendar = configs->GetConfig<Brevane::CalendarRewardConfig>("calendar/calendar-rewards-config");
    EXPECT_EQ(Brevane::CalendarRewardConfig::INSTANCE(), calendar) << "read as the singleton";
    EXPECT_GE(calendar->DailyRewards.size(), static_cast<std::size_t>(Brevane::ClientCalendarApi::WRAP_BACK));
    EXPECT_GE(calendar->StreakRewards.size(), 5u);

    std::ifstream in(fs::path(BREVANE_SOURCE_DIR) / "content" / "art" / "sprites.catalogue");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Platform::Art::CatalogueError> errors;
    std::set<std::string> sprites;
    for (const auto& sprite : Platform::Art::ParseSpriteCatalogue(text, errors)) sprites.insert(sprite.id);
    ASSERT_FALSE(sprites.empty());

    for (const auto* list : {&calendar->DailyRewards, &calendar->StreakRewards})
        for (const Brevane::CalendarRewardData& entry : *list) {
            SCOPED_TRACE(entry.NameKey);
            ExpectRollable(entry.DropPackConfigPath, Brevane::ClientCalendarApi::REWARD_LEVEL);
            EXPECT_NE(entry.Rarity, Brevane::Rarity::None);
            EXPECT_TRUE(sprites.count(entry.SpriteId)) << entry.SpriteId << " is not in the catalogue";
            EXPECT_FALSE(entry.NameKey.empty() || entry.DescriptionKey.empty());
        }
    EXPECT_GT(checkedEntries, 0);
}

// A new player reaches the Shaman and the Necro within a few days of play on the shipped records:
// the four lessons' rewards, then day by day the calendar's claim and two runs of the first
// location at difficulty 0, each run won battle by battle, the first win at each campaign level of
// a day paying the daily pack too. Lost battles, streaks and chests are left out: a player who
// loses now and then or misses a day is not much later. Each pack is rolled many times and its
// smallest crystal count taken, so no lucky roll carries the count.
TEST_F(ShippedDropsTest, ANewPlayerEarnsTheShamanAndTheNecroWithinAFewDaysOfPlay) {
    constexpr int RUNS_A_DAY = 2;
    constexpr int ROLLS = 40;
    const std::string CRYSTALS = "items/hard-currency";
    const auto leastCrystals = [&](const std::string& pack, int32_t level) {
        int64_t least = -1;
        for (int i = 0; i < ROLLS; ++i) {
            int64_t n = 0;
            for (const Brevane::DropData& drop : Brevane::RewardRandomizer::GetDrop(pack, level))
                if (drop.ConfigPath == CRYSTALS) n += drop.Count.value_or(0);
            least = least < 0 ? n : std::min(least, n);
        }
        return std::max<int64_t>(least, 0);
    };
    const auto priceOf = [&](const std::string& hero) {
        const auto* price = configs->ReadEntity(hero)->Get<Brevane::PriceComponent>();
        int64_t amount = 0;
        if (price) price->Prices.ForEach([&](const std::string& what, int64_t n) { if (what == CRYSTALS) amount = n; });
        return amount;
    };
    const int64_t shaman = priceOf("heroes/shaman/hero"), necro = priceOf("heroes/necro/hero");
    ASSERT_GT(shaman, 0);
    ASSERT_GT(necro, 0);

    int64_t crystals = 0;
    for (const auto& item : configs->GetConfig<Brevane::DefaultHeroConfig>("default-hero-config")->DefaultUserItems)
        if (item.ConfigPath == CRYSTALS) crystals += item.Count.value_or(0);
    const int64_t start = crystals;
    // The lessons, each rolled at its own level as the lesson battle is.
    const auto* lessons = configs->ReadEntity("heroes/novice/hero")->Get<Brevane::HeroTutorialComponent>();
    ASSERT_TRUE(lessons);
    for (std::size_t i = 0; i < lessons->TutorialBattleConfigPaths.size(); ++i) {
        const auto battle = configs->GetConfig<Brevane::BattleConfig>(lessons->TutorialBattleConfigPaths[i].BattleConfig);
        crystals += leastCrystals(battle->RepeatRewardPath, static_cast<int32_t>(i));
    }
    const int64_t afterLessons = crystals;

    const auto* campaign = configs->ReadEntity("heroes/novice/hero")->Get<Brevane::CampaignComponent>();
    ASSERT_TRUE(campaign && !campaign->Locations.empty());
    const auto& forest = campaign->Locations[0];
    const auto daily = configs->GetConfig<Brevane::DailyQuestConfig>("daily-quest-config");
    const auto calendar = configs->GetConfig<Brevane::CalendarRewardConfig>("calendar/calendar-rewards-config");
    // One run: a won battle from each pool, fought at boss level pool + 1 (the last boss is left
    // out).
    const auto run = [&](bool firstOfTheDay) {
        int64_t n = 0;
        for (std::size_t pool = 0; pool < forest.LevelsPools.size(); ++pool) {
            const auto level = static_cast<int32_t>(pool) + 1;
            // Whichever of the pool's battles is offered, the one that pays least.
            int64_t least = -1;
            for (const std::string& path : forest.LevelsPools[pool].LevelsPool) {
                const auto battle = configs->GetConfig<Brevane::BattleConfig>(path);
                const int64_t paid = leastCrystals(battle->RepeatRewardPath + "-0", level);
                least = least < 0 ? paid : std::min(least, paid);
            }
            n += std::max<int64_t>(least, 0);
            if (firstOfTheDay) n += leastCrystals(daily->RewardPath, level);
        }
        return n;
    };
    int shamanDay = 0, necroDay = 0, runs = 0, shamanRuns = 0, necroRuns = 0;
    for (int day = 1; day <= 14 && !necroDay; ++day) {
        // The calendar's first claim opens a day after the first start.
        if (day >= 2 && static_cast<std::size_t>(day - 2) < calendar->DailyRewards.size())
            crystals += leastCrystals(calendar->DailyRewards[static_cast<std::size_t>(day - 2)].DropPackConfigPath,
                                      Brevane::ClientCalendarApi::REWARD_LEVEL);
        for (int r = 0; r < RUNS_A_DAY; ++r) {
            crystals += run(r == 0);
            ++runs;
            if (!shamanDay && crystals >= shaman) shamanDay = day, shamanRuns = runs;
            if (!necroDay && crystals >= shaman + necro) necroDay = day, necroRuns = runs;
        }
    }
    std::cout << "crystals: " << start << " at the start, " << afterLessons << " after the lessons; the Shaman ("
              << shaman << ") after " << shamanRuns << " runs on day " << shamanDay << ", the Necro too ("
              << shaman + necro << " in all) after " << necroRuns << " runs on day " << necroDay << "\n";
    EXPECT_GT(afterLessons, start) << "the lessons pay crystals";
    ASSERT_GT(shamanDay, 0) << "the Shaman is never reached";
    ASSERT_GT(necroDay, 0) << "the Necro is never reached";
    EXPECT_LE(shamanDay, 3);
    EXPECT_LE(necroDay, 5);
    // Neither is handed out: the first run does not buy a hero.
    EXPECT_GT(shamanRuns, 1);
}

} // namespace
} // namespace ConfigTest
