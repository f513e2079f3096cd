// Each shipped hero, made from its record and given to the player as start-up does, takes every
// stat change through the stat systems, and its party armor reaches the whole party once it is
// placed in a battle.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <string>

#include "battle/armor_component.h"
#include "battle/battle_unit_component.h"
#include "battle/bonus_components.h"
#include "battle/health_components.h"
#include "battle/self_component.h"
#include "battle/unit_kind_markers.h"
#include "ecs/ecs.h"
#include "meta/hero_stat_components.h"
#include "meta/progression_stat_components.h"
#include "meta/stat_events.h"
#include "registry/nodes/battle.h"
#include "tests/battle/battle_flow_fixture.h"

namespace BattleFlowTest {
namespace {

using namespace Brevane;
using OstrumEcs::Ecs;

// Joins the battle fixture with a record path as the parameter, so the one test body runs once for
// each hero named at the end and is reported separately for each.
class HeroRecordStats : public BattleFlowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // A unit's armor as its record sets it.
    static float RecordArmor(const EntityPtr& unit) {
        // The value comes from the record on disk and not from the entity, because by the time it
        // is needed the entity's armor already includes the party bonus. The unit must have a
        // ConfigPath.
        const auto record = YAML::LoadFile(
            (std::filesystem::path(BREVANE_SOURCE_DIR) / "content" / "config" / (*unit->ConfigPath + ".yml")).string());
        // A record without this entry makes the conversion throw, so the comparison cannot go on
        // with an invented default.
        return record["ArmorComponent"]["ArmorPercent"].as<float>();
    }
};

TEST_P(HeroRecordStats, EveryStatChangeLandsAndThePartyArmorReachesThePlacedParty) {
    const EntityPtr hero = SelectHero(GetParam());
    ASSERT_TRUE(hero->Has<SelfComponent>());
    // Checked with ASSERT before anything is read, because the lambdas below use several of these
    // components without testing the pointers.
    ASSERT_TRUE(hero->Has<HeroPowerStatComponent>() && hero->Has<HeroMasteryStatComponent>() &&
                hero->Has<MachineBonusHealthComponent>() && hero->Has<MachineHealthStatComponent>() &&
                hero->Has<PartyHealthBonusComponent>() && hero->Has<PartyHealthStatComponent>() &&
                hero->Has<PartyAutoAttackBonusComponent>() && hero->Has<PartyDamageStatComponent>() &&
                hero->Has<PartyArmorStatComponent>() && hero->Has<ArmorComponent>());
    // The lambdas read the component anew at each call, so the same name gives the value before an
    // event and after it.
    auto power = [&] { return hero->Get<HeroPowerStatComponent>()->HeroPowerStat; };
    auto mastery = [&] { return hero->Get<HeroMasteryStatComponent>()->HeroMasteryStat; };
    auto maxHealth = [&] { return hero->Get<HealthComponent>()->MaxHealth; };
    auto machine = [&] { return hero->Get<MachineBonusHealthComponent>()->FixedBonus; };
    auto partyHealth = [&] { return hero->Get<PartyHealthBonusComponent>()->FixedBonus; };
    auto partyDamage = [&] { return hero->Get<PartyAutoAttackBonusComponent>()->FixedBonus; };
    auto partyArmor = [&] { return hero->Get<PartyArmorStatComponent>()->PartyArmorStat; };
    // The starting values are kept and later checks are written as differences from them, so
    // changing a number in a hero's record does not break the test.
    const int32_t power0 = power(), mastery0 = mastery(), machine0 = machine();
    const float health0 = maxHealth(), partyHealth0 = partyHealth(), partyDamage0 = partyDamage(),
                armor0 = partyArmor();
    // The configured stats are in place from the start.
    EXPECT_EQ(machine0, hero->Get<MachineHealthStatComponent>()->MachineHealthBonus);
    // The stat is cast to float because the bonus it feeds is held as a float.
    EXPECT_FLOAT_EQ(partyHealth0, static_cast<float>(hero->Get<PartyHealthStatComponent>()->PartyHealthStat));
    EXPECT_FLOAT_EQ(partyDamage0, hero->Get<PartyDamageStatComponent>()->PartyDamageStat);

    hero->SendEvent(ChangeHeroPowerStatEvent(8));
    hero->SendEvent(ChangeHeroMasteryStatEvent(4));
    EXPECT_EQ(power(), power0 + 8);
    EXPECT_EQ(mastery(), mastery0 + 4);
    hero->SendEvent(ChangeHeroHealthStatEvent({}, 40));
    EXPECT_FLOAT_EQ(maxHealth(), health0 + 40);
    // The fixed bonus grows by the second argument alone; the 0.5 leaves it untouched.
    hero->SendEvent(ChangeMachineHealthStatEvent(0.5f, 30));
    EXPECT_EQ(machine(), machine0 + 30);
    // One event moves two values: the party's bonus by 50 and the hero's own maximum health, now
    // 40 + 50 = 90 above its start.
    hero->SendEvent(ChangePartyHealthStatEvent({}, 50));
    EXPECT_FLOAT_EQ(partyHealth(), partyHealth0 + 50);
    EXPECT_FLOAT_EQ(maxHealth(), health0 + 90) << "the party's health bonus is the hero's too";
    hero->SendEvent(ChangePartyDamageStatEvent(2));
    EXPECT_FLOAT_EQ(partyDamage(), partyDamage0 + 2);
    // Read before the party armor changes, to show that the event raises the stat and leaves the
    // hero's own armor as it was until a battle places the party.
    const float heroArmor = hero->Get<ArmorComponent>()->ArmorPercent;
    hero->SendEvent(ChangePartyArmorStatEvent({}, 5));
    EXPECT_FLOAT_EQ(partyArmor(), armor0 + 5);
    EXPECT_FLOAT_EQ(hero->Get<ArmorComponent>()->ArmorPercent, heroArmor) << "no battle yet";

    Ecs::STUB()->SendEvent(LoadSimpleBattleEvent(2, Battle("battles/training/battle")));
    // Loading takes several steps. The bound of 64 turns a load that never finishes into a failed
    // assertion below instead of an endless loop.
    for (int i = 0; i < 64 && rec.UILoaded == 0; ++i) Step();
    ASSERT_EQ(rec.UILoaded, 1);
    ASSERT_TRUE(hero->Has<BattleUnitComponent>());
    // The whole party stat is added at placement, the configured part as well as the 5 gained by
    // the event, and added once.
    EXPECT_FLOAT_EQ(hero->Get<ArmorComponent>()->ArmorPercent, heroArmor + armor0 + 5);
    int members = 0;
    for (const auto& node : Ecs::NodesOf<Nodes::EndBattleSystem_BattleUnitNode>()) {
        const EntityPtr unit = node->EntityPtr();
        // The hero has been checked above, and battle units that are not party members do not
        // receive this bonus check.
        if (unit == hero || !unit->Has<PartyMemberComponent>()) continue;
        SCOPED_TRACE(*unit->ConfigPath);
        // Each member's base is its own record's armor, so members with different armor are each
        // held to their own sum.
        EXPECT_FLOAT_EQ(unit->Get<ArmorComponent>()->ArmorPercent, RecordArmor(unit) + armor0 + 5);
        ++members;
    }
    // Without a minimum count the loop could match no unit and the test would pass without having
    // compared any member's armor.
    EXPECT_GE(members, 3) << "the training battle's party";
}

INSTANTIATE_TEST_SUITE_P(ShippedHeroes, HeroRecordStats,
                         ::testing::Values("heroes/novice/hero", "heroes/abbess/hero"),
                         [](const auto& info) {
                             // Test names may not contain slashes, so the middle part of the path
                             // is used: "heroes/" is 7 characters long and the next slash in
                             // "heroes/novice/hero" is at 13, which leaves the 6 characters
                             // "novice".
                             std::string name = info.param;
                             return name.substr(7, name.find('/', 7) - 7);
                         });

} // namespace
} // namespace BattleFlowTest
