// Equipped gem counts, the items-level record, and the item data each entity owns.
#include <string>
#include <vector>

#include "items/economy_components.h"
#include "items/gem_components.h"
#include "items/incrustation_util.h"
#include "items/items_level_config.h"
#include "items/skill_incrustation_affection.h"
#include "tests/items/items_upgrade_fixture.h"
#include "ui/screens/enum_lookup_maps.h"
#include "ui/screens/rarity_view.h"

namespace ItemsUpgradeTest {
namespace {

using namespace Brevane;

using GemsAndItemData = ItemsUpgradeFixture;

// Builds a unit group by hand, attaching the components directly instead of sending give and equip
// events, so the count is tested apart from those handlers.
TEST_F(GemsAndItemData, OnlyEquippedGemsOfTheColourCount) {
    const EntityPtr unit = OstrumEcs::Ecs::CreateEntity(std::string("unit"));
    unit->Add<UnitGroupComponent>();
    const auto group = unit->GetShared<UnitGroupComponent>();
    // Makes one member of the unit's group. Without a gem type the thing has no gem component at
    // all, and without the flag it belongs to the group but is not equipped.
    auto member = [&](std::optional<GemTypes> gem, bool equipped) {
        const EntityPtr thing = OstrumEcs::Ecs::CreateEntity(std::string("thing"));
        if (gem) thing->Add<GemTypeComponent>()->GemType = *gem;
        // The thing gets a child clone of the unit's group component, which is what makes it a
        // member.
        thing->AddComponent(group->CloneAsChild());
        if (equipped) thing->AddComponent(std::make_shared<EquippedComponent>(EquipmentSlotType::INCRUSTATION, 0, group));
    };
    member(GemTypes::Red, true);
    // The same colour as the member before it but not equipped. Red is still expected at 1, so
    // membership alone does not count.
    member(GemTypes::Red, false);
    member(GemTypes::Blue, true);
    member(std::nullopt, true); // an equipped item that is no gem
    struct Case {
        GemTypes Type;
        int32_t Count;
    };
    // None is expected at 0 although an equipped item without a gem is in the group: a missing gem
    // component must not be read as the None colour.
    for (const Case& c : {Case{GemTypes::Red, 1}, Case{GemTypes::Blue, 1}, Case{GemTypes::Green, 0},
                          Case{GemTypes::None, 0}}) {
        // The count can be asked by unit or by group, and both forms must agree.
        EXPECT_EQ(IncrustationUtil::GetEquippedGemsCount(c.Type, unit), c.Count) << static_cast<int>(c.Type);
        EXPECT_EQ(IncrustationUtil::GetEquippedGemsCount(c.Type, *group), c.Count) << static_cast<int>(c.Type);
    }
    // A gem the owner wears itself counts too.
    unit->Add<GemTypeComponent>()->GemType = GemTypes::Green;
    // Green was 0 in the table above and becomes 1 through the unit itself, so the count must not
    // skip the group's owner.
    unit->AddComponent(std::make_shared<EquippedComponent>(EquipmentSlotType::INCRUSTATION, 1, group));
    EXPECT_EQ(IncrustationUtil::GetEquippedGemsCount(GemTypes::Green, unit), 1);
    EXPECT_TRUE(errors.empty());
    // An entity without a unit group answers 0 and logs. The list was checked empty just before,
    // so the single error belongs to this call.
    EXPECT_EQ(IncrustationUtil::GetEquippedGemsCount(GemTypes::Red, Make("gold")), 0);
    EXPECT_EQ(errors.size(), 1u) << "no unit group";
}

TEST_F(GemsAndItemData, TheGradesKeepTheRecordsOrderAndClonesOwnTheirData) {
    const auto config = ItemsLevelConfig::INSTANCE();
    ASSERT_TRUE(config);
    // A reference into the config, which the shared pointer above keeps alive for the rest of the
    // test.
    const auto& grades = config->ItemLevels.at("equipment/sword-a");
    // Keys and values run in parallel: 4 belongs to sword-a and 9 to sword-b. Comparing whole
    // vectors checks the order as well as the content.
    EXPECT_EQ(grades.Keys(), (std::vector<int32_t>{4, 9}));
    EXPECT_EQ(grades.Values(), (std::vector<std::string>{"equipment/sword-a", "equipment/sword-b"}));
    EXPECT_EQ(config->ItemGroupMap.at("equipment/sword-b"), "sword");
    EXPECT_EQ(config.get(), ItemsLevelConfig::INSTANCE().get()) << "read once";

    // Two entities of one record: a change to one's price, yield or rarity leaves the other's.
    const EntityPtr a = Make("equipment/sword-a"), b = Make("equipment/sword-a");
    a->Add<DisintegrationExperienceComponent>()->ExperiencePerLevel = {1, 2};
    // b receives a clone while the list is {1, 2}. The later push makes a's list {1, 2, 3}, and
    // b's must stay as it was.
    b->AddComponent(a->Get<DisintegrationExperienceComponent>()->Clone());
    a->Get<PriceComponent>()->Prices.Insert("gold", 5);
    a->Get<DisintegrationExperienceComponent>()->ExperiencePerLevel.push_back(3);
    EXPECT_TRUE(b->Get<PriceComponent>()->Prices.Empty());
    EXPECT_EQ(b->Get<DisintegrationExperienceComponent>()->ExperiencePerLevel, (std::vector<int64_t>{1, 2}));

    SkillIncrustationAffectionComponent affections;
    affections.SkillIncrustationAffections = {{GemTypes::Red, UnitClass::None, 2}};
    // The clone comes back as a pointer to a base type, so it is cast to reach the list. The size
    // is asserted before the first element is read.
    const auto copy = std::static_pointer_cast<SkillIncrustationAffectionComponent>(affections.Clone());
    ASSERT_EQ(copy->SkillIncrustationAffections.size(), 1u);
    EXPECT_EQ(copy->SkillIncrustationAffections[0].GemType, GemTypes::Red);
    EXPECT_EQ(copy->SkillIncrustationAffections[0].GemCount, 2);

    // A rarity or colour the map has no pair for answers its fallback.
    const Platform::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Filled by hand with one pair and a fallback, so a miss is tested on a map that is not empty.
    ScriptableObjects::RarityColorMap colours;
    colours.fallback = red;
    colours.collection.push_back({Rarity::Epic, blue});
    EXPECT_EQ(colours.Get(Rarity::Epic), blue);
    EXPECT_EQ(colours.Get(Rarity::Legendary), red);
    ScriptableObjects::GemColorMap gems;
    gems.fallback = red;
    gems.collection.push_back({GemTypes::Black, blue});
    EXPECT_EQ(gems.Get(GemTypes::Yellow), red);
}

} // namespace
} // namespace ItemsUpgradeTest
