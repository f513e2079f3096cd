// The shipped slot items, experience items, gems and the player's level bar are made as the item
// rules read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "buffs/buff_components.h"
#include "buffs/equipment_buff_component.h"
#include "config/records/game_record_table.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/experience_item_system.h"
#include "items/gem_components.h"
#include "items/items_level_config.h"
#include "items/ownership_components.h"
#include "meta/level_components.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"

namespace ConfigTest {
namespace {

namespace fs = std::filesystem;
using namespace Brevane;

// Builds entities from the config records under content/config and checks that the components they
// carry hold usable starting values. SetUp resets the game state, starts the registry and points a
// config service at those records. Each test then creates entities by record path and reads their
// components, and the first test also sends an event through a buff entity. The service has to
// exist before a path can be turned into an entity, and the state is reset again after each test.
class ShippedItems : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<>();
        // The same table goes to both the storage and the service, so records are stored and read
        // against one set of definitions.
        const auto& table = Kolvent::Configs::GameRecordTable();
        configs = TestSupport::StartConfigService(
            TestSupport::FixtureStorage(fs::path(BREVANE_SOURCE_DIR) / "content" / "config", table), table);
    }
    void TearDown() override { TestSupport::ResetGameState(); }
    // Set by SetUp before each test body runs; the fixture never deletes it.
    OstrumEcs::EcsConfigService* configs = nullptr;
};

// Each slot starts at level 1 with no experience on cumulative stages, has a price for every
// upgrade its stages allow, and its buff describes its next level.
TEST_F(ShippedItems, EachSlotItemStartsAtLevel1AndPutsADescribedBuff) {
    using T = EquipmentSlotType;
    for (const T type : {T::ARMOR, T::WEAPON, T::ACCESSORY, T::PET, T::MACHINE}) {
        std::string name = boost::describe::enum_to_string(type, "?");
        // The record path is the enumerator's name in lower case, so ARMOR gives
        // items/slots/armor. The cast to unsigned char matters because tolower is undefined for
        // negative char values.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        SCOPED_TRACE(name);
        const OstrumEcs::EntityPtr slot = configs->CreateEntity("items/slots/" + name);
        ASSERT_TRUE(slot->Has<SocketItemComponent>() && slot->Has<GiveableComponent>() &&
                    slot->Has<UserItemComponent>());
        EXPECT_FALSE(slot->Has<EquipmentComponent>()) << "no equipment item of the inventory";
        EXPECT_EQ(slot->Get<EquipableComponent>()->SlotType, type);
        EXPECT_EQ(slot->Get<LevelComponent>()->Level, 1);
        EXPECT_EQ(slot->Get<ExperienceComponent>()->Experience, 0);
        const auto& stages = slot->Get<ExperienceStagesComponent>()->Stages;
        // Three stages or more also keep the unsigned size() - 1 below from wrapping and make the
        // price loop run at least once.
        ASSERT_GE(stages.size(), 3u);
        EXPECT_EQ(stages[0], 0);
        // Strictly rising, so two equal neighbouring stages fail as well.
        for (std::size_t i = 1; i < stages.size(); ++i) EXPECT_LT(stages[i - 1], stages[i]) << i;
        const auto& prices = slot->Get<LevelUpPriceComponent>()->Prices;
        ASSERT_GE(prices.size(), stages.size() - 1) << "a price of its own for every upgrade";
        // Prices are indexed by the current level, starting at 1. With three stages, two prices
        // are required and prices[1] must be positive, while prices[0] is left unchecked.
        for (std::size_t level = 1; level < stages.size() - 1; ++level) EXPECT_GT(prices[level], 0) << level;
        const auto* levelUp = slot->Get<DescriptionComponent>();
        ASSERT_TRUE(levelUp && levelUp->Descriptions.count(DescriptionTypes::LEVEL_UP));

        const auto& buffs = slot->Get<EquipmentBuffComponent>()->BuffConfigPaths;
        // An assertion rather than an expectation, because buffs[0] is read next.
        ASSERT_EQ(buffs.size(), 1u);
        const OstrumEcs::EntityPtr buff = configs->CreateEntity(buffs[0]);
        ASSERT_TRUE(buff->Has<BuffComponent>());
        // The level is set by hand before the event is sent, since the buff is created here
        // directly from its record and not through the slot.
        buff->Get<LevelComponent>()->Level = 1;
        GetDescriptionEvent e(DescriptionTypes::LEVEL_UP);
        buff->SendEvent(e);
        // Handlers write their text into the event itself, so the result is read back from the
        // same object after sending.
        EXPECT_EQ(e.Result.size(), 1u) << "the level-up text of the slot's bonus";
    }
}

TEST_F(ShippedItems, ExperienceItemsGemsAndThePlayersBarAreMadeAsTheirRulesRead) {
    for (const auto& [path, userItem] : {std::pair{"items/experience/user-small", true},
                                         std::pair{"items/experience/hero-small", false}}) {
        SCOPED_TRACE(path);
        const OstrumEcs::EntityPtr item = configs->CreateEntity(path);
        EXPECT_TRUE(item->Has<ExperienceItemComponent>() && item->Has<GiveableComponent>());
        EXPECT_GT(item->Get<CountComponent>()->Count, 0);
        EXPECT_EQ(item->Has<UserItemComponent>(), userItem);
        // Together with the check above, each item must carry exactly one of the two markers:
        // user-small the user one, hero-small the unit one.
        EXPECT_EQ(item->Has<UnitItemComponent>(), !userItem);
    }
    std::set<GemTypes> colours;
    for (const char* path : {"items/gems/red", "items/gems/blue"}) {
        SCOPED_TRACE(path);
        const OstrumEcs::EntityPtr gem = configs->CreateEntity(path);
        EXPECT_EQ(gem->Get<EquipableComponent>()->SlotType, EquipmentSlotType::INCRUSTATION);
        EXPECT_TRUE(gem->Has<RarityComponent>() && gem->Has<UserItemComponent>());
        colours.insert(gem->Get<GemTypeComponent>()->GemType);
    }
    // The set drops duplicates, so two gems of the same type would leave one entry and fail.
    EXPECT_EQ(colours.size(), 2u);

    // The player's bar starts at its level's stage: a new player is at the start of level 1.
    const OstrumEcs::EntityPtr user = configs->CreateEntity("user");
    const std::optional<ExperienceLevelData> bar = ExperienceItemSystem::GetExperienceData(user);
    // Stops the test here if no level data came back, as the optional is dereferenced below.
    ASSERT_TRUE(bar);
    EXPECT_EQ(user->Get<LevelComponent>()->Level, 1);
    EXPECT_EQ(bar->LevelStartExp, bar->CurrentExp);
    // The strict comparison rules out a level of zero length.
    EXPECT_GT(bar->ExpToLevel, bar->LevelStartExp);

    EXPECT_TRUE(configs->GetConfig<ItemsLevelConfig>("items-level-config"));
}

} // namespace
} // namespace ConfigTest
