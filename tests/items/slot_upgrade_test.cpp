// Slot upgrades paid in gold: readiness, price, the last level, and what the equip handlers, the
// slot's buff and a later subscriber see.
#include <optional>
#include <string>
#include <vector>

#include "buffs/buff_components.h"
#include "ecs/group.h"
#include "items/client_upgrade_api.h"
#include "items/economy_components.h"
#include "meta/experience_records.h"
#include "meta/level_utils.h"
#include "meta/progression_stat_components.h"
#include "tests/items/items_upgrade_fixture.h"

namespace ItemsUpgradeTest {
namespace {

using namespace Brevane;

using SlotUpgrade = ItemsUpgradeFixture;

// Goes through the injected service, so the subscribed upgrade handler does the work before this
// returns.
void Upgrade(EquipmentSlotType type) { Injection::EQUIPMENT_API->UpgradeSlot(type); }

int32_t Level(const EntityPtr& e) { return e->Get<LevelComponent>()->Level; }
int64_t Count(const EntityPtr& e) { return e->Get<CountComponent>()->Count; }

// The levels of the slot buffs in the user's buff group.
std::vector<int32_t> BuffLevels(const EntityPtr& user) {
    // Keeps one level per buff found, so comparing with a one-element list also catches a buff
    // left over or applied twice.
    std::vector<int32_t> out;
    for (const EntityPtr& m : OstrumEcs::EcsGroupController::MembersOf(*user->Get<BuffGroupComponent>()))
        if (m->ConfigPath == "buffs/power") out.push_back(Level(m));
    return out;
}

// Stages 0, 100, 250, 500 and prices 50, 80 unless a case names its own.
TEST_F(SlotUpgrade, ReadyAndAffordableSlotsRiseOneLevelAndEveryOtherIsRefusedUnchanged) {
    struct Case {
        const char* What;
        int32_t Level;
        int64_t Experience, Gold;
        bool Upgraded;
        int64_t GoldAfter;
        // Left empty, the lists from the slot's own config stay in use. An empty vector is
        // different: it replaces the prices with none.
        std::optional<std::vector<int64_t>> Stages{}, Prices{};
    };
    // At level L the slot needs the stage at index L and pays the price at index L, or the last
    // price when the list is shorter. Level 1 needs 100 and pays 80; level 2 needs 250 and pays 80
    // again, leaving 20 of 100. Level 3 is the last that four stages describe, so even 900
    // experience does not help. With ten stages, level 7 needs 700 and pays the fifth price, 50.
    const std::vector<Case> cases{
        {"ready, gold equal to the price at level 1 (80)", 1, 100, 80, true, 0},
        {"level 2 pays the last price again", 2, 250, 100, true, 20},
        {"experience one short", 1, 99, 1000, false, 1000},
        {"gold one short", 1, 100, 79, false, 79},
        {"the last level the stages describe", 3, 900, 1000, false, 1000},
        {"a level beyond the stages", 9, 900, 1000, false, 1000},
        {"a level below 1", 0, 100, 1000, false, 1000},
        {"no prices", 1, 100, 1000, false, 1000, std::nullopt, std::vector<int64_t>{}},
        {"level 7 of five prices pays the fifth", 7, 700, 50, true, 0,
         std::vector<int64_t>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900},
         std::vector<int64_t>{10, 20, 30, 40, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case gets its own game. The framework has already called SetUp once before the body
        // and calls TearDown once after it, so this pair has to stand being run repeatedly.
        SetUp();
        const EntityPtr gold = Gold(c.Gold);
        const EntityPtr slot = ArmorSlot(c.Level, c.Experience);
        if (c.Stages) slot->Get<ExperienceStagesComponent>()->Stages = *c.Stages;
        if (c.Prices) slot->Get<LevelUpPriceComponent>()->Prices = *c.Prices;
        // Drops anything logged while the items were made, so the count below covers the upgrade
        // alone.
        errors.clear();

        Upgrade(EquipmentSlotType::ARMOR);
        EXPECT_EQ(Level(slot), c.Upgraded ? c.Level + 1 : c.Level);
        EXPECT_EQ(Count(gold), c.GoldAfter);
        EXPECT_EQ(slot->Get<ExperienceComponent>()->Experience, c.Experience) << "experience is never spent";
        EXPECT_TRUE(slot->Has<EquippedComponent>());
        // Holds for refusals too: the single buff must still match the unchanged level.
        EXPECT_EQ(BuffLevels(user), std::vector<int32_t>{Level(slot)});
        EXPECT_EQ(errors.size(), c.Upgraded ? 0u : 1u);
        TearDown();
    }
}

// Level L spans the stages at L - 1 and L. At level 1 that is 0 to 100, so 100 experience reads as
// 100 of 100. At level 2 it is 100 to 250, so the same experience reads as 0 of 150.
TEST_F(SlotUpgrade, AfterTheUpgradeTheProgressRestartsFromTheNewStageAtTheLastPrice) {
    const EntityPtr gold = Gold(80);
    const EntityPtr slot = ArmorSlot(1, 100);
    const ExperienceProgress before = LevelUtils::GetExperienceProgress(slot);
    EXPECT_EQ(before.CurrentExp, 100);
    EXPECT_EQ(before.ExpToLevel, 100);
    Upgrade(EquipmentSlotType::ARMOR);
    const ExperienceProgress after = LevelUtils::GetExperienceProgress(slot);
    EXPECT_EQ(after.CurrentExp, 0);
    EXPECT_EQ(after.ExpToLevel, 150);
    // Only two prices exist and level 2 would be the third, so the lookup stays on the last one,
    // 80.
    EXPECT_EQ(LevelUtils::GetLeveledValue(slot->Get<LevelUpPriceComponent>()->Prices, Level(slot)), 80);
}

// The upgrade is the service's first subscriber: a later one sees it done. Around the level
// change the slot is unequipped at its old level and equipped at its new one, and its buff is put
// again at the new level's value.
TEST_F(SlotUpgrade, ALaterSubscriberSeesTheUpgradeDoneAndTheSlotBuffIsPutAgainAtTheNewLevel) {
    const EntityPtr hero = Give("heroes/hero");
    const EntityPtr gold = Gold(100);
    const EntityPtr slot = ArmorSlot(1, 100);
    // Hero power is 5 with the slot buff at level 1 and 8 once it is put again at level 2. If the
    // old buff stayed on as well, the sum would not match.
    ASSERT_EQ(hero->Get<HeroPowerStatComponent>()->HeroPowerStat, 5);

    std::vector<std::string> later;
    // Reads the world from inside the notification, so the recorded text shows the state at that
    // moment and not after the call has ended.
    Injection::EQUIPMENT_API->OnSlotUpgradedCallback.AddListener([&](EquipmentSlotType) {
        later.push_back("level " + std::to_string(Level(slot)) + ", gold " + std::to_string(Count(gold)) +
                        (slot->Has<EquippedComponent>() ? ", equipped" : ""));
    });
    // Forgets the equip made while the slot was set up, leaving only the pair caused by the
    // upgrade.
    equips.clear();
    Upgrade(EquipmentSlotType::ARMOR);
    EXPECT_EQ(later, std::vector<std::string>{"level 2, gold 20, equipped"});
    EXPECT_EQ(equips, (std::vector<std::string>{"unequip 1", "equip 2"}));
    EXPECT_EQ(hero->Get<HeroPowerStatComponent>()->HeroPowerStat, 8);
    EXPECT_EQ(BuffLevels(user), std::vector<int32_t>{2});
    EXPECT_TRUE(errors.empty());
}

TEST_F(SlotUpgrade, ATypeWithoutAnEquippedSlotItemIsRefused) {
    const EntityPtr gold = Gold(1000);
    const EntityPtr idle = Give("slots/armor"); // owned, never equipped
    // Enough experience to be ready, so that being unequipped is the only thing that keeps this
    // item from rising.
    idle->Get<ExperienceComponent>()->Experience = 500;
    ArmorSlot(1, 500);
    Upgrade(EquipmentSlotType::WEAPON);
    EXPECT_EQ(Count(gold), 1000);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("WEAPON"), std::string::npos) << errors[0];
    // Of two armor slot items, the equipped one is upgraded.
    Upgrade(EquipmentSlotType::ARMOR);
    EXPECT_EQ(Level(idle), 1);
    // One price of 80 was taken from 1000, and the refused weapon upgrade cost nothing.
    EXPECT_EQ(Count(gold), 920);
}

// Uses a bare service without the game's registry, so no upgrade handler is subscribed and the
// call does nothing but notify. Listeners run in the order they were added and have finished when
// the call returns.
TEST(UpgradeService, UpgradeSlotTellsEverySubscriberInOrderInsideTheCall) {
    ClientUpgradeApi api;
    EXPECT_EQ(api.OnSlotUpgradedCallback.ListenerCount(), 1u) << "its own empty handler";
    std::vector<std::string> heard;
    for (const char* name : {"a", "b"})
        api.OnSlotUpgradedCallback.AddListener([&heard, name](EquipmentSlotType t) {
            heard.push_back(std::string(name) + (t == EquipmentSlotType::PET ? " PET" : " other"));
        });
    api.UpgradeSlot(EquipmentSlotType::PET);
    EXPECT_EQ(heard, (std::vector<std::string>{"a PET", "b PET"}));
}

} // namespace
} // namespace ItemsUpgradeTest
