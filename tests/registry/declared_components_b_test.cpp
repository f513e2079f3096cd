// The component types of ids 131 to 260 against the registry table: ids, names, clone kinds,
// described fields, and the components whose clone is not a plain copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "ecs/ecs.h"
#include "registry/component_ids.h"
#include "registry/declared/comp-b.h"
#include "ecs/type_name.h"
#include "tests/registry/component_test_support.h"

namespace Brevane {
namespace {

using DeclaredComponentsB = ComponentTest;

// Lists the described fields of components and of the plain records nested in them, such as
// PerkPoolData. Order counts, because whole lists are compared, so moving a declaration fails the
// test just as a rename does.
TEST_F(DeclaredComponentsB, DescribedFieldsAreTheRecordEntries) {
    struct Case {
        std::string_view component;
        std::vector<std::string> fields;
        std::vector<std::string> actual;
    };
    // Each entry holds the expected names first and then the names read from the type, already
    // gathered while the table is built. The component string is only a label for the failure
    // message and is not checked against the type.
    const std::vector<Case> cases = {
        {"HealthComponent", {"StartHealth", "CurrentHealth", "BaseMaxHealth", "MaxHealth"}, FieldNames<HealthComponent>()},
        {"ManaComponent", {"CurrentMana", "DefaultMana", "Regen", "MaxMana", "RegenTickRate"}, FieldNames<ManaComponent>()},
        {"CampaignLevelsPoolComponent", {"TimesPossible", "LevelsPool", "PassedLevels"},
         FieldNames<CampaignLevelsPoolComponent>()},
        {"ActualCampaignDataComponent", {"TakenBosses", "TakenPerks", "TakenLocations", "RerollCount", "Units"},
         FieldNames<ActualCampaignDataComponent>()},
        {"CampaignLocationLevels",
         {"InitialBossLevel", "MaxMorale", "InitialMorale", "Backgrounds", "LevelTimesPossible", "LevelsPools",
          "ModsOnDifficulty", "LastBosses", "Price"},
         FieldNames<CampaignLocationLevels>()},
        {"PerkPoolData",
         {"PerkConfigPath", "RequiredPerk", "RequiredAnySkill", "BlockingPerks", "IsUnique", "UnitsCountRestriction",
          "RequiredLevel"},
         FieldNames<PerkPoolData>()},
        {"DailyQuestComponent", {"EquipmentSlotType", "RewardPath", "LocationNumber"}, FieldNames<DailyQuestComponent>()},
        {"EquippedComponent", {"Slot", "GroupParent"}, FieldNames<EquippedComponent>()},
        {"DescriptionData", {"TranslationKey", "LogicKey"}, FieldNames<DescriptionData>()},
        {"AddShieldPerkBuffComponent", {"SourceSkillPath", "ShieldBuffConfigPath", "FactorShieldSize"},
         FieldNames<AddShieldPerkBuffComponent>()},
        {"ItemGroupComponent", {}, FieldNames<ItemGroupComponent>()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.fields) << c.component;
}

// Each original is changed after construction, so that a plain copy would fail. What the clone
// should hold is the state the constructor or the configuration gives, not the state at the moment
// of cloning.
TEST_F(DeclaredComponentsB, ClonesOfRunTimeStateStartFresh) {
    // A unit's health clones as a fresh unit's: damage and bonuses stay with the original.
    HealthComponent hurt(std::nullopt, 100.0f, 100.0f);
    // The unit has lost 88 of its 100 health and has a maximum raised by 30. The clone shows
    // neither: both its current and its maximum health are 100 again.
    hurt.CurrentHealth = 12.0f;
    hurt.MaxHealth = 130.0f;
    auto health = std::static_pointer_cast<HealthComponent>(hurt.Clone());
    EXPECT_EQ(health->CurrentHealth, 100.0f);
    EXPECT_EQ(health->MaxHealth, 100.0f);
    EXPECT_EQ(health->BaseMaxHealth, 100.0f);

    // With a start value given, health begins there and not at full: 60, not 100. The clone must
    // keep the start value itself as well, so that its own clones begin at 60 too.
    HealthComponent preset(60.0f, 100.0f, 0.0f);
    EXPECT_EQ(preset.CurrentHealth, 60.0f);
    auto presetClone = std::static_pointer_cast<HealthComponent>(preset.Clone());
    // Comparing with an optional checks both that a value is present and that it is 60.
    EXPECT_EQ(presetClone->StartHealth, std::optional<float>(60.0f));
    EXPECT_EQ(presetClone->CurrentHealth, 60.0f);

    // The arguments are maximum, regeneration, tick rate and starting mana, which is not the order
    // of the fields. Four different values make a mix-up visible.
    ManaComponent spent(50.0f, 2.0f, 1.0f, 30.0f);
    // After spending down to 3, the clone is back at 30, the starting amount, and not at the
    // maximum of 50.
    spent.CurrentMana = 3.0f;
    auto mana = std::static_pointer_cast<ManaComponent>(spent.Clone());
    EXPECT_EQ(mana->CurrentMana, 30.0f);
    EXPECT_EQ(mana->MaxMana, 50.0f);
    EXPECT_EQ(mana->Regen, 2.0f);
    EXPECT_EQ(mana->RegenTickRate, 1.0f);

    // Both fields are run-time results here, so nothing at all passes to the clone: 0.5 and 40
    // both become 0.
    MachineBonusHealthComponent machine;
    machine.BonusFactor = 0.5f;
    machine.FixedBonus = 40;
    auto machineClone = std::static_pointer_cast<MachineBonusHealthComponent>(machine.Clone());
    EXPECT_EQ(machineClone->BonusFactor, 0.0f);
    EXPECT_EQ(machineClone->FixedBonus, 0);

    // The condition entity belongs to the skill that made it; a clone makes its own on first use.
    ConditionLinkComponent link;
    link.ConditionPath = "conditions/all-tanks-hurt";
    // Gives the original a cached entity, so that the null in the clone comes from dropping it and
    // not from its never having been set.
    link.Cache = OstrumEcs::MakeEntity();
    auto linkClone = std::static_pointer_cast<ConditionLinkComponent>(link.Clone());
    EXPECT_EQ(linkClone->ConditionPath, "conditions/all-tanks-hurt");
    EXPECT_EQ(linkClone->Cache, nullptr);

    CampaignLevelsPoolComponent pool;
    // The number of times a level may appear, 2 here, is part of the pool's setup and stays with
    // the clone. Only the record of passed levels is cleared, so a cloned pool counts the wolf
    // level as not yet passed.
    pool.TimesPossible = {{"battles/forest/wolf", 2}};
    pool.LevelsPool = {LevelsPoolData{1, {"battles/forest/wolf", "battles/forest/bear"}}};
    pool.PassedLevels = {"battles/forest/wolf"};
    auto poolClone = std::static_pointer_cast<CampaignLevelsPoolComponent>(pool.Clone());
    EXPECT_EQ(poolClone->TimesPossible, pool.TimesPossible);
    // Guards the index below: reading the first entry of an empty pool would be undefined.
    ASSERT_EQ(poolClone->LevelsPool.size(), 1u);
    EXPECT_EQ(poolClone->LevelsPool[0].LevelsPool, pool.LevelsPool[0].LevelsPool);
    EXPECT_TRUE(poolClone->PassedLevels.empty());
}

} // namespace
} // namespace Brevane
