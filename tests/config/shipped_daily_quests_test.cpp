// The shipped "daily-quest-config": three quest rarities, each with a timer and a chest for each of
// the five chest slot types at the chests' fixed paths, and a cycle over those five types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "config/records/game_record_table.h"
#include "items/daily_quest_config.h"
#include "items/economy_components.h"
#include "items/loot_components.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"

namespace ConfigTest {
namespace {

namespace fs = std::filesystem;
using Brevane::EquipmentSlotType;
using Brevane::Rarity;

const fs::path CONFIG = fs::path(BREVANE_SOURCE_DIR) / "content" / "config";
// The order here carries no meaning, but the entries must stay distinct: the tests use the size as
// the expected number of chests per rarity and of cycle entries.
const std::vector<EquipmentSlotType> CHEST_TYPES = {EquipmentSlotType::WEAPON, EquipmentSlotType::ARMOR,
                                                    EquipmentSlotType::ACCESSORY, EquipmentSlotType::MACHINE,
                                                    EquipmentSlotType::PET};
const std::vector<Rarity> RARITIES = {Rarity::Common, Rarity::Rare, Rarity::Epic};

// Turns a described enum value into the lowercase form used in chest paths, so Rarity::Epic gives
// "epic". A value without a described name gives an empty string.
template <class E> std::string Lower(E value) {
    std::string name = boost::describe::enum_to_string(value, "");
    // The unsigned char parameter matters because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

class ShippedDailyQuestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<>();
        const auto& table = Kolvent::Configs::GameRecordTable();
        // The same record table goes to both the storage and the service, and the storage is
        // rooted at the shipped folder, so the tests read the real records.
        configs = TestSupport::StartConfigService(TestSupport::FixtureStorage(CONFIG, table), table);
        config = configs->GetConfig<Brevane::DailyQuestConfig>("daily-quest-config");
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    OstrumEcs::EcsConfigService* configs = nullptr;
    std::shared_ptr<const Brevane::DailyQuestConfig> config;
};

TEST_F(ShippedDailyQuestsTest, ThreeRaritiesEachWithATimerAndAChestPerChestTypeAndACycleOverTheTypes) {
    // An equal size plus a successful find for each listed rarity proves the keys are exactly
    // these three, with no extra one.
    ASSERT_EQ(config->DailyQuestTimersInHours.size(), RARITIES.size());
    for (const Rarity rarity : RARITIES) {
        SCOPED_TRACE(Lower(rarity));
        const auto timer = config->DailyQuestTimersInHours.find(rarity);
        // This has to be an ASSERT, since the lines below dereference the iterator.
        ASSERT_NE(timer, config->DailyQuestTimersInHours.end());
        EXPECT_GT(timer->second.TimerInHours, 0.0f);
        EXPECT_EQ(timer->second.LootContainerPaths.size(), CHEST_TYPES.size());
        for (const EquipmentSlotType type : CHEST_TYPES) {
            const auto path = timer->second.LootContainerPaths.find(type);
            ASSERT_NE(path, timer->second.LootContainerPaths.end()) << Lower(type);
            // For example, WEAPON under Rare must map to "items/chests/weapon/rare", with no file
            // extension.
            EXPECT_EQ(path->second, "items/chests/" + Lower(type) + "/" + Lower(rarity));
        }
    }
    // Each chest type once, so the cycle reaches every type.
    EXPECT_EQ(config->Order.size(), CHEST_TYPES.size());
    // The set ignores order and folds duplicates, so it needs the size check above. Five entries
    // with WEAPON twice and PET absent pass the size check but fail here; all five types plus a
    // repeat pass here but fail the size check.
    EXPECT_EQ(std::set<EquipmentSlotType>(config->Order.begin(), config->Order.end()),
              std::set<EquipmentSlotType>(CHEST_TYPES.begin(), CHEST_TYPES.end()));
    EXPECT_GE(config->DailyQuestUnlockingLevel, 0);
}

// A quest promises a chest: each one named must be a loot container of the quest's rarity.
TEST_F(ShippedDailyQuestsTest, EveryQuestChestIsALootContainerOfTheQuestsRarity) {
    std::vector<std::string> missing;
    for (const auto& [rarity, timer] : config->DailyQuestTimersInHours)
        for (const auto& [type, path] : timer.LootContainerPaths) {
            SCOPED_TRACE(path);
            // Config paths omit the extension, so it is added for the disk lookup. An absent file
            // is noted and skipped before ReadEntity is called on it.
            if (!fs::exists(CONFIG / (path + ".yml"))) {
                missing.push_back(path);
                continue;
            }
            const OstrumEcs::EntityPtr chest = configs->ReadEntity(path);
            EXPECT_TRUE(chest->Has<Brevane::LootContainerComponent>());
            const auto* chestRarity = chest->Get<Brevane::RarityComponent>();
            ASSERT_TRUE(chestRarity);
            // The expected rarity is the key of the timer entry that lists the chest, not a word
            // parsed from its path.
            EXPECT_EQ(chestRarity->Rarity, rarity);
        }
    // Each absent chest gets its own failure, and an empty list adds none.
    for (const std::string& path : missing) ADD_FAILURE() << "no quest chest " << path;
}

} // namespace
} // namespace ConfigTest
